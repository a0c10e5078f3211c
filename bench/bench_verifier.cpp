// zadimo-outil verifier compares every figure of a folder with the others: duplicates by what
// the solved check reads, turned and mirrored figures by their triangles. Timed on 1,000 and
// 2,000 problems, the time should about double, not grow fourfold.
#include "outil/commandes.h"
#include "outil/generateur.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <set>
#include <vector>

namespace {

// Generated figures, each seed's set distinct even turned or mirrored, but not from another
// seed's: across seeds the same forms come back, standing the same way or another, as in a
// folder gathered from several authors.
const std::vector<Tprobleme>& Problemes(std::size_t nombre) {
    static std::vector<Tprobleme> problemes;
    for (std::uint32_t graine = 1; problemes.size() < nombre; ++graine) {
        std::set<Triangles> prises;
        const auto figures = outil::GenererFigures(graine, 250, prises);
        if (!figures) continue;
        for (const outil::FigureGeneree& f : *figures)
            problemes.push_back(outil::ProblemeDuPlateau(f.pieces));
    }
    return problemes;
}

std::vector<Tprobleme> Premiers(std::size_t nombre) {
    const auto& tous = Problemes(nombre);
    return {tous.begin(), tous.begin() + static_cast<std::ptrdiff_t>(nombre)};
}

// The whole comparison as verifier makes it once the files are read.
void ComparaisonDuDossier(benchmark::State& state) {
    const std::vector<Tprobleme> problemes = Premiers(static_cast<std::size_t>(state.range(0)));
    // The images' triangles and the check's rasters are made on first use, not timed here.
    benchmark::DoNotOptimize(FiguresEnDouble(problemes));
    std::size_t signales = 0;
    for (auto _ : state) {
        const auto doubles = FiguresEnDouble(problemes);
        std::vector<std::optional<Triangles>> formes;
        for (const Tprobleme& p : problemes) formes.push_back(outil::TrianglesSurLaGrille(p));
        const auto parentes = outil::FiguresParentes(formes);
        signales = doubles.size() + parentes.size();
        benchmark::DoNotOptimize(signales);
    }
    state.counters["signalees"] = static_cast<double>(signales);
}
BENCHMARK(ComparaisonDuDossier)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// The search for turned and mirrored figures alone, the figures' triangles given.
void FiguresTourneesOuEnMiroir(benchmark::State& state) {
    const std::vector<Tprobleme> problemes = Premiers(static_cast<std::size_t>(state.range(0)));
    std::vector<std::optional<Triangles>> formes;
    for (const Tprobleme& p : problemes) formes.push_back(outil::TrianglesSurLaGrille(p));
    std::size_t parentes = 0;
    for (auto _ : state) {
        parentes = outil::FiguresParentes(formes).size();
        benchmark::DoNotOptimize(parentes);
    }
    state.counters["parentes"] = static_cast<double>(parentes);
}
BENCHMARK(FiguresTourneesOuEnMiroir)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
