#pragma once

#include "board/raster.h"
#include "problems/probleme.h"

#include <optional>

// The figure as a black silhouette on the preview's green, `taille` pixels square (at least 1):
// drawn from the board's full-size pieces, then scaled to fill the square but for a margin of
// a sixteenth of its side, its proportions kept, each pixel shaded by the share of it the
// figure covers. So it reads at a chooser's 80 pixels as at a file manager's 256. None for a
// figure with no piece or far too large to be any board's; a piece naming no image of the
// catalogue throws ErreurIndice.
std::optional<Raster> Vignette(const Tprobleme& probleme, int taille);
