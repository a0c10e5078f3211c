#include "board/deplacement.h"
#include "commun/partie_jouee.h"
#include "game/difference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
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

// The triangles the pieces of `couches` cover, each moved by (dx, dy) pixels.
Triangles TrianglesDes(const Plateau& plateau, std::initializer_list<int> couches, int dx = 0,
                       int dy = 0) {
    Triangles t;
    for (const int c : couches) {
        const Tpiece& p = plateau.pieces[static_cast<std::size_t>(c)];
        const Triangles peints = TrianglesPeints(p.image, p.x + dx, p.y + dy);
        t.insert(t.end(), peints.begin(), peints.end());
    }
    Ranger(t);
    return t;
}

Triangles SurLePlateauSauf(const Triangles& a, const Triangles& b) {
    Triangles reste;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(reste));
    std::erase_if(reste, [](const Triangle& t) {
        return t.colonne < 0 || t.ligne < 0 || t.colonne >= 20 || t.ligne >= 20;
    });
    return reste;
}

struct PieceRangee {
    int couche, x, y;
};

struct FigureConstruite {
    const char* nom;
    int dx, dy;                       // the square built this far from the start square
    std::vector<PieceRangee> rangees; // the spare pieces, laid elsewhere
};

class UneFigureConstruite : public testing::TestWithParam<FigureConstruite> {};

// The target must lie under the pieces laid right: the only marks are the spare pieces, where
// they stray outside it, and the holes they left.
TEST_P(UneFigureConstruite, MarksOnlyTheSparePiecesAndTheirHoles) {
    const FigureConstruite& cas = GetParam();
    Plateau depart;
    PositionDepart(depart);
    const Triangles cible = TrianglesDes(depart, {0, 1, 2, 3, 4, 5, 6}, cas.dx, cas.dy);

    Plateau plateau = depart;
    for (Tpiece& p : plateau.pieces) {
        p.x += cas.dx;
        p.y += cas.dy;
    }
    for (const PieceRangee& r : cas.rangees) {
        plateau.pieces[static_cast<std::size_t>(r.couche)].x = r.x;
        plateau.pieces[static_cast<std::size_t>(r.couche)].y = r.y;
    }
    const Triangles construits = TrianglesDes(plateau, {0, 1, 2, 3, 4, 5, 6});

    Difference d = CalculerDifference(plateau, CarreDeDepart("Carre"));
    Ranger(d.dehors);
    Ranger(d.decouvert);
    EXPECT_EQ(d.dehors, SurLePlateauSauf(construits, cible));
    EXPECT_EQ(d.decouvert, SurLePlateauSauf(cible, construits));
    EXPECT_FALSE(d.decouvert.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Figures, UneFigureConstruite,
    testing::Values(
        // Off the centre, in the bottom-right corner, a small triangle parked at the left edge.
        FigureConstruite{"OffCentreWithATriangleAtTheLeftEdge", 90, 90, {{2, 0, 180}}},
        // Five pieces built beside the start square, the two others left in it.
        FigureConstruite{"BesideTwoPiecesLeftInTheStartSquare", 90, 0, {{0, 90, 90}, {6, 90, 150}}},
        // In the start square, a small triangle taken out to the left edge.
        FigureConstruite{"InPlaceWithATriangleAtTheLeftEdge", 0, 0, {{2, 0, 90}}},
        // Above and left of the start square, a triangle parked below it.
        FigureConstruite{"TopLeftWithATriangleBelow", -90, -60, {{5, 150, 240}}}),
    [](const testing::TestParamInfo<FigureConstruite>& info) { return info.param.nom; });

TEST(LaCible, LiesOnTheBoardAtTheStartPositionEvenWhenTallerThanTheRoomBelowTheSquare) {
    Plateau plateau;
    PositionDepart(plateau);
    // The start square with its bottom-left small triangle taken far down: 18 squares high.
    Plateau grande = plateau;
    Tpiece& basse = grande.pieces[6];
    basse.y = 90 + 18 * pasGrille - basse.hauteur;
    Tprobleme figure;
    NormaliserPosition(grande, figure);
    Triangles cible;
    for (const Placement& p : figure.placements) {
        const Triangles t = TrianglesPeints(p.image, p.x, p.y);
        cible.insert(cible.end(), t.begin(), t.end());
    }
    Ranger(cible);

    const Triangles placee = PlacerCible(TrianglesDes(plateau, {0, 1, 2, 3, 4, 5, 6}), cible);
    ASSERT_EQ(placee.size(), cible.size());
    for (const Triangle& t : placee) {
        EXPECT_GE(t.ligne, 0);
        EXPECT_LT(t.ligne, 20);
        EXPECT_GE(t.colonne, 0);
        EXPECT_LT(t.colonne, 20);
    }
    // As near the square as the board allows: its bottom on the board's last row, its
    // columns those of the square.
    EXPECT_EQ(std::min_element(placee.begin(), placee.end(),
                               [](auto& a, auto& b) { return a.ligne < b.ligne; })
                  ->ligne,
              2);
    EXPECT_EQ(placee.front().colonne, 6);
}

TEST(LaCible, AmongFitsAsGoodLiesNearestTheCentreOfWhatIsOnTheBoard) {
    // Three whole squares in a row, and on the board one whole square: three shifts fit it
    // as well; the middle square goes on it.
    Triangles cible, surPlateau;
    for (int colonne = 0; colonne < 3; ++colonne)
        for (const Quart q : quarts) cible.push_back({colonne, 0, q});
    for (const Quart q : quarts) surPlateau.push_back({10, 4, q});
    const Triangles placee = PlacerCible(surPlateau, cible);
    ASSERT_EQ(placee.size(), 12U);
    EXPECT_EQ(placee.front().colonne, 9);
    EXPECT_EQ(placee.front().ligne, 4);
}

} // namespace
