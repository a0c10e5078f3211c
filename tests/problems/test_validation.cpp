#include "problems/validation.h"

#include "board/catalogue.h"
#include "board/plateau.h"
#include "problems/verification.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// Found by argument-dependent lookup, so that a failure shows the fields rather than bytes.
void PrintTo(const Constat& c, std::ostream* os) {
    *os << "{defaut " << static_cast<int>(c.defaut) << ", piece " << c.piece << ", autre "
        << c.autre << ", " << c.valeur << ", " << c.attendu << "}";
}

namespace {

// Triangles drawn cell by cell, one text line per row of cells: '#' a whole cell, '.' none, and
// for a half cell the digit of the numeric keypad that sits in its corner (7 top left, 9 top
// right, 1 bottom left, 3 bottom right); '?' for any other mix.
std::string Dessin(const Triangles& triangles) {
    int colonnes = 0, lignes = 0;
    for (const Triangle& t : triangles) {
        colonnes = std::max(colonnes, t.colonne + 1);
        lignes = std::max(lignes, t.ligne + 1);
    }
    std::vector<int> masques(static_cast<std::size_t>(colonnes * lignes), 0);
    for (const Triangle& t : triangles)
        masques[static_cast<std::size_t>(t.ligne * colonnes + t.colonne)] |=
            1 << static_cast<int>(t.quart);
    constexpr int haut = 1, droite = 2, bas = 4, gauche = 8;
    std::string dessin;
    for (int l = 0; l < lignes; ++l) {
        if (l > 0) dessin += '\n';
        for (int c = 0; c < colonnes; ++c) {
            switch (masques[static_cast<std::size_t>(l * colonnes + c)]) {
            case 0:
                dessin += '.';
                break;
            case haut | droite | bas | gauche:
                dessin += '#';
                break;
            case haut | gauche:
                dessin += '7';
                break;
            case haut | droite:
                dessin += '9';
                break;
            case bas | gauche:
                dessin += '1';
                break;
            case bas | droite:
                dessin += '3';
                break;
            default:
                dessin += '?';
            }
        }
    }
    return dessin;
}

// A figure put on a board piece by piece (image, x and y in grid steps), then recorded as the
// editor records a board.
Tprobleme Figure(const std::array<std::array<int, 3>, 7>& pieces) {
    Plateau plateau;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto [image, x, y] = pieces[i];
        InitPiece(plateau.pieces[i], x * pasGrille, y * pasGrille, GenreDeLImage(image), image);
    }
    Tprobleme probleme;
    NormaliserPosition(plateau, probleme);
    return probleme;
}

// The classic square of the start position, corner at (0, 0).
Tprobleme Carre() {
    return Figure(
        {{{13, 0, 0}, {33, 2, 0}, {24, 4, 0}, {17, 0, 2}, {26, 2, 2}, {6, 4, 0}, {4, 0, 4}}});
}

// A sound figure: the square of the start position with its own square taken out of the top row
// and hung below it by one corner.
Tprobleme Lanterne() {
    return Figure(
        {{{13, 0, 0}, {33, 2, 8}, {24, 4, 0}, {17, 0, 2}, {26, 2, 2}, {6, 4, 0}, {4, 0, 4}}});
}

std::vector<Defaut> Defauts(const Tprobleme& probleme) {
    std::vector<Defaut> defauts;
    for (const Constat& c : ValiderFigure(probleme)) defauts.push_back(c.defaut);
    return defauts;
}

struct ImageDessinee {
    int image;
    const char* dessin;
};

void PrintTo(const ImageDessinee& d, std::ostream* os) {
    *os << "image " << d.image;
}

class TrianglesDesImages : public testing::TestWithParam<ImageDessinee> {};

TEST_P(TrianglesDesImages, FollowTheShapeOfThePiece) {
    EXPECT_EQ(Dessin(TrianglesDeLImage(GetParam().image)), GetParam().dessin);
}

INSTANTIATE_TEST_SUITE_P(
    Validation, TrianglesDesImages,
    testing::Values(
        // A large triangle lying on its long side, and one with its short sides on the grid.
        ImageDessinee{4, "...31...\n"
                         "..3##1..\n"
                         ".3####1.\n"
                         "3######1"},
        ImageDessinee{1, ".....3\n"
                         "....3#\n"
                         "...3##\n"
                         "..3###\n"
                         ".3####\n"
                         "3#####"},
        ImageDessinee{24, "9##7\n"
                          ".97."},
        ImageDessinee{33, ".31.\n"
                          "3##1\n"
                          "9##7\n"
                          ".97."},
        ImageDessinee{32, "###\n"
                          "###\n"
                          "###"},
        ImageDessinee{17, ".3\n"
                          "3#\n"
                          "##\n"
                          "##\n"
                          "#7\n"
                          "7."}),
    [](const testing::TestParamInfo<ImageDessinee>& info) {
        return "Image" + std::to_string(info.param.image);
    });

TEST(Validation, EveryImageCoversTheAreaOfItsShape) {
    // In quarter cells. Turned by 45 degrees a piece is drawn at another size: the large
    // triangle covers 16 cells with its long side on the grid and 18 with its short sides on it.
    constexpr std::array<std::size_t, nbImages> aires{{
        64, 72, 64, 72, 64, 72, 64, 72, // large triangle
        36, 32, 36, 32, 36, 32, 36, 32, // medium triangle
        36, 32, 36, 32, 36, 32, 36, 32, // parallelogram, then its mirror form
        16, 18, 16, 18, 16, 18, 16, 18, // small triangle
        36, 32,                         // square
    }};
    for (int image = 0; image < nbImages; ++image)
        EXPECT_EQ(TrianglesDeLImage(image).size(), aires[static_cast<std::size_t>(image)])
            << "image " << image;
}

TEST(Validation, TheStartSquareCoversItsSixtyFourCellsButIsNoPuzzle) {
    EXPECT_EQ(ValiderFigure(Carre()), std::vector<Constat>{{Defaut::Depart}});
    EXPECT_EQ(Dessin(TrianglesDeLaFigure(Carre())), "########\n"
                                                    "########\n"
                                                    "########\n"
                                                    "########\n"
                                                    "########\n"
                                                    "########\n"
                                                    "########\n"
                                                    "########");
}

TEST(Validation, AFigurePiecesHoldingByOneCornerIsSound) {
    EXPECT_EQ(ValiderFigure(Lanterne()), std::vector<Constat>{});
}

TEST(Validation, AnUnknownImageIsTheOnlyFaultReported) {
    Tprobleme probleme = Lanterne();
    probleme.placements[3].image = 34;
    probleme.placements[5].image = -1;
    EXPECT_EQ(ValiderFigure(probleme), (std::vector<Constat>{{Defaut::ImageInconnue, 3, -1, 34},
                                                             {Defaut::ImageInconnue, 5, -1, -1}}));
}

TEST(Validation, AThirdSmallTriangleInPlaceOfTheSquareIsNotTheTangram) {
    // The square's place holds two small triangles' worth; one of them is enough to show it.
    Tprobleme probleme = Carre();
    probleme.placements[1].image = 28;
    EXPECT_EQ(Defauts(probleme).front(), Defaut::PiecesIncorrectes);
}

TEST(Validation, APieceOffTheGridIsNamed) {
    Tprobleme probleme = Carre();
    probleme.placements[4].x += 5;
    const auto constats = ValiderFigure(probleme);
    ASSERT_FALSE(constats.empty());
    EXPECT_EQ(constats.front(), (Constat{Defaut::HorsGrille, 4}));
}

TEST(Validation, AFigureTallerThanTheBoardGivesItsSizeInCells) {
    // Three large triangles' heights and a square stacked: 8 + 8 + 4 + 4 cells.
    const Tprobleme haute = Figure(
        {{{6, 0, 0}, {6, 0, 8}, {13, 0, 16}, {33, 0, 20}, {26, 4, 0}, {17, 4, 4}, {30, 4, 10}}});
    const auto constats = ValiderFigure(haute);
    ASSERT_FALSE(constats.empty());
    EXPECT_EQ(constats.front().defaut, Defaut::HorsPlateau);
    EXPECT_EQ(constats.front().attendu, 24);
}

TEST(Validation, AFigureLeftAwayFromTheCornerCanNeverBeMatched) {
    Tprobleme probleme = Lanterne();
    for (Placement& p : probleme.placements) p.y += 2 * pasGrille;
    probleme.hauteur += 2 * pasGrille;
    EXPECT_EQ(ValiderFigure(probleme),
              (std::vector<Constat>{{Defaut::NonCalee, -1, -1, 0, 2 * pasGrille}}));
}

TEST(Validation, ALongSeamInThePreviewIsReported) {
    // The reduced picture of a large triangle with its short sides on the grid stops a pixel
    // above its bottom side, so where the other large triangle meets it along that side the
    // preview shows a line of green.
    const Tprobleme probleme = Figure(
        {{{1, 2, 0}, {0, 0, 6}, {8, 8, 2}, {26, 9, 3}, {28, 10, 0}, {33, 3, 9}, {20, 9, 7}}});
    const auto constats = ValiderFigure(probleme);
    ASSERT_EQ(constats.size(), 1u);
    EXPECT_EQ(constats.front().defaut, Defaut::Couture);
    EXPECT_GT(constats.front().valeur, coutureAdmise);
}

TEST(Validation, APieceOverAnotherIsNamedWithTheOneBelow) {
    std::array<std::array<int, 3>, 7> pieces{
        {{13, 0, 0}, {33, 2, 0}, {24, 4, 0}, {17, 0, 2}, {26, 2, 2}, {6, 4, 0}, {4, 0, 4}}};
    pieces[2] = {24, 0, 0}; // the small triangle laid over the medium one, at the top left
    const auto constats = ValiderFigure(Figure(pieces));
    EXPECT_NE(std::find(constats.begin(), constats.end(), Constat{Defaut::Chevauchement, 2, 0}),
              constats.end());
}

TEST(Validation, APieceThatTouchesNothingIsCutOff) {
    // The square moved from the middle of the top row to the far right.
    const Tprobleme probleme = Figure(
        {{{13, 0, 0}, {33, 12, 0}, {24, 4, 0}, {17, 0, 2}, {26, 2, 2}, {6, 4, 0}, {4, 0, 4}}});
    EXPECT_EQ(ValiderFigure(probleme), (std::vector<Constat>{{Defaut::Detachee, 1}}));
}

TEST(Validation, PiecesTouchingAtOnePointHoldTogether) {
    // The square, upright, hangs from the bottom right corner of the others: one point in
    // common.
    const Tprobleme probleme = Figure(
        {{{13, 0, 0}, {32, 8, 8}, {24, 4, 0}, {17, 0, 2}, {26, 2, 2}, {6, 4, 0}, {4, 0, 4}}});
    const auto defauts = Defauts(probleme);
    EXPECT_EQ(std::count(defauts.begin(), defauts.end(), Defaut::Detachee), 0);
}

TEST(Validation, ExtentsThatDisagreeWithThePiecesAreReportedWithTheirTrueValues) {
    Tprobleme probleme = Lanterne();
    const auto largeur = probleme.largeur, hauteur = probleme.hauteur;
    probleme.largeur = 300;
    probleme.hauteur = -4;
    EXPECT_EQ(ValiderFigure(probleme),
              (std::vector<Constat>{{Defaut::Largeur, -1, -1, 300, largeur},
                                    {Defaut::Hauteur, -1, -1, -4, hauteur}}));
}

TEST(Validation, FormsAreTheSameUnderQuarterTurnsAndMirrors) {
    const Triangles l = TrianglesDeLImage(1);
    for (const int autre : {3, 5, 7})
        EXPECT_EQ(FormeCanonique(TrianglesDeLImage(autre)), FormeCanonique(l)) << autre;
    // The two forms of the parallelogram are mirror images, at every turn.
    for (const int autre : {18, 20, 22})
        EXPECT_EQ(FormeCanonique(TrianglesDeLImage(autre)), FormeCanonique(TrianglesDeLImage(16)));
    EXPECT_NE(FormeCanonique(TrianglesDeLImage(0)), FormeCanonique(l));
}

TEST(Validation, FiguresInDoubleFollowTheSolvedCheck) {
    const Tprobleme carre = Carre();
    Tprobleme echange = carre; // the two large triangles trade places: the same figure
    std::swap(echange.placements[5], echange.placements[6]);
    Tprobleme autre = carre;
    autre.placements[1].image = 32; // the square upright: another figure
    Tprobleme casse = carre;
    casse.placements[0].image = 99;
    const std::vector<Tprobleme> problemes{autre, carre, casse, echange, carre};
    EXPECT_EQ(FiguresEnDouble(problemes), (std::vector<std::vector<std::size_t>>{{1, 3, 4}}));
    Raster a(tailleBitmapVerification, tailleBitmapVerification), b = a;
    EXPECT_TRUE(ComparerProblemes(carre, echange, a, b));
}

} // namespace

namespace {

TEST(Validation, TheStrayPieceIsTheOneNamedEvenTheFirst) {
    // The first large triangle moved to the far right: the six others are the figure.
    const Tprobleme probleme = Figure(
        {{{13, 12, 0}, {33, 2, 0}, {24, 4, 0}, {17, 0, 2}, {26, 2, 2}, {6, 4, 0}, {4, 0, 4}}});
    EXPECT_EQ(ValiderFigure(probleme), (std::vector<Constat>{{Defaut::Detachee, 0}}));
}

TEST(Validation, APieceOffTheGridIsNoSeamBesides) {
    Tprobleme probleme = Lanterne();
    probleme.placements[4].x += 5;
    const auto defauts = Defauts(probleme);
    EXPECT_EQ(defauts.front(), Defaut::HorsGrille);
    EXPECT_EQ(std::count(defauts.begin(), defauts.end(), Defaut::Couture), 0);
}

Triangles Cases(std::initializer_list<std::pair<int, int>> cases) {
    Triangles triangles;
    for (const auto& [colonne, ligne] : cases)
        for (const Quart q : {Quart::Haut, Quart::Droite, Quart::Bas, Quart::Gauche})
            triangles.push_back({colonne, ligne, q});
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}

TEST(Validation, TellsAFigureTurnedOrSeenInAMirror) {
    const Triangles l = Cases({{0, 0}, {0, 1}, {0, 2}, {1, 2}});
    const struct {
        const char* nom;
        Triangles autre;
        Parente parente;
    } cas[] = {
        {"moved", Cases({{3, 3}, {3, 4}, {3, 5}, {4, 5}}), Parente::Meme},
        {"a quarter turn", Cases({{0, 0}, {1, 0}, {2, 0}, {0, 1}}), Parente::Tournee},
        {"a half turn", Cases({{0, 0}, {1, 0}, {1, 1}, {1, 2}}), Parente::Tournee},
        {"in a mirror", Cases({{1, 0}, {1, 1}, {1, 2}, {0, 2}}), Parente::Miroir},
        {"in a mirror and turned", Cases({{0, 0}, {1, 0}, {2, 0}, {2, 1}}), Parente::Miroir},
        {"another figure", Cases({{0, 0}, {1, 0}, {2, 0}, {1, 1}}), Parente::Aucune},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ParenteDesFigures(l, c.autre), c.parente);
        EXPECT_EQ(ParenteDesFigures(c.autre, l), c.parente);
    }
}

} // namespace
