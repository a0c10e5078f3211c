#pragma once

#include "problems/grille.h"
#include "problems/solveur.h"

#include <cstddef>
#include <string>
#include <vector>

// Whether the seven pieces can build a figure given as its triangles, and why not when they
// cannot: the answer a player drawing a figure, or an author writing one as text, is given.
// The cheap reasons come first, each without a search; the search decides the rest within its
// node budget.

enum class Verdict {
    Constructible, // builds found, in `constructions`
    Vide,          // not a triangle
    TropGrande,    // wider or taller than the board
    Aire,          // no choice of the seven pieces' images covers that many triangles
    Morceaux,      // parts apart from each other whose sizes the pieces cannot share out
    Impossible,    // the search went through every way and none covers the figure
    NonDecide,     // the search ran out of its budget before finding a build or proving none
};

struct DecisionFigure {
    Verdict verdict = Verdict::Vide;
    // In the solver's order, laid where the figure lies; none unless Constructible.
    std::vector<Construction> constructions;
    // Constructible: the search stopped on its cap or budget, so there may be more.
    bool auMoins = false;
    int aire = 0;     // triangles
    int largeur = 0;  // cells, from the leftmost triangle to the rightmost
    int hauteur = 0;  // cells
    int morceaux = 0; // parts joined side to side, for Morceaux
    std::int64_t noeuds = 0;
    std::int64_t budget = 0; // the search's, for NonDecide
};

// The smallest and the largest number of triangles the seven pieces cover together: each
// image of a kind does not cover as many as the others, the picture of a piece turned by 45°
// being a little larger on the grid.
struct AiresTangram {
    int minimum, maximum;
};
AiresTangram AiresDuTangram();
// Whether some choice of the seven pieces' images covers exactly `triangles` of them.
bool AirePossible(int triangles);

// The figure's answer, the figure taken where it lies: its builds lay the pieces on it. A
// figure reaching past the board but no larger than it is decided as if moved into the board,
// its builds then lying where the figure does.
DecisionFigure DeciderFigure(const Triangles& figure, const LimitesResolution& limites = {});

// The answer in French, for the player or the author: "8 solutions", "Au moins 3 solutions",
// or "Impossible à construire avec les sept pièces" (or, undecided, "Pas de réponse"), ...
std::string TitreDecision(const DecisionFigure& decision);
// ... and why, one sentence ending with a full stop; "" for a figure that can be built.
std::string RaisonDecision(const DecisionFigure& decision);
