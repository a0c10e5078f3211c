#include "app/tdepart.h"
#include "app/vue_raster.h"
#include "commun/fenetre_principale.h"

#include <QApplication>
#include <QCursor>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The main window played with the ways beside the click: shortcuts, drag, keyboard.
class Jouer : public testing::Test {
  protected:
    void SetUp() override {
        depart.show();
        depart.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&depart));
        ASSERT_EQ(partie.plateau().nbPieces, 7);
        QCursor::setPos(depart.mapToGlobal(QPoint(400, 340)));
        QCoreApplication::processEvents();
    }

    void Deplacer(int x, int y) { QTest::mouseMove(depart.DX, QPoint(x, y)); }
    void Cliquer(int x, int y) { QTest::mouseClick(depart.DX, Qt::LeftButton, {}, QPoint(x, y)); }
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
    const EtatPlateau depart_ = Etat();
    Deplacer(170, 95);
    Cliquer(170, 95);
    Deplacer(60, 240);
    Cliquer(60, 240);
    const EtatPlateau apres = Etat();
    ASSERT_EQ(apres.coups, 1);

    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Etat(), depart_);
    Touche(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Etat(), apres);
    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Etat(), depart_);
    Touche(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Etat(), apres);
    EXPECT_EQ(depart.DX->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
