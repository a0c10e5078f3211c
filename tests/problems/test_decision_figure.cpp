/*
 * Tests DeciderFigure, which takes the triangles of a figure and decides whether the seven pieces
 * can build it, and the French title and reason drawn from its answer. Some figures are refused on
 * size, area or separate parts; the rest depend on a search that finds builds, proves there are
 * none, or stops at its budget. The last two tests work out again, from the images themselves, the
 * facts behind two of those refusals: the areas the pieces can cover, and that an image is never
 * in two parts.
 */
#include "board/catalogue.h"
#include "problems/decision_figure.h"
#include "problems/figure_texte.h"
#include "problems/validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// Each cell gives four triangles, so 8 by 8 cells make 256, the smallest area the seven pieces can
// cover.
Triangles Rectangle(int colonne, int ligne, int largeur, int hauteur) {
    Triangles t;
    for (int c = colonne; c < colonne + largeur; ++c)
        for (int l = ligne; l < ligne + hauteur; ++l)
            for (const Quart q : quarts) t.push_back({c, l, q});
    Ranger(t);
    return t;
}

Triangles Avec(Triangles figure, const Triangles& autre) {
    figure.insert(figure.end(), autre.begin(), autre.end());
    Ranger(figure);
    return figure;
}

// What the pieces of a build cover, each triangle as many times as pieces cover it.
Triangles Couverts(const Construction& c) {
    Triangles t;
    for (const Placement& p : c) {
        const Triangles piece = TrianglesPeints(p.image, p.x, p.y);
        t.insert(t.end(), piece.begin(), piece.end());
    }
    // A plain sort keeps repeated triangles, so two overlapping pieces make the list differ from
    // the figure and the comparison fails.
    std::sort(t.begin(), t.end());
    return t;
}

TEST(DecisionFigure, ASquareOfEightCellsHasEightBuildsAndTheFirstCoversItWhereItLies) {
    const Triangles carre = Rectangle(6, 5, 8, 8);
    const DecisionFigure d = DeciderFigure(carre);
    EXPECT_EQ(d.verdict, Verdict::Constructible);
    // The square has a single dissection up to symmetry; its four turns and their mirror images
    // count separately, which makes 8.
    EXPECT_EQ(d.constructions.size(), 8u);
    EXPECT_FALSE(d.auMoins);
    EXPECT_EQ(d.aire, 256);
    EXPECT_EQ(Couverts(d.constructions.front()), carre);
    EXPECT_EQ(TitreDecision(d), "8 solutions");
    EXPECT_EQ(RaisonDecision(d), "");
}

TEST(DecisionFigure, DecidesAFigureReachingPastTheBoardWhereItLies) {
    // Columns -3 to 4 and rows 15 to 22 stick out of the 20 by 20 board on two sides. Only the
    // figure's extent is held against the board, not its position, and the build comes back at the
    // same place.
    const Triangles carre = Rectangle(-3, 15, 8, 8);
    const DecisionFigure d = DeciderFigure(carre);
    ASSERT_EQ(d.verdict, Verdict::Constructible);
    EXPECT_EQ(d.constructions.size(), 8u);
    EXPECT_EQ(Couverts(d.constructions.front()), carre);
}

struct Refus {
    const char* nom;
    Triangles figure;
    Verdict verdict;
    std::string raison;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the struct's contents.
void PrintTo(const Refus& refus, std::ostream* flux) {
    *flux << refus.nom;
}

class FigureImpossible : public testing::TestWithParam<Refus> {};

TEST_P(FigureImpossible, IsImpossibleWithItsReasonInFrench) {
    const DecisionFigure d = DeciderFigure(GetParam().figure);
    EXPECT_EQ(d.verdict, GetParam().verdict);
    EXPECT_TRUE(d.constructions.empty());
    EXPECT_EQ(TitreDecision(d), "Impossible à construire avec les sept pièces");
    EXPECT_EQ(RaisonDecision(d), GetParam().raison);
}

// The figures show which check comes first. 21 by 3 cells cover only 252 triangles, too few as
// well, yet the verdict must be TropGrande; two cells in rows 0 and 20 span 21 rows with just 8
// triangles. The 16 by 4 rectangle has the right 256 triangles in one part, so only the search can
// refuse it. The square with a lone cell covers 260, an allowed area, and fails on its parts.
// GoogleTest builds test names from nom, so each must be unique and hold no spaces or accents.
INSTANTIATE_TEST_SUITE_P(
    DecisionFigure, FigureImpossible,
    testing::Values(
        Refus{"Vide", {}, Verdict::Vide, "La figure n'a aucun triangle."},
        Refus{"PlusLargeQueLePlateau", Rectangle(0, 0, 21, 3), Verdict::TropGrande,
              "La figure est plus grande que le plateau : 21 × 3 cases, le plateau en a 20 × "
              "20."},
        Refus{"PlusHauteQueLePlateau", Avec(Rectangle(0, 0, 1, 1), Rectangle(0, 20, 1, 1)),
              Verdict::TropGrande,
              "La figure est plus grande que le plateau : 1 × 21 cases, le plateau en a 20 × "
              "20."},
        Refus{"RectangleDeSeizeSurQuatre", Rectangle(2, 3, 16, 4), Verdict::Impossible,
              "Aucun assemblage des sept pièces ne couvre exactement la figure."},
        Refus{"TropPetite", Rectangle(0, 0, 7, 9), Verdict::Aire,
              "La figure couvre 252 triangles, les sept pièces en couvrent de 256 à 288."},
        Refus{"TropGrande", Rectangle(0, 0, 9, 9), Verdict::Aire,
              "La figure couvre 324 triangles, les sept pièces en couvrent de 256 à 288."},
        Refus{"Impaire", Avec(Rectangle(0, 0, 8, 8), {{8, 0, Quart::Gauche}}), Verdict::Aire,
              "La figure couvre 257 triangles : un nombre impair, et les pièces en couvrent "
              "toujours un nombre pair."},
        // A cell alone beside the square: no piece is as small as its four triangles.
        Refus{"UneCaseAPart", Avec(Rectangle(0, 0, 8, 8), Rectangle(12, 12, 1, 1)),
              Verdict::Morceaux,
              "La figure est en 2 morceaux séparés, et les sept pièces ne peuvent pas se les "
              "partager : chaque pièce tient tout entière dans un morceau."},
        // Touching the square at a corner only: apart all the same for the pieces.
        Refus{"UneCaseEnCoin", Avec(Rectangle(0, 0, 8, 8), Rectangle(8, 8, 1, 1)),
              Verdict::Morceaux,
              "La figure est en 2 morceaux séparés, et les sept pièces ne peuvent pas se les "
              "partager : chaque pièce tient tout entière dans un morceau."},
        // Eight single cells with the right total: more parts than pieces.
        Refus{"HuitMorceaux",
              [] {
                  Triangles t = Rectangle(0, 0, 8, 7);
                  // Columns 0, 2, up to 14 leave an empty cell between neighbours, and row 10 lies
                  // clear of the rectangle, which ends at row 6. The total is 224 + 32 = 256, so
                  // the area gives no reason to refuse.
                  for (int i = 0; i < 8; ++i) t = Avec(t, Rectangle(2 * i, 10, 1, 1));
                  return t;
              }(),
              Verdict::Morceaux,
              "La figure est en 9 morceaux séparés, et les sept pièces ne peuvent pas se les "
              "partager : chaque pièce tient tout entière dans un morceau."}),
    [](const testing::TestParamInfo<Refus>& info) { return std::string(info.param.nom); });

TEST(DecisionFigure, PartsThePiecesCanShareOutGoToTheSearch) {
    // The seven pieces laid apart from each other: seven parts, one build.
    const Construction apart{{1, 0, 0},    {3, 120, 0},  {8, 0, 120},   {24, 120, 120},
                             {25, 210, 0}, {16, 0, 195}, {32, 120, 195}};
    Triangles figure = Couverts(apart);
    Ranger(figure);
    const DecisionFigure d = DeciderFigure(figure);
    EXPECT_EQ(d.verdict, Verdict::Constructible);
    // The set holds two large and two small triangles, and exchanging two alike covers the same
    // figure; a count of 1 shows that such exchanges are not counted as further builds.
    EXPECT_EQ(d.constructions.size(), 1u);
}

TEST(DecisionFigure, SaysWhenTheSearchStoppedRatherThanImpossible) {
    const Triangles carre = Rectangle(0, 0, 8, 8);
    // Ten tries are too few even for a square that can be built, so the answer must stay open: a
    // search cut short has proved nothing.
    const DecisionFigure court = DeciderFigure(carre, {.budget = 10});
    EXPECT_EQ(court.verdict, Verdict::NonDecide);
    EXPECT_EQ(TitreDecision(court), "Pas de réponse");
    EXPECT_EQ(RaisonDecision(court),
              "La recherche s'est arrêtée au bout de 10 essais de pièce sans trouver de "
              "construction ni prouver qu'il n'y en a pas.");
    // Filled in by hand, so that the grouping of digits is checked without running two million
    // tries.
    DecisionFigure longue;
    longue.verdict = Verdict::NonDecide;
    longue.budget = 2'000'000;
    EXPECT_NE(RaisonDecision(longue).find("2 000 000 essais"), std::string::npos);

    // A ceiling of 1 stops the search at the first of the 8 builds, so the count is only a lower
    // bound and auMoins must say so.
    const DecisionFigure une = DeciderFigure(carre, {.plafond = 1});
    EXPECT_EQ(une.verdict, Verdict::Constructible);
    EXPECT_TRUE(une.auMoins);
    EXPECT_EQ(TitreDecision(une), "Au moins 1 solution");
}

// Every choice of one image per piece, added up.
TEST(DecisionFigure, KnowsEverySizeTheSevenPiecesCanCover) {
    // Holds the totals reachable with the pieces taken so far; it starts at 0, the total of no
    // piece, since an empty set would stay empty.
    std::set<int> sommes{0};
    for (int genre = 1; genre < 6; ++genre)
        for (int n = 0; n < tangram[static_cast<std::size_t>(genre)]; ++n) {
            std::set<int> suivantes;
            const BornesGenre b = imagesParGenre[static_cast<std::size_t>(genre)];
            for (const int somme : sommes)
                for (int image = b.premiere; image <= b.derniere; ++image)
                    suivantes.insert(somme + static_cast<int>(TrianglesDeLImage(image).size()));
            // Replaced, not merged: each piece has to be used, so totals that leave one out must
            // go.
            sommes = suivantes;
        }
    EXPECT_EQ(AiresDuTangram().minimum, *sommes.begin());
    EXPECT_EQ(AiresDuTangram().maximum, *sommes.rbegin());
    // The range runs well past both ends of 256 to 288 and includes a negative area, so refusals
    // are checked as closely as acceptances.
    for (int n = -1; n < 600; ++n) EXPECT_EQ(AirePossible(n), sommes.contains(n)) << n;
}

// The parts of a figure may only hold whole pieces if every piece is one part itself.
TEST(DecisionFigure, EveryImageIsOnePartJoinedSideToSide) {
    for (int image = 0; image < nbImages; ++image) {
        const Triangles& t = TrianglesDeLImage(image);
        // A flood fill from the first triangle: atteints holds those reached, a_voir those whose
        // neighbours are still to be looked at.
        std::set<Triangle> atteints{t.front()};
        std::vector<Triangle> a_voir{t.front()};
        while (!a_voir.empty()) {
            const Triangle x = a_voir.back();
            a_voir.pop_back();
            for (const Triangle& y : t) {
                if (atteints.contains(y)) continue;
                // Two triangles share a side when they share two corners.
                int communs = 0;
                for (const PointCase& p : SommetsDuTriangle(x))
                    for (const PointCase& q : SommetsDuTriangle(y))
                        communs += p.x == q.x && p.y == q.y;
                // One common corner is a mere touch at a point and does not join. Marking y as
                // reached at once, and not when it is taken out, puts it in a_voir a single time.
                if (communs == 2) {
                    atteints.insert(y);
                    a_voir.push_back(y);
                }
            }
        }
        // Since atteints is a set, equal sizes mean that each triangle was reached and that the
        // image lists none twice.
        EXPECT_EQ(atteints.size(), t.size()) << "image " << image;
    }
}

} // namespace
