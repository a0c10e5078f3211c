#pragma once

#include "board/raster.h"
#include "problems/probleme.h"

namespace outil {

// The figure as a black silhouette on the preview's green, `taille` pixels square: drawn from
// the board's full-size pieces, then scaled to fill the square but for a small margin, its
// proportions kept, so that it reads at a file manager's 64 pixels as well as at 512. Throws
// Erreur when a piece names no image or the figure is far too large to be any board's.
Raster Vignette(const Tprobleme& probleme, int taille);

} // namespace outil
