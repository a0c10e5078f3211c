// The board's drawing, the full redraw and what a carried piece redraws, timed next to the
// cheapest thing a frame can cost, one plain copy of a 300 x 300 raster, so that the ratio of
// the two means the same on any machine.
#include "board/plateau.h"
#include "board/souris.h"

#include "copie_reference.h"

#include <benchmark/benchmark.h>

namespace {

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

// What one step of a drag redraws for a typical piece: a large triangle, 120 x 61, moved by a
// few pixels, as the union of its two places.
void DessinerZoneDUnePiecePortee(benchmark::State& state) {
    Plateau plateau;
    PositionDepart(plateau);
    const Zone zone{90, 150, 124, 64};
    for (auto _ : state) {
        DessinerZone(plateau, zone);
        benchmark::DoNotOptimize(plateau.surface.donnees());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DessinerZoneDUnePiecePortee);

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
