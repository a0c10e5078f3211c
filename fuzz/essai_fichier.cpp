#include "essai_fichier.h"

#include "board/catalogue.h"
#include "game/partie.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/liste.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <typeinfo>

#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

// The files of the runs, in memory where the system offers it: the writer syncs each file to
// disk, which on a disk would slow every run down to the disk's pace.
class Atelier {
  public:
    Atelier() {
        const fs::path memoire = "/dev/shm";
        const fs::path base = fs::is_directory(memoire) ? memoire : fs::temp_directory_path();
        auto modele = (base / "zadimo-fuzz-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp: " + modele);
        racine_ = modele;
        fs::create_directory(racine_ / "dossier");
    }
    Atelier(const Atelier&) = delete;
    Atelier& operator=(const Atelier&) = delete;
    ~Atelier() {
        std::error_code ignoree;
        fs::remove_all(racine_, ignoree);
    }

    // The game's folder, holding nothing but the file under test.
    std::string dossier() const { return (racine_ / "dossier").string() + "/"; }
    std::string entree() const { return dossier() + "essai.zdp"; }
    // Outside the game's folder, so that the list never takes it for a second problem.
    std::string copie() const { return (racine_ / "copie.zdp").string(); }

  private:
    fs::path racine_;
};

const Atelier& atelier() {
    static const Atelier instance;
    return instance;
}

[[noreturn]] void Echouer(const std::string& raison) {
    std::fprintf(stderr, "Invariant broken: %s\n", raison.c_str());
    std::abort();
}

void Exiger(bool condition, const char* invariant) {
    if (!condition) Echouer(invariant);
}

void Ecrire(const std::string& nomFichier, std::string_view octets) {
    std::ofstream flux(nomFichier, std::ios::binary | std::ios::trunc);
    flux.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (!flux.flush()) Echouer("cannot write " + nomFichier);
}

// The index an operation refused, or nothing when it went through.
template <typename Operation> std::optional<int> IndiceRefuse(Operation&& operation) {
    try {
        operation();
    } catch (const ErreurIndice& erreur) {
        return erreur.indice();
    }
    return std::nullopt;
}

// What the game shows of a run, as a window subscribed to it would see it.
struct Temoin final : Partie::Observateur {
    std::optional<std::string> auteurMontre;
    int presentations = 0;
    void PlateauPresente(const Zone&) override {}
    void ApercuPresente() override { ++presentations; }
    void AuteurAffiche(const std::string& texte) override { auteurMontre = texte; }
    void ListeModifiee() override {}
    void SurimpressionModifiee() override {}
    void HistoriqueModifie(bool, bool) override {}
};

void Jouer(Partie& partie, std::size_t taille) {
    Temoin temoin;
    const auto abonnement = partie.Abonner(temoin);
    const auto& auteurMontre = temoin.auteurMontre;
    const int& presentations = temoin.presentations;

    bool illisible = false;
    const auto refusApercu = IndiceRefuse([&] {
        try {
            partie.Demarrer();
        } catch (const ErreurES&) {
            illisible = true;
        }
    });
    if (illisible) {
        Exiger(partie.nbProblemes() == 0 && !refusApercu,
               "a file that cannot be read or drawn is left out of the list");
        if (taille > tailleMaxProbleme) return;
        // Lines missing, too long or of any bytes are no error: only the size bound is, and a
        // figure naming a piece the catalogue lacks, which is named and left out.
        Tprobleme seul;
        try {
            LireProbleme(seul, atelier().entree());
        } catch (const ErreurES&) {
            Echouer("a regular file within the size bound always reads");
        }
        Exiger(!FigureDessinable(seul), "a file that reads and can be drawn is listed");
        return;
    }
    Exiger(partie.nbProblemes() == 1, "a file that reads is listed");
    const Tprobleme lu = partie.liste().probleme(0);
    Exiger(lu.titre.size() <= texteMaxListe && lu.auteur.size() <= texteMaxListe &&
               lu.passe.size() <= texteMaxListe + 1,
           "the list keeps no more of a text than its bound");
    Exiger(auteurMontre == "Auteur: " + lu.auteur, "the author is shown, even of a bad figure");
    Exiger(presentations == (refusApercu ? 0 : 1), "only a figure drawn whole is presented");

    const auto refusVerification = IndiceRefuse([&] { partie.VerificationSolution(); });
    const auto pieces = partie.pieces();
    const auto refusCoupDOeil = IndiceRefuse([&] {
        partie.MontrerSolution();
        partie.CacherSolution();
    });
    Exiger(partie.pieces() == pieces, "the peek puts the pieces back");
    Exiger(refusApercu == refusVerification && refusVerification == refusCoupDOeil,
           "the preview, the solved check and the peek refuse the same files");

    Tprobleme relu;
    try {
        EcrireProbleme(lu, atelier().copie());
        LireProbleme(relu, atelier().copie());
    } catch (const ErreurES& erreur) {
        Echouer(std::string("the problem read cannot be written back: ") + erreur.what());
    }
    Exiger(relu == lu, "the problem written and read back is the one read");
}

} // namespace

void EssayerFichier(std::string_view octets) {
    Ecrire(atelier().entree(), octets);
    // A new game for every run, as the player's start makes one.
    Partie partie(atelier().dossier());
    try {
        Jouer(partie, octets.size());
    } catch (const ErreurES&) {
        // The game's own failures reach its error handler, which shows them.
    } catch (const ErreurIndice&) {
    } catch (const std::exception& erreur) {
        Echouer(std::string("unexpected ") + typeid(erreur).name() + ": " + erreur.what());
    } catch (...) {
        Echouer("unexpected exception of unknown type");
    }
}
