// The solved check runs after every drop of a piece. It is timed on a matching figure, the
// slowest case since every triangle is compared, next to one plain copy of a 200 x 200 raster,
// so that the ratio of the two means the same on any machine; the pictures' comparison it
// replaced is timed beside it.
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

// The start square, as the file records it and as the player built it one step right and two
// down.
struct Carres {
    Plateau plateau;
    Tprobleme modele;
    Carres() {
        PositionDepart(plateau);
        NormaliserPosition(plateau, modele);
        for (Tpiece& piece : plateau.pieces) {
            piece.x += pasGrille;
            piece.y += 2 * pasGrille;
        }
    }
};

void VerificationComplete(benchmark::State& state) {
    const Carres carres;
    Tprobleme positionCourante;
    for (auto _ : state) {
        NormaliserPosition(carres.plateau, positionCourante);
        const bool resolu = ComparerFigures(positionCourante, carres.modele);
        benchmark::DoNotOptimize(resolu);
        if (!resolu) state.SkipWithError("the figure should match its target");
    }
}
BENCHMARK(VerificationComplete);

void ComparaisonDesImages(benchmark::State& state) {
    const Carres carres;
    Tprobleme positionCourante;
    Raster bitmapCourant(tailleBitmapVerification, tailleBitmapVerification);
    Raster bitmapModele(tailleBitmapVerification, tailleBitmapVerification);
    for (auto _ : state) {
        NormaliserPosition(carres.plateau, positionCourante);
        const bool resolu =
            ComparerProblemes(positionCourante, carres.modele, bitmapCourant, bitmapModele);
        benchmark::DoNotOptimize(resolu);
        if (!resolu) state.SkipWithError("the figure should match its target");
    }
}
BENCHMARK(ComparaisonDesImages);

} // namespace
