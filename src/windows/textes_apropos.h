#pragma once

#include <array>
#include <string_view>

// The about window's eight credit lines and the link for writing to us, scrambled with
// cleCodage: the program file holds no readable copy of them. Windows-1252 once unscrambled.
extern const std::array<std::string_view, 8> textesApropos;
extern const std::string_view lienAuteur;
