#pragma once

#include <array>
#include <cstdint>
#include <string>

// One piece of the target figure: which image (the piece in one orientation) and where its
// top-left corner sits, in board pixels.
struct Placement {
    int32_t image = 0, x = 0, y = 0;

    bool operator==(const Placement&) const = default;
};

// Strings hold Windows-1252 bytes exactly as they travel in problem files; converting them for
// display is the windows' business.
struct Tprobleme {
    std::string titre, auteur;
    std::array<Placement, 7> placements{};
    int32_t largeur = 0, hauteur = 0;
    std::string passe;

    bool operator==(const Tprobleme&) const = default;
};
