#include "app/tdepart.h"
#include "app/vue_raster.h"
#include "commun/fenetre_principale.h"
#include "windows/tfap.h"
#include "windows/tfbravo.h"
#include "windows/tfchoix.h"
#include "windows/tfcreer.h"
#include "windows/tfjouer.h"
#include "windows/tfmail.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QScreen>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// How many pixels of two pictures of one size differ by at least `ecart`, as `distance` says.
template <class Distance>
int PixelsChanges(const QImage& avant, const QImage& apres, int ecart, Distance distance) {
    int changes = 0;
    for (int y = 0; y < avant.height(); ++y)
        for (int x = 0; x < avant.width(); ++x)
            if (distance(avant.pixel(x, y), apres.pixel(x, y)) >= ecart) ++changes;
    return changes;
}

// A difference in lightness alone, which every colour vision sees.
int EcartDeClarte(QRgb a, QRgb b) {
    return std::abs(qGray(a) - qGray(b));
}

int EcartDeCouleur(QRgb a, QRgb b) {
    return static_cast<int>(
        std::hypot(qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)));
}

// The main window's marks and dialogs as the player sees them.
class Reperes : public testing::Test {
  protected:
    void SetUp() override {
        depart.show();
        depart.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&depart));
        ASSERT_EQ(f.partie.plateau().nbPieces, 7);
        // Off every button, so that none is raised under the pointer.
        QCursor::setPos(depart.mapToGlobal(QPoint(400, 340)));
        QCoreApplication::processEvents();
    }

    void Touche(Qt::Key touche) { QTest::keyClick(&depart, touche); }

    FenetrePrincipale f;
    TDepart& depart = f.depart;
};

// Each start piece in turn, whatever its shape, turn and neighbours: the mark changes the
// lightness of a band of pixels all round it, where the pieces' own outline is near white.
TEST_F(Reperes, ThePieceChosenWithTabIsPlainlyMarkedWhicheverPieceItIs) {
    const QImage sans = depart.DX->grab().toImage();
    std::set<int> choisies;
    for (int i = 0; i < 7; ++i) {
        Touche(Qt::Key_Tab);
        choisies.insert(f.partie.pieceChoisie());
        const QImage avec = depart.DX->grab().toImage();
        EXPECT_GE(PixelsChanges(sans, avec, 96, EcartDeClarte), 250)
            << "piece " << f.partie.pieceChoisie();
    }
    EXPECT_EQ(choisies.size(), 7u);
}

// "?", "i" and "≠" are off while a piece is carried, and look it, as the pictured buttons do.
TEST_F(Reperes, TheLetteredButtonsLookDisabledWhileAPieceIsCarried) {
    const std::vector<QToolButton*> boutons{depart.baide, depart.Bjouer, depart.Bdifference};
    std::vector<QImage> actifs;
    for (QToolButton* bouton : boutons) actifs.push_back(bouton->grab().toImage());
    Touche(Qt::Key_Tab);
    Touche(Qt::Key_Right);
    ASSERT_GE(f.partie.plateau().pieceTenue, 0);
    for (std::size_t i = 0; i < boutons.size(); ++i) {
        ASSERT_FALSE(boutons[i]->isEnabled());
        EXPECT_GE(PixelsChanges(actifs[i], boutons[i]->grab().toImage(), 80, EcartDeCouleur), 20)
            << boutons[i]->text().toStdString();
    }
}

// Wherever the player has moved the main window, a dialog opens over its middle.
TEST_F(Reperes, EveryDialogOpensCentredOnTheMainWindowWhereverItWasMoved) {
    TFchoix choix(f.services.boites, &depart);
    const std::vector<QWidget*> dialogues{depart.Fcreer, depart.Fbravo, depart.Fap,
                                          depart.Fmail,  depart.Fjouer, &choix};
    const auto centre = [](const QWidget* w) {
        const QRect g = w->frameGeometry();
        return QPointF(g.x() + g.width() / 2.0, g.y() + g.height() / 2.0);
    };
    // Moved a little from the screen's middle: the chooser, the largest, still fits the screen.
    const QPoint milieu = depart.pos();
    for (const QPoint coin :
         {milieu + QPoint(-40, -30), milieu + QPoint(45, 25), milieu + QPoint(30, -35)}) {
        depart.move(coin);
        QCoreApplication::processEvents();
        ASSERT_EQ(depart.pos(), coin);
        for (QWidget* dialogue : dialogues) {
            dialogue->show();
            const QPointF ecart = centre(dialogue) - centre(&depart);
            EXPECT_LE(std::abs(ecart.x()), 0.5) << dialogue->metaObject()->className();
            EXPECT_LE(std::abs(ecart.y()), 0.5) << dialogue->metaObject()->className();
            dialogue->hide();
        }
    }
}

// Moved mostly past the screen's edge, the main window still gets dialogs wholly on the screen.
TEST_F(Reperes, ADialogOverAWindowPastTheScreensEdgeStaysOnTheScreen) {
    const QRect ecran = depart.screen()->geometry();
    for (const QPoint coin : {QPoint(ecran.right() - 60, ecran.bottom() - 40),
                              QPoint(ecran.left() - depart.width() + 60, ecran.top())}) {
        depart.move(coin);
        QCoreApplication::processEvents();
        depart.Fap->show();
        EXPECT_TRUE(ecran.contains(depart.Fap->frameGeometry())) << coin.x() << "," << coin.y();
        depart.Fap->hide();
    }
}

} // namespace
