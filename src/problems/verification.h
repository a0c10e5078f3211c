#pragma once

#include "board/plateau.h"
#include "board/raster.h"
#include "problems/probleme.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// Side of the two rasters the solved check draws into: the 300-pixel board at two thirds.
inline constexpr int tailleBitmapVerification = 200;

// Board pixels to raster pixels. Kept as the single-precision number the problems were
// recorded against: it is not exactly 2/3, and far from the origin that shows.
inline constexpr float echelleRaster = 0.6666667f;

// The eight sample points around each node of the 10-pixel raster grid, in visiting order:
// one in each sector cut by the node's two axes and two diagonals, at least two pixels off
// every line, so that a one-pixel seam or overlap where pieces meet is never read.
inline constexpr std::array<std::pair<int, int>, 8> decalages{{
    {-5, -2},
    {-5, 2},
    {-2, 5},
    {2, 5},
    {5, 2},
    {5, -2},
    {2, -5},
    {-2, -5},
}};

// Writes the seven pieces of the board, in board order, into the problem's placements, the
// figure pulled towards the top-left corner in whole grid steps, and sets its extents. The
// strings of the problem are left alone, so the editor can fill them before or after.
void NormaliserPosition(const Plateau& plateau, Tprobleme& probleme);

// Where a board coordinate lands on a check raster: x times echelleRaster, to the nearest
// whole number (halves away from zero).
int VersRaster(std::int32_t x);

// Paints the problem's figure as a black silhouette on white, with the reduced images.
// Throws ErreurIndice, and leaves the raster as it was, when a placement names no image.
void RendreProbleme(const Tprobleme& probleme, Raster& raster);

// True when the two rasters agree at every sample point of the check. A point outside a
// raster reads couleurHorsRaster, so both rasters agree there.
bool ComparerRasters(const Raster& courant, const Raster& modele);

// What the check reads of a raster: the colour at each sample point, in visiting order. Two
// rasters agree for ComparerRasters exactly when these are equal, so figures can be sorted by
// them instead of compared two by two.
std::vector<Couleur> Echantillons(const Raster& raster);

// True when the two problems draw the same silhouette at every sample point of the reduced
// pictures. The pictures are not the pieces' shapes: the large triangle's image 1 paints a
// staircase past its long side, so this tells apart figures that cover the same triangles. The
// rasters are scratch space, repainted completely; the two records are not changed.
bool ComparerProblemes(const Tprobleme& courant, const Tprobleme& modele, Raster& bitmapCourant,
                       Raster& bitmapModele);

// The solved check: true when the pieces of the two problems cover the same triangles of the
// grid where they stand, each piece by its own shape (TrianglesPeints), whichever piece covers a
// triangle and however many do. Triangles off the board count like any other, so a figure
// hanging past an edge is not the one inside it. Throws ErreurIndice when a placement names no
// image.
bool ComparerFigures(const Tprobleme& courant, const Tprobleme& modele);
