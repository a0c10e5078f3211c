/*
 * Draws small problems through AfficherModele and compares the surface, pixel by pixel, with a
 * raster made by hand: a green ground and a reduced image at the expected corner. The cases settle
 * how a figure is centred, how board coordinates become preview pixels and how halves are rounded.
 * Others check that a second call starts from a clean surface, that the hooks are called in order,
 * and that a bad image index stops the call before either hook.
 */
#include "problems/apercu.h"

#include "board/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr Couleur noir = Rgb(0, 0, 0);
constexpr int carre = 32; // the reduced square, 30 x 30 and black to its corners

// One visible piece; the other six lie so far off that no pixel of them reaches the preview.
Tprobleme UnePiece(int largeur, int hauteur, Placement visible) {
    Tprobleme probleme{"figure", "Zo\xE9", {}, largeur, hauteur, ""};
    probleme.placements.fill({carre, -1000, -1000});
    // Must follow the fill, which would otherwise send this piece far off with the others.
    probleme.placements[0] = visible;
    return probleme;
}

// What the preview must hold: green with one reduced image with its corner at (x, y).
Raster Attendu(int image, int x, int y) {
    Raster raster(tailleApercu, tailleApercu, vertApercu);
    DessinerImage(raster, catalogue().IM3(image), x, y);
    return raster;
}

bool MemesPixels(const Raster& a, const Raster& b) {
    for (int y = 0; y < a.hauteur(); ++y) {
        for (int x = 0; x < a.largeur(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
        }
    }
    return a.largeur() == b.largeur() && a.hauteur() == b.hauteur();
}

// Records the hooks' calls in the order they come.
struct ApercuEnregistre {
    Apercu apercu;
    std::vector<std::string> appels;

    // Both hooks capture this, so the object must stay where it was built: the hooks of a copy
    // would still write into the first object's appels.
    ApercuEnregistre() {
        apercu.presenter = [this] { appels.push_back("presenter"); };
        apercu.afficherAuteur = [this](const std::string& texte) { appels.push_back(texte); };
    }
};

TEST(AfficherModele, CentresASmallFigureInTheScaledDownBoard) {
    ApercuEnregistre enregistre;
    AfficherModele(enregistre.apercu, UnePiece(120, 90, {carre, 0, 0}));

    // cx = 90 and cy = 105, scaled to 59.40 and 69.30.
    const Raster& surface = enregistre.apercu.surface;
    // A black pixel with green to its left and above it pins the corner at (59, 69) without going
    // through Attendu. The 90 is (300 - 120) / 2, and 90 × 0.66 gives 59.40.
    EXPECT_EQ(surface.pixel(59, 69), noir);
    EXPECT_EQ(surface.pixel(58, 69), vertApercu);
    EXPECT_EQ(surface.pixel(59, 68), vertApercu);
    EXPECT_TRUE(MemesPixels(surface, Attendu(carre, 59, 69)));
}

TEST(AfficherModele, ScalesBoardCoordinatesWithoutLandingHalfWay) {
    const struct {
        int plateau, apercu;
    } cas[] = {{25, 17}, {50, 33}, {75, 50}, {100, 66}, {-25, -17}, {300, 198}};
    // On paper 25 × 0.66 is 16.5 and 75 × 0.66 is 49.5, right between two pixels. The expected 17,
    // 50 and -17 lie away from zero; rounding halves to even would give 16 for 25.
    for (const auto& [plateau, apercu] : cas) {
        Apercu vue;
        AfficherModele(vue, UnePiece(300, 300, {carre, plateau, plateau}));
        EXPECT_TRUE(MemesPixels(vue.surface, Attendu(carre, apercu, apercu))) << plateau;
    }
}

TEST(AfficherModele, TruncatesTheCentringOffsetTowardZero) {
    // Offset 1 scales to pixel 1, offset -1 to pixel -1.
    const struct { int etendue, coin; } cas[] = {{298, 1}, {299, 0}, {300, 0}, {301, 0}, {302, -1}};
    // The offset is half of 300 less the extent, in whole numbers: 299 and 301 give 0.5 and -0.5,
    // both cut to 0. Rounding down instead would put 301 at -1, the same as 302.
    for (const auto& [etendue, coin] : cas) {
        Apercu largeur;
        AfficherModele(largeur, UnePiece(etendue, 300, {carre, 0, 0}));
        EXPECT_TRUE(MemesPixels(largeur.surface, Attendu(carre, coin, 0))) << "largeur " << etendue;
        Apercu hauteur;
        AfficherModele(hauteur, UnePiece(300, etendue, {carre, 0, 0}));
        EXPECT_TRUE(MemesPixels(hauteur.surface, Attendu(carre, 0, coin))) << "hauteur " << etendue;
    }
}

TEST(AfficherModele, ClearsTheFormerFigureAndDrawsEveryPiece) {
    Apercu apercu;
    AfficherModele(apercu, UnePiece(300, 300, {carre, 0, 0}));
    Tprobleme probleme = UnePiece(300, 300, {0, 150, 0});
    // The second figure uses the first and the last slot, so a loop that missed either end would
    // show. Board coordinate 150 becomes pixel 99.
    probleme.placements[6] = {carre, 0, 150};
    AfficherModele(apercu, probleme);

    Raster attendu = Attendu(0, 99, 0);
    DessinerImage(attendu, catalogue().IM3(carre), 0, 99);
    EXPECT_TRUE(MemesPixels(apercu.surface, attendu));
}

TEST(AfficherModele, PresentsThenShowsTheAuthor) {
    ApercuEnregistre enregistre;
    AfficherModele(enregistre.apercu, UnePiece(300, 300, {carre, 0, 0}));
    // The author's name reaches the hook byte for byte: \xE9 is é in Windows-1252 and is not
    // turned into UTF-8.
    EXPECT_EQ(enregistre.appels, (std::vector<std::string>{"presenter", "Auteur: Zo\xE9"}));
}

TEST(AfficherModele, DrawsEvenWhenNothingShowsThePreview) {
    Apercu sansFenetre;
    AfficherModele(sansFenetre, UnePiece(120, 90, {carre, 0, 0}));
    EXPECT_TRUE(MemesPixels(sansFenetre.surface, Attendu(carre, 59, 69)));
}

TEST(AfficherModele, RefusesAnImageTheCatalogueDoesNotHoldWithoutPresenting) {
    for (const int indice : {40, 34, -1}) {
        ApercuEnregistre enregistre;
        Tprobleme probleme = UnePiece(300, 300, {carre, 0, 0});
        // The bad index sits in the fourth piece, behind three that can be drawn, so presenting
        // before the pieces are through would be caught.
        probleme.placements[3].image = indice;
        try {
            AfficherModele(enregistre.apercu, probleme);
            ADD_FAILURE() << "no error for image " << indice;
        } catch (const ErreurIndice& erreur) {
            EXPECT_EQ(std::string(erreur.what()),
                      "Indice de liste hors limites (" + std::to_string(indice) + ")");
        }
        EXPECT_TRUE(enregistre.appels.empty()) << indice;
    }
}

} // namespace
