#pragma once

#include "board/plateau.h"
#include "problems/grille.h"
#include "problems/probleme.h"

#include <vector>

// The difference view: where the board and the target figure disagree, read as the solved
// check reads them, one grid square at a time in the four triangles its diagonals make.

struct Difference {
    std::vector<Triangle> dehors;    // covered by the pieces, outside the target
    std::vector<Triangle> decouvert; // in the target, not covered yet
};

// Lays the target's triangles where they best fit what lies on the board (`surPlateau`): the
// shift by whole grid squares, keeping the target on the board, with the most of the board's
// triangles inside it. Among shifts as good, the target's centre nearest the centre of all the
// board's triangles, then the topmost, then the leftmost. The pieces set right are then never
// shown wrong, whatever lies beside them (spare pieces parked off the figure move its corner,
// not its best fit), and the target never runs off the board unless it is larger than the
// board. Sorted, each triangle once.
Triangles PlacerCible(const Triangles& surPlateau, Triangles cible);

// Both masks over the board's 20 by 20 squares, row by row, left to right, each square's
// triangles in Quart order.
Difference CalculerDifference(const Plateau& plateau, const Tprobleme& cible);
