// Writing, creating, modifying and deleting problem files when the disk, the folder or a second
// copy of the game works against it. Each situation is made by the test itself; none may lose a
// problem, leave a half-written one or a temporary file, or report a failure as a success.
#include "board/catalogue.h"
#include "board/plateau.h"
#include "problems/apercu.h"
#include "problems/editeur.h"
#include "problems/fichier_probleme.h"
#include "problems/liste.h"

#include "commun/enfant.h"
#include "commun/liste_entrees.h"
#include "commun/outils_fichiers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <latch>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string accesRefuse = "Accès au fichier refusé";
const std::string problemeChange =
    "Ce problème a été changé sur le disque depuis son chargement, peut-être par une autre copie "
    "du jeu : ta modification n'est pas enregistrée, pour ne pas effacer l'autre. Quitte le jeu "
    "et relance-le pour voir le problème tel qu'il est";

Tprobleme Probleme(const std::string& titre, int32_t x = 0) {
    Tprobleme probleme{titre, "moi", {}, 45, 45, ""};
    for (auto& placement : probleme.placements) placement = {32, x, 0};
    return probleme;
}

std::string Message(const std::optional<ErreurVue>& erreur) {
    return erreur ? erreur->message : "no error";
}

// What a failed operation must leave: the same entries, the old problem whole.
class Dossier : public ::testing::Test {
  public:
    void SetUp() override { EcrireProbleme(Probleme("ancien"), ancien); }

    std::string Intact(const std::vector<std::string>& entreesAvant) const {
        if (dossier.Entrees() != entreesAvant) return "the folder's entries changed";
        Tprobleme lu;
        LireProbleme(lu, ancien);
        if (!(lu == Probleme("ancien"))) return "the old problem changed";
        return "";
    }

    // Each write must fail with `attendu` and leave the folder as it was.
    template <typename Ecritures>
    std::string ToutesRefusees(const Ecritures& ecritures, const std::string& attendu) const {
        const auto entrees = dossier.Entrees();
        for (const auto& ecriture : ecritures) {
            const auto erreur = ErreurDe([&] { ecriture.faire(*this); });
            if (Message(erreur) != attendu)
                return std::string(ecriture.nom) + " reported " + Message(erreur);
            if (auto defaut = Intact(entrees); !defaut.empty())
                return ecriture.nom + (" " + defaut);
        }
        return "";
    }

    DossierTemporaire dossier;
    const std::string ancien = dossier / "ancien.zdp";
    const std::string nouveau = dossier / "nouveau.zdp";
};

// Every way of writing a problem, each tried on the same situation.
struct Ecriture {
    const char* nom;
    std::function<void(const Dossier&)> faire;
};

// A small file system of its own, mounted in a namespace of this process only, and filled to
// the last byte; where mounting is not allowed, a file-size limit makes writes fail instead.
// Returns the message the player must then read.
std::string RemplirLeDisque(const DossierTemporaire& dossier, const std::string& ancien) {
    const std::string contenu = LireOctets(ancien);
    if (::unshare(CLONE_NEWNS) == 0 &&
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("tmpfs", dossier.chemin().c_str(), "tmpfs", 0, "size=64k,mode=0777") == 0) {
        EcrireOctets(ancien, contenu);
        const int fd = ::open((dossier / "remplissage").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string bloc(4096, 'x');
        while (::write(fd, bloc.data(), bloc.size()) > 0) {
        }
        while (::write(fd, bloc.data(), 1) > 0) {
        }
        ::close(fd);
        return "Disque plein : libère de la place puis réessaie";
    }
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit dixOctets{10, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &dixOctets);
    return "Fichier trop grand pour le disque";
}

const std::vector<Ecriture>& Ecritures() {
    static const std::vector<Ecriture> ecritures{
        {"replacing", [](const Dossier& d) { EcrireProbleme(Probleme("x"), d.ancien); }},
        {"creating", [](const Dossier& d) { CreerProbleme(Probleme("x"), d.nouveau); }},
        {"modifying",
         [](const Dossier& d) {
             ListeProblemes liste;
             (void)ChargerListe(liste, d.dossier.chemin().string());
             ModifierProbleme(liste, d.dossier.chemin().string() + "/", 0, Probleme("x"));
         }},
    };
    return ecritures;
}

// Two writers released at the same instant, each refused with ErreurES or done: returns the
// one that succeeded, or -1 (with a failure) unless exactly one did.
int UnSeulReussit(int essai, const std::function<void(int)>& ecrire) {
    std::latch depart(2);
    std::atomic<int> gagnant{-1}, reussites{0};
    const auto essayer = [&](int qui) {
        depart.arrive_and_wait();
        try {
            ecrire(qui);
            ++reussites;
            gagnant = qui;
        } catch (const ErreurES&) {
        }
    };
    std::thread a(essayer, 0), b(essayer, 1);
    a.join();
    b.join();
    EXPECT_EQ(reussites, 1) << "try " << essai;
    return reussites == 1 ? gagnant.load() : -1;
}

TEST_F(Dossier, AFullDiskRefusesEveryWriteInPlainWordsAndLosesNothing) {
    DansUnEnfant([&]() -> std::string {
        const std::string attendu = RemplirLeDisque(dossier, ancien);
        return ToutesRefusees(Ecritures(), attendu);
    });
}

TEST_F(Dossier, AReadOnlyFolderRefusesEveryWriteAndEveryDeletionAndKeepsItsFiles) {
    ASSERT_EQ(::chmod(dossier.chemin().c_str(), 0555), 0);
    DansUnEnfant([&]() -> std::string {
        if (auto defaut = DevenirUtilisateurOrdinaire(); !defaut.empty()) return defaut;
        std::vector<Ecriture> ecritures = Ecritures();
        ecritures.push_back(
            {"deleting", [](const Dossier& d) { SupprimerFichierProbleme(d.ancien); }});
        return ToutesRefusees(ecritures, accesRefuse);
    });
}

TEST_F(Dossier, ACreateNeverReplacesWhateverHoldsItsName) {
    const std::string ailleurs = dossier / "ailleurs";
    const struct {
        const char* cas;
        std::function<void()> occuper;
    } occupants[] = {
        {"a problem file", [&] { EcrireProbleme(Probleme("autre"), nouveau); }},
        {"a directory", [&] { std::filesystem::create_directory(nouveau); }},
        {"a dangling link", [&] { std::filesystem::create_symlink(ailleurs, nouveau); }},
        {"a link to a file",
         [&] {
             EcrireOctets(ailleurs, "à moi");
             std::filesystem::create_symlink(ailleurs, nouveau);
         }},
    };
    for (const auto& occupant : occupants) {
        SCOPED_TRACE(occupant.cas);
        std::filesystem::remove(ailleurs);
        occupant.occuper();
        const auto entrees = dossier.Entrees();
        const auto avant = std::filesystem::symlink_status(nouveau).type();
        const std::string octetsAvant =
            std::filesystem::is_regular_file(nouveau) ? LireOctets(nouveau) : "";

        EXPECT_THROW(CreerProbleme(Probleme("nouveau"), nouveau), ErreurFichierExistant);

        EXPECT_EQ(dossier.Entrees(), entrees);
        EXPECT_EQ(std::filesystem::symlink_status(nouveau).type(), avant);
        if (!octetsAvant.empty()) {
            EXPECT_EQ(LireOctets(nouveau), octetsAvant);
        }
        std::filesystem::remove_all(nouveau);
    }
}

// Both writers are released at once; the rename that refuses to replace lets exactly one of
// them have the name, and the file holds that one's problem whole.
TEST_F(Dossier, TwoCreatesOfOneNameAtOnceNeverBothSucceed) {
    const auto entrees = dossier.Entrees();
    for (int essai = 0; essai < 200; ++essai) {
        const int gagnant = UnSeulReussit(
            essai, [&](int qui) { CreerProbleme(Probleme("nouveau", 15 * qui), nouveau); });
        Tprobleme lu;
        LireProbleme(lu, nouveau);
        ASSERT_GE(gagnant, 0);
        ASSERT_EQ(lu, Probleme("nouveau", 15 * gagnant));
        std::filesystem::remove(nouveau);
        ASSERT_EQ(dossier.Entrees(), entrees) << "a temporary file was left";
    }
}

// A second game, or any other program, changed the file after this game read it.
TEST_F(Dossier, AModificationOfAFileChangedSinceItWasReadIsRefusedAndChangesNothing) {
    const std::string repertoire = dossier.chemin().string() + "/";
    const struct {
        const char* cas;
        std::function<void()> changer;
        bool present;
    } changements[] = {
        {"a second game's modification",
         [&] {
             ListeProblemes autre;
             (void)ChargerListe(autre, repertoire);
             ModifierProbleme(autre, repertoire, 0, Probleme("de l'autre jeu"));
         },
         true},
        {"a program writing in place",
         [&] { EcrireOctets(ancien, LireOctets(ancien) + "de plus"); }, true},
        {"a deletion", [&] { std::filesystem::remove(ancien); }, false},
        {"a directory in its place",
         [&] {
             std::filesystem::remove(ancien);
             std::filesystem::create_directory(ancien);
         },
         false},
    };
    for (const auto& changement : changements) {
        SCOPED_TRACE(changement.cas);
        std::filesystem::remove_all(ancien);
        EcrireProbleme(Probleme("ancien"), ancien);
        ListeProblemes liste;
        ASSERT_FALSE(ChargerListe(liste, repertoire));
        const ListeProblemes avant = liste;
        changement.changer();
        const auto entrees = dossier.Entrees();
        const std::string octets = changement.present ? LireOctets(ancien) : "";

        EXPECT_EQ(
            Message(ErreurDe([&] { ModifierProbleme(liste, repertoire, 0, Probleme("mien")); })),
            problemeChange);

        EXPECT_EQ(dossier.Entrees(), entrees);
        if (changement.present) {
            EXPECT_EQ(LireOctets(ancien), octets);
        }
        EXPECT_EQ(Problemes(liste), Problemes(avant));
        EXPECT_EQ(Versions(liste), Versions(avant));
    }
}

TEST_F(Dossier, AGameModifiesAgainAfterItsOwnModification) {
    const std::string repertoire = dossier.chemin().string() + "/";
    ListeProblemes liste;
    ASSERT_FALSE(ChargerListe(liste, repertoire));
    ModifierProbleme(liste, repertoire, 0, Probleme("une fois"));
    ModifierProbleme(liste, repertoire, 0, Probleme("deux fois"));
    Tprobleme lu;
    LireProbleme(lu, ancien);
    EXPECT_EQ(lu, Probleme("deux fois"));
    EXPECT_EQ(liste.probleme(0), Probleme("deux fois"));
}

// Two games that read the same version save at the same moment: the lock makes them take
// turns, so the second always finds the first one's file and is refused.
TEST_F(Dossier, TwoGamesModifyingOneProblemAtOnceNeverBothSucceed) {
    const std::string repertoire = dossier.chemin().string() + "/";
    const auto entrees = dossier.Entrees();
    for (int essai = 0; essai < 200; ++essai) {
        ListeProblemes jeux[2];
        for (auto& jeu : jeux) ASSERT_FALSE(ChargerListe(jeu, repertoire));
        const int gagnant = UnSeulReussit(essai, [&](int qui) {
            ModifierProbleme(jeux[qui], repertoire, 0, Probleme("jeu", 15 * (qui + 1)));
        });
        Tprobleme lu;
        LireProbleme(lu, ancien);
        ASSERT_GE(gagnant, 0);
        ASSERT_EQ(lu, Probleme("jeu", 15 * (gagnant + 1)));
        ASSERT_EQ(dossier.Entrees(), entrees) << "a temporary file was left";
    }
}

TEST_F(Dossier, DeletingADirectoryNamedLikeAProblemIsRefusedAndKeepsIt) {
    const std::string vide = dossier / "vide.zdp", plein = dossier / "plein.zdp";
    ASSERT_TRUE(std::filesystem::create_directory(vide));
    ASSERT_TRUE(std::filesystem::create_directory(plein));
    EcrireOctets(plein + "/dedans", "x");
    for (const auto& chemin : {vide, plein}) {
        SCOPED_TRACE(chemin);
        EXPECT_EQ(Message(ErreurDe([&] { SupprimerFichierProbleme(chemin); })),
                  "C'est un dossier, pas un fichier de problème : il n'est pas supprimé");
        EXPECT_TRUE(std::filesystem::is_directory(chemin));
    }
    EXPECT_TRUE(std::filesystem::exists(plein + "/dedans"));
    // A plain file goes, and one already gone is no failure.
    SupprimerFichierProbleme(ancien);
    EXPECT_FALSE(std::filesystem::exists(ancien));
    EXPECT_EQ(ErreurDe([&] { SupprimerFichierProbleme(ancien); }), std::nullopt);
}

// Titles of 55,000 bytes cost the list no more than a bound each, and the problem still plays.
TEST_F(Dossier, TheListKeepsABoundedTitleAuthorAndPasswordOfAHugeProblem) {
    Tprobleme enorme = Probleme(std::string(55'000, 'T'));
    enorme.auteur = std::string(3'000, 'A');
    enorme.passe = std::string(3'000, 'p');
    enorme.placements[6] = {3, 90, 30};
    std::filesystem::remove(ancien);
    EcrireProbleme(enorme, ancien);

    ListeProblemes liste;
    ASSERT_FALSE(ChargerListe(liste, dossier.chemin().string()));
    ASSERT_EQ(liste.nbProblemes(), 1);
    const Tprobleme& lu = liste.probleme(0);
    EXPECT_EQ(lu.titre, std::string(texteMaxListe, 'T'));
    EXPECT_EQ(lu.auteur, std::string(texteMaxListe, 'A'));
    EXPECT_EQ(lu.placements, enorme.placements);
    EXPECT_EQ(lu.largeur, enorme.largeur);
    // Cut one byte longer, the password still matches nothing as long as the bound.
    EXPECT_EQ(lu.passe.size(), texteMaxListe + 1);
    EXPECT_FALSE(MotsDePasseEgaux(std::string(texteMaxListe, 'p'), lu.passe));
    // The file itself still reads whole.
    Tprobleme entier;
    LireProbleme(entier, ancien);
    EXPECT_EQ(entier, enorme);
}

// A problem that cannot be drawn is left out and named in the load's report, beside the entries
// the load could not read: neither hides the other, and the rest is shown.
TEST_F(Dossier, AnUndrawableProblemAndUnreadableEntriesAreReportedTogether) {
    std::filesystem::remove(ancien);
    Tprobleme casse = Probleme("casse");
    casse.placements[0].image = 34;
    EcrireProbleme(casse, dossier / "casse.zdp");
    EcrireProbleme(Probleme("bon"), dossier / "bon.zdp");
    ListeProblemes liste;
    Apercu apercu;
    Plateau plateau;
    const std::string indessinable =
        "« casse.zdp » : Ce problème demande une pièce que le jeu n'a pas, il ne peut pas être "
        "montré";
    auto erreur = ChargerEtMontrer(liste, dossier.chemin().string(), apercu, plateau);
    ASSERT_TRUE(erreur.has_value());
    EXPECT_EQ(std::string(erreur->what()), indessinable);
    EXPECT_EQ(liste.nbProblemes(), 1);
    EXPECT_EQ(liste.problemeAffiche, 0);

    ASSERT_EQ(::mkfifo((dossier / "tube.zdp").c_str(), 0644), 0);
    erreur = ChargerEtMontrer(liste, dossier.chemin().string(), apercu, plateau);
    ASSERT_TRUE(erreur.has_value());
    const std::string texte = erreur->what();
    EXPECT_TRUE(texte.starts_with("2 fichiers n'ont pas pu être lus : ")) << texte;
    EXPECT_NE(texte.find(indessinable), std::string::npos) << texte;
    EXPECT_NE(texte.find("« tube.zdp » : " + accesRefuse), std::string::npos) << texte;
    EXPECT_EQ(liste.nbProblemes(), 1);
    EXPECT_EQ(liste.problemeAffiche, 0);
}

} // namespace
