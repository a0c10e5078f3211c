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

// The mark of a chosen piece, in board points, each band left to right, top to bottom:
// `dedans`, its opaque pixels within `epaisseurDedans` of a transparent one or of the picture's
// edge (at 1, its outline), and `dehors`, the pixels around it, transparent or beyond the
// picture, within `epaisseurDehors` of an opaque one. Distances run straight between pixel
// centres, so a band keeps its width along the slanted edges too.
struct BandesPiece {
    std::vector<PointPlateau> dedans, dehors;
};
BandesPiece BandesDePiece(const Tpiece& piece, int epaisseurDedans, int epaisseurDehors);
