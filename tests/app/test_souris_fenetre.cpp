#include "app/tdepart.h"
#include "app/vue_raster.h"
#include "board/catalogue.h"
#include "commun/fenetre_principale.h"
#include "commun/partie_jouee.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QMouseEvent>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The board driven as the player drives it: real mouse events on the board widget.
class Souris : public testing::Test {
  protected:
    void SetUp() override {
        depart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&depart));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !depart.premierAffichage; }));
        ASSERT_EQ(partie.plateau().nbPieces, 7);
        // The pointer may rest where an earlier test left it: moving it to the same place
        // again would report no move.
        QCursor::setPos(depart.mapToGlobal(QPoint(400, 340)));
        QCoreApplication::processEvents();
    }

    void Deplacer(int x, int y) { QTest::mouseMove(depart.DX, QPoint(x, y)); }
    void Cliquer(int x, int y, Qt::MouseButton bouton = Qt::LeftButton) {
        QTest::mouseClick(depart.DX, bouton, {}, QPoint(x, y));
    }
    // What a real X server delivers for a double click: the second press comes as a
    // double-click event.
    void DoubleCliquer(int x, int y, Qt::MouseButton bouton) {
        QTest::mouseClick(depart.DX, bouton, {}, QPoint(x, y));
        QMouseEvent double_(QEvent::MouseButtonDblClick, QPointF(x, y),
                            depart.DX->mapToGlobal(QPointF(x, y)), bouton, bouton, {});
        QApplication::sendEvent(depart.DX, &double_);
        QTest::mouseRelease(depart.DX, bouton, {}, QPoint(x, y));
    }
    Qt::CursorShape Curseur() const { return depart.DX->cursor().shape(); }
    bool BarresActives() const {
        return depart.Pfleches->isEnabled() && depart.Pfleches2->isEnabled();
    }

    FenetrePrincipale f;
    TDepart& depart = f.depart;
    Partie& partie = f.partie;
};

TEST_F(Souris, HoverPickUpDragTurnAndDropFollowTheStateMachine) {
    const Plateau& p = partie.plateau();
    const Tpiece petitTriangle = p.pieces[2];
    const Tpiece dessus = p.pieces[6];

    Deplacer(5, 5);
    EXPECT_EQ(p.pieceSurvolee, -1);
    EXPECT_EQ(Curseur(), Qt::ArrowCursor);

    Deplacer(170, 95); // on the small triangle of layer 2 only
    EXPECT_EQ(p.pieceSurvolee, 2);
    EXPECT_EQ(Curseur(), Qt::PointingHandCursor);

    Cliquer(170, 95);
    EXPECT_EQ(p.pieceTenue, 6);
    EXPECT_EQ(p.pieceSurvolee, -1);
    EXPECT_EQ(p.pieces[6], petitTriangle);
    EXPECT_EQ(p.pieces[2], dessus);
    EXPECT_EQ(Curseur(), Qt::BlankCursor);
    EXPECT_FALSE(BarresActives());
    EXPECT_TRUE(depart.Liste->isEnabled());

    // The piece follows with the grab offset of the latest move (20, 5).
    Deplacer(200, 200);
    EXPECT_EQ(p.pieces[6].x, 180);
    EXPECT_EQ(p.pieces[6].y, 195);
    EXPECT_EQ(partie.plateau().surface.pixel(180, 195), couleurContour);

    Cliquer(200, 200, Qt::RightButton); // turn: image 24 wraps to 31
    EXPECT_EQ(p.pieces[6].image, 31);
    EXPECT_EQ(p.pieces[6].largeur, 45);
    EXPECT_EQ(p.pieceTenue, 6);

    Deplacer(204, 208); // piece at (184, 203): snaps to (180, 210)
    Cliquer(204, 208);
    EXPECT_EQ(p.pieceTenue, -1);
    EXPECT_EQ(p.pieces[6].x, 180);
    EXPECT_EQ(p.pieces[6].y, 210);
    EXPECT_EQ(p.coups, 1);
    EXPECT_EQ(Curseur(), Qt::ArrowCursor);
    EXPECT_TRUE(BarresActives());

    // Right after a drop nothing is hovered until the pointer moves again.
    Cliquer(204, 208);
    EXPECT_EQ(p.pieceTenue, -1);
    Deplacer(190, 220);
    EXPECT_EQ(p.pieceSurvolee, 6);
}

TEST_F(Souris, PickingUpTheTopLayerChangesNoLayer) {
    const auto avant = partie.pieces();
    Deplacer(150, 200); // the bottom large triangle, layer 6
    ASSERT_EQ(partie.plateau().pieceSurvolee, 6);
    Cliquer(150, 200);
    EXPECT_EQ(partie.plateau().pieceTenue, 6);
    EXPECT_EQ(partie.pieces(), avant);
}

TEST_F(Souris, RightButtonAndToolbarsDoNothingUnlessAPieceIsCarried) {
    const auto avant = partie.pieces();
    Deplacer(170, 95);
    Cliquer(170, 95, Qt::RightButton);
    EXPECT_EQ(partie.pieces(), avant);

    Cliquer(170, 95);
    ASSERT_EQ(partie.plateau().pieceTenue, 6);
    const Tpiece tenue = partie.pieces()[6];
    QTest::mouseClick(depart.BD, Qt::LeftButton);
    QTest::mouseClick(depart.SpeedButton8, Qt::LeftButton);
    EXPECT_EQ(partie.pieces()[6], tenue);
    EXPECT_TRUE(depart.isVisible());
}

TEST_F(Souris, ADoubleClickLeavesNoPieceCarriedAndTheRightOneStillTurns) {
    const EtatPlateau avant = EtatDe(partie.plateau());
    Deplacer(170, 95);
    DoubleCliquer(170, 95, Qt::LeftButton);
    EXPECT_EQ(partie.plateau().pieceTenue, -1);
    EXPECT_EQ(EtatDe(partie.plateau()), avant); // put back, no move counted
    EXPECT_TRUE(BarresActives());
    EXPECT_EQ(Curseur(), Qt::ArrowCursor);

    // A carried piece, dropped by the first click of a double click, stays down.
    Deplacer(172, 96);
    Cliquer(172, 96);
    ASSERT_EQ(partie.plateau().pieceTenue, 6);
    Deplacer(230, 230);
    DoubleCliquer(230, 230, Qt::LeftButton);
    EXPECT_EQ(partie.plateau().pieceTenue, -1);
    EXPECT_EQ(partie.coups(), 1);

    Deplacer(100, 170);
    Cliquer(100, 170);
    ASSERT_EQ(partie.plateau().pieceTenue, 6);
    const int image = partie.pieces()[6].image;
    DoubleCliquer(100, 170, Qt::RightButton);
    EXPECT_NE(partie.pieces()[6].image, image);
    EXPECT_EQ(partie.plateau().pieceTenue, 6);
}

TEST_F(Souris, AClickNeedsThePressAndTheReleaseOnTheBoard) {
    Deplacer(170, 95);
    QTest::mousePress(depart.DX, Qt::LeftButton, {}, QPoint(170, 95));
    QTest::mouseRelease(depart.DX, Qt::LeftButton, {}, QPoint(320, 95));
    EXPECT_EQ(partie.plateau().pieceTenue, -1);
}

TEST_F(Souris, MovesOutsideTheBoardWhileTheButtonIsHeldStillMoveThePiece) {
    Deplacer(170, 95);
    Cliquer(170, 95);
    QTest::mousePress(depart.DX, Qt::LeftButton, {}, QPoint(170, 95));
    QTest::mouseMove(depart.DX, QPoint(318, 310));
    EXPECT_EQ(partie.pieces()[6].x, 298);
    EXPECT_EQ(partie.pieces()[6].y, 305);
    QTest::mouseRelease(depart.DX, Qt::LeftButton, {}, QPoint(318, 310));
    EXPECT_EQ(partie.plateau().pieceTenue, 6); // released off the board: no drop
}

TEST_F(Souris, ArrowButtonsShiftTheFigureWithoutCountingAMove) {
    const int x = partie.pieces()[0].x;
    QTest::mouseClick(depart.BD, Qt::LeftButton);
    QTest::mouseClick(depart.BBB, Qt::LeftButton);
    EXPECT_EQ(partie.pieces()[0].x, x + 15);
    EXPECT_EQ(partie.pieces()[0].y, 90 + 15);
    QTest::mouseClick(depart.BG, Qt::LeftButton);
    QTest::mouseClick(depart.BH, Qt::LeftButton);
    EXPECT_EQ(partie.pieces()[0].x, x);
    EXPECT_EQ(partie.coups(), 0);
}

TEST_F(Souris, ThePeekShowsTheSelectedSolutionWhileHeldAndRestoresTheBoard) {
    const Plateau& p = partie.plateau();
    QTest::mousePress(depart.SpeedButton9, Qt::RightButton); // nothing selected: nothing
    EXPECT_EQ(p.pieces[0].x, 90);
    QTest::mouseRelease(depart.SpeedButton9, Qt::RightButton);

    Tprobleme probleme = CarreDeDepart("a");
    probleme.largeur = 240;
    probleme.hauteur = 181;
    probleme.placements[0] = {33, 0, 0};
    Deposer(f.dossier, probleme);
    partie.ChargerListe();
    ASSERT_EQ(partie.selection(), 0);
    Reposer(partie, 2);

    const auto avant = p.pieces;
    const Raster ecranAvant = p.surface;
    QTest::mousePress(depart.SpeedButton9, Qt::MiddleButton);
    EXPECT_EQ(p.pieces[0].x, 30);
    EXPECT_EQ(p.pieces[0].y, 59);
    EXPECT_EQ(p.pieces[0].image, 33);
    QTest::mouseRelease(depart.SpeedButton9, Qt::MiddleButton);
    EXPECT_EQ(p.pieces, avant);
    EXPECT_EQ(p.coups, 2);

    // A second button pressed during the peek does not lose the player's pieces.
    QTest::mousePress(depart.SpeedButton9, Qt::LeftButton);
    QTest::mousePress(depart.SpeedButton9, Qt::RightButton);
    QTest::mouseRelease(depart.SpeedButton9, Qt::RightButton);
    QTest::mouseRelease(depart.SpeedButton9, Qt::LeftButton);
    EXPECT_FALSE(partie.solutionMontree());
    EXPECT_EQ(p.pieces, avant);
    QTest::mouseRelease(depart.SpeedButton9, Qt::LeftButton); // a release with no press: nothing
    EXPECT_EQ(p.pieces, avant);
    EXPECT_EQ(p.coups, 2);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) ASSERT_EQ(p.surface.pixel(x, y), ecranAvant.pixel(x, y));
}

// A damaged problem is left out at the load, which names it: the peek and the moves that follow
// raise no box, and the player's pieces stay.
TEST_F(Souris, ADamagedProblemRaisesNoBoxAtThePeek) {
    Tprobleme abime;
    abime.titre = "a";
    for (auto& placement : abime.placements) placement = {32, 0, 0};
    abime.placements[4].image = 40;
    Deposer(f.dossier, abime);
    EXPECT_THROW(partie.ChargerListe(), ErreurES); // the load names it
    EXPECT_EQ(partie.nbProblemes(), 0);
    const auto avant = partie.pieces();

    QTest::mousePress(depart.SpeedButton9, Qt::LeftButton);
    QTest::mouseRelease(depart.SpeedButton9, Qt::LeftButton);
    for (const auto& [x, y] : {std::pair{170, 95}, {150, 200}, {20, 20}}) Deplacer(x, y);

    EXPECT_TRUE(f.services.boites.boites.empty());
    EXPECT_EQ(partie.pieces(), avant);
    EXPECT_FALSE(partie.solutionMontree());
}

} // namespace
