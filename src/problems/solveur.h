#pragma once

#include "problems/grille.h"
#include "problems/probleme.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// Every way of building a figure with the seven tangram pieces on the grid: each piece one image
// of its kind, its corner on a grid node, all inside the board, none over another, together
// covering exactly the figure's triangles.

// The placements of one build (seven for the tangram), in board pixels as a problem file holds
// them, sorted by image, then x, then y: two builds that differ only by which of the two large
// (or small) triangles is where are the same build.
using Construction = std::vector<Placement>;

// How many pieces of each kind (index: genre 1 to 5, 0 unused) a build lays: the tangram's,
// or fewer of each.
using JeuDePieces = std::array<int, 6>;
inline constexpr JeuDePieces tangram{0, 2, 1, 2, 1, 1};

enum class Issue {
    Complete,  // every build is listed (none: the figure cannot be built)
    Plafond,   // the cap was reached: these builds, and maybe more
    NonDecide, // the node budget ran out first: these builds, and nothing is known of the rest
};

struct Resolution {
    Issue issue = Issue::Complete;
    std::vector<Construction> constructions;
    std::int64_t noeuds = 0; // pieces tried
};

struct LimitesResolution {
    std::size_t plafond = std::numeric_limits<std::size_t>::max();
    // Fifty times what the bundled problem that needs the most takes to list all its builds
    // (under 3,000), far above what figures drawn over the whole board have been seen to need
    // (a few thousand), and low enough that a search that spends it all still answers within
    // about 35 ms, as a drawing being made needs.
    std::int64_t budget = 150'000;
};

// The builds of a figure given as its triangles (in any order, each once). A figure whose size
// no choice of the seven pieces' images adds up to, or that reaches past the board, is refused
// at once, without a node.
Resolution ResoudreFigure(const Triangles& figure, const LimitesResolution& limites = {},
                          const JeuDePieces& pieces = tangram);

// The builds of a problem's figure, where its file lays it. Throws ErreurIndice when a
// placement names no image.
Resolution ResoudreProbleme(const Tprobleme& probleme, const LimitesResolution& limites = {});

// Placements in the order of a Construction.
Construction EnOrdre(Construction placements);
