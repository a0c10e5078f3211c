#pragma once

#include "board/plateau.h"

#include <vector>

// Carrying the piece with the keyboard: the arrows move it by whole grid steps.

// Moves the carried piece by (dx, dy) and redraws; the grab offset follows, so that the
// pointer, if it moves next, carries the piece from where the keys left it. False, the piece
// left where it is, when nothing is carried or when the move would leave less than a grab-able
// part of the piece on the board (PiecePrenable).
bool PorterPieceTenue(Plateau& plateau, int dx, int dy);

struct PointPlateau {
    int x, y;
    bool operator==(const PointPlateau&) const = default;
};

// The board points of a piece's outline: its opaque pixels that touch a transparent one or
// the picture's edge, left to right, top to bottom.
std::vector<PointPlateau> ContourDePiece(const Tpiece& piece);
