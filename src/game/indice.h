#pragma once

#include "board/plateau.h"
#include "problems/probleme.h"
#include "problems/solveur.h"

// A hint: one piece of a build of the problem's figure, where it belongs on the board as the
// player has begun it. Reading only: it never moves a piece.

enum class NatureIndice {
    Piece,      // `piece` is a placement the board lacks
    Construite, // the board already holds a whole build: nothing is left to give
    Insoluble,  // no build of the figure was found: its file is damaged
};

struct IndiceTrouve {
    NatureIndice nature = NatureIndice::Insoluble;
    Placement piece{}; // board pixels, for Piece

    bool operator==(const IndiceTrouve&) const = default;
};

// From the builds of the figure where its file lays it (ResoudreProbleme): the build and the
// shift by whole grid steps, the figure kept inside the board, that put the most of its pieces
// exactly on pieces of the board (same image, same corner), since the player may build
// anywhere; the first such in the builds' order. When no board piece agrees with any build, the
// figure centred on the board. The hint is the first piece of that build, in image order (the
// large triangles first), that no board piece matches.
IndiceTrouve ChercherIndice(const Plateau& plateau, const Resolution& resolution);

// The same, solving the problem's figure first. Throws ErreurIndice when a placement names no
// image.
IndiceTrouve ChercherIndice(const Plateau& plateau, const Tprobleme& probleme);
