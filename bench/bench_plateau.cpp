// The board redraw runs on every pointer move while a piece is carried. It is timed here next
// to the cheapest thing a frame can cost, one plain copy of a 300 x 300 raster, so that the
// ratio of the two means the same on any machine.
#include "board/plateau.h"
#include "board/souris.h"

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

// One step of a drag: the pointer moves while a piece is carried, the piece follows and the
// board is redrawn.
void PasDeGlissement(benchmark::State& state) {
    Plateau plateau;
    PositionDepart(plateau);
    DXMouseMove(plateau, 170, 95);
    DXClick(plateau);
    int pas = 0;
    for (auto _ : state) {
        ++pas;
        DXMouseMove(plateau, 100 + pas % 100, 100 + pas % 37);
        benchmark::DoNotOptimize(plateau.surface.donnees());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PasDeGlissement);

} // namespace
