#include "board/catalogue.h"
#include "board/plateau.h"
#include "problems/grille.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

namespace {

bool Peint(Couleur c) {
    return c != vertTransparent && c != couleurHorsRaster;
}

struct PointAttendu {
    int x, y;
    Triangle triangle;
};

// Cell (1, 2) spans pixels 15 to 29 across and 30 to 44 down; its middle pixel is (22, 37).
class QuartDUnPoint : public testing::TestWithParam<PointAttendu> {};

TEST_P(QuartDUnPoint, FollowsTheDiagonalsAndSidesOfItsCell) {
    const PointAttendu& p = GetParam();
    EXPECT_EQ(TriangleDuPoint(p.x, p.y), p.triangle) << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Grille, QuartDUnPoint,
    testing::Values(
        // The middle and the middle lines.
        PointAttendu{22, 37, {1, 2, Quart::Haut}}, PointAttendu{22, 30, {1, 2, Quart::Haut}},
        PointAttendu{29, 37, {1, 2, Quart::Droite}}, PointAttendu{22, 44, {1, 2, Quart::Bas}},
        PointAttendu{15, 37, {1, 2, Quart::Gauche}},
        // The four corners, each on a diagonal: the triangle that starts there clockwise.
        PointAttendu{15, 30, {1, 2, Quart::Haut}}, PointAttendu{29, 30, {1, 2, Quart::Droite}},
        PointAttendu{29, 44, {1, 2, Quart::Bas}}, PointAttendu{15, 44, {1, 2, Quart::Gauche}},
        // Half-way along each half-diagonal.
        PointAttendu{18, 33, {1, 2, Quart::Haut}}, PointAttendu{26, 33, {1, 2, Quart::Droite}},
        PointAttendu{26, 41, {1, 2, Quart::Bas}}, PointAttendu{18, 41, {1, 2, Quart::Gauche}},
        // One pixel off a diagonal, on either side.
        PointAttendu{19, 33, {1, 2, Quart::Haut}}, PointAttendu{18, 34, {1, 2, Quart::Gauche}},
        PointAttendu{25, 33, {1, 2, Quart::Haut}}, PointAttendu{26, 34, {1, 2, Quart::Droite}},
        // Along the top side, and the pixels next to the corners on the sides.
        PointAttendu{16, 30, {1, 2, Quart::Haut}}, PointAttendu{28, 30, {1, 2, Quart::Haut}},
        PointAttendu{15, 31, {1, 2, Quart::Gauche}}, PointAttendu{29, 31, {1, 2, Quart::Droite}},
        PointAttendu{16, 44, {1, 2, Quart::Bas}}, PointAttendu{28, 44, {1, 2, Quart::Bas}},
        // Off the board, up and to the left: cells count on below zero.
        PointAttendu{-1, -1, {-1, -1, Quart::Bas}}, PointAttendu{-15, -8, {-1, -1, Quart::Gauche}},
        PointAttendu{-8, -15, {-1, -1, Quart::Haut}},
        PointAttendu{-16, 0, {-2, 0, Quart::Droite}}));

TEST(Grille, EachSamplePointLiesInItsOwnTriangle) {
    for (const Triangle cellule : {Triangle{0, 0}, Triangle{19, 19}, Triangle{-3, 5}}) {
        for (const Quart q : quarts) {
            const Triangle t{cellule.colonne, cellule.ligne, q};
            const PointCase p = PointDuTriangle(t);
            EXPECT_EQ(TriangleDuPoint(p.x, p.y), t);
        }
    }
}

// The pictures are made from exact outlines, not from the triangles: a triangle the geometry
// gives an image must be painted nearly all over, and one it leaves out at most along one side
// (a full-size picture reaches a pixel past its shape's far sides), else the sample point would
// be reading a seam.
TEST(Grille, TheTrianglesOfEachImageAreThoseItsPicturePaintsAlmostWhole) {
    for (int image = 0; image < nbImages; ++image) {
        const Raster& pixels = catalogue().IM(image).pixels;
        std::map<Triangle, std::pair<int, int>> peintsSurTotal;
        for (int y = 0; y < pixels.hauteur() + pasGrille; ++y) {
            for (int x = 0; x < pixels.largeur() + pasGrille; ++x) {
                auto& [peints, total] = peintsSurTotal[TriangleDuPoint(x, y)];
                peints += Peint(pixels.pixel(x, y)) ? 1 : 0;
                ++total;
            }
        }
        Triangles presque;
        for (const auto& [t, compte] : peintsSurTotal) {
            const auto [peints, total] = compte;
            if (5 * peints >= 4 * total) {
                presque.push_back(t);
            } else {
                EXPECT_LE(3 * peints, total)
                    << "image " << image << " triangle " << t.colonne << ", " << t.ligne << ", "
                    << static_cast<int>(t.quart);
            }
        }
        EXPECT_EQ(TrianglesDeLImage(image), presque) << "image " << image;
    }
}

struct Pose {
    int image, x, y;
};

// What a picture drawn on the board paints at the sample points, on the grid or off it.
class TrianglesPeintsSurLePlateau : public testing::TestWithParam<Pose> {};

TEST_P(TrianglesPeintsSurLePlateau, AreThoseWhoseSamplePointTheBoardShowsPainted) {
    const Pose& pose = GetParam();
    Raster plateau(tailleplateau, tailleplateau, vertTransparent);
    DessinerImage(plateau, catalogue().IM(pose.image), pose.x, pose.y);
    Triangles lus;
    for (int colonne = 0; colonne < tailleplateau / pasGrille; ++colonne) {
        for (int ligne = 0; ligne < tailleplateau / pasGrille; ++ligne) {
            for (const Quart q : quarts) {
                const Triangle t{colonne, ligne, q};
                const PointCase p = PointDuTriangle(t);
                if (Peint(plateau.pixel(p.x, p.y))) lus.push_back(t);
            }
        }
    }
    Triangles peints = TrianglesPeints(pose.image, pose.x, pose.y);
    std::erase_if(peints, [](const Triangle& t) {
        return t.colonne < 0 || t.ligne < 0 || t.colonne >= 20 || t.ligne >= 20;
    });
    EXPECT_EQ(peints, lus);
}

INSTANTIATE_TEST_SUITE_P(Grille, TrianglesPeintsSurLePlateau,
                         testing::Values(Pose{0, 0, 0}, Pose{1, 45, 30}, Pose{33, 150, 285},
                                         Pose{17, 7, 3}, Pose{3, -8, 12}, Pose{26, 290, -20},
                                         Pose{8, 255, 270}));

// A file may lay a piece anywhere in the 32-bit range: at either end it keeps the shape it has
// near the board, only moved, and nothing overflows on the way.
TEST(Grille, APieceAtEitherEndOfThe32BitRangeKeepsItsShape) {
    constexpr int image = 5;
    const Triangles pres = TrianglesPeints(image, 7, 7);
    ASSERT_FALSE(pres.empty());
    for (const int x : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(x);
        // Both ends lie 7 pixels past a node, as 7 does: the sample points read the same pixels.
        ASSERT_EQ((static_cast<long long>(x) % pasGrille + pasGrille) % pasGrille, 7);
        const Triangles loin = TrianglesPeints(image, x, 7);
        ASSERT_EQ(loin.size(), pres.size());
        const int colonnes = loin.front().colonne - pres.front().colonne;
        for (std::size_t i = 0; i < pres.size(); ++i) {
            EXPECT_EQ(loin[i].colonne - colonnes, pres[i].colonne);
            EXPECT_EQ(loin[i].ligne, pres[i].ligne);
            EXPECT_EQ(loin[i].quart, pres[i].quart);
        }
        const long long plancher =
            (static_cast<long long>(x) - (x < 0 ? pasGrille - 1 : 0)) / pasGrille;
        EXPECT_EQ(TriangleDuPoint(x, 0).colonne, plancher);
    }
}

TEST(Grille, RefusesAnImageTheCatalogueDoesNotHold) {
    EXPECT_THROW(TrianglesDeLImage(nbImages), ErreurIndice);
    EXPECT_THROW(TrianglesPeints(-1, 7, 0), ErreurIndice);
}

} // namespace
