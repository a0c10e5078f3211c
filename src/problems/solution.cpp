/*
 * Moves all the board's pieces at once, to a problem's centred figure or to a given build. Both
 * ways check the image indexes before they change a layer. They then redraw the union of the areas
 * covered before and after.
 */
#include "problems/solution.h"

#include "board/catalogue.h"
#include "problems/validation.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// A damaged problem file may hold any number: far off the board is as good as anywhere there,
// and keeps the sums below from overflowing.
std::int32_t Borne(std::int64_t v) {
    constexpr std::int64_t loin = 1'000'000;
    return static_cast<std::int32_t>(std::clamp(v, -loin, loin));
}

} // namespace

void PlacerSolution(Plateau& plateau, const Tprobleme& probleme) {
    for (const Placement& p : probleme.placements) VerifierIndice(p.image);

    // Division truncates toward zero: a figure 303 pixels wide gets -1, not -2.
    const std::int64_t dx = (std::int64_t{tailleplateau} - probleme.largeur) / 2;
    const std::int64_t dy = (std::int64_t{tailleplateau} - probleme.hauteur) / 2;
    // Measured before the layers move: taken later, the spots the pieces leave would not be
    // redrawn.
    const Zone avant = ZoneDesPieces(plateau);
    for (std::size_t k = 0; k < plateau.pieces.size(); ++k) {
        const Placement& p = probleme.placements[k];
        plateau.pieces[k].image = p.image;
        plateau.pieces[k].x = Borne(p.x + dx);
        plateau.pieces[k].y = Borne(p.y + dy);
    }
    DessinerZone(plateau, Union(avant, ZoneDesPieces(plateau)));
}

bool PoserConstruction(Plateau& plateau, const std::vector<Placement>& construction) {
    for (const Placement& p : construction) VerifierIndice(p.image);
    // Equal sizes also keep j within prise, and mean that no placement is left over once each
    // layer has one.
    if (construction.size() != plateau.pieces.size()) return false;
    std::array<bool, Plateau::maxPieces> prise{};
    // Filled in a copy, so that a kind with no placement left can still refuse with the board
    // untouched.
    std::array<Tpiece, Plateau::maxPieces> pieces = plateau.pieces;
    for (Tpiece& piece : pieces) {
        // imageMin still tells the layer's kind after PlacerSolution, which overwrites image but
        // not imageMin.
        const int genre = GenreDeLImage(piece.imageMin);
        std::size_t j = 0;
        while (j < construction.size() &&
               (prise[j] || GenreDeLImage(construction[j].image) != genre))
            ++j;
        if (j == construction.size()) return false;
        prise[j] = true;
        InitPiece(piece, construction[j].x, construction[j].y, genre, construction[j].image);
    }
    const Zone avant = ZoneDesPieces(plateau);
    plateau.pieces = pieces;
    DessinerZone(plateau, Union(avant, ZoneDesPieces(plateau)));
    return true;
}
