#pragma once

#include "board/raster.h"

#include <array>
#include <cstdint>
#include <functional>

inline constexpr int tailleplateau = 300;
inline constexpr int pasGrille = 15;
inline constexpr Couleur vertPlateau = Rgb(0, 128, 0);

// One piece on the board. The position is the top-left corner of its current image and may
// lie outside the board.
struct Tpiece {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t largeur = 0; // size of image `image`
    std::int32_t hauteur = 0;
    std::int32_t image = 0;
    std::int32_t imageMin = 0; // the images of the piece's kind, for turning
    std::int32_t imageMax = 0;

    bool operator==(const Tpiece&) const = default;
};

// The board: the seven pieces in drawing order (index 0 lowest), the pointer state and the
// move counter, and the surface they are drawn on. An index names a layer, not a piece: a
// piece that is picked up moves to the top layer.
struct Plateau {
    static constexpr int maxPieces = 7;

    std::array<Tpiece, maxPieces> pieces{};
    int nbPieces = 0; // 0 until the first start position, then always 7
    int pieceTenue = -1;
    int pieceSurvolee = -1;
    int coups = 0;

    // Pointer position of the latest move over the board, and the grab offset of the carried
    // piece (pointer minus the piece's corner at pick-up).
    int sourisX = 0;
    int sourisY = 0;
    int priseX = 0;
    int priseY = 0;

    Raster surface{tailleplateau, tailleplateau, vertPlateau};
    // What changed without being drawn yet: the layers traded at a pick-up show only with the
    // next drawing, whatever zone that one is for.
    Zone zoneEnAttente;
    // Shows a zone of the surface in the window, that zone alone having changed since it was
    // last shown; empty when nothing presents it.
    std::function<void(const Zone&)> presenter;
};

// Sets a piece at (x, y) showing `image`, a picture of kind `genre` (1 to 5).
void InitPiece(Tpiece& piece, int x, int y, int genre, int image);

// Puts the seven pieces into the classic square and redraws. Leaves the pointer state and
// the move counter alone.
void PositionDepart(Plateau& plateau);

// Draws one piece with its transparent pixels skipped and clipped at the board's edges.
void DessinerPiece(Raster& surface, const Tpiece& piece);

// Redraws the whole board (background, dot grid, pieces from the lowest up) and presents it.
void DessinerPlateau(Plateau& plateau);

// Redraws and presents only `zone` of the board, with exactly the pixels DessinerPlateau gives
// there: the background, the dots and every piece meeting it, from the lowest up. A change
// that moves or turns pieces redraws the union of their places before and after, so that a
// piece carried across the board costs what it covers, not the whole board.
void DessinerZone(Plateau& plateau, const Zone& zone);

// Where a piece's picture lies on the board, its transparent margins included.
Zone ZoneDePiece(const Tpiece& piece);
// Where the pictures of all seven layers lie.
Zone ZoneDesPieces(const Plateau& plateau);
