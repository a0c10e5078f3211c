// A hint must come within a frame (16 ms) of the move before it. Timed on the ten bundled
// problems with the most builds, where the hint has the most builds to weigh: with nothing laid
// (the start square, as a problem opens), and with half a build laid off-centre, the other
// pieces still in the start square. The first hint on a problem solves its figure; the next ones
// on it, as the game keeps the builds, only weigh them against the board.

#include "board/plateau.h"
#include "game/indice.h"
#include "problems/fichier_probleme.h"
#include "problems/solveur.h"
#include "problems/validation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <vector>

namespace {

constexpr int cases = tailleplateau / pasGrille;

struct Probleme {
    Tprobleme probleme;
    Resolution resolution;
};

const std::vector<Probleme>& LesPlusConstructibles() {
    static const std::vector<Probleme> dix = [] {
        std::vector<Probleme> tous;
        for (const auto& entree : std::filesystem::directory_iterator(ZADIMO_PROBLEMES)) {
            if (entree.path().extension() != ".zdp") continue;
            Probleme p;
            LireProbleme(p.probleme, entree.path().string());
            p.resolution = ResoudreProbleme(p.probleme);
            tous.push_back(std::move(p));
        }
        std::stable_sort(tous.begin(), tous.end(), [](const Probleme& a, const Probleme& b) {
            return a.resolution.constructions.size() > b.resolution.constructions.size();
        });
        tous.resize(std::min<std::size_t>(tous.size(), 10));
        return tous;
    }();
    return dix;
}

// The start square with the first four pieces of a build from the middle of the list laid in
// place of start pieces of their kinds, the build moved into the board's bottom-left corner.
Plateau AMoitieConstruit(const Resolution& resolution) {
    Plateau plateau;
    PositionDepart(plateau);
    const Construction& c = resolution.constructions[resolution.constructions.size() / 2];
    int gauche = std::numeric_limits<int>::max(), bas = 0;
    for (const Placement& p : c)
        for (const Triangle& t : TrianglesPeints(p.image, p.x, p.y)) {
            gauche = std::min(gauche, t.colonne);
            bas = std::max(bas, t.ligne);
        }
    const int dx = -gauche * pasGrille, dy = (cases - 1 - bas) * pasGrille;
    std::vector<bool> prise(plateau.pieces.size(), false);
    for (std::size_t k = 0; k < 4; ++k) {
        const Placement& p = c[k];
        for (std::size_t i = 0; i < plateau.pieces.size(); ++i) {
            Tpiece& piece = plateau.pieces[i];
            if (prise[i] || GenreDeLImage(piece.image) != GenreDeLImage(p.image)) continue;
            InitPiece(piece, p.x + dx, p.y + dy, GenreDeLImage(p.image), p.image);
            prise[i] = true;
            break;
        }
    }
    return plateau;
}

Plateau Depart(const Resolution&) {
    Plateau plateau;
    PositionDepart(plateau);
    return plateau;
}

// One hint on each of the ten problems per iteration. The counters give the problem whose hint
// takes longest on average, and the single slowest hint, in which the machine's other work
// shows too.
template <typename FairePlateau>
void Indices(benchmark::State& etat, FairePlateau fairePlateau, bool premier) {
    const std::vector<Probleme>& problemes = LesPlusConstructibles();
    std::vector<Plateau> plateaux;
    for (const Probleme& p : problemes) plateaux.push_back(fairePlateau(p.resolution));
    std::vector<double> cumuls(problemes.size(), 0);
    double plusLong = 0;
    std::int64_t donnes = 0;
    for (auto _ : etat) {
        for (std::size_t i = 0; i < problemes.size(); ++i) {
            const auto debut = std::chrono::steady_clock::now();
            const IndiceTrouve indice = premier
                                            ? ChercherIndice(plateaux[i], problemes[i].probleme)
                                            : ChercherIndice(plateaux[i], problemes[i].resolution);
            const std::chrono::duration<double, std::milli> duree =
                std::chrono::steady_clock::now() - debut;
            cumuls[i] += duree.count();
            plusLong = std::max(plusLong, duree.count());
            donnes += indice.nature == NatureIndice::Piece ? 1 : 0;
            benchmark::DoNotOptimize(indice);
        }
    }
    etat.counters["msMoyenPireProbleme"] =
        *std::max_element(cumuls.begin(), cumuls.end()) / static_cast<double>(etat.iterations());
    etat.counters["problemes"] = static_cast<double>(problemes.size());
    etat.counters["constructionsMin"] =
        static_cast<double>(problemes.back().resolution.constructions.size());
    etat.counters["constructionsMax"] =
        static_cast<double>(problemes.front().resolution.constructions.size());
    etat.counters["msMaxParIndice"] = plusLong;
    etat.counters["pieceDonnee"] =
        benchmark::Counter(static_cast<double>(donnes) / static_cast<double>(problemes.size()),
                           benchmark::Counter::kAvgIterations);
}

void PremierIndiceRienDePose(benchmark::State& etat) {
    Indices(etat, Depart, true);
}
void PremierIndiceAMoitieConstruit(benchmark::State& etat) {
    Indices(etat, AMoitieConstruit, true);
}
void IndiceSuivantRienDePose(benchmark::State& etat) {
    Indices(etat, Depart, false);
}
void IndiceSuivantAMoitieConstruit(benchmark::State& etat) {
    Indices(etat, AMoitieConstruit, false);
}
BENCHMARK(PremierIndiceRienDePose)->Unit(benchmark::kMillisecond);
BENCHMARK(PremierIndiceAMoitieConstruit)->Unit(benchmark::kMillisecond);
BENCHMARK(IndiceSuivantRienDePose)->Unit(benchmark::kMillisecond);
BENCHMARK(IndiceSuivantAMoitieConstruit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
