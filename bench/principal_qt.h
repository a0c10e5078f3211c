#pragma once

#include "app/application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

// The main of a benchmark of windows: the game's application on Qt's offscreen platform.
inline int LancerAvecQt(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ApplicationZadimo application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
