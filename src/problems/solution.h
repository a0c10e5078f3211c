#pragma once

#include "board/plateau.h"
#include "problems/probleme.h"

// Shows a problem's figure centred on the board: placement k goes to layer k, whatever piece
// is there. Sizes and kinds are left alone; the peek puts the pieces back afterwards.
// A placement naming no image throws ErreurIndice before any piece is touched, so the board
// never holds a picture the catalogue cannot draw.
void PlacerSolution(Plateau& plateau, const Tprobleme& probleme);
