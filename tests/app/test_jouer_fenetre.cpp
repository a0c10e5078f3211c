/*
 * Plays the main window with simulated mouse and keys, comparing snapshots of the board before and
 * after. Clicks, a drag and the keyboard lead through the same steps: a piece is taken, perhaps
 * turned, then dropped as one move that undo can take back. The remaining tests cover the help
 * texts, moving the window by its banner, repainting the overlay, and the masks shown while a key
 * or button is held down. SetUp activates the window first, because key input depends on focus.
 */
#include "app/banniere.h"
#include "app/surimpression.h"
#include "app/tdepart.h"
#include "app/vue_raster.h"
#include "commun/compte_peintures.h"
#include "commun/fenetre_principale.h"
#include "commun/partie_jouee.h"
#include "windows/tfjouer.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

namespace {

// The main window played with the ways beside the click: shortcuts, drag, keyboard.
class Jouer : public testing::Test {
  protected:
    void SetUp() override {
        depart.show();
        depart.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&depart));
        ASSERT_EQ(partie.plateau().nbPieces, 7);
        // Puts the real pointer at a known place, so that its earlier position cannot affect the
        // board.
        QCursor::setPos(depart.mapToGlobal(QPoint(400, 340)));
        QCoreApplication::processEvents();
    }

    void Deplacer(int x, int y) { QTest::mouseMove(depart.DX, QPoint(x, y)); }
    void Cliquer(int x, int y) { QTest::mouseClick(depart.DX, Qt::LeftButton, {}, QPoint(x, y)); }
    // Sends the key to the widget that has the focus, as real typing would, and to the window when
    // none has it.
    void Touche(int touche, Qt::KeyboardModifiers modificateurs = {}) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : static_cast<QWidget*>(&depart),
                        static_cast<Qt::Key>(touche), modificateurs);
    }
    EtatPlateau Etat() const { return EtatDe(partie.plateau()); }

    FenetrePrincipale f;
    TDepart& depart = f.depart;
    Partie& partie = f.partie;
};

TEST_F(Jouer, CtrlZTakesBackADropAndCtrlShiftZOrCtrlYMakeItAgain) {
    // The board before the move, not the window, which is depart without the underscore.
    const EtatPlateau depart_ = Etat();
    Deplacer(170, 95);
    Cliquer(170, 95);
    Deplacer(60, 240);
    Cliquer(60, 240);
    const EtatPlateau apres = Etat();
    ASSERT_EQ(apres.coups, 1);
    EXPECT_TRUE(depart.annulable());
    EXPECT_FALSE(depart.refaisable());

    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Etat(), depart_);
    EXPECT_FALSE(depart.annulable());
    EXPECT_TRUE(depart.refaisable());
    // Redo is tried with both shortcuts, and an undo in between gives the second one something to
    // make again.
    Touche(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Etat(), apres);
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Etat(), depart_);
    Touche(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Etat(), apres);
    EXPECT_EQ(depart.DX->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Jouer, PressDragAndReleaseCarryAPieceAsTwoClicksWouldWithTheSameSoundsAndCursor) {
    const Plateau& p = partie.plateau();
    // A copy, since p follows the live board and taking a piece reorders it: the piece at index 2
    // moves to 6, the last of seven, while the others close up.
    const Tpiece petitTriangle = p.pieces[2];
    Deplacer(170, 95);
    QTest::mousePress(depart.DX, Qt::LeftButton, {}, QPoint(170, 95));
    EXPECT_EQ(p.pieceTenue, -1); // a press alone picks nothing up
    QTest::mouseMove(depart.DX, QPoint(180, 100));
    ASSERT_EQ(p.pieceTenue, 6);
    // The movement counts from the press point, 170 to 180, so the pixels travelled before the
    // pick-up are not lost.
    EXPECT_EQ(p.pieces[6].x, petitTriangle.x + 10);
    EXPECT_EQ(depart.DX->cursor().shape(), Qt::BlankCursor);
    EXPECT_FALSE(depart.Pfleches->isEnabled());
    QTest::mouseMove(depart.DX, QPoint(204, 208));
    QTest::mouseClick(depart.DX, Qt::RightButton, {}, QPoint(204, 208)); // turns while held
    EXPECT_EQ(p.pieces[6].image, 31);
    QTest::mouseRelease(depart.DX, Qt::LeftButton, {}, QPoint(204, 208));

    // Where the click play of the same path puts it, and the release made no second click.
    EXPECT_EQ(p.pieceTenue, -1);
    // The piece does not stay at the raw release point: 180 and 210 are both multiples of 15, the
    // distance one arrow key press moves a piece.
    EXPECT_EQ(p.pieces[6].x, 180);
    EXPECT_EQ(p.pieces[6].y, 210);
    EXPECT_EQ(p.coups, 1);
    EXPECT_EQ(depart.DX->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(depart.Pfleches->isEnabled() && depart.Pfleches2->isEnabled());
    std::vector<Son> sons;
    // Only calls that start a sound count here; the others are left out of the sequence.
    for (const auto& appel : f.services.sons.appels)
        if (appel.demarrer) sons.push_back(appel.son);
    EXPECT_EQ(sons, (std::vector<Son>{Son::Prise, Son::Rotation, Son::Depose}));

    // One undo takes back the whole carry, the turn included, and returns the piece to index 2.
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(p.pieces[2], petitTriangle);
    EXPECT_EQ(p.coups, 0);
}

TEST_F(Jouer, TheKeysCarryTurnDropAndPutBackTheChosenPiece) {
    const EtatPlateau avant = Etat();
    Touche(Qt::Key_Tab);
    Touche(Qt::Key_Tab);
    Touche(Qt::Key_Tab);
    // With no piece chosen the index is -1, so three presses of Tab go through 0 and 1 to 2.
    EXPECT_EQ(partie.pieceChoisie(), 2);
    // The first arrow press also picks up the chosen piece, which is then held at index 6.
    Touche(Qt::Key_Right);
    EXPECT_EQ(partie.plateau().pieceTenue, 6);
    EXPECT_FALSE(depart.Pfleches2->isEnabled());
    Touche(Qt::Key_R);
    // Escape undoes the move and the turn together and restores the piece order, without counting
    // a move.
    Touche(Qt::Key_Escape);
    EXPECT_EQ(Etat(), avant);
    EXPECT_TRUE(depart.Pfleches2->isEnabled());
    // No new Tab is needed: the piece stays chosen after Escape, and this arrow picks it up again.
    Touche(Qt::Key_Down);
    Touche(Qt::Key_Space);
    Touche(Qt::Key_Return);
    EXPECT_EQ(partie.coups(), 1);
    EXPECT_EQ(partie.pieces()[6].y, avant.pieces[2].y + 15);
    std::vector<Son> sons;
    for (const auto& appel : f.services.sons.appels)
        if (appel.demarrer) sons.push_back(appel.son);
    // Two pick-ups and two turns but a single drop, because putting a piece back with Escape
    // starts no sound.
    EXPECT_EQ(sons, (std::vector<Son>{Son::Prise, Son::Rotation, Son::Prise, Son::Rotation,
                                      Son::Depose}));
}

TEST_F(Jouer, EveryNewShortcutIsInTheHelpButtonsTooltipAndF1OpensTheHowToPlayPage) {
    const QString indice = depart.Bjouer->toolTip();
    for (const char* touche : {"F1", "F2", "F3", "Tab", "Maj+Tab", "flèches", "R ou Espace",
                               "Entrée", "Échap", "Ctrl+Z", "Ctrl+Maj+Z", "Ctrl+Y"})
        EXPECT_TRUE(indice.contains(QString::fromUtf8(touche))) << touche;
    const QString page = QString::fromUtf8(TexteCommentJouer());
    for (const char* touche : {"Tab", "Flèches", "R ou Espace", "Entrée", "Échap", "Ctrl+Z",
                               "Ctrl+Y", "glisser", "F2", "F3", "H : un indice"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(touche))) << touche;
    // The whole page shows, above the button.
    const QLabel* texte = depart.Fjouer->Ltexte;
    // The height the wrapped text needs at the label's width must fit the label, otherwise its
    // last lines would be cut off.
    EXPECT_LE(texte->heightForWidth(texte->width()), texte->height());
    EXPECT_LE(texte->geometry().bottom(), depart.Fjouer->Bretour->geometry().top());

    bool montree = false;
    // Must be queued before F1 is pressed: the key press returns only once the page is closed, and
    // this callback closes it.
    QTimer::singleShot(0, depart.Fjouer, [&] {
        montree = depart.Fjouer->isVisible();
        depart.Fjouer->Bretour->click();
    });
    Touche(Qt::Key_F1);
    EXPECT_TRUE(montree);
}

TEST_F(Jouer, DraggingTheBannerMovesTheWindowAndADoubleClickDoesNothing) {
    const QPoint avant = depart.pos();
    QTest::mousePress(depart.Image1, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseMove(depart.Image1, QPoint(150, 40));
    QTest::mouseRelease(depart.Image1, Qt::LeftButton, {}, QPoint(150, 40));
    // The window moves by the pointer's travel: 150 - 100 = 50 across and 40 - 10 = 30 down.
    EXPECT_EQ(depart.pos(), avant + QPoint(50, 30));

    const QPoint deplacee = depart.pos();
    QTest::mouseDClick(depart.Image1, Qt::LeftButton, {}, QPoint(100, 10));
    // A move after the double click shows that its presses left no drag running.
    QTest::mouseMove(depart.Image1, QPoint(100, 10));
    EXPECT_EQ(depart.pos(), deplacee);
    EXPECT_TRUE(depart.isVisible());
    EXPECT_FALSE(depart.isMaximized());
    EXPECT_EQ(partie.coups(), 0);
}

// What is drawn over the board follows the game's word: the chosen piece's outline comes and
// goes with Tab and a click.
TEST_F(Jouer, TheOverlayIsRepaintedWhenTheChosenPieceChanges) {
    // Paints belonging to the first display must be over, or they could be counted as the repaints
    // awaited below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !depart.premierAffichage; }));
    // The order matters: the click in the second case ends the choice that Tab made in the first.
    for (const auto& [cas, action] :
         std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"a piece chosen", [&] { Touche(Qt::Key_Tab); }},
             {"the choice ended by a click", [&] { Cliquer(5, 5); }}}) {
        SCOPED_TRACE(cas);
        // Pending paints are flushed before the counter is installed, so that it sees only those
        // the action causes.
        QCoreApplication::processEvents();
        ComptePeintures surimpression(depart.DXsur);
        action();
        // A repaint is usually delivered later by the event loop, hence the wait of up to one
        // second.
        EXPECT_TRUE(QTest::qWaitFor([&] { return surimpression.peintures > 0; }, 1000));
    }
    EXPECT_EQ(partie.pieceChoisie(), -1);
}

TEST_F(Jouer, HoldingDOrTheDifferenceButtonShowsTheMasksAndReleasingRestoresTheBoard) {
    Deposer(f.dossier, CarreDeDepart("Carre"));
    // The window was already shown when the file was added, so the list has to be read again
    // explicitly.
    partie.ChargerListe();
    ASSERT_EQ(partie.selection(), 0);
    // Carries the small triangle away from the square, which leaves the hole checked below.
    Deplacer(170, 95);
    Cliquer(170, 95);
    Deplacer(260, 230);
    Cliquer(260, 230);
    const QImage avant = depart.DX->grab().toImage();
    const EtatPlateau etat = Etat();

    // Press and release are sent separately, since a key click would end the display before it
    // could be grabbed.
    QTest::keyPress(&depart, Qt::Key_D);
    EXPECT_TRUE(partie.differenceMontree());
    const QImage pendant = depart.DX->grab().toImage();
    EXPECT_NE(pendant, avant);
    // The small triangle's hole at the square's top right is blue.
    EXPECT_EQ(pendant.pixelColor(165 + 7, 90 + 3), QColor(0, 114, 178));
    QTest::keyRelease(&depart, Qt::Key_D);
    EXPECT_FALSE(partie.differenceMontree());
    // The image must match exactly, so no trace of the masks may remain on the board.
    EXPECT_EQ(depart.DX->grab().toImage(), avant);
    EXPECT_EQ(Etat(), etat);

    // The button also works by being held: the masks appear on the press and vanish on the
    // release.
    QTest::mousePress(depart.Bdifference, Qt::LeftButton);
    EXPECT_TRUE(partie.differenceMontree());
    QTest::mouseRelease(depart.Bdifference, Qt::LeftButton);
    EXPECT_FALSE(partie.differenceMontree());
    EXPECT_EQ(Etat(), etat);
    EXPECT_TRUE(depart.Bdifference->toolTip().contains(QStringLiteral("maintiens D")));
}

} // namespace
