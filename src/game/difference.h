#pragma once

#include "board/plateau.h"
#include "problems/grille.h"
#include "problems/probleme.h"

#include <vector>

// The difference view: where the board and the target figure disagree, read as the solved
// check reads them, one grid square at a time in the four triangles its diagonals make. The
// target is laid where the player's figure is: normalisation moves the figure to the top-left
// corner by whole grid steps, and the target is moved back by the same steps.

struct Difference {
    std::vector<Triangle> dehors;    // covered by the pieces, outside the target
    std::vector<Triangle> decouvert; // in the target, not covered yet
};

// Both masks over the board's 20 by 20 squares, row by row, left to right, each square's
// triangles in Quart order.
Difference CalculerDifference(const Plateau& plateau, const Tprobleme& cible);
