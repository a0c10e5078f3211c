#pragma once

#include "problems/grille.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// A figure written as text, one line per row of grid cells, one character per cell: a
// hexadecimal digit whose bits are the cell's triangles (1 Haut, 2 Droite, 4 Bas, 8 Gauche), or
// "." for an empty cell. Rows and columns left empty before the figure are dropped on reading,
// so the figure starts at the board's corner.

class ErreurFigure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A figure text is a few hundred bytes; a reader takes no more than this, which leaves room for
// any honest one and keeps a wrong file (a picture, a device) from filling the memory.
inline constexpr std::size_t tailleMaxFigure = 1 << 20;

// The triangles the text draws, moved to the corner. Lines end with "\n" or "\r\n"; a line may
// stop early (the rest of its row is empty) and the text may end without "\n". Throws
// ErreurFigure, its message in French naming the line and column, for any other character.
Triangles LireFigure(std::string_view texte);

// The text of a figure moved to the corner: each line ending with "\n", stopping at its last
// cell with a triangle, digits in lower case; "" for no triangle.
std::string EcrireFigure(const Triangles& figure);
