#pragma once

#include "board/raster.h"
#include "problems/probleme.h"

#include <functional>
#include <string>

inline constexpr int tailleApercu = 200;
inline constexpr Couleur vertApercu = Rgb(0, 128, 0);

// The small preview of the target figure and the author label under the problem list. The
// window fills in the hooks; either may stay empty when nothing shows it.
struct Apercu {
    Raster surface{tailleApercu, tailleApercu, vertApercu};
    std::function<void()> presenter;
    // Receives Windows-1252 bytes, converted only by the label itself.
    std::function<void(const std::string&)> afficherAuteur;
};

// Sets the author label to "Auteur: " and the author's name.
void AfficherAuteur(Apercu& apercu, const std::string& auteur);

// Draws the figure as a black silhouette, centred in a board-sized frame scaled down to the
// preview, presents it and shows the author. An image index the catalogue does not hold throws
// ErreurIndice: the figure is then left half drawn and neither presented nor labelled.
void AfficherModele(Apercu& apercu, const Tprobleme& probleme);
