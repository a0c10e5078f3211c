/*
 * Holds a fixed table of tangram figures, built at compile time, and hands it out through one
 * function as a read-only view. An entry pairs a display name with a string of seven triples of
 * numbers, split by semicolons between triples and by commas inside them. Nothing here parses or
 * checks those strings, so a mistyped number still compiles and reaches the caller as written. The
 * table is private to this source file, which leaves the function as the way in. Order matters to
 * a caller that counts positions: first figures, convex figures, letters, then digits.
 */
#include "figures.h"

#include <array>

namespace outil {

namespace {

// Each figure was drawn on the grid and looked at as a picture; doc/figures.png shows them all.
constexpr std::array figures{
    // The first figures of the game.
    FigureDessinee{"Maison", "1,4,4;7,10,4;8,7,10;18,7,10;25,10,10;31,7,13;32,10,13"},
    FigureDessinee{"Bateau", "2,8,4;4,8,8;9,4,8;27,4,12;32,7,12;29,10,12;16,10,12"},
    FigureDessinee{"Chat", "6,10,9;4,6,13;13,10,9;33,10,5;30,12,3;26,10,3;23,5,10"},
    FigureDessinee{"Coureur", "33,8,2;0,6,6;25,14,3;25,3,6;3,10,10;22,7,10;9,3,13"},
    FigureDessinee{"Cygne", "23,11,6;33,11,4;24,13,4;0,5,12;7,5,6;15,5,12;31,2,9"},
    FigureDessinee{"Bougie", "33,8,1;2,8,5;6,8,9;11,8,5;26,8,13;28,8,15;21,7,17"},
    FigureDessinee{"Flèche", "7,12,4;5,12,10;28,4,10;33,6,8;24,8,8;9,8,8;21,2,8"},
    FigureDessinee{"Poisson", "6,4,6;33,8,8;26,8,6;26,8,10;6,12,6;23,10,4;9,6,12"},
    FigureDessinee{"Lapin", "4,6,8;0,6,12;33,11,7;17,11,3;30,13,5;24,4,10;15,6,12"},
    FigureDessinee{"Chien", "0,5,7;4,9,7;23,7,9;14,15,10;33,3,3;28,1,5;25,13,4"},
    FigureDessinee{"Tortue", "1,5,5;7,11,5;24,6,11;8,11,11;33,1,5;21,1,9;26,17,11"},
    FigureDessinee{"Théière", "5,7,9;1,7,9;12,7,6;28,8,4;18,4,9;32,13,9;29,13,12"},
    FigureDessinee{"Oiseau", "4,7,4;0,7,8;33,13,4;26,17,4;16,1,8;12,8,12;24,11,4"},
    // The thirteen convex figures the seven pieces can form.
    FigureDessinee{"Pentagone penché", "15,0,0;24,0,4;2,0,4;33,2,4;6,2,6;28,0,10;19,0,12"},
    FigureDessinee{"Triangle", "25,0,9;12,3,6;32,3,9;1,6,0;3,6,6;20,6,9;31,6,9"},
    FigureDessinee{"Trapèze penché", "24,0,0;2,0,0;0,4,0;33,2,0;26,6,2;9,2,2;21,0,6"},
    FigureDessinee{"Parallélogramme", "13,8,0;6,4,0;4,0,4;24,12,0;33,10,0;26,10,2;17,8,2"},
    FigureDessinee{"Trapèze rectangle", "27,0,0;7,0,0;32,3,0;20,3,3;29,6,0;14,6,0;7,9,0"},
    FigureDessinee{"Trapèze isocèle", "1,0,0;29,6,0;16,6,0;32,6,3;14,9,0;31,9,3;7,12,0"},
    FigureDessinee{"Hexagone long", "25,0,0;20,0,3;32,3,0;27,3,3;5,6,0;1,6,0;10,12,0"},
    FigureDessinee{"Carré", "25,0,3;3,0,6;12,3,0;32,3,3;20,6,3;31,6,3;5,6,6"},
    FigureDessinee{"Pentagone", "25,0,3;32,0,6;12,3,0;5,3,3;1,3,3;18,9,3;31,9,6"},
    FigureDessinee{"Hexagone penché", "14,0,3;31,0,6;32,0,9;16,3,0;29,3,3;1,3,0;5,3,6"},
    FigureDessinee{"Hexagone écorné", "5,0,0;14,0,3;25,3,0;5,3,3;25,3,6;32,6,0;22,6,3"},
    FigureDessinee{"Hexagone biseauté", "24,4,0;33,2,0;15,2,2;30,0,2;2,8,0;6,4,0;19,2,6"},
    FigureDessinee{"Rectangle", "29,0,0;16,0,0;32,0,3;14,3,0;31,3,3;5,6,0;1,6,0"},
    // Capital letters.
    FigureDessinee{"Lettre A", "3,3,3;7,3,3;12,3,0;32,9,9;22,0,6;25,0,9;31,9,6"},
    FigureDessinee{"Lettre B", "5,0,0;25,0,3;20,0,6;7,0,6;32,3,3;31,6,3;10,6,6"},
    FigureDessinee{"Lettre C", "5,0,3;7,3,6;14,0,6;32,6,0;16,0,0;25,3,0;27,6,9"},
    FigureDessinee{"Lettre D", "5,0,0;7,0,6;12,3,0;32,6,3;22,6,6;27,0,6;27,3,9"},
    FigureDessinee{"Lettre E", "5,0,0;14,0,3;18,0,6;7,0,9;25,3,0;32,3,6;27,3,12"},
    FigureDessinee{"Lettre F", "3,0,6;5,0,0;10,0,9;32,6,0;18,0,6;25,0,12;25,3,0"},
    FigureDessinee{"Lettre G", "5,6,6;7,0,3;14,0,0;32,3,9;16,3,0;27,0,9;29,3,0"},
    FigureDessinee{"Lettre H", "1,3,3;5,0,6;10,6,0;32,6,9;22,0,0;25,0,9;29,0,0"},
    FigureDessinee{"Lettre I", "5,3,0;7,3,9;14,3,3;32,0,0;18,3,6;25,6,0;31,0,12"},
    FigureDessinee{"Lettre J", "1,3,6;3,3,0;10,6,3;32,0,9;20,0,12;27,3,12;29,6,12"},
    FigureDessinee{"Lettre K", "5,6,0;7,6,6;14,3,3;32,0,0;22,0,6;25,0,9;27,0,3"},
    FigureDessinee{"Lettre L", "5,0,0;7,0,9;8,3,12;32,3,9;22,0,3;25,0,6;27,0,9"},
    FigureDessinee{"Lettre M", "1,9,0;7,0,0;12,6,6;32,12,6;18,0,6;27,0,6;29,6,6"},
    FigureDessinee{"Lettre N", "1,6,3;5,0,0;14,0,3;32,9,0;20,3,3;29,9,3;31,0,6"},
    FigureDessinee{"Lettre O", "25,0,3;32,0,6;3,0,9;12,3,0;5,6,9;18,9,3;31,9,6"},
    FigureDessinee{"Lettre P", "5,0,0;5,0,6;12,3,6;32,6,3;16,3,0;25,0,3;25,0,9"},
    FigureDessinee{"Lettre Q", "5,0,0;7,3,3;14,0,3;32,6,3;20,6,6;25,3,0;31,6,0"},
    FigureDessinee{"Lettre R", "3,3,0;5,0,6;10,6,3;32,0,3;20,0,0;25,3,6;27,6,9"},
    FigureDessinee{"Lettre S", "3,0,3;5,0,9;12,0,0;32,6,0;22,6,6;25,3,9;27,3,0"},
    FigureDessinee{"Lettre T", "3,3,0;5,3,9;12,0,0;32,3,6;20,0,3;27,3,3;29,0,0"},
    FigureDessinee{"Lettre U", "3,3,6;3,6,0;10,9,3;32,0,3;20,0,6;25,0,0;29,0,0"},
    FigureDessinee{"Lettre V", "1,6,0;7,0,0;8,3,9;32,0,6;16,6,6;27,0,0;29,9,0"},
    FigureDessinee{"Lettre W", "5,3,3;5,9,3;12,6,0;32,12,0;20,0,0;29,15,0;31,0,0"},
    FigureDessinee{"Lettre X", "0,0,0;4,0,4;15,9,4;33,8,0;23,7,1;24,10,0;30,4,2"},
    FigureDessinee{"Lettre Y", "1,3,6;5,6,3;8,0,3;32,0,0;22,3,6;25,3,3;25,9,0"},
    FigureDessinee{"Lettre Z", "3,3,0;7,0,6;8,3,9;32,0,0;22,3,3;25,6,9;31,3,0"},
    // Digits.
    FigureDessinee{"Chiffre 0", "5,0,1;7,0,7;14,0,4;32,6,6;18,6,0;25,6,9;29,6,9"},
    FigureDessinee{"Chiffre 1", "1,3,9;3,3,0;10,6,3;32,3,3;22,6,6;25,0,3;29,3,12"},
    FigureDessinee{"Chiffre 2", "5,6,3;7,0,9;8,3,12;32,3,0;22,3,6;25,0,0;25,6,12"},
    FigureDessinee{"Chiffre 3", "1,3,3;5,0,12;10,6,0;32,3,0;16,3,12;25,6,9;29,3,6"},
    FigureDessinee{"Chiffre 4", "3,3,6;7,0,3;10,6,9;32,6,3;18,0,0;25,6,0;29,6,0"},
    FigureDessinee{"Chiffre 5", "7,0,3;7,6,6;14,0,0;32,3,0;16,0,12;27,3,6;29,0,12"},
    FigureDessinee{"Chiffre 6", "5,0,6;5,3,12;14,0,9;32,6,9;16,3,6;25,0,3;25,3,0"},
    FigureDessinee{"Chiffre 7", "3,3,0;5,3,6;12,3,3;32,0,0;22,3,9;25,3,12;31,3,0"},
    FigureDessinee{"Chiffre 8", "0,2,2;7,3,3;14,0,6;32,3,9;21,1,0;27,0,3;29,6,9"},
    FigureDessinee{"Chiffre 9", "3,2,0;3,3,6;10,6,9;32,3,12;20,0,6;27,0,3;31,0,3"},
};

} // namespace

// The view lists the figures in table order, counted from zero: 13 first figures at 0 to 12, 13
// convex ones at 13 to 25, letters at 26 to 51 and digits at 52 to 61, so "Lettre C" is at 28 and
// "Chiffre 0" at 52. A figure inserted in the middle shifts the positions after it. A caller
// reading the triples must not use the first number as a unique key: "Poisson" has both 6,4,6 and
// 6,12,6. Nor does the order of triples follow that number, since "Bougie" starts with 33 and goes
// on with 2.
std::span<const FigureDessinee> FiguresDessinees() {
    // The array converts to a span, a pointer and a length, so no entry is copied and a call costs
    // the same however long the table grows. The span stays valid until the program ends because
    // the array has static storage; moved into this function as an ordinary local, it would leave
    // the caller with a dangling view. The length comes from the array's deduced size, 62 now, so
    // an added figure needs no count changed. Being constexpr, the table is ready even for a
    // caller that runs during the start-up of other globals.
    return figures;
}

} // namespace outil
