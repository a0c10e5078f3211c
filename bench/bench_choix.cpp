// The problem chooser with the bundled pack (407 problems) and with packs of 5,000 and 50,000:
// opening it, and scrolling it from top to bottom a wheel notch at a time, on Qt's offscreen
// platform, next to drawing one preview of the main window, so that the ratios mean the same on
// any machine. The counters tell how many thumbnails each pass drew (never more than the
// problems) and how many it kept at most, with the memory they held at the end: a few screens'
// worth, however long the pack.
#include "game/partie.h"
#include "problems/apercu.h"
#include "problems/fichier_probleme.h"
#include "problems/sommaire.h"
#include "problems/vignette.h"
#include "services/boites.h"
#include "services/reglages.h"
#include "windows/tfchoix.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWindow>

#include "principal_qt.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

class BoitesMuettes : public Boites {
  public:
    void Afficher(const QString&, const QString&, IconeBoite) override {}
};

// Progress in memory: the chooser reads each problem's record as from the player's settings.
class ReglagesEnMemoire final : public Reglages {
  public:
    std::optional<std::string> ProblemeDeLecture() const override { return std::nullopt; }
    bool Endommages() const override { return false; }
    std::optional<std::string> Lire(const std::string& cle) const override {
        const auto place = valeurs_.find(cle);
        if (place == valeurs_.end()) return std::nullopt;
        return place->second;
    }
    void Modifier(const Changement& changer) override {
        for (const auto& [cle, valeur] : changer()) valeurs_[cle] = valeur;
    }

  private:
    std::map<std::string, std::string> valeurs_;
};

// The bundled pack, or as many copies of its files as make `nombre`, with a summary naming
// every one of them; made once and removed at exit.
class Paquet {
  public:
    explicit Paquet(int nombre) {
        auto modele = (fs::temp_directory_path() / "zadimo-bench-choix-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        chemin_ = modele;
        const fs::path source = ZADIMO_PROBLEMES;
        const Sommaire sommaire = ChargerSommaire(source.string() + "/");
        std::vector<LigneSommaire> lignes;
        for (int copie = 0; static_cast<int>(lignes.size()) < nombre; ++copie) {
            for (const auto& [fichier, entree] : sommaire.parFichier) {
                if (static_cast<int>(lignes.size()) == nombre) break;
                const std::string nom =
                    copie == 0 ? fichier : std::to_string(copie) + " " + fichier;
                fs::copy_file(source / fichier, chemin_ / nom);
                lignes.push_back({nom, sommaire.familles[static_cast<std::size_t>(entree.famille)],
                                  entree.difficulte, entree.solutions});
            }
        }
        std::ofstream(chemin_ / std::string(nomSommaire), std::ios::binary)
            << EcrireSommaire(lignes);
    }
    Paquet(const Paquet&) = delete;
    Paquet& operator=(const Paquet&) = delete;
    ~Paquet() {
        std::error_code ignoree;
        fs::remove_all(chemin_, ignoree);
    }
    std::string chemin() const { return chemin_.string() + "/"; }

  private:
    fs::path chemin_;
};

const Paquet& LePaquet(int nombre) {
    static std::map<int, std::unique_ptr<Paquet>> paquets;
    auto& paquet = paquets[nombre];
    if (!paquet) paquet = std::make_unique<Paquet>(nombre);
    return *paquet;
}

Tprobleme UnProbleme() {
    Tprobleme probleme;
    LireProbleme(probleme, std::string(ZADIMO_PROBLEMES) + "/Cygne.zdp");
    return probleme;
}

void DessinerUnApercu(benchmark::State& state) {
    const Tprobleme probleme = UnProbleme();
    Apercu apercu;
    for (auto _ : state) {
        AfficherModele(apercu, probleme);
        benchmark::DoNotOptimize(apercu.surface.donnees());
    }
}
BENCHMARK(DessinerUnApercu);

void DessinerUneVignette(benchmark::State& state) {
    const Tprobleme probleme = UnProbleme();
    for (auto _ : state)
        benchmark::DoNotOptimize(Vignette(probleme, PlancheVignettes::tailleVignette));
}
BENCHMARK(DessinerUneVignette);

// A game on the pack, as the player starts it; each pass has a new one, so that what the game
// keeps from a first opening (the figures' fingerprints) is paid again.
struct Session {
    explicit Session(int nombre) : partie(LePaquet(nombre).chemin(), progres) { partie.Demarrer(); }
    ReglagesEnMemoire reglages;
    Progres progres{reglages};
    Partie partie;
    BoitesMuettes boites;
    TFchoix fenetre{boites};
};

// Shows the chooser on the game, as the click does, once its window can be painted.
void Ouvrir(Session& session) {
    session.fenetre.Preparer(session.partie, session.progres);
    session.fenetre.show();
    while (!session.fenetre.windowHandle() || !session.fenetre.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    session.fenetre.Planche->viewport()->repaint();
}

// From the click to the first rows painted.
void OuvrirLeChoix(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        Ouvrir(*session);
        state.PauseTiming();
        state.counters["vignettes"] = session->fenetre.Planche->vignettesDessinees();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OuvrirLeChoix)->Arg(407)->Arg(5000)->Unit(benchmark::kMillisecond);

// Opened again in the same game: the fingerprints and the thumbnails are kept.
void RouvrirLeChoix(benchmark::State& state) {
    Session session(static_cast<int>(state.range(0)));
    Ouvrir(session);
    for (auto _ : state) {
        session.fenetre.hide();
        Ouvrir(session);
    }
}
BENCHMARK(RouvrirLeChoix)->Arg(407)->Arg(5000)->Unit(benchmark::kMillisecond);

// From the top to the bottom, a wheel notch (three steps) at a time, each painted as it would
// be on screen. "pas" is the time of one notch.
void ParcourirLeChoix(benchmark::State& state) {
    int pas = 0;
    int gardees = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(static_cast<int>(state.range(0)));
        Ouvrir(*session);
        PlancheVignettes& planche = *session->fenetre.Planche;
        QScrollBar* barre = planche.verticalScrollBar();
        state.ResumeTiming();
        while (barre->value() < barre->maximum()) {
            barre->setValue(barre->value() + 3 * barre->singleStep());
            planche.viewport()->repaint();
            gardees = std::max(gardees, planche.vignettesGardees());
            ++pas;
        }
        state.PauseTiming();
        const int dessinees = planche.vignettesDessinees();
        state.counters["vignettes"] = dessinees;
        state.counters["gardees_max"] = gardees;
        state.counters["octets_gardes"] =
            benchmark::Counter(static_cast<double>(planche.octetsGardes()),
                               benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
        const bool juste = dessinees == session->partie.nbProblemes();
        session.reset();
        if (!juste) {
            state.SkipWithError("a thumbnail was drawn twice, or one never came into view");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["pas"] =
        benchmark::Counter(pas, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ParcourirLeChoix)->Arg(407)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);
// Once through 50,000: what the chooser holds after the longest paging a player could do.
BENCHMARK(ParcourirLeChoix)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return LancerAvecQt(argc, argv);
}
