#pragma once

#include "board/raster.h"

#include <string>

namespace outil {

// Writes the raster as a PNG file, scaled to fit a square of `taille` pixels when taille is above
// 0. Throws Erreur when the file cannot be written.
void EcrirePng(const Raster& raster, const std::string& chemin, int taille);

} // namespace outil
