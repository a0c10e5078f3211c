/*
 * Checks how the pointer finds a piece, picks it up, snaps it and turns it, and how the whole
 * figure is shifted. DXMouseMove records the piece under the pointer in pieceSurvolee, and
 * DXClick, which takes no coordinates, relies on the last move. Layers follow the order of the
 * pieces array, with index 6 on top, so picking a piece up changes its index. Each test builds its
 * own board or pieces, most often with the square, image 32, whose 46 pixels make the limits easy
 * to work out.
 */
#include "board/catalogue.h"
#include "board/deplacement.h"
#include "board/souris.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

Tpiece Piece(int x, int y, int genre, int image) {
    Tpiece piece;
    InitPiece(piece, x, y, genre, image);
    return piece;
}

TEST(PointDansPiece, UsesStrictBoundsAndTheFullSizeImagesPixels) {
    const Tpiece carre = Piece(100, 100, 5, 32); // 46 x 46, no transparent pixel
    const Tpiece losange = Piece(100, 100, 5, 33);
    // With the piece at 100 and 46 pixels wide, a hit needs 100 < x < 146, and the same for y: 101
    // and 145 are in, 100 and 146 out. The entries hold references, so the two pieces above must
    // outlive the table.
    const struct {
        const Tpiece& piece;
        int x, y;
        bool dedans;
    } cas[] = {
        {carre, 100, 120, false},   // first column: never a hit, though not lime
        {carre, 120, 100, false},   // first row
        {carre, 101, 101, true},    // outline pixel: part of the piece
        {carre, 145, 145, true},    // last column and row
        {carre, 146, 120, false},   // past the image
        {losange, 102, 102, false}, // lime corner of the diamond
        {losange, 130, 130, true},  {losange, 101, 130, true},
    };
    for (const auto& c : cas)
        EXPECT_EQ(PointDansPiece(c.piece, c.x, c.y), c.dedans) << c.x << "," << c.y;
}

TEST(AimanterPiece, SnapsToTheNearestNodeUpTo285AndKeepsAPartOnTheBoard) {
    // The square is 46 pixels wide: at -30 its last 16 columns are on the board, at -45 one.
    const std::pair<int, int> cas[] = {{298, 285}, {292, 285},  {7, 0},     {8, 15},    {-7, 0},
                                       {-8, -15},  {-300, -30}, {500, 285}, {142, 135}, {143, 150}};
    // Nodes lie every 15: 142 is 7 from 135 and 8 from 150, so it goes down, while 143 goes up.
    // 298 is nearest to 300 and is held at 285. The same value serves for x and y, which checks
    // both axes.
    for (const auto& [avant, apres] : cas) {
        Tpiece piece = Piece(avant, avant, 5, 32);
        AimanterPiece(piece);
        EXPECT_EQ(piece.x, apres) << avant;
        EXPECT_EQ(piece.y, apres) << avant;
    }
}

TEST(TournerPiece, StepsBackThroughItsKindAndWraps) {
    Tpiece grand = Piece(30, 45, 1, 0);
    TournerPiece(grand);
    // Kind 1 holds images 0 to 7, so one step back from 0 wraps to 7, and the size follows the new
    // image.
    EXPECT_EQ(grand.image, 7);
    EXPECT_EQ(grand.largeur, 90);
    EXPECT_EQ(grand.hauteur, 90);
    EXPECT_EQ(grand.x, 30); // turns about its top-left corner
    EXPECT_EQ(grand.y, 45);

    for (const int genre : {1, 2, 3, 4}) {
        Tpiece piece = Piece(0, 0, genre, imagesParGenre[static_cast<std::size_t>(genre)].premiere);
        const Tpiece depart = piece;
        // Eight turns bring these kinds back to their first image. Kind 5 has only two images and
        // is tested below.
        for (int i = 0; i < 8; ++i) TournerPiece(piece);
        EXPECT_EQ(piece, depart) << genre;
    }
    Tpiece carre = Piece(0, 0, 5, 32);
    TournerPiece(carre);
    EXPECT_EQ(carre.image, 33);
    TournerPiece(carre);
    EXPECT_EQ(carre.image, 32);
}

TEST(DXClick, AClickWithNothingHoveredDoesNothing) {
    Plateau plateau;
    PositionDepart(plateau);
    const Plateau avant = plateau;
    EXPECT_EQ(DXMouseMove(plateau, 5, 5), Curseur::Fleche);
    EXPECT_EQ(DXClick(plateau), ResultatClic::Rien);
    EXPECT_EQ(plateau.pieces, avant.pieces);
    EXPECT_EQ(plateau.coups, 0);
}

TEST(DXMouseMove, TheLowestPieceWinsWhereTwoOverlap) {
    Plateau plateau;
    PositionDepart(plateau);
    // The other pieces are parked out of the way, so only 3 and 5 lie under (20, 20).
    for (int i = 0; i < 7; ++i)
        InitPiece(plateau.pieces[static_cast<std::size_t>(i)], 200, 200, 5, 32);
    InitPiece(plateau.pieces[3], 0, 0, 5, 32);
    InitPiece(plateau.pieces[5], 10, 10, 5, 32);
    EXPECT_EQ(DXMouseMove(plateau, 20, 20), Curseur::Main);
    EXPECT_EQ(plateau.pieceSurvolee, 3);
    EXPECT_EQ(DXClick(plateau), ResultatClic::Prise);
    // The picked piece goes to the top layer, the former top piece to its old layer.
    EXPECT_EQ(plateau.pieces[6].x, 0);
    // The two pieces trade places and the layers between them do not shift: piece 5 keeps its
    // index.
    EXPECT_EQ(plateau.pieces[3].x, 200);
    EXPECT_EQ(plateau.pieces[5].x, 10);
}

TEST(DeplacerTout, RefusesTheWholeMoveWhenOnePieceWouldCrossAnEdge) {
    struct Cas {
        int x, y; // position of the test piece (image 32, 46 x 46)
        int dx, dy;
        bool accepte;
    };
    // The position before the step decides, and only on the side moved towards. Going left or up,
    // 0 is refused and 1 accepted; going right or down, 252 + 46 = 298 is accepted and 253 + 46 =
    // 299 refused. A piece already at -15 may still move right.
    const Cas cas[] = {
        {0, 100, -15, 0, false},  {15, 100, -15, 0, true},   {100, 0, 0, -15, false},
        {100, 1, 0, -15, true},   {-15, 100, -15, 0, false}, {-15, 100, 15, 0, true},
        {252, 100, 15, 0, true},  {253, 100, 15, 0, false},  {100, 252, 0, 15, true},
        {100, 253, 0, 15, false},
    };
    for (const Cas& c : cas) {
        Plateau plateau;
        PositionDepart(plateau);
        plateau.coups = 3;
        // The other pieces keep their starting places, well inside the board, so this one alone
        // decides.
        InitPiece(plateau.pieces[4], c.x, c.y, 5, 32);
        const Plateau avant = plateau;
        EXPECT_EQ(DeplacerTout(plateau, c.dx, c.dy), c.accepte) << c.x << "," << c.y;
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(plateau.pieces[i].x, avant.pieces[i].x + (c.accepte ? c.dx : 0));
            EXPECT_EQ(plateau.pieces[i].y, avant.pieces[i].y + (c.accepte ? c.dy : 0));
        }
        // Shifting the figure does not count as a move, whether accepted or refused.
        EXPECT_EQ(plateau.coups, 3);
    }
}

TEST(DeplacerTout, ARightEdgeAt298StillMovesTo313) {
    Plateau plateau;
    PositionDepart(plateau);
    InitPiece(plateau.pieces[2], 252, 0, 5, 32); // 252 + 46 = 298
    plateau.pieces[2].y = 100;
    ASSERT_TRUE(DeplacerTout(plateau, 15, 0));
    EXPECT_EQ(plateau.pieces[2].x + plateau.pieces[2].largeur, 313);
    // The right edge is now at 267 + 46 = 313, past the limit, so a second step is refused.
    EXPECT_FALSE(DeplacerTout(plateau, 15, 0));
}

} // namespace
