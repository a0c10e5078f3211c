#include "commun/boites_enregistrees.h"
#include "commun/disposition.h"
#include "windows/tfbravo.h"
#include "windows/tfjouer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

TEST(TFbravo, CountsTheMovesWithThePluralFromTwoOn) {
    EXPECT_EQ(MessageBravo(1), "Puzzle complété en 1 coup.");
    EXPECT_EQ(MessageBravo(2), "Puzzle complété en 2 coups.");
    EXPECT_EQ(MessageBravo(1234), "Puzzle complété en 1234 coups.");
}

// The black title under the white one is its shadow; a count of four figures still fits.
TEST(TFbravo, FitsItsMessageForAnyCountWithoutOverlaps) {
    BoitesEnregistrees boites;
    TFbravo bravo(boites);
    EXPECT_EQ(bravo.size(), QSize(291, 154));
    bravo.Lindices->show(); // as after a hint
    for (const int coups : {1, 9999}) {
        bravo.Label3->setText(QString::fromStdString(MessageBravo(coups)));
        EXPECT_EQ(DefautsDeDisposition(&bravo, {bravo.Label2}), std::vector<std::string>{})
            << coups;
    }
}

TEST(TFbravo, ShowsModallyUntilTheReturnButtonAndRewritesItsMessage) {
    BoitesEnregistrees boites;
    TFbravo bravo(boites);
    EXPECT_EQ(bravo.SpeedButton1->text(), QStringLiteral("RETOUR AU JEU"));

    // The line on hints shows only after a solve that used one, and goes with the next that
    // did not.
    for (const auto& [coups, avecIndice] : {std::pair{7, true}, std::pair{1, false}}) {
        bool ouverte = false, indices = false;
        QTimer::singleShot(0, &bravo, [&] {
            ouverte = bravo.isVisible();
            indices = bravo.Lindices->isVisible();
            bravo.SpeedButton1->click();
        });
        bravo.Afficher(coups, avecIndice);
        EXPECT_TRUE(ouverte);
        EXPECT_EQ(indices, avecIndice) << coups;
        EXPECT_FALSE(bravo.isVisible());
        EXPECT_EQ(bravo.Label3->text().toStdString(), MessageBravo(coups));
    }
    EXPECT_EQ(bravo.Lindices->text().toStdString(), "Tu t'es fait aider par les indices.");
}

// The congratulations and the help page, left from the keyboard: Escape as before, and Enter
// and Space as the return button. An Enter held since the drop that opened the window, which
// arrives repeated, leaves it open.
TEST(FenetreVerte, EnterAndSpaceCloseItAsTheReturnButtonAndEscapeDo) {
    struct Cas {
        Qt::Key touche;
        bool repetee;
        int resultat; // what exec() gives, or -1 while the window stays open
    };
    const Cas cas[] = {{Qt::Key_Escape, false, QDialog::Rejected},
                       {Qt::Key_Return, false, QDialog::Accepted},
                       {Qt::Key_Enter, false, QDialog::Accepted},
                       {Qt::Key_Space, false, QDialog::Accepted},
                       {Qt::Key_Return, true, -1},
                       {Qt::Key_A, false, -1}};
    BoitesEnregistrees boites;
    const std::unique_ptr<QDialog> fenetres[] = {std::make_unique<TFbravo>(boites),
                                                 std::make_unique<TFjouer>(boites)};
    for (const auto& fenetre : fenetres)
        for (const Cas& c : cas) {
            bool ouverteApres = false;
            QTimer::singleShot(0, fenetre.get(), [&] {
                QKeyEvent appui(QEvent::KeyPress, c.touche, Qt::NoModifier, QString(), c.repetee);
                QApplication::sendEvent(fenetre.get(), &appui);
                ouverteApres = fenetre->isVisible();
                if (ouverteApres) fenetre->done(-1);
            });
            EXPECT_EQ(fenetre->exec(), c.resultat)
                << fenetre->metaObject()->className() << " " << c.touche << " " << c.repetee;
            EXPECT_EQ(ouverteApres, c.resultat == -1);
        }
}

} // namespace
