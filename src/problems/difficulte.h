#pragma once

#include "problems/probleme.h"

#include <optional>

// How hard a figure is to rebuild, measured from the figure alone. The player sees only the
// silhouette: every stretch of a piece's outline that lies inside it is a seam to be guessed.
// So the main measure is the share of the pieces' outline that the silhouette hides; between
// figures that hide as much, the one with more corners shows more of its pieces and is easier.
struct Difficulte {
    // The hidden share of the pieces' outline, in ten-thousandths (0 to 10000).
    int cache = 0;
    // The corners of the silhouette's outline, holes included; a point where the outline
    // touches itself counts once for each pair of sides meeting there.
    int coins = 0;

    bool operator==(const Difficulte&) const = default;
};

// True when `a` comes before `b`, the easier first: less hidden, then more corners.
bool PlusFacile(const Difficulte& a, const Difficulte& b);

// The difficulty as the chooser shows it, from 1 (easy) to 5 (hard): the hidden share cut at
// 40, 48, 51 and 54 %, near the fifths of the bundled pack, so that each level holds about as
// many of its problems.
int NiveauDifficulte(const Difficulte& difficulte);

// The figure's difficulty, read on the grid triangles its pieces cover. None when a placement
// names no image of the catalogue. A piece off the grid is taken at the grid step it starts in.
std::optional<Difficulte> MesurerDifficulte(const Tprobleme& probleme);
