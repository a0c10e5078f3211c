#pragma once

#include "board/plateau.h"
#include "problems/probleme.h"

#include <vector>

// Shows a problem's figure centred on the board: placement k goes to layer k, whatever piece
// is there. Sizes and kinds are left alone; the peek puts the pieces back afterwards.
// A placement naming no image throws ErreurIndice before any piece is touched, so the board
// never holds a picture the catalogue cannot draw.
void PlacerSolution(Plateau& plateau, const Tprobleme& probleme);

// Lays a build of seven pieces (image, x, y) for good: each layer takes a placement of its own
// piece's kind, the layers keeping their order, so that every piece still turns through the
// images of its kind. False, the board untouched, when the placements are not one of each piece
// of the board. Placements naming no image throw ErreurIndice, the board untouched.
bool PoserConstruction(Plateau& plateau, const std::vector<Placement>& construction);
