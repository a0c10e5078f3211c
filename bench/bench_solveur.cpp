// Every build of every bundled problem, and drawn figures as large as the board.

#include "problems/fichier_probleme.h"
#include "problems/solveur.h"
#include "problems/validation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>

namespace {

std::vector<Triangles> FiguresLivrees() {
    std::vector<Triangles> figures;
    for (const auto& entree : std::filesystem::directory_iterator(ZADIMO_PROBLEMES)) {
        if (entree.path().extension() != ".zdp") continue;
        Tprobleme probleme;
        LireProbleme(probleme, entree.path().string());
        figures.push_back(TrianglesDeLaFigure(probleme));
    }
    return figures;
}

// The whole pack per iteration; the counters give the nodes and the slowest problem.
void ToutesLesSolutionsDuPaquet(benchmark::State& etat) {
    const std::vector<Triangles> figures = FiguresLivrees();
    std::int64_t noeuds = 0, noeudsMax = 0, solutions = 0;
    double plusLong = 0;
    for (auto _ : etat) {
        noeuds = noeudsMax = solutions = 0;
        for (const Triangles& f : figures) {
            const auto debut = std::chrono::steady_clock::now();
            const Resolution r = ResoudreFigure(f);
            const std::chrono::duration<double, std::milli> duree =
                std::chrono::steady_clock::now() - debut;
            plusLong = std::max(plusLong, duree.count());
            noeuds += r.noeuds;
            noeudsMax = std::max(noeudsMax, r.noeuds);
            solutions += static_cast<std::int64_t>(r.constructions.size());
            benchmark::DoNotOptimize(r);
        }
    }
    etat.counters["problemes"] = static_cast<double>(figures.size());
    etat.counters["noeuds"] = static_cast<double>(noeuds);
    etat.counters["noeudsMaxParProbleme"] = static_cast<double>(noeudsMax);
    etat.counters["solutions"] = static_cast<double>(solutions);
    etat.counters["msMaxParProbleme"] = plusLong;
}
BENCHMARK(ToutesLesSolutionsDuPaquet)->Unit(benchmark::kMillisecond);

// Random figures of the board's 20 x 20 cells: each cell whole, half or empty, as a drawing
// made without care for the pieces would be; most are refused on their size at once, the
// others by the search.
void FiguresDessineesDuPlateau(benchmark::State& etat) {
    std::mt19937 hasard(2024);
    std::vector<Triangles> figures;
    for (int n = 0; n < 64; ++n) {
        Triangles f;
        const int cote = std::uniform_int_distribution(4, 20)(hasard);
        for (int c = 0; c < cote; ++c)
            for (int l = 0; l < cote; ++l)
                for (const Quart q : quarts)
                    if (std::uniform_int_distribution(0, 99)(hasard) < 15) f.push_back({c, l, q});
        Ranger(f);
        figures.push_back(f);
    }
    std::int64_t noeudsMax = 0, nonDecidees = 0;
    for (auto _ : etat) {
        for (const Triangles& f : figures) {
            const Resolution r = ResoudreFigure(f);
            noeudsMax = std::max(noeudsMax, r.noeuds);
            nonDecidees += r.issue == Issue::NonDecide ? 1 : 0;
            benchmark::DoNotOptimize(r);
        }
    }
    etat.counters["noeudsMax"] = static_cast<double>(noeudsMax);
    etat.counters["nonDecidees"] = static_cast<double>(nonDecidees);
}
BENCHMARK(FiguresDessineesDuPlateau)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
