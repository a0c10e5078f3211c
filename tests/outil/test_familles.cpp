/*
 * Checks the two lookups that lead from a drawn figure's title to its family name, and from that
 * name to a rank. Both answer with an optional, empty for a name they do not know, so the tests
 * walk the whole table of drawn figures as well as a few chosen titles.
 */
#include "outil/familles.h"
#include "outil/figures.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(FamilleDessinee, NamesTheFamilyOfEveryDrawnFigure) {
    for (const outil::FigureDessinee& figure : outil::FiguresDessinees())
        EXPECT_TRUE(outil::FamilleDessinee(figure.titre).has_value()) << figure.titre;
}

TEST(FamilleDessinee, GoesByTitle) {
    EXPECT_EQ(outil::FamilleDessinee("Lettre Q"), "Lettres");
    EXPECT_EQ(outil::FamilleDessinee("Chiffre 7"), "Chiffres");
    EXPECT_EQ(outil::FamilleDessinee("Carré"), "Formes");
    EXPECT_EQ(outil::FamilleDessinee("Boxeur"), "Personnages");
    EXPECT_EQ(outil::FamilleDessinee("Licorne"), std::nullopt);
}

TEST(RangFamille, PlacesEveryDrawnFamilyBeforeTheGeneratedOnes) {
    const auto symetries = outil::RangFamille("Symétries");
    const auto reflets = outil::RangFamille("Reflets");
    ASSERT_TRUE(symetries && reflets);
    for (const outil::FigureDessinee& figure : outil::FiguresDessinees()) {
        const auto rang = outil::RangFamille(*outil::FamilleDessinee(figure.titre));
        ASSERT_TRUE(rang.has_value()) << figure.titre;
        // Taking the smaller rank as the bound leaves the two generated families free to swap
        // places.
        EXPECT_LT(*rang, std::min(*symetries, *reflets)) << figure.titre;
    }
    EXPECT_EQ(outil::RangFamille("Licornes"), std::nullopt);
}
