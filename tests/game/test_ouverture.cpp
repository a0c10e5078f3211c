#include "commun/enfant.h"
#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "game/ouverture.h"
#include "problems/fichier_probleme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Messages = std::vector<std::string>;

const std::string pieceAbsente = "Ce problème demande une pièce que le jeu n'a pas, il ne peut pas "
                                 "être montré";

Tprobleme Figure(const char* titre, int image = 0) {
    Tprobleme p = CarreDeDepart(titre);
    if (image) p.placements[3].image = image;
    return p;
}

struct Ouverture : ::testing::Test {
    DossierTemporaire dossier;
    Partie partie{dossier.chemin().string() + "/"};

    void Ecrire(const char* nom, int image = 0) {
        EcrireProbleme(Figure(nom, image), dossier / (std::string(nom) + ".zdp"));
    }
    Messages Ouvrir(const char* nom) { return ChargerEtOuvrir(partie, dossier / nom); }
    std::string Affiche() const {
        return partie.problemeAffiche() < 0
                   ? ""
                   : partie.liste()
                         .entrees[static_cast<std::size_t>(partie.problemeAffiche())]
                         .fichier;
    }
};

// Listed first, the other problems never decide what the start shows: the file asked for does.
TEST_F(Ouverture, TheFileAskedForIsShownWhateverTheFolderStartsOn) {
    for (const char* nom : {"Alpha", "Beta", "Zeta"}) Ecrire(nom);
    EXPECT_EQ(Ouvrir("Zeta.zdp"), Messages{});
    EXPECT_EQ(Affiche(), "Zeta.zdp");
    EXPECT_EQ(partie.selection(), partie.problemeAffiche());
}

// A problem the game would start on that cannot be drawn is said once, by its name, and the
// file asked for is shown all the same.
TEST_F(Ouverture, AnUndrawableFirstProblemNeitherStopsTheStartNorShows) {
    Ecrire("Alpha", 34);
    Ecrire("Zeta");
    EXPECT_EQ(Ouvrir("Zeta.zdp"), Messages{"« Alpha.zdp » : " + pieceAbsente});
    EXPECT_EQ(Affiche(), "Zeta.zdp");
    EXPECT_EQ(partie.nbProblemes(), 1);
}

std::size_t Fois(const Messages& messages, const std::string& texte) {
    std::size_t n = 0;
    for (const std::string& m : messages)
        for (auto i = m.find(texte); i != std::string::npos; i = m.find(texte, i + 1)) ++n;
    return n;
}

// Every report reaches the player, each once: the file's own fault and the folder's.
TEST_F(Ouverture, TheFilesFaultAndTheFoldersReportAreBothSaidOnce) {
    Ecrire("Beta");
    std::filesystem::create_directory(dossier / "Cave.zdp"); // unreadable, root or not
    const std::string cave = "« Cave.zdp » : Accès au fichier refusé";
    const struct {
        const char* nom;
        int image; // 0: a good problem, -1: no file
        std::string faute;
    } cas[] = {
        {"Casse", 99, "« Casse.zdp » : " + pieceAbsente},
        {"Absent", -1, "« Absent.zdp » : Fichier introuvable"},
        {"Beta", 0, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.image > 0) Ecrire(c.nom, c.image);
        Partie partie{dossier.chemin().string() + "/"};
        const Messages messages = ChargerEtOuvrir(partie, dossier / (std::string(c.nom) + ".zdp"));
        EXPECT_EQ(Fois(messages, cave), 1u);
        if (c.faute.empty()) {
            EXPECT_EQ(messages.size(), 1u);
        } else {
            EXPECT_EQ(Fois(messages, c.faute), 1u);
        }
        // Whatever could not be shown, the folder's own problem is.
        EXPECT_EQ(partie.nbProblemes(), 1);
        EXPECT_EQ(partie.problemeAffiche(), 0);
        if (c.image > 0) std::filesystem::remove(dossier / (std::string(c.nom) + ".zdp"));
    }
}

// A file that is no problem, the only fault: said once, the folder played.
TEST_F(Ouverture, AFileThatIsNoProblemIsSaidOnce) {
    Ecrire("Beta");
    EcrireOctets(dossier / "notes.zdp", "des notes, pas un problème\n");
    EXPECT_EQ(Ouvrir("notes.zdp"), Messages{"« notes.zdp » : Ce n'est pas un fichier de problème"});
    EXPECT_EQ(Affiche(), "Beta.zdp");
}

// A folder that can be entered but not listed is named in one sentence that says what it means
// for the file; nothing says the file is no problem.
TEST_F(Ouverture, AFolderThatCannotBeListedIsNamedInOneTrueSentence) {
    Ecrire("Beta");
    ASSERT_EQ(::chmod(dossier.chemin().c_str(), 0711), 0);
    ASSERT_EQ(::chmod((dossier / "Beta.zdp").c_str(), 0644), 0);
    const std::string attendu = "Zadimo n'a pas le droit de lire la liste du dossier « " +
                                dossier.chemin().string() +
                                " », et ne peut donc pas y montrer « Beta.zdp »";
    DansUnEnfant([&]() -> std::string {
        if (auto defaut = DevenirUtilisateurOrdinaire(); !defaut.empty()) return defaut;
        Partie partie{dossier.chemin().string() + "/"};
        const Messages messages = ChargerEtOuvrir(partie, dossier / "Beta.zdp");
        if (messages != Messages{attendu}) {
            std::string dit = "said:";
            for (const std::string& m : messages) dit += " [" + m + "]";
            return dit;
        }
        return "";
    });
}

} // namespace
