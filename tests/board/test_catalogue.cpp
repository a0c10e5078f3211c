/*
 * Checks the pictures of the pieces pixel by pixel: sizes, corners, outlines, runs, kinds and the
 * two marks, then the refusal of a bad index. IM gives the full-size image and IM3 the reduced one
 * for the same index, both reached through catalogue(). The expected values are literal tables and
 * coordinates, so a change to a shape has to be carried into them as well. The tests only read the
 * catalogue and do not depend on each other's order.
 */
#include "board/catalogue.h"

#include <gtest/gtest.h>

namespace {

// Width comes before height. In the table below, tailles[i][0] is the full size and tailles[i][1]
// the reduced one. A row too many does not compile, while a missing row is filled with zeros and
// fails the size test.
struct Taille {
    int largeur, hauteur;
};

// Image sizes, full size then reduced, by index.
constexpr Taille tailles[nbImages][2] = {
    {{120, 61}, {80, 41}}, {{90, 90}, {59, 59}}, {{61, 120}, {40, 79}}, {{90, 90}, {59, 59}},
    {{120, 61}, {80, 41}}, {{90, 90}, {59, 59}}, {{61, 120}, {40, 79}}, {{90, 90}, {59, 59}},
    {{89, 46}, {59, 30}},  {{60, 60}, {40, 40}}, {{46, 89}, {30, 58}},  {{60, 60}, {40, 40}},
    {{89, 46}, {59, 30}},  {{60, 60}, {40, 40}}, {{46, 89}, {30, 58}},  {{60, 60}, {40, 40}},
    {{89, 46}, {59, 30}},  {{31, 89}, {20, 59}}, {{46, 90}, {30, 59}},  {{89, 31}, {59, 21}},
    {{89, 46}, {59, 30}},  {{89, 31}, {59, 21}}, {{46, 90}, {30, 59}},  {{31, 89}, {20, 59}},
    {{59, 31}, {39, 20}},  {{45, 45}, {30, 30}}, {{31, 59}, {20, 39}},  {{45, 45}, {30, 30}},
    {{59, 31}, {39, 20}},  {{45, 45}, {30, 30}}, {{31, 59}, {20, 39}},  {{45, 45}, {30, 30}},
    {{46, 46}, {30, 30}},  {{61, 61}, {39, 39}},
};

// Outline and fill both count as piece; only the transparent colour is background.
bool EstPiece(Couleur c) {
    return c != vertTransparent;
}

TEST(Catalogue, EveryImageHasItsSizeAndOnlyTheThreeColours) {
    for (int i = 0; i < nbImages; ++i) {
        SCOPED_TRACE(i);
        const Raster& grande = catalogue().IM(i).pixels;
        const Raster& petite = catalogue().IM3(i).pixels;
        EXPECT_EQ(grande.largeur(), tailles[i][0].largeur);
        EXPECT_EQ(grande.hauteur(), tailles[i][0].hauteur);
        EXPECT_EQ(petite.largeur(), tailles[i][1].largeur);
        EXPECT_EQ(petite.hauteur(), tailles[i][1].hauteur);
        for (int y = 0; y < grande.hauteur(); ++y)
            for (int x = 0; x < grande.largeur(); ++x) {
                const Couleur c = grande.pixel(x, y);
                // An assertion rather than an expectation: the test stops at the first wrong pixel
                // instead of reporting thousands.
                ASSERT_TRUE(c == vertTransparent || c == couleurContour || c == couleurRemplissage);
            }
        for (int y = 0; y < petite.hauteur(); ++y)
            for (int x = 0; x < petite.largeur(); ++x) {
                const Couleur c = petite.pixel(x, y);
                // The reduced images have no outline, so couleurContour is refused here although
                // the full-size images may use it.
                ASSERT_TRUE(c == vertTransparent || c == couleurRemplissage);
            }
    }
}

// The corner pixels of each image: piece or background, as the outline's corners say.
TEST(Catalogue, CornerPixelsFollowTheOutlines) {
    // Each flag is true where that corner belongs to the piece. The field grande chooses between
    // the full-size and the reduced image, whose corners are listed separately.
    struct Coins {
        int indice;
        bool grande;
        bool hautGauche, hautDroit, basGauche, basDroit;
    };
    const Coins cas[] = {
        {0, true, true, true, false, false},     {1, true, false, true, true, true},
        {2, true, true, false, true, false},     {3, true, true, true, false, true},
        {4, true, false, false, true, true},     {5, true, true, true, true, false},
        {6, true, false, true, false, true},     {7, true, true, false, true, true},
        {32, true, true, true, true, true},      {33, true, false, false, false, false},
        {3, false, true, true, false, true},     {7, false, true, false, true, true},
        {12, false, false, false, true, true},   {32, false, true, true, true, true},
        {33, false, false, false, false, false}, {19, false, true, false, false, true},
    };
    for (const Coins& c : cas) {
        SCOPED_TRACE(testing::Message() << c.indice << (c.grande ? " full" : " reduced"));
        // Both branches are lvalues of the same type, so the reference binds to the catalogue's
        // own raster and no copy is made.
        const Raster& r =
            c.grande ? catalogue().IM(c.indice).pixels : catalogue().IM3(c.indice).pixels;
        EXPECT_EQ(EstPiece(r.pixel(0, 0)), c.hautGauche);
        // The last column is the width less one: for image 2, 61 wide and 120 high, this reads
        // (60, 0), which is background.
        EXPECT_EQ(EstPiece(r.pixel(r.largeur() - 1, 0)), c.hautDroit);
        EXPECT_EQ(EstPiece(r.pixel(0, r.hauteur() - 1)), c.basGauche);
        EXPECT_EQ(EstPiece(r.pixel(r.largeur() - 1, r.hauteur() - 1)), c.basDroit);
    }
}

TEST(Catalogue, TheAxisSquareIsFullAndOutlinedAlongItsBorder) {
    const Raster& carre = catalogue().IM(32).pixels;
    for (int y = 0; y < 46; ++y)
        for (int x = 0; x < 46; ++x) {
            // The square is 46 pixels wide, so its border lies on rows and columns 0 and 45.
            const bool bord = x == 0 || y == 0 || x == 45 || y == 45;
            ASSERT_EQ(carre.pixel(x, y), bord ? couleurContour : couleurRemplissage)
                << x << "," << y;
        }
    const Raster& petit = catalogue().IM3(32).pixels;
    // The reduced square is black up to its edge, with no border to leave out of the loop.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(petit.pixel(x, y), couleurRemplissage);
}

TEST(Catalogue, OutlineIsTheFourNeighbourBorderOfThePiece) {
    // The border of the image counts as outside: the top row of image 0 and the bottom row of
    // image 4 are outline throughout.
    for (int x = 0; x < 120; ++x) {
        EXPECT_EQ(catalogue().IM(0).pixels.pixel(x, 0), couleurContour) << x;
        // Image 4 is 61 pixels high, so row 60 is its last.
        EXPECT_EQ(catalogue().IM(4).pixels.pixel(x, 60), couleurContour) << x;
    }
    // Image 0: its slanted left edge runs along x = y - 1. (1, 2) lies on it; (1, 1), whose
    // only missing neighbour (0, 2) is diagonal, stays black.
    const Raster& gt1 = catalogue().IM(0).pixels;
    EXPECT_EQ(gt1.pixel(1, 2), couleurContour);
    EXPECT_EQ(gt1.pixel(1, 1), couleurRemplissage);
    EXPECT_EQ(gt1.pixel(2, 2), couleurRemplissage);
    EXPECT_EQ(gt1.pixel(0, 2), vertTransparent);
    // On row 59 the edge is at x = 58, so the left neighbour of (59, 59) is still piece, as are
    // the other three: the pixel stays black.
    EXPECT_EQ(gt1.pixel(59, 59), couleurRemplissage);
    // On row 60, the last one, the edge is at x = 59; one pixel further left is already
    // background.
    EXPECT_EQ(gt1.pixel(59, 60), couleurContour);
    EXPECT_EQ(gt1.pixel(58, 60), vertTransparent);
    // The one-pixel-wide tip of the parallelogram (image 17) is outline.
    EXPECT_EQ(catalogue().IM(17).pixels.pixel(0, 88), couleurContour);
}

TEST(Catalogue, ReducedLargeTriangleOneRunsAlongItsShortenedDiagonal) {
    // Its long side lies on x + y = 57, three pixels inside the grid diagonal.
    const Raster& r = catalogue().IM3(1).pixels;
    // A pixel belongs to the piece from x + y = 57 on: (57, 0) gives 57 and (56, 0) gives 56. The
    // second pair, 29 + 28 = 57 and 28 + 28 = 56, tests the same limit halfway down, so the slope
    // is checked as well as the end.
    EXPECT_TRUE(EstPiece(r.pixel(57, 0)));
    EXPECT_FALSE(EstPiece(r.pixel(56, 0)));
    EXPECT_TRUE(EstPiece(r.pixel(29, 28)));
    EXPECT_FALSE(EstPiece(r.pixel(28, 28)));
}

TEST(Catalogue, TheRunsCoverExactlyTheNonTransparentPixels) {
    for (int i = 0; i < nbImages; ++i) {
        for (const ImageCatalogue* image : {&catalogue().IM(i), &catalogue().IM3(i)}) {
            int opaques = 0;
            for (int y = 0; y < image->hauteur(); ++y)
                for (int x = 0; x < image->largeur(); ++x)
                    opaques += EstPiece(image->pixels.pixel(x, y));
            int couverts = 0;
            // A run ends just before fin, so its length is a plain difference: columns 3 to 5
            // would be stored as 3 and 6 and count for 3.
            for (const Segment& s : image->segments) couverts += s.fin - s.debut;
            EXPECT_EQ(couverts, opaques) << i;
        }
    }
}

// Kinds are numbered from 1, so entry 0 of the table is not read. The order of the kinds is not
// that of the images: kind 4 starts at 16, before kind 3 at 24.
TEST(Catalogue, KindsCoverTheImagesInTurningOrder) {
    EXPECT_EQ(imagesParGenre[1].premiere, 0);
    EXPECT_EQ(imagesParGenre[1].derniere, 7);
    EXPECT_EQ(imagesParGenre[3].premiere, 24);
    EXPECT_EQ(imagesParGenre[4].premiere, 16);
    EXPECT_EQ(imagesParGenre[5].derniere, 33);
    int total = 0;
    for (int g = 1; g <= 5; ++g)
        total += imagesParGenre[g].derniere - imagesParGenre[g].premiere + 1;
    EXPECT_EQ(total, nbImages);
}

TEST(Catalogue, MarksArePlusAndPoint) {
    const Raster& croix = catalogue().croix().pixels;
    // The corners of the plus are transparent, so the board shows through between its white arms.
    EXPECT_EQ(croix.pixel(0, 0), vertTransparent);
    EXPECT_EQ(croix.pixel(2, 2), vertTransparent);
    EXPECT_EQ(croix.pixel(1, 0), blanc);
    EXPECT_EQ(croix.pixel(1, 1), blanc);
    EXPECT_EQ(croix.pixel(0, 1), blanc);
    EXPECT_EQ(catalogue().point().pixels.pixel(0, 0), blanc);
}

TEST(Catalogue, AnIndexOutsideTheListIsRefusedWithItsMessage) {
    // One below the first index, one past the last, which is 33, and one far outside.
    for (const int indice : {-1, 34, 99}) {
        try {
            catalogue().IM3(indice);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and makes the test fail too.
            FAIL() << indice;
        } catch (const ErreurIndice& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Indice de liste hors limites (" + std::to_string(indice) + ")");
        }
    }
}

} // namespace
