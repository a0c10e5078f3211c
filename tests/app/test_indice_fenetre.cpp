/*
 * Plays hints through the main window: showing and hiding one must leave the pieces where they
 * are, the congratulations mention hints only for a solve that used one, and a problem without
 * solution gives a message box instead. SetUp writes two problem files before showing the window,
 * and most tests begin by choosing one by file name. Input arrives as keys, button clicks or
 * direct DX handler calls, and results are read from the game state, grabbed images and recorded
 * boxes.
 */
#include "app/tdepart.h"
#include "app/vue_raster.h"
#include "commun/fenetre_principale.h"
#include "commun/partie_jouee.h"
#include "windows/tfbravo.h"

#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Walks the size of the first image, so the second must be at least as large.
int PixelsChanges(const QImage& avant, const QImage& apres) {
    int changes = 0;
    for (int y = 0; y < avant.height(); ++y)
        for (int x = 0; x < avant.width(); ++x) changes += avant.pixel(x, y) != apres.pixel(x, y);
    return changes;
}

// The main window on a folder of the start square's problem and of one no build covers.
class IndiceEnFenetre : public testing::Test {
  protected:
    void SetUp() override {
        Deposer(f.dossier, CarreDeDepart("Carre"));
        Tprobleme abime = CarreDeDepart("Abime");
        abime.placements[0].x += 30;
        Deposer(f.dossier, abime);
        depart.show();
        depart.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&depart));
        QCursor::setPos(depart.mapToGlobal(QPoint(400, 340)));
        // The list fills only after the first paint, so this waits until both problems can be
        // chosen.
        QTRY_VERIFY(f.partie.nbProblemes() == 2);
    }

    void Touche(Qt::Key touche) { QTest::keyClick(&depart, touche); }

    FenetrePrincipale f;
    // Must stay declared after f, because it binds to a member of f.
    TDepart& depart = f.depart;
};

TEST_F(IndiceEnFenetre, HOutlinesTheMissingPieceAndTakesItAwayAgain) {
    ASSERT_TRUE(ChoisirFichier(f.partie, "Carre.zdp"));
    // One piece of the square one step aside with the keyboard.
    Touche(Qt::Key_Tab);
    Touche(Qt::Key_Right);
    Touche(Qt::Key_Right);
    Touche(Qt::Key_Return);
    // Negative means no piece is held. Were one still carried, the Escape below would put it back
    // and make the square whole again.
    ASSERT_LT(f.partie.plateau().pieceTenue, 0);
    Touche(Qt::Key_Escape); // nothing carried: no effect
    QCoreApplication::processEvents();
    const QImage sans = depart.DX->grab().toImage();
    const auto pieces = f.partie.pieces();

    Touche(Qt::Key_H);
    ASSERT_TRUE(f.partie.IndiceAffiche());
    EXPECT_GE(PixelsChanges(sans, depart.DX->grab().toImage()), 200);
    EXPECT_EQ(f.partie.pieces(), pieces);

    // The button takes away a hint that the key showed, so both must act on the same state.
    depart.Bindice->click();
    EXPECT_FALSE(f.partie.IndiceAffiche());
    EXPECT_EQ(PixelsChanges(sans, depart.DX->grab().toImage()), 0);
    EXPECT_TRUE(f.services.boites.boites.empty());
}

// The congratulations say that the solve used a hint; the next solve of the problem shown
// afresh, without one, says nothing of hints.
TEST_F(IndiceEnFenetre, TheCongratulationsSayWhenHintsHelped) {
    for (const bool avecIndice : {true, false}) {
        SCOPED_TRACE(avecIndice);
        ASSERT_TRUE(ChoisirFichier(f.partie, "Carre.zdp"));
        // The small triangle two steps aside, and back: the second drop solves.
        depart.DXMouseMove(170, 95);
        depart.DXClick();
        depart.DXMouseMove(200, 95);
        depart.DXClick();
        if (avecIndice) {
            depart.Bindice->click();
            ASSERT_TRUE(f.partie.IndiceAffiche());
        }
        depart.DXMouseMove(200, 95);
        depart.DXClick();
        depart.DXMouseMove(170, 95);
        int bravos = 0;
        bool ligneIndices = false;
        // Queued before the solving click, which returns only after the congratulations close; the
        // timer fires while they are open, reads them and closes them.
        QTimer::singleShot(0, depart.Fbravo, [&] {
            bravos += depart.Fbravo->isVisible();
            ligneIndices = depart.Fbravo->Lindices->isVisible();
            depart.Fbravo->SpeedButton1->click();
        });
        depart.DXClick();
        EXPECT_EQ(bravos, 1);
        EXPECT_EQ(ligneIndices, avecIndice);
    }
}

TEST_F(IndiceEnFenetre, SaysOnceInFrenchThatADamagedProblemHasNoSolution) {
    ASSERT_TRUE(ChoisirFichier(f.partie, "Abime.zdp"));
    Touche(Qt::Key_H);
    ASSERT_EQ(f.services.boites.boites.size(), 1u);
    EXPECT_EQ(
        f.services.boites.boites[0].texte,
        QStringLiteral("Ce problème n'a pas de solution : son fichier est sans doute abîmé."));
    EXPECT_FALSE(f.partie.IndiceAffiche());
}

TEST_F(IndiceEnFenetre, TheButtonSitsBetweenTheListAndTheChooserAndNamesItsKey) {
    const QRect bouton = depart.Bindice->geometry();
    EXPECT_FALSE(bouton.intersects(depart.Liste->geometry()));
    EXPECT_FALSE(bouton.intersects(depart.Bchoix->geometry()));
    EXPECT_TRUE(depart.rect().contains(bouton));
    EXPECT_TRUE(depart.Bindice->toolTip().contains(QStringLiteral("(H)")));
    EXPECT_FALSE(depart.Bindice->icon().isNull());
}

} // namespace
