#pragma once

#include <array>
#include <string_view>

// What the about window shows and the link its "Ecrire à l'auteur" opens, as the player reads
// them. Written here in UTF-8; the game holds them only scrambled, in Windows-1252, in
// src/windows/textes_apropos.cpp, which textes_apropos makes from these. Every character must
// exist in Windows-1252, and a line should stay under about 26 characters to fit the panel.
inline constexpr std::array<std::string_view, 8> creditsEnClair = {
    "ZADIMO",
    "le tangram qui te suit",
    "Conçu et dessiné par",
    "l'équipe Zadimo",
    "Merci à tous ceux qui ont",
    "testé nos problèmes !",
    "Invente tes figures et",
    "envoie-les à tes amis",
};

// A mailbox of ours under a name reserved for examples, so that no real person gets the mail.
inline constexpr std::string_view lienEnClair = "mailto:equipe@zadimo.example?subject=Zadimo";
