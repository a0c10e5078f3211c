// The solved check runs after every drop of a piece. It is timed on a matching figure, the
// slowest case since every sample is read, next to one plain copy of a 200 x 200 raster, so
// that the ratio of the two means the same on any machine.
#include "board/plateau.h"
#include "problems/verification.h"

#include <benchmark/benchmark.h>

namespace {

void CopieDUnBitmap(benchmark::State& state) {
    const Raster source(tailleBitmapVerification, tailleBitmapVerification, Rgb(255, 255, 255));
    Raster destination(tailleBitmapVerification, tailleBitmapVerification);
    for (auto _ : state) {
        destination = source;
        benchmark::DoNotOptimize(destination.donnees());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopieDUnBitmap);

void VerificationComplete(benchmark::State& state) {
    Plateau plateau;
    PositionDepart(plateau);
    Tprobleme modele;
    NormaliserPosition(plateau, modele);
    // The player built it one step right and two down.
    for (Tpiece& piece : plateau.pieces) {
        piece.x += pasGrille;
        piece.y += 2 * pasGrille;
    }
    Tprobleme positionCourante;
    Raster bitmapCourant(tailleBitmapVerification, tailleBitmapVerification);
    Raster bitmapModele(tailleBitmapVerification, tailleBitmapVerification);
    for (auto _ : state) {
        NormaliserPosition(plateau, positionCourante);
        const bool resolu =
            ComparerProblemes(positionCourante, modele, bitmapCourant, bitmapModele);
        benchmark::DoNotOptimize(resolu);
        if (!resolu) state.SkipWithError("the figure should match its target");
    }
}
BENCHMARK(VerificationComplete);

} // namespace
