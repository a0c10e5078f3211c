#pragma once

#include "problems/grille.h"
#include "problems/probleme.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Whether a problem's figure is one a player can rebuild: the seven tangram pieces, on the
// grid, inside the board, none over another, all holding together, and shown whole.

// The kind (genre 1 to 5) of an image index of the catalogue, 0 for any other index.
int GenreDeLImage(int image);

// Whether the images are those of the seven tangram pieces: two large, one medium and two small
// triangles, a square and a parallelogram, each in any orientation.
bool PiecesDuTangram(const std::array<Placement, 7>& placements);

enum class Defaut {
    ImageInconnue,     // piece: an image index outside 0 to 33; valeur is the index
    PiecesIncorrectes, // not two large, one medium, two small triangles, a square, a parallelogram
    HorsGrille,        // piece: its corner is not on the 15-pixel grid
    HorsPlateau,       // the figure reaches past the board; valeur x attendu: its size in cells
    NonCalee,          // not pulled to the top-left corner as the game pulls a board before the
                       // check, so no board ever matches it; valeur, attendu: smallest x and y
    Chevauchement,     // piece lies over autre
    Detachee,          // piece lies away from the part holding most pieces (the figure)
    Largeur,           // the record's largeur is valeur, its pieces reach attendu
    Hauteur,           // the same for hauteur
    Couture,           // the preview shows a line of background valeur pixels long inside the
                       // figure, where two pieces meet
    Depart,            // the figure is the start square: the first drop solves it
};

// One thing wrong with a figure. Pieces are numbered 0 to 6 in the record's order.
struct Constat {
    Defaut defaut;
    int piece = -1;
    int autre = -1;
    std::int64_t valeur = 0;
    std::int64_t attendu = 0;

    bool operator==(const Constat&) const = default;
};

// Everything wrong with the figure of a problem, in the order of the Defaut list; empty when the
// figure is sound. Texts, password and file are not looked at.
std::vector<Constat> ValiderFigure(const Tprobleme& probleme);

// The triangles a figure's pieces cover, each counted once however many pieces cover it: a piece
// on the grid by its own shape, one off it by what its picture paints at the sample points.
// Throws ErreurIndice when a placement names no image.
Triangles TrianglesDeLaFigure(const Tprobleme& probleme);

// The longest line of background the preview shows between figure pixels, joined corner to
// corner. The reduced images fall a pixel short of their shape here and there, so two pieces
// sharing a side can show a line the player would take for a gap in the figure; where pieces
// only touch at a point, one or two such pixels are expected.
int CoutureApercu(const Tprobleme& probleme);
inline constexpr int coutureAdmise = 3;

// The same figure turned by quarter turns or seen in a mirror gives the same form: the smallest
// of the eight images of the triangles, each moved to the top-left corner.
Triangles FormeCanonique(const Triangles& triangles);

// How two figures are related once moved anywhere on the grid: the same, the one the other
// turned by quarter turns, or seen in a mirror (turned or not). The solved check takes only the
// same figure; a turned or mirrored one is another problem, which its author wants to know of.
enum class Parente { Aucune, Meme, Tournee, Miroir };
Parente ParenteDesFigures(const Triangles& a, const Triangles& b);

// The problems that the solved check cannot tell apart, in groups of two or more, each group
// and its members in list order. Problems whose figure cannot be drawn are left out.
std::vector<std::vector<std::size_t>> FiguresEnDouble(const std::vector<Tprobleme>& problemes);
