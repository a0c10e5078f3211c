#include "board/catalogue.h"
#include "board/clavier.h"
#include "board/glisser.h"
#include "board/souris.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int GenreDe(int image) {
    for (int genre = 1; genre <= 5; ++genre) {
        const BornesGenre& b = imagesParGenre[static_cast<std::size_t>(genre)];
        if (b.premiere <= image && image <= b.derniere) return genre;
    }
    return 0;
}

Tpiece Piece(int image, int x, int y) {
    Tpiece piece;
    InitPiece(piece, x, y, GenreDe(image), image);
    return piece;
}

// Whether a square of cotePrenable board pixels all find the piece, by the sums of the hits
// above and left of each point of the picture's place on the board.
bool Prenable(const Tpiece& piece) {
    const int x0 = std::max(piece.x, 0), y0 = std::max(piece.y, 0);
    const int l = std::min(piece.x + piece.largeur, tailleplateau) - x0;
    const int h = std::min(piece.y + piece.hauteur, tailleplateau) - y0;
    if (l < cotePrenable || h < cotePrenable) return false;
    std::vector<int> somme(static_cast<std::size_t>((l + 1) * (h + 1)), 0);
    const auto S = [&](int x, int y) -> int& {
        return somme[static_cast<std::size_t>(y * (l + 1) + x)];
    };
    const int c = cotePrenable;
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= l; ++x) {
            S(x, y) = S(x - 1, y) + S(x, y - 1) - S(x - 1, y - 1) +
                      (PointDansPiece(piece, x0 + x - 1, y0 + y - 1) ? 1 : 0);
            if (x >= c && y >= c && S(x, y) - S(x - c, y) - S(x, y - c) + S(x - c, y - c) == c * c)
                return true;
        }
    return false;
}

struct Point {
    int x, y;
};

// A point of the piece, the middle one of those the pointer finds it at.
Point PointDe(const Tpiece& piece) {
    std::vector<Point> points;
    for (int y = piece.y; y < piece.y + piece.hauteur; ++y)
        for (int x = piece.x; x < piece.x + piece.largeur; ++x)
            if (PointDansPiece(piece, x, y)) points.push_back({x, y});
    return points[points.size() / 2];
}

// The player's three ways of carrying a piece past an edge and dropping it there.
enum class Maniere { Clic, Glisser, Clavier };

std::string Nom(Maniere m) {
    return m == Maniere::Clic ? "clic" : m == Maniere::Glisser ? "glisser" : "clavier";
}

// A board holding the one piece, at (120, 120), carried towards (dx, dy) far past the edges and
// dropped. Returns the piece where the keys left it before the drop (or as dropped).
Tpiece Emporter(Plateau& plateau, Maniere maniere, int dx, int dy) {
    const Point p = PointDe(plateau.pieces[0]);
    const Point loin{p.x + 400 * dx, p.y + 400 * dy};
    EXPECT_EQ(DXMouseMove(plateau, p.x, p.y), Curseur::Main);
    Tpiece avantDepot;
    switch (maniere) {
    case Maniere::Clic:
        EXPECT_EQ(DXClick(plateau), ResultatClic::Prise);
        DXMouseMove(plateau, loin.x, loin.y);
        avantDepot = plateau.pieces[0];
        EXPECT_EQ(DXClick(plateau), ResultatClic::Depose);
        break;
    case Maniere::Glisser: {
        Glissement glissement;
        AppuiGauche(glissement, plateau, p.x, p.y);
        EXPECT_EQ(Glisser(glissement, plateau, p.x + 5 * dx, p.y + 5 * dy), ResultatClic::Prise);
        DXMouseMove(plateau, p.x + 5 * dx, p.y + 5 * dy);
        DXMouseMove(plateau, loin.x, loin.y);
        avantDepot = plateau.pieces[0];
        EXPECT_EQ(RelacheGauche(glissement, plateau), ResultatClic::Depose);
        break;
    }
    case Maniere::Clavier:
        EXPECT_EQ(DXClick(plateau), ResultatClic::Prise);
        for (int i = 0; i < 30; ++i) PorterPieceTenue(plateau, pasGrille * dx, pasGrille * dy);
        avantDepot = plateau.pieces[0];
        EXPECT_EQ(DXClick(plateau), ResultatClic::Depose);
        break;
    }
    return avantDepot;
}

TEST(AuBord, EveryPieceCarriedPastAnEdgeOrACornerIsDroppedWithAGrabablePartOnTheBoard) {
    const struct {
        const char* bord;
        int dx, dy;
    } bords[] = {
        {"gauche", -1, 0},     {"droite", 1, 0},        {"haut", 0, -1},
        {"bas", 0, 1},         {"haut gauche", -1, -1}, {"haut droite", 1, -1},
        {"bas gauche", -1, 1}, {"bas droite", 1, 1},
    };
    for (const Maniere maniere : {Maniere::Clic, Maniere::Glisser, Maniere::Clavier})
        for (int image = 0; image < nbImages; ++image)
            for (const auto& b : bords) {
                SCOPED_TRACE(Nom(maniere) + ", image " + std::to_string(image) + ", " + b.bord);
                Plateau plateau;
                plateau.nbPieces = 1;
                plateau.pieces[0] = Piece(image, 120, 120);
                DessinerPlateau(plateau);
                const Tpiece avantDepot = Emporter(plateau, maniere, b.dx, b.dy);
                const Tpiece& piece = plateau.pieces[0];

                EXPECT_TRUE(Prenable(piece)) << piece.x << "," << piece.y;
                EXPECT_EQ(piece.x % pasGrille, 0);
                EXPECT_EQ(piece.y % pasGrille, 0);
                // The piece is found again where it lies.
                const Point p = PointDe(piece);
                EXPECT_EQ(DXMouseMove(plateau, p.x, p.y), Curseur::Main);
                // The keys stop where the drop leaves the piece: nothing jumps as it goes down.
                if (maniere == Maniere::Clavier) {
                    EXPECT_EQ(avantDepot.x, piece.x);
                    EXPECT_EQ(avantDepot.y, piece.y);
                }
                // Past one edge, the piece comes back on that axis alone, and no further in
                // than needed: the right and bottom stop at 285 as they always did, the left
                // and top one step short of losing the piece.
                if (b.dx == 0 || b.dy == 0) {
                    EXPECT_EQ(b.dx != 0 ? piece.y : piece.x, 120);
                    if (b.dx > 0 || b.dy > 0) {
                        EXPECT_EQ(b.dx != 0 ? piece.x : piece.y, 285);
                    } else {
                        Tpiece audela = piece;
                        audela.x += pasGrille * b.dx;
                        audela.y += pasGrille * b.dy;
                        EXPECT_FALSE(Prenable(audela));
                    }
                }
            }
}

TEST(AimanterPiece, LeavesEveryDropThatKeepsAGrabablePartWhereItSnaps) {
    for (int image = 0; image < nbImages; ++image)
        for (int y = -120; y <= 285; y += pasGrille)
            for (int x = -120; x <= 285; x += pasGrille) {
                if (!Prenable(Piece(image, x, y))) continue;
                Tpiece piece = Piece(image, x + 7, y - 7);
                AimanterPiece(piece);
                EXPECT_EQ(piece.x, x) << image << " at " << x << "," << y;
                EXPECT_EQ(piece.y, y) << image << " at " << x << "," << y;
            }
}

TEST(PorterPieceTenue, RefusesTheStepThatWouldTakeTheLastGrabablePartOffTheBoard) {
    Plateau plateau;
    plateau.nbPieces = 1;
    plateau.pieces[0] = Piece(32, 0, 120); // the square, 46 pixels wide
    DessinerPlateau(plateau);
    DXMouseMove(plateau, 20, 140);
    ASSERT_EQ(DXClick(plateau), ResultatClic::Prise);
    EXPECT_TRUE(PorterPieceTenue(plateau, -pasGrille, 0));
    EXPECT_TRUE(PorterPieceTenue(plateau, -pasGrille, 0));  // 16 columns still on the board
    EXPECT_FALSE(PorterPieceTenue(plateau, -pasGrille, 0)); // one would be left
    EXPECT_EQ(plateau.pieces[0].x, -30);
    EXPECT_EQ(plateau.priseX, 50); // the grab offset did not follow a refused step
    EXPECT_TRUE(PorterPieceTenue(plateau, 0, pasGrille)); // along the edge it still goes

    // A piece the pointer carried off the board comes back by the keys.
    DXMouseMove(plateau, -200, 140);
    EXPECT_FALSE(Prenable(plateau.pieces[0]));
    EXPECT_TRUE(PorterPieceTenue(plateau, pasGrille, 0));
}

} // namespace
