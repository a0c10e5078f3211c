#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

// The board's grid of 15-pixel cells, each cut by its two diagonals into four small triangles.
// Every piece, laid on the grid, covers whole small triangles: the solved check, the file
// checks, the difference view and the solver all speak of figures in these terms.

// The four triangles of a cell, named after the cell side they lie on, clockwise from the top.
enum class Quart : std::uint8_t { Haut, Droite, Bas, Gauche };

inline constexpr std::array<Quart, 4> quarts{Quart::Haut, Quart::Droite, Quart::Bas, Quart::Gauche};

struct Triangle {
    int colonne = 0; // the cell, in grid steps from the board's corner
    int ligne = 0;
    Quart quart = Quart::Haut;

    auto operator<=>(const Triangle&) const = default;
};

using Triangles = std::vector<Triangle>; // sorted, each triangle once

struct PointCase {
    int x;
    int y;
};

// One pixel inside each triangle of a cell, in Quart order, from the cell's top-left pixel:
// well away from the one-pixel seams where two pieces meet, so what a picture paints there is
// what it paints over the whole triangle.
inline constexpr std::array<PointCase, 4> pointsDesQuarts{{{7, 3}, {11, 7}, {7, 11}, {3, 7}}};

// The triangle a board pixel lies in. A cell holds pixels 0 to 14 each way from its corner,
// pixel 7 being the middle line. A pixel on a diagonal belongs to the triangle that starts
// there going clockwise: the top-left half-diagonal to Haut, the top-right to Droite, the
// bottom-right to Bas, the bottom-left to Gauche; the centre pixel to Haut.
Triangle TriangleDuPoint(int x, int y);

// The board pixel inside a triangle that the checks read (its cell's point of pointsDesQuarts).
PointCase PointDuTriangle(const Triangle& t);

// The corners of a triangle in half grid steps from the board's corner: its cell's centre, then
// the two ends of its cell side, clockwise. Two figures made of such triangles touch exactly
// when they share one of these points.
std::array<PointCase, 3> SommetsDuTriangle(const Triangle& t);

// The triangles an image covers with its top-left corner on the grid node (0, 0): those whose
// sample point its full-size picture paints. Throws ErreurIndice for an index the catalogue
// does not hold.
const Triangles& TrianglesDeLImage(int image);

// The triangles an image covers with its top-left corner at board pixel (x, y), read at the
// sample points: on the grid, its own triangles moved; off the grid, what it paints there.
// Throws ErreurIndice as above.
Triangles TrianglesPeints(int image, int x, int y);

// Every triangle once, sorted.
void Ranger(Triangles& triangles);

// The triangles moved by whole cells so that the leftmost and the top ones lie in column and row
// 0, sorted, each once.
Triangles DansLeCoin(Triangles triangles);

// A quarter turn clockwise about the board's corner, and the mirror image across its left side:
// together they make the eight symmetries of the grid.
Triangle QuartDeTour(const Triangle& t);
Triangle Miroir(const Triangle& t);
