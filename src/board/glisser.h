#pragma once

#include "board/plateau.h"
#include "board/souris.h"

// Carrying a piece with the button held, beside the click play. Pressing on a piece arms a
// drag; a move past a small threshold with the button still held picks the piece up as a
// click would, the grab taken where the button went down; releasing drops it as a click does.
// A press and release that stay within the threshold are left to the click.

// Pixels, summed over both axes, that the pointer must travel before a press becomes a drag:
// less than a third of a grid step, more than a hand's tremble on a click.
inline constexpr int seuilGlisser = 4;

struct Glissement {
    bool arme = false;    // pressed on a piece with nothing carried
    bool enCours = false; // the piece pressed on is carried while the button is held
    int x = 0, y = 0;     // where the button went down
    int piece = -1;       // the layer hovered then
};

// The left button pressed at (x, y).
void AppuiGauche(Glissement& glissement, const Plateau& plateau, int x, int y);

// A move to (x, y) with the left button held: Prise when it starts carrying the piece pressed
// on. The piece is moved by the pointer move itself (DXMouseMove), which the caller runs next.
ResultatClic Glisser(Glissement& glissement, Plateau& plateau, int x, int y);

// The left button released: Depose when it ends a drag, the piece dropped as a click drops it;
// Rien otherwise, and the release goes on to make the click it always made.
ResultatClic RelacheGauche(Glissement& glissement, Plateau& plateau);
