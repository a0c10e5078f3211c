#pragma once

#include "board/plateau.h"

// Handling the pieces with the pointer: one click picks a piece up, it follows the pointer,
// the right button turns it, a second click drops it on the grid. Carrying with the button
// held (board/glisser.h) ends in the same pick-up and drop. The window turns what these return into
// cursors, sounds and toolbar states.

enum class Curseur { Fleche, Main, Cache };

enum class ResultatClic {
    Rien,   // nothing under the pointer, nothing carried
    Prise,  // a piece was picked up: hide the cursor, disable the toolbars
    Depose, // the carried piece was dropped and counted: arrow, toolbars back, solved check
};

// Whether the board point lies on the piece: strictly inside its image's bounds and on a
// non-transparent pixel of its full-size image (the first row and column never hit).
bool PointDansPiece(const Tpiece& piece, int px, int py);

// Turns the piece 45° clockwise, to the previous image of its kind, wrapping to the last one.
// It turns about the top-left corner of its bounding box, so its position does not change.
void TournerPiece(Tpiece& piece);

// The least of a piece that must stay on the board for the player to find it and pick it up
// again: a square of this side where the pointer finds the piece, what the right or the bottom
// edge alone, at 285, has always left of every picture.
inline constexpr int cotePrenable = 7;

// Whether a cotePrenable square of board pixels all hit the piece (PointDansPiece): painted
// pixels, not the transparent corners of its picture, nor a sliver of them along an edge.
bool PiecePrenable(const Tpiece& piece);

// Snaps the piece to the 15-pixel grid, its corner at most at 285 on either axis. A piece so
// left without a grab-able part on the board (past the left or top edge, or in a corner with
// only its transparent part inside) goes to the nearest node where it has one, the upper and
// then the left one on a tie; a piece that keeps one stays where it snapped.
void AimanterPiece(Tpiece& piece);

// Whether the piece lies where a drop may leave it: on a grid node, its corner at most at 285
// on either axis, with a grab-able part on the board. AimanterPiece moves no such piece.
bool PieceAimantee(const Tpiece& piece);

// A pointer move at (x, y) in board coordinates, possibly outside the board while the left
// button is held. Moves the carried piece (and redraws) or finds the piece under the pointer:
// the lowest one in layer order wins where pieces overlap.
Curseur DXMouseMove(Plateau& plateau, int x, int y);

// A click on the board: drops the carried piece or picks up the hovered one.
ResultatClic DXClick(Plateau& plateau);

// A press of the right button turns the carried piece and redraws; true when it did.
bool TournerPieceTenue(Plateau& plateau);
