#include "commun/boites_enregistrees.h"
#include "commun/disposition.h"
#include "windows/tfbravo.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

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

    for (const int coups : {7, 1}) {
        bool ouverte = false;
        QTimer::singleShot(0, &bravo, [&] {
            ouverte = bravo.isVisible();
            bravo.SpeedButton1->click();
        });
        bravo.Afficher(coups);
        EXPECT_TRUE(ouverte);
        EXPECT_FALSE(bravo.isVisible());
        EXPECT_EQ(bravo.Label3->text().toStdString(), MessageBravo(coups));
    }
}

} // namespace
