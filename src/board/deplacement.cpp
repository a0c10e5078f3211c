/*
 * Shifts the whole figure by one step when no piece is blocked, and copies the place and picture
 * of each layer out and back. Saved entries are matched by layer index, so the layers must not be
 * traded between a save and its restore.
 */
#include "board/deplacement.h"

#include <algorithm>

namespace {

// The left and top edges refuse a piece at 0 or beyond; the right and bottom edges refuse a
// piece whose far side passes 298.
bool Bloquee(const Tpiece& p, int dx, int dy) {
    if (dx < 0) return p.x <= 0;
    // With steps of 15, a piece 30 wide at x 255 ends at 285 and may go on to 270; there it ends
    // at 300 and is refused.
    if (dx > 0) return p.x + p.largeur > 298;
    if (dy < 0) return p.y <= 0;
    return p.y + p.hauteur > 298;
}

} // namespace

bool DeplacerTout(Plateau& plateau, int dx, int dy) {
    if (plateau.pieceTenue >= 0) return false;
    const auto debut = plateau.pieces.begin();
    const auto fin = debut + plateau.nbPieces;
    if (std::any_of(debut, fin, [&](const Tpiece& p) { return Bloquee(p, dx, dy); })) return false;
    const Zone avant = ZoneDesPieces(plateau);
    for (auto p = debut; p != fin; ++p) {
        p->x += dx;
        p->y += dy;
    }
    DessinerZone(plateau, Union(avant, ZoneDesPieces(plateau)));
    return true;
}

PositionsSauvees SauverPosition(const Plateau& plateau) {
    PositionsSauvees position;
    for (std::size_t k = 0; k < position.size(); ++k)
        position[k] = {plateau.pieces[k].x, plateau.pieces[k].y, plateau.pieces[k].image};
    return position;
}

void RestaurerPosition(Plateau& plateau, const PositionsSauvees& position) {
    // Taken before the pieces change, so that the pixels they leave are repainted too.
    const Zone avant = ZoneDesPieces(plateau);
    for (std::size_t k = 0; k < position.size(); ++k) {
        plateau.pieces[k].x = position[k].x;
        plateau.pieces[k].y = position[k].y;
        plateau.pieces[k].image = position[k].image;
    }
    DessinerZone(plateau, Union(avant, ZoneDesPieces(plateau)));
}
