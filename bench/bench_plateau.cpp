// The board redraw runs on every pointer move while a piece is carried. It is timed here next
// to the cheapest thing a frame can cost, one plain copy of a 300 x 300 raster, so that the
// ratio of the two means the same on any machine.
#include "board/plateau.h"

#include <benchmark/benchmark.h>

namespace {

void CopieDUneImage(benchmark::State& state) {
    const Raster source(tailleplateau, tailleplateau, vertPlateau);
    Raster destination(tailleplateau, tailleplateau);
    for (auto _ : state) {
        destination = source;
        benchmark::DoNotOptimize(destination.donnees());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopieDUneImage);

void DessinerPlateauComplet(benchmark::State& state) {
    Plateau plateau;
    PositionDepart(plateau);
    for (auto _ : state) {
        DessinerPlateau(plateau);
        benchmark::DoNotOptimize(plateau.surface.donnees());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DessinerPlateauComplet);

} // namespace
