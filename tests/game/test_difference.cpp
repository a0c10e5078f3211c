#include "board/deplacement.h"
#include "commun/partie_jouee.h"
#include "game/difference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The masks drawn one character a grid square, over the squares from (colonne, ligne):
// '.' agrees, 'o' has a piece outside the target, 'u' has target left uncovered.
std::vector<std::string> Dessin(const Difference& d, int colonne, int ligne, int largeur,
                                int hauteur) {
    std::vector<std::string> lignes(static_cast<std::size_t>(hauteur),
                                    std::string(static_cast<std::size_t>(largeur), '.'));
    const auto marquer = [&](const std::vector<Triangle>& triangles, char c) {
        for (const Triangle& t : triangles) {
            const int x = t.colonne - colonne, y = t.ligne - ligne;
            if (x < 0 || y < 0 || x >= largeur || y >= hauteur) continue;
            char& place = lignes[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            place = place == '.' || place == c ? c : '?';
        }
    };
    marquer(d.dehors, 'o');
    marquer(d.decouvert, 'u');
    return lignes;
}

class UneDifference : public testing::Test {
  protected:
    void SetUp() override { PositionDepart(plateau); }
    // Carries the piece of a layer to (x, y), on the grid.
    void Poser(int couche, int x, int y) {
        plateau.pieces[static_cast<std::size_t>(couche)].x = x;
        plateau.pieces[static_cast<std::size_t>(couche)].y = y;
    }

    Plateau plateau;
    const Tprobleme carre = CarreDeDepart("Carre");
};

TEST_F(UneDifference, ShowsNothingWhereverTheSolvedFigureIsBuilt) {
    EXPECT_TRUE(CalculerDifference(plateau, carre).dehors.empty());
    // Far from the corner the target is built from: the target follows the figure.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(DeplacerTout(plateau, 15, 0));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(DeplacerTout(plateau, 0, 15));
    const Difference d = CalculerDifference(plateau, carre);
    EXPECT_TRUE(d.dehors.empty());
    EXPECT_TRUE(d.decouvert.empty());
}

TEST_F(UneDifference, ShowsAPieceOutsideAndTheHoleItLeftAwayFromTheCorner) {
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(DeplacerTout(plateau, 15, 15));
    // The small triangle of layer 2, from the square's top right corner to its right.
    Poser(2, 240, 150);
    // Squares 7 to 19 across, 7 to 12 down: the square spans 8 to 15 both ways.
    const std::vector<std::string> attendu = {
        ".............", //
        ".....uuuu....", //
        "......uu.....", //
        ".........oooo", //
        "..........oo.", //
        ".............", //
    };
    EXPECT_EQ(Dessin(CalculerDifference(plateau, carre), 7, 7, 13, 6), attendu);
}

} // namespace
