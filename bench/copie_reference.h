#pragma once

// The yardstick of the board's benchmarks: one plain copy of a 300 x 300 frame, the cheapest
// thing a frame can cost. Times are read as ratios to it, which mean the same on any machine.
#include "board/plateau.h"

#include <benchmark/benchmark.h>

inline void CopieDUneImage(benchmark::State& state) {
    const Raster source(tailleplateau, tailleplateau, vertPlateau);
    Raster destination(tailleplateau, tailleplateau);
    for (auto _ : state) {
        destination = source;
        benchmark::DoNotOptimize(destination.donnees());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopieDUneImage);
