#include "problems/empreinte.h"

#include "board/catalogue.h"
#include "board/plateau.h"
#include "board/raster.h"
#include "problems/apercu.h"
#include "problems/verification.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

std::string EmpreinteFigure(const Tprobleme& probleme) {
    Tprobleme calee = probleme;
    // As NormaliserPosition pulls the board: whole grid steps until the smallest coordinate is
    // 0 or less. Counted rather than stepped, since a damaged file may hold any coordinate.
    for (std::int32_t Placement::*axe : {&Placement::x, &Placement::y}) {
        std::int64_t plusPetit = INT64_MAX;
        for (const Placement& q : calee.placements)
            plusPetit = std::min<std::int64_t>(plusPetit, q.*axe);
        if (plusPetit < 1) continue;
        const std::int64_t pas = (plusPetit + pasGrille - 1) / pasGrille * pasGrille;
        for (Placement& q : calee.placements) q.*axe = static_cast<std::int32_t>(q.*axe - pas);
    }

    // One raster per thread, drawn over whole each time: a chooser fingerprints thousands of
    // figures at once, and a new raster each would cost more than the drawing.
    thread_local Raster raster(tailleBitmapVerification, tailleBitmapVerification);
    try {
        RendreProbleme(calee, raster);
    } catch (const ErreurIndice&) {
        return {};
    }
    // FNV-1a over the colours read, in the check's order.
    std::uint64_t empreinte = 14695981039346656037ull;
    for (const Couleur c : Echantillons(raster)) {
        for (int octet = 0; octet < 4; ++octet) {
            empreinte ^= (static_cast<std::uint64_t>(c) >> (8 * octet)) & 0xFF;
            empreinte *= 1099511628211ull;
        }
    }
    char texte[17];
    std::snprintf(texte, sizeof texte, "%016llx", static_cast<unsigned long long>(empreinte));
    return texte;
}
