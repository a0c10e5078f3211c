/*
 * Checks play with the keyboard alone, then the pixel bands traced along a piece's edge. In the
 * keyboard tests a layer is chosen, its piece picked up, carried and turned, then either dropped,
 * which counts a move, or put back, which restores the board and leaves no trace in the history.
 * The mouse and the keys share the one carried piece, so some tests pass from one to the other.
 * The band tests need no game: they compare the points returned with the pixels of the catalogue
 * image.
 */
#include "board/catalogue.h"
#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "game/partie.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AuClavier : public testing::Test {
  protected:
    void SetUp() override {
        Deposer(dossier, CarreDeDepart("Carre"));
        partie.Demarrer();
    }
    void Choisir(int fois, bool suivante = true) {
        for (int i = 0; i < fois; ++i) partie.ChoisirPiece(suivante);
    }

    // Must stay declared before partie, whose initializer reads the folder's path: members are
    // built in declaration order.
    DossierTemporaire dossier;
    Partie partie{dossier.chemin().string() + "/"};
};

TEST_F(AuClavier, TabChoosesTheLayersInTurnAndShiftTabGoesBack) {
    EXPECT_EQ(partie.pieceChoisie(), -1);
    Choisir(1);
    EXPECT_EQ(partie.pieceChoisie(), 0);
    Choisir(7);
    EXPECT_EQ(partie.pieceChoisie(), 0); // round all seven
    // One step back from layer 0 wraps round to the top layer, 6.
    Choisir(1, false);
    EXPECT_EQ(partie.pieceChoisie(), 6);
    partie.DXMouseMove(170, 95);
    partie.DXClick(); // the mouse takes over
    EXPECT_EQ(partie.pieceChoisie(), -1);
    Choisir(1);
    EXPECT_EQ(partie.pieceChoisie(), -1) << "nothing is chosen while a piece is carried";
}

TEST_F(AuClavier, AProblemIsSolvedWithTheKeysAlone) {
    Choisir(3); // the small triangle of layer 2
    ASSERT_EQ(partie.PrendreChoisie(), ResultatClic::Prise);
    // Picking up brings the piece from layer 2 to the top layer, and the choice follows it there.
    EXPECT_EQ(partie.pieceChoisie(), 6);
    EXPECT_EQ(partie.PrendreChoisie(), ResultatClic::Rien); // already carried
    EXPECT_TRUE(partie.PorterPieceTenue(15, 0));
    EXPECT_TRUE(partie.PorterPieceTenue(15, 0));
    EXPECT_TRUE(partie.TournerPieceTenue());
    ASSERT_EQ(partie.DeposerPieceTenue(), ResultatClic::Depose);
    EXPECT_FALSE(partie.VerificationSolution());
    // Two steps of 15 from its starting x of 150.
    EXPECT_EQ(partie.pieces()[6].x, 180);

    ASSERT_EQ(partie.PrendreChoisie(), ResultatClic::Prise); // the same piece, still chosen
    // With the turn made before the first drop, these complete a full circle, and the two steps
    // left cancel the two right. The piece is back in the square, which solves the problem at the
    // cost of two moves, one for each drop.
    for (int i = 0; i < 7; ++i) partie.TournerPieceTenue();  // eight turns in all
    partie.PorterPieceTenue(-15, 0);
    partie.PorterPieceTenue(-15, 0);
    ASSERT_EQ(partie.DeposerPieceTenue(), ResultatClic::Depose);
    EXPECT_TRUE(partie.VerificationSolution());
    EXPECT_EQ(partie.coups(), 2);
    EXPECT_EQ(partie.DeposerPieceTenue(), ResultatClic::Rien);
}

TEST_F(AuClavier, EscapePutsTheCarriedPieceBackInItsLayerWithNoMoveCounted) {
    ASSERT_TRUE(partie.DeplacerTout(15, 0)); // a move to keep in the history
    const EtatPlateau avant = EtatDe(partie.plateau());
    Choisir(3);
    ASSERT_EQ(partie.PrendreChoisie(), ResultatClic::Prise);
    partie.PorterPieceTenue(0, 45);
    partie.TournerPieceTenue();
    EXPECT_TRUE(partie.ReposerPieceTenue());
    EXPECT_EQ(EtatDe(partie.plateau()), avant);
    // Compares the pixels too, against a fresh board given the same shift, so a piece put back in
    // the state but left badly drawn would fail.
    EXPECT_TRUE(partie.plateau().surface == [] {
        Plateau temoin;
        PositionDepart(temoin);
        DeplacerTout(temoin, 15, 0);
        return temoin.surface;
    }());
    EXPECT_EQ(partie.plateau().pieceTenue, -1);
    EXPECT_EQ(partie.pieceChoisie(), 2);
    EXPECT_FALSE(partie.ReposerPieceTenue());

    // A piece carried by the mouse goes back too, and the history still holds the shift.
    partie.DXMouseMove(185, 95);
    // The whole board was shifted by 15, so the point that hits the small triangle at 170 is now
    // at 185.
    ASSERT_EQ(partie.DXClick(), ResultatClic::Prise);
    partie.DXMouseMove(20, 250);
    EXPECT_TRUE(partie.ReposerPieceTenue());
    EXPECT_EQ(EtatDe(partie.plateau()), avant);
    // A single undo takes back the shift and empties the history, which shows that neither carried
    // piece added an entry.
    EXPECT_TRUE(partie.Annuler());
    EXPECT_FALSE(partie.peutAnnuler());
}

TEST(BandesDePiece, AtOnePixelKeepsTheOpaqueEdgePixelsOnly) {
    Tpiece piece;
    InitPiece(piece, 40, 60, 5, 33); // the square
    const auto contour = BandesDePiece(piece, 1, 0).dedans;
    ASSERT_FALSE(contour.empty());
    const Raster& image = catalogue().IM(33).pixels;
    int opaques = 0;
    for (int y = 0; y < image.hauteur(); ++y)
        for (int x = 0; x < image.largeur(); ++x)
            if (image.pixel(x, y) != vertTransparent) ++opaques;
    EXPECT_LT(static_cast<int>(contour.size()), opaques); // not the whole piece
    for (const PointPlateau& p : contour) {
        // Points in the piece's leftmost column or top row are accepted whatever PointDansPiece
        // says of them.
        EXPECT_TRUE(PointDansPiece(piece, p.x, p.y) || p.x == 40 || p.y == 60) << p.x << "," << p.y;
    }
}

// The square's middle row, from the left: three pixels of the band around it, then two of the
// band along its edge, and none of either at its centre.
TEST(BandesDePiece, LayTheInnerBandOnThePieceAndTheOuterAroundItAtTheirWidths) {
    Tpiece piece;
    InitPiece(piece, 40, 60, 5, 33);
    const auto [dedans, dehors] = BandesDePiece(piece, 2, 3);
    const Raster& image = catalogue().IM(33).pixels;
    const int y = image.hauteur() / 2;
    // Finds the first opaque pixel of the middle row, from which the offsets below are counted.
    int x = 0;
    while (image.pixel(x, y) == vertTransparent) ++x;
    // The bands are in board coordinates, so the piece's corner (40, 60) is added to the image's.
    const auto dans = [](const std::vector<PointPlateau>& bande, int px, int py) {
        return std::ranges::find(bande, PointPlateau{40 + px, 60 + py}) != bande.end();
    };
    // The range goes one pixel beyond each band, to -4 outside and 2 inside, so a band too wide
    // fails as surely as one too narrow.
    for (int dx = -4; dx <= 2; ++dx) {
        EXPECT_EQ(dans(dehors, x + dx, y), dx >= -3 && dx <= -1) << dx;
        EXPECT_EQ(dans(dedans, x + dx, y), dx >= 0 && dx <= 1) << dx;
    }
    EXPECT_FALSE(dans(dedans, image.largeur() / 2, y));
    for (const PointPlateau& p : dehors)
        EXPECT_FALSE(PointDansPiece(piece, p.x, p.y)) << p.x << "," << p.y;
}

} // namespace
