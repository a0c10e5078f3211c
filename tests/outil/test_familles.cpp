#include "outil/familles.h"
#include "outil/figures.h"

#include <gtest/gtest.h>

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
