#pragma once

#include "problems/probleme.h"
#include "problems/validation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

// Figures made by the seven pieces laid edge to edge on the tangram's own lattice.
//
// On that lattice the small triangle is half a unit square cut along a diagonal, and every piece
// is a whole number of such halves: the square one unit square, the medium triangle and the
// parallelogram two halves, a large triangle four. A silhouette is given as the triangles of its
// unit squares (Triangle, each unit square cut by its diagonals into four).

namespace outil {

// The two ways the game's grid holds the lattice with every piece at one size: upright, one unit
// square is three grid steps square and the square piece stands on a side; turned by 45 degrees,
// a unit square is the square piece standing on a corner, its diagonals four grid steps long.
enum class Famille { Droite, Tournee };

// One piece on the lattice: which of its shapes (kind and turn), and where.
struct PoseReseau {
    int forme = 0;
    int colonne = 0;
    int ligne = 0;
};
using Pavage = std::array<PoseReseau, 7>;

// Ways of covering the silhouette with the seven pieces exactly, at most `limite` of them, always
// the same ones in the same order.
std::vector<Pavage> Paver(const Triangles& silhouette, std::size_t limite);

// The pieces of a tiling on the game's grid: image, x and y in board pixels, the figure in the
// top-left corner.
std::array<Placement, 7> SurLaGrille(const Pavage& pavage, Famille famille);

struct FigureGeneree {
    Famille famille;
    std::array<Placement, 7> pieces;
};

// Figures with a mirror axis upright on the board, grown from the axis out by mirrored halves of
// unit squares, each one a sound problem and distinct, turns and mirror images included, from
// every other and from the forms already taken (FormeCanonique of the triangles of each figure
// on the game's grid), which the new ones join. The same seed gives the same figures; nothing
// when `nombre` of them cannot be found.
std::optional<std::vector<FigureGeneree>> GenererFigures(std::uint32_t graine, std::size_t nombre,
                                                         std::set<Triangles>& formesPrises);

// The longest crack the preview shows inside the figure: background at most two pixels across
// between figure pixels, measured along the larger side of the box around it. Where two pieces
// share a diagonal side, their reduced images may each fall a pixel short of it and leave a
// staircase two pixels wide, which no single pixel of it shows as a gap across a row or a column.
int FenteApercu(const Tprobleme& probleme);

// ValiderFigure, and a crack of the preview that it lets through, told as a Couture of that
// length: one longer than the few pixels where two sides meet at a notch.
std::vector<Constat> ConstatsDeLaFigure(const Tprobleme& probleme);

} // namespace outil
