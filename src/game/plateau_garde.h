#pragma once

#include "game/historique.h"

#include <optional>
#include <string>
#include <string_view>

// The board in progress as the settings keep it between runs: the move count, then each layer's
// image and corner from the lowest up, as whole numbers between single spaces.
std::string TexteDuPlateau(const EtatPlateau& etat);

// The board a kept text gives back, none unless it is one the player could have left: a move
// count, and the seven tangram pieces each where a drop may leave one (PieceAimantee), so that
// every piece can be seen and grabbed. The settings are a file anyone may have edited.
std::optional<EtatPlateau> LirePlateau(std::string_view texte);

// Whether the layers hold the start square's pieces, in whatever order.
bool AuDepart(const EtatPlateau& etat);
