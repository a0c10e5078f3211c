#pragma once

#include "board/plateau.h"

#include <array>
#include <cstdint>

// Moves every piece by (dx, dy), one grid step along one axis, unless some piece would leave
// its side of the board; a refusal is silent and moves nothing. Not a move of the game: the
// move counter stays. True when the figure moved (and was redrawn).
bool DeplacerTout(Plateau& plateau, int dx, int dy);

// What the solution peek replaces and puts back, piece by piece.
struct PositionSauvee {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t image = 0;
};
using PositionsSauvees = std::array<PositionSauvee, Plateau::maxPieces>;

PositionsSauvees SauverPosition(const Plateau& plateau);
void RestaurerPosition(Plateau& plateau, const PositionsSauvees& position);
