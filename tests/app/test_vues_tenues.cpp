/*
 * Sends real key and mouse events to the main window and checks what the game holds while the
 * chooser is open over the board, and again once it has closed. The fixture stores two problems
 * and waits until the first display is over. DansLeChoix then runs a callback from within the
 * chooser: the callback copies the state into locals, which the test compares after the chooser
 * has closed. One test stays on the board window and ends the difference view there.
 */
#include "app/tdepart.h"
#include "app/vue_raster.h"
#include "commun/fenetre_principale.h"
#include "commun/partie_jouee.h"
#include "windows/tfchoix.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a window opened over the board finds there, and the held views let go inside it.
class VuesTenues : public testing::Test {
  protected:
    void SetUp() override {
        Deposer(f.dossier, CarreDeDepart("Carre"));
        Tprobleme autre = CarreDeDepart("Autre");
        autre.placements[0].x += 30;
        Deposer(f.dossier, autre);
        depart.show();
        depart.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&depart));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !depart.premierAffichage; }));
        ASSERT_EQ(partie.nbProblemes(), 2);
        QCursor::setPos(depart.mapToGlobal(QPoint(400, 340)));
        QCoreApplication::processEvents();
    }

    // Opens the chooser with F2; `dedans` runs inside it, which is then left with `touche`.
    void DansLeChoix(const std::function<void()>& dedans, Qt::Key touche = Qt::Key_Escape) {
        bool vu = false;
        // Queued before F2 is sent, because that key click returns only once the chooser has
        // closed: the timer fires from the event loop that runs meanwhile. The locals captured by
        // reference are therefore still alive.
        QTimer::singleShot(0, &depart, [&] {
            vu = depart.Fchoix && depart.Fchoix->isVisible();
            if (vu) dedans();
            if (depart.Fchoix && depart.Fchoix->isVisible()) {
                QTest::keyClick(depart.Fchoix->Planche, Qt::Key_End);
                QTest::keyClick(depart.Fchoix->Planche, touche);
            }
            // If the key did not close the chooser, it is rejected here, so that the F2 click
            // below can return.
            if (depart.Fchoix && depart.Fchoix->isVisible()) depart.Fchoix->reject();
        });
        QTest::keyClick(&depart, Qt::Key_F2);
        EXPECT_TRUE(vu);
    }
    void Prendre(int x, int y) {
        QTest::mouseMove(depart.DX, QPoint(x, y));
        QTest::mouseClick(depart.DX, Qt::LeftButton, {}, QPoint(x, y));
        ASSERT_GE(partie.plateau().pieceTenue, 0);
    }

    // Declared before the two references into it, since members are initialised in order of
    // declaration.
    FenetrePrincipale f;
    TDepart& depart = f.depart;
    Partie& partie = f.partie;
};

TEST_F(VuesTenues, F2WhileCarryingPutsThePieceBackBeforeTheChooserOpens) {
    const EtatPlateau avant = EtatDe(partie.plateau());
    Prendre(170, 95);
    QTest::mouseMove(depart.DX, QPoint(250, 250));
    // Neither a piece index nor the -1 of an empty hand, so the check below fails if the callback
    // did not run.
    int tenueDansLeChoix = -2;
    EtatPlateau dansLeChoix;
    DansLeChoix(
        [&] {
            tenueDansLeChoix = partie.plateau().pieceTenue;
            dansLeChoix = EtatDe(partie.plateau());
        },
        Qt::Key_Return);
    EXPECT_EQ(tenueDansLeChoix, -1);
    EXPECT_EQ(dansLeChoix, avant);
    // The problem chosen starts with nothing on the pointer, the toolbars on.
    EXPECT_EQ(partie.problemeAffiche(), 1);
    EXPECT_EQ(partie.plateau().pieceTenue, -1);
    EXPECT_TRUE(depart.Pfleches->isEnabled());
    EXPECT_TRUE(depart.Pfleches2->isEnabled());
    EXPECT_EQ(depart.DX->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(VuesTenues, HoldingDThenF2AndReleasingDInTheChooserLeavesNoDifferenceView) {
    QTest::keyPress(&depart, Qt::Key_D);
    ASSERT_TRUE(partie.differenceMontree());
    bool montreeDansLeChoix = true;
    DansLeChoix([&] {
        montreeDansLeChoix = partie.differenceMontree();
        // The release goes to the chooser's Planche and not to depart, so the view must already
        // have ended when the chooser opened.
        QTest::keyRelease(depart.Fchoix->Planche, Qt::Key_D);
    });
    EXPECT_FALSE(montreeDansLeChoix);
    EXPECT_FALSE(partie.differenceMontree());
}

TEST_F(VuesTenues, ReleasingDWithAnotherKeyHeldStillEndsTheDifferenceView) {
    QTest::keyPress(&depart, Qt::Key_D);
    ASSERT_TRUE(partie.differenceMontree());
    // The release reports Shift while the press had no modifier: the key alone has to decide.
    QTest::keyRelease(&depart, Qt::Key_D, Qt::ShiftModifier);
    EXPECT_FALSE(partie.differenceMontree());
}

TEST_F(VuesTenues, ThePeekEndsAndGivesTheBoardBackWhenAnotherWindowOpens) {
    const EtatPlateau avant = EtatDe(partie.plateau());
    QTest::mousePress(depart.SpeedButton9, Qt::LeftButton);
    ASSERT_TRUE(partie.solutionMontree());
    bool montreeDansLeChoix = true;
    EtatPlateau dansLeChoix;
    DansLeChoix([&] {
        montreeDansLeChoix = partie.solutionMontree();
        dansLeChoix = EtatDe(partie.plateau());
    });
    EXPECT_FALSE(montreeDansLeChoix);
    EXPECT_EQ(dansLeChoix, avant);
    // The button goes up after the board was given back; this late release must leave it
    // unchanged.
    QTest::mouseRelease(depart.SpeedButton9, Qt::LeftButton);
    EXPECT_FALSE(partie.solutionMontree());
    EXPECT_EQ(EtatDe(partie.plateau()), avant);
}

} // namespace
