#pragma once

#include "services/sons.h"

#include <array>
#include <ostream>

// One of the game's six recordings, as the program embeds it.
struct SonLivre {
    Son son;
    const char* nom; // the file's name without ".wav"
    int taille;      // bytes, the whole file
    int frequence;
    int bits;
    double secondes;
};

inline std::ostream& operator<<(std::ostream& flux, const SonLivre& son) {
    return flux << son.nom;
}

// The effects that play once, by their items' indices, then the about window's loop.
inline constexpr std::array<SonLivre, 5> sonsPonctuels = {{
    {Son::Prise, "prise", 2220, 22050, 8, 0.10},
    {Son::Depose, "depose", 1605, 11025, 8, 0.14},
    {Son::Bravo, "bravo", 32125, 11025, 8, 2.91},
    {Son::Rotation, "rotation", 5557, 22050, 8, 0.25},
    {Son::Depart, "depart", 21805, 22050, 8, 0.99},
}};
inline constexpr SonLivre sonEnBoucle = {Son::Apropos, "apropos", 105964, 11025, 16, 4.80};
