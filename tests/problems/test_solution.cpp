/*
 * Checks that showing a solution centres the figure on the board, can be undone from a saved
 * position, and survives damaged numbers. Each test starts from the initial layout and compares
 * the pieces with a copy taken before the move.
 */
#include "board/catalogue.h"
#include "board/deplacement.h"
#include "problems/solution.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PlacerSolution, CentresTheFigureByTruncatingAndRestoresExactly) {
    Plateau plateau;
    PositionDepart(plateau);
    plateau.coups = 4;
    Tprobleme probleme;
    probleme.largeur = 240;
    probleme.hauteur = 181;
    for (int k = 0; k < 7; ++k)
        probleme.placements[static_cast<std::size_t>(k)] = {32 - k, 15 * k, 30};
    const Plateau avant = plateau;
    const PositionsSauvees sauvee = SauverPosition(plateau);
    PlacerSolution(plateau, probleme);
    EXPECT_EQ(plateau.pieces[0].x, 30);
    // The vertical margin is (300 - 181) / 2 = 59.5, cut to 59 and added to the placement's own
    // 30.
    EXPECT_EQ(plateau.pieces[0].y, 30 + 59);
    EXPECT_EQ(plateau.pieces[3].image, 29);
    EXPECT_EQ(plateau.pieces[3].largeur, avant.pieces[3].largeur); // sizes left alone
    RestaurerPosition(plateau, sauvee);
    EXPECT_EQ(plateau.pieces, avant.pieces);
    EXPECT_EQ(plateau.coups, 4);

    probleme.largeur = 303;
    probleme.hauteur = 301;
    PlacerSolution(plateau, probleme);
    // (300 - 303) / 2 is -1.5 and truncates towards zero to -1; rounding down would give -2.
    EXPECT_EQ(plateau.pieces[0].x, -1);
    EXPECT_EQ(plateau.pieces[0].y, 30);

    // Numbers from a damaged file stay far off the board instead of overflowing.
    probleme.largeur = std::numeric_limits<std::int32_t>::min();
    probleme.placements[1] = {32, std::numeric_limits<std::int32_t>::max(), 0};
    PlacerSolution(plateau, probleme);
    EXPECT_EQ(plateau.pieces[1].x, 1'000'000);
}

TEST(PlacerSolution, ADamagedFigureIsRefusedBeforeAnyPieceMoves) {
    Plateau plateau;
    PositionDepart(plateau);
    const Plateau avant = plateau;
    Tprobleme probleme;
    for (auto& placement : probleme.placements) placement = {32, 0, 0};
    // Checking pieces while moving them would already have displaced six before meeting this one.
    probleme.placements[6].image = 40; // only the last one is damaged

    EXPECT_THROW(PlacerSolution(plateau, probleme), ErreurIndice);
    EXPECT_EQ(plateau.pieces, avant.pieces);
    EXPECT_EQ(plateau.surface, avant.surface);
}

} // namespace
