#include "board/deplacement.h"

#include <algorithm>

namespace {

// The left and top edges refuse a piece at 0 or beyond; the right and bottom edges refuse a
// piece whose far side passes 298.
bool Bloquee(const Tpiece& p, int dx, int dy) {
    if (dx < 0) return p.x <= 0;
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
    for (auto p = debut; p != fin; ++p) {
        p->x += dx;
        p->y += dy;
    }
    DessinerPlateau(plateau);
    return true;
}

PositionsSauvees SauverPosition(const Plateau& plateau) {
    PositionsSauvees position;
    for (std::size_t k = 0; k < position.size(); ++k)
        position[k] = {plateau.pieces[k].x, plateau.pieces[k].y, plateau.pieces[k].image};
    return position;
}

void RestaurerPosition(Plateau& plateau, const PositionsSauvees& position) {
    for (std::size_t k = 0; k < position.size(); ++k) {
        plateau.pieces[k].x = position[k].x;
        plateau.pieces[k].y = position[k].y;
        plateau.pieces[k].image = position[k].image;
    }
    DessinerPlateau(plateau);
}

namespace {

// A damaged problem file may hold any number: far off the board is as good as anywhere there,
// and keeps the sums below from overflowing.
std::int32_t Borne(std::int64_t v) {
    constexpr std::int64_t loin = 1'000'000;
    return static_cast<std::int32_t>(std::clamp(v, -loin, loin));
}

} // namespace

void PlacerSolution(Plateau& plateau, const Tprobleme& probleme) {
    // Division truncates toward zero: a figure 303 pixels wide gets -1, not -2.
    const std::int64_t dx = (std::int64_t{tailleplateau} - probleme.largeur) / 2;
    const std::int64_t dy = (std::int64_t{tailleplateau} - probleme.hauteur) / 2;
    for (std::size_t k = 0; k < plateau.pieces.size(); ++k) {
        const Placement& p = probleme.placements[k];
        plateau.pieces[k].image = p.image;
        plateau.pieces[k].x = Borne(p.x + dx);
        plateau.pieces[k].y = Borne(p.y + dy);
    }
    DessinerPlateau(plateau);
}
