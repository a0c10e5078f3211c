#include "problems/verification.h"

#include "board/catalogue.h"
#include "board/plateau.h"
#include "problems/fichier_probleme.h"
#include "problems/solveur.h"
#include "problems/validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int taille = tailleBitmapVerification;
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

Plateau PlateauDeDepart() {
    Plateau plateau;
    PositionDepart(plateau);
    return plateau;
}

// Moves the whole figure; in 64 bits, since the tests reach the ends of the 32-bit range.
void Decaler(Plateau& plateau, std::int64_t dx, std::int64_t dy) {
    for (Tpiece& piece : plateau.pieces) {
        piece.x = static_cast<std::int32_t>(piece.x + dx);
        piece.y = static_cast<std::int32_t>(piece.y + dy);
    }
}

Tprobleme Normalise(const Plateau& plateau) {
    Tprobleme probleme;
    NormaliserPosition(plateau, probleme);
    return probleme;
}

// The classic square of the start position, as the editor would record it.
Tprobleme CarreResolu() {
    return Normalise(PlateauDeDepart());
}

Tprobleme Figure(const std::array<Placement, 7>& placements) {
    Tprobleme probleme;
    probleme.placements = placements;
    return probleme;
}

bool Concordent(const Tprobleme& courant, const Tprobleme& modele) {
    Raster bitmapCourant(taille, taille);
    Raster bitmapModele(taille, taille);
    return ComparerProblemes(courant, modele, bitmapCourant, bitmapModele);
}

// Board pixels of a grid step count.
constexpr int pas(int n) {
    return n * pasGrille;
}

// Two squares of three steps side by side, made of the three given pieces, with the same four
// other pieces below and beside them.
Tprobleme DeuxCarres(Placement a, Placement b, Placement c) {
    return Figure({a, b, c, {4, 0, pas(3)}, {0, 0, pas(7)}, {8, 0, pas(11)}, {16, pas(6), 0}});
}

// The classic square again, from two large triangles and five overlapping squares: other
// seams, other overlaps, the same triangles of the grid.
Tprobleme CarreRecouvert() {
    return Figure({Placement{3, 0, 0},
                   {7, 0, 0},
                   {32, pas(5), 0},
                   {32, pas(5), pas(3)},
                   {32, pas(5), pas(5)},
                   {32, 0, pas(5)},
                   {32, pas(3), pas(5)}});
}

TEST(Normalisation, PullsTheStartSquareIntoTheCornerAndWritesThePiecesInBoardOrder) {
    const Plateau plateau = PlateauDeDepart();
    const auto piecesAvant = plateau.pieces;
    Tprobleme probleme;
    probleme.titre = "Carr\xe9";
    probleme.auteur = "Zo\xe9";
    probleme.passe = "secret";
    probleme.largeur = 999;

    NormaliserPosition(plateau, probleme);

    for (std::size_t i = 0; i < 7; ++i) {
        const Tpiece& piece = plateau.pieces[i];
        EXPECT_EQ(probleme.placements[i], (Placement{piece.image, piece.x - 90, piece.y - 90}))
            << "placement " << i;
    }
    // The large triangles' images are one pixel wider than their grid shapes.
    EXPECT_EQ(probleme.largeur, 121);
    EXPECT_EQ(probleme.hauteur, 121);
    EXPECT_EQ(probleme.titre, "Carr\xe9");
    EXPECT_EQ(probleme.auteur, "Zo\xe9");
    EXPECT_EQ(probleme.passe, "secret");
    EXPECT_EQ(plateau.pieces, piecesAvant);
}

TEST(Normalisation, MovesEachAxisBackInWholeStepsOnlyWhileEveryPieceIsPastTheEdge) {
    struct Cas {
        std::int32_t plusPetitX, plusPetitY, attenduX, attenduY;
    };
    const Cas cas[] = {
        {90, 90, 0, 0},
        {15, 30, 0, 0},
        {1, 16, -14, -14},
        {7, 22, -8, -8},
        {0, 0, 0, 0},
        {-15, 90, -15, 0},
        {90, -7, 0, -7},
        {int32Min, int32Min, int32Min, int32Min},
        // A hundred million steps away: counted, not stepped.
        {2147483000, 2147483000, -10, -10},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.plusPetitX) + ", " + std::to_string(c.plusPetitY));
        Plateau plateau = PlateauDeDepart();
        Decaler(plateau, std::int64_t{c.plusPetitX} - 90, std::int64_t{c.plusPetitY} - 90);

        const Tprobleme probleme = Normalise(plateau);

        const std::int64_t reculX = std::int64_t{c.plusPetitX} - c.attenduX;
        const std::int64_t reculY = std::int64_t{c.plusPetitY} - c.attenduY;
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(probleme.placements[i].x, plateau.pieces[i].x - reculX) << i;
            EXPECT_EQ(probleme.placements[i].y, plateau.pieces[i].y - reculY) << i;
        }
    }
}

TEST(Normalisation, MeasuresTheExtentsFromZeroAndNeverPastTheLargestNumber) {
    Plateau plateau = PlateauDeDepart();
    Decaler(plateau, -500 - 90, -15 - 90);
    Tprobleme probleme = Normalise(plateau);
    EXPECT_EQ(probleme.largeur, 0);
    EXPECT_EQ(probleme.hauteur, 121 - 15);

    plateau = PlateauDeDepart();
    Decaler(plateau, -90, -90);
    plateau.pieces[3].x = int32Max - 10;
    plateau.pieces[4].y = int32Max - 10;
    probleme = Normalise(plateau);
    EXPECT_EQ(probleme.largeur, int32Max);
    EXPECT_EQ(probleme.hauteur, int32Max);
}

TEST(Rendu, ScalesBoardCoordinatesByTheRecordedSinglePrecisionTwoThirds) {
    struct Cas {
        std::int32_t plateau;
        int raster;
    };
    const Cas cas[] = {
        {0, 0},
        {1, 1},
        {2, 1},
        {14, 9},
        {15, 10},
        {300, 200},
        {-1, -1},
        {-2, -1},
        {-15, -10},
        // 0.6666667f is a little over 2/3, which shows from about 8 million on: 2/3 gives 8388601.
        {12582902, 8388602},
        // Whole numbers times 0.6666667f can fall on a half: away from zero.
        {8388608, 5592406},
        {25165824, 16777217},
        {-25165824, -16777217},
        // A double product would land on the wrong side of the half here.
        {1619001338, 1079334257},
        {-1619001338, -1079334257},
        {int32Max, 1431655807},
        {int32Min, -1431655808},
    };
    for (const Cas& c : cas) EXPECT_EQ(VersRaster(c.plateau), c.raster) << c.plateau;
}

TEST(Rendu, PaintsTheReducedImagesOnWhiteClippedAtTheEdges) {
    Raster raster(taille, taille, Rgb(255, 0, 0));
    const Placement carre{32, pas(1), pas(2)};
    RendreProbleme(Figure({carre, carre, carre, carre, carre, Placement{33, -30, pas(19)},
                           Placement{0, pas(20), 0}}),
                   raster);

    for (const auto& [x, y] : {std::pair{10, 20}, {39, 49}, {10, 49}, {0, 199}})
        EXPECT_EQ(raster.pixel(x, y), couleurRemplissage) << x << "," << y;
    for (const auto& [x, y] : {std::pair{9, 20}, {40, 49}, {10, 19}, {10, 50}, {0, 0}, {199, 0}})
        EXPECT_EQ(raster.pixel(x, y), blanc) << x << "," << y;
}

TEST(Rendu, RefusesAnImageTheCatalogueDoesNotHoldBeforePaintingAnything) {
    for (const int image : {-1, 34}) {
        const Tprobleme figure = Figure({Placement{32, 0, 0},
                                         {32, 0, 0},
                                         {32, 0, 0},
                                         {image, 0, 0},
                                         {32, 0, 0},
                                         {32, 0, 0},
                                         {32, 0, 0}});
        const Couleur rouge = Rgb(255, 0, 0);
        Raster raster(taille, taille, rouge);
        try {
            RendreProbleme(figure, raster);
            ADD_FAILURE() << "image " << image << " was drawn";
        } catch (const ErreurIndice& e) {
            EXPECT_EQ(e.indice(), image);
        }
        EXPECT_EQ(raster.pixel(0, 0), rouge);
    }
}

// Each 10 x 10 cell is one grid square of the board, read once inside each of the four
// triangles its diagonals cut it into, the last column and row of cells included.
TEST(Verification, SeesADifferenceExactlyAtTheFourSamplePointsOfEachCell) {
    const Raster blancUni(taille, taille, blanc);
    Raster marque = blancUni;
    std::vector<std::pair<int, int>> vus;
    for (int y = 0; y < taille; ++y) {
        for (int x = 0; x < taille; ++x) {
            marque.definirPixel(x, y, couleurRemplissage);
            if (!ComparerRasters(marque, blancUni)) vus.emplace_back(x % 10, y % 10);
            marque.definirPixel(x, y, blanc);
        }
    }
    EXPECT_EQ(vus.size(), 20u * 20u * 4u);
    for (const auto& [x, y] : vus) {
        const bool pointDeMesure = (x == 5 && (y == 2 || y == 8)) || (y == 5 && (x == 2 || x == 8));
        EXPECT_TRUE(pointDeMesure) << x << "," << y;
    }
    EXPECT_TRUE(ComparerRasters(blancUni, blancUni));
}

// Samples are points of the board's first 20 steps, however large the rasters are.
TEST(Verification, ReadsTheSamePointsOnLargerRasters) {
    struct Cas {
        int x, y;
        bool lu;
    };
    const Cas cas[] = {
        {5, 2, true}, {202, 5, true}, {205, 2, true}, {212, 5, false}, {250, 250, false}};
    const Raster blancUni(300, 300, blanc);
    for (const Cas& c : cas) {
        Raster marque = blancUni;
        marque.definirPixel(c.x, c.y, couleurRemplissage);
        EXPECT_EQ(ComparerRasters(marque, blancUni), !c.lu) << c.x << "," << c.y;
    }
}

TEST(Verification, MatchesTheTargetBuiltOneStepRightAndTwoDown) {
    Plateau plateau = PlateauDeDepart();
    Decaler(plateau, pas(1), pas(2));
    const Tprobleme courant = Normalise(plateau);

    EXPECT_EQ(courant.placements, CarreResolu().placements);
    EXPECT_TRUE(Concordent(courant, CarreResolu()));
}

TEST(Verification, MatchesFiguresThatCoverTheSameTrianglesWithOtherPieces) {
    const Tprobleme carre = CarreResolu();
    Tprobleme grandsEchanges = carre;
    std::swap(grandsEchanges.placements[5], grandsEchanges.placements[6]);
    Tprobleme petitsEchanges = carre;
    std::swap(petitsEchanges.placements[2], petitsEchanges.placements[4]);

    // Square 32 beside a square of small triangles 25 and 29, and the other way round.
    const Tprobleme carreAGauche = DeuxCarres({32, 0, 0}, {25, pas(3), 0}, {29, pas(3), 0});
    const Tprobleme carreADroite = DeuxCarres({25, 0, 0}, {29, 0, 0}, {32, pas(3), 0});

    const Tprobleme carreRecouvert = CarreRecouvert();

    struct Cas {
        const char* nom;
        const Tprobleme& courant;
        const Tprobleme& modele;
    };
    const Cas cas[] = {
        {"large triangles swapped", grandsEchanges, carre},
        {"small triangles swapped", petitsEchanges, carre},
        {"square and small triangles traded", carreAGauche, carreADroite},
        {"seams and overlaps elsewhere", carreRecouvert, carre},
    };
    for (const Cas& c : cas) EXPECT_TRUE(Concordent(c.courant, c.modele)) << c.nom;

    // The seams case matches although its pixels do not.
    Raster recouvert(taille, taille);
    Raster classique(taille, taille);
    RendreProbleme(carreRecouvert, recouvert);
    RendreProbleme(carre, classique);
    int differents = 0;
    for (int y = 0; y < taille; ++y)
        for (int x = 0; x < taille; ++x)
            differents += recouvert.pixel(x, y) != classique.pixel(x, y);
    EXPECT_GT(differents, 0);
}

TEST(Verification, TellsApartFiguresThatDifferInOnePiece) {
    const Tprobleme carre = CarreResolu();
    Tprobleme petitDecale = carre;
    petitDecale.placements[2].x += pas(1);
    Tprobleme petitTourne = carre;
    petitTourne.placements[4].image = 27;
    Tprobleme carreDebout = carre;
    carreDebout.placements[1].image = 32;
    Tprobleme grandDescendu = carre;
    grandDescendu.placements[6].y += pas(1);
    // Half the left square left uncovered: triangle 29 hidden under the right square.
    const Tprobleme deuxCarres = DeuxCarres({25, 0, 0}, {29, 0, 0}, {32, pas(3), 0});
    const Tprobleme demiCarre = DeuxCarres({25, 0, 0}, {29, pas(3), 0}, {32, pas(3), 0});

    struct Cas {
        const char* nom;
        const Tprobleme& courant;
        const Tprobleme& modele;
    };
    const Cas cas[] = {
        {"small triangle one step right", petitDecale, carre},
        {"small triangle turned", petitTourne, carre},
        {"square on its side instead of its corner", carreDebout, carre},
        {"large triangle one step down", grandDescendu, carre},
        {"one small triangle missing from a square", demiCarre, deuxCarres},
    };
    for (const Cas& c : cas) EXPECT_FALSE(Concordent(c.courant, c.modele)) << c.nom;
}

TEST(Verification, LeavesAFigureLeftOfTheBoardWhereItIsAndRefusesIt) {
    Plateau plateau = PlateauDeDepart();
    Decaler(plateau, -15 - 90, 0);
    const Tprobleme courant = Normalise(plateau);

    EXPECT_EQ(courant.placements[0].x, -15);
    EXPECT_FALSE(Concordent(courant, CarreResolu()));
}

// Figures twenty steps wide, the width of the board, that differ in one quarter of a cell of
// the last column: a quarter read at x = 198 only, or at x = 195 only. One step further right
// the same difference would be read at 205 or 208, outside the raster.
TEST(Verification, ReadsTheLastSamplesInsideTheRasterAndNothingBeyondIt) {
    struct Cas {
        const char* nom;
        int imageVoisine; // cuts the quarter off the cell from the left
    };
    // The small triangle's long side crosses the cell's top-left half (29) or its bottom-right
    // half (25); with triangle 31 on the cell's bottom-left half, all but its right or its top
    // quarter is covered. The square covers the whole cell.
    const Cas cas[] = {{"right quarter, read at x = 198", 29},
                       {"top quarter, read at x = 195", 25}};
    for (const Cas& c : cas) {
        for (const int decalage : {0, 1}) {
            const auto figure = [&](int dernier) {
                const Placement haut{0, 0, 0};
                return Figure({haut,
                               Placement{0, pas(8), 0},
                               {24, pas(16), 0},
                               haut,
                               haut,
                               {c.imageVoisine, pas(17 + decalage), pas(5)},
                               {dernier, pas(19 + decalage), pas(5)}});
            };
            EXPECT_EQ(Concordent(figure(31), figure(32)), decalage == 1)
                << c.nom << ", " << decalage << " step further right";
        }
    }
}

// The board of a build as the player would lay it, `dx` and `dy` grid steps right and down of
// where the placements put it, and normalised as the game does before its check.
Tprobleme Posee(const Construction& construction, int dx = 0, int dy = 0) {
    Plateau plateau = PlateauDeDepart();
    for (std::size_t i = 0; i < construction.size(); ++i) {
        const Placement& p = construction[i];
        InitPiece(plateau.pieces[i], p.x + pas(dx), p.y + pas(dy), GenreDeLImage(p.image), p.image);
    }
    return Normalise(plateau);
}

Construction Placements(const Tprobleme& probleme) {
    return {probleme.placements.begin(), probleme.placements.end()};
}

Tprobleme Livre(const char* fichier) {
    Tprobleme probleme;
    LireProbleme(probleme, std::filesystem::path(ZADIMO_PROBLEMES) / fichier);
    return probleme;
}

// The check against the pictures' one: the same verdict on every build of this table but the
// ones the pictures refused although their pieces cover the figure's triangles.
TEST(Verification, AgreesWithThePicturesExceptWhereTheyRefusedTheFiguresTriangles) {
    const Tprobleme carre = CarreResolu();
    Tprobleme grandsEchanges = carre;
    std::swap(grandsEchanges.placements[5], grandsEchanges.placements[6]);
    Tprobleme petitDecale = carre;
    petitDecale.placements[2].x += pas(1);
    Tprobleme carreDebout = carre;
    carreDebout.placements[1].image = 32;
    Plateau aGauche = PlateauDeDepart();
    Decaler(aGauche, -15 - 90, 0);
    Plateau dehors = PlateauDeDepart();
    Decaler(dehors, -90, -90);
    dehors.pieces[2].x = -15; // a small triangle hanging past the left edge, in the top row

    const Tprobleme carreRecouvert = CarreRecouvert();

    // "Triangle" (large triangles 1 at its top and left) built with the right-angled corner
    // of the large triangle 7 where the file has the one of image 1: the staircase image 1's
    // picture paints past its long side is not in the build.
    const Tprobleme triangle = Livre("Triangle.zdp");
    const Tprobleme triangleRetourne = Posee({{1, 0, 90},
                                              {7, 90, 90},
                                              {14, 90, 45},
                                              {22, 135, 0},
                                              {25, 135, 45},
                                              {27, 135, 135},
                                              {32, 135, 90}},
                                             2, 1);

    struct Cas {
        const char* nom;
        Tprobleme courant;
        const Tprobleme& modele;
        bool images, triangles;
    };
    const Cas cas[] = {
        {"start square one step right and two down", Posee(Placements(carre), 1, 2), carre, true,
         true},
        {"large triangles swapped", grandsEchanges, carre, true, true},
        {"seams and overlaps elsewhere", carreRecouvert, carre, true, true},
        {"the file's own solution of Triangle, elsewhere", Posee(Placements(triangle), 3, 4),
         triangle, true, true},
        {"small triangle one step right", petitDecale, carre, false, false},
        {"square on its side instead of its corner", carreDebout, carre, false, false},
        {"the whole square one step left of the board", Normalise(aGauche), carre, false, false},
        {"a small triangle hanging past the left edge", Normalise(dehors), carre, false, false},
        {"Triangle with its large triangles the other way round", triangleRetourne, triangle, false,
         true},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Concordent(c.courant, c.modele), c.images) << c.nom;
        EXPECT_EQ(ComparerFigures(c.courant, c.modele), c.triangles) << c.nom;
    }
}

TEST(Verification, RefusesAnImageTheCatalogueDoesNotHold) {
    Tprobleme figure = CarreResolu();
    figure.placements[3].image = 34;
    EXPECT_THROW(ComparerFigures(figure, CarreResolu()), ErreurIndice);
}

// Every build of every bundled problem wins wherever it is laid on the board, and the
// pictures' check refused a share of them; it accepted none the triangles refuse.
TEST(Verification, AcceptsEveryBuildOfEveryBundledProblem) {
    std::vector<std::filesystem::path> chemins;
    for (const auto& entree : std::filesystem::directory_iterator(ZADIMO_PROBLEMES))
        if (entree.path().extension() == ".zdp") chemins.push_back(entree.path());
    std::sort(chemins.begin(), chemins.end());
    std::size_t constructions = 0, refuseesParLesImages = 0, problemesTouches = 0;
    std::size_t refuseesParLesTriangles = 0;
    for (const auto& chemin : chemins) {
        Tprobleme probleme;
        LireProbleme(probleme, chemin);
        const Resolution r = ResoudreProbleme(probleme);
        ASSERT_EQ(r.issue, Issue::Complete) << chemin;
        bool touche = false;
        for (const Construction& c : r.constructions) {
            ++constructions;
            // As far right and down as the board leaves room for.
            const Tprobleme posee = Posee(c, (tailleplateau - probleme.largeur) / pasGrille / 2,
                                          (tailleplateau - probleme.hauteur) / pasGrille / 2);
            const bool triangles = ComparerFigures(posee, probleme);
            EXPECT_TRUE(triangles) << chemin;
            if (!Concordent(posee, probleme)) {
                ++refuseesParLesImages;
                touche = true;
            } else if (!triangles) {
                ++refuseesParLesTriangles;
            }
        }
        problemesTouches += touche;
        EXPECT_TRUE(ComparerFigures(Posee(Placements(probleme), 1, 1), probleme)) << chemin;
    }
    std::cout << constructions << " builds of " << chemins.size() << " problems; the pictures "
              << "refused " << refuseesParLesImages << " of them, in " << problemesTouches
              << " problems\n";
    EXPECT_GT(refuseesParLesImages, 0u);
    EXPECT_EQ(refuseesParLesTriangles, 0u);
}

} // namespace
