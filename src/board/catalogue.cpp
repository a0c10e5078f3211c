/*
 * Makes the piece pictures from polygon outlines and hands them out through one shared catalogue.
 * An outline is tested pixel by pixel into a mask, the mask is coloured into a raster, and the
 * raster's opaque runs are stored beside it for colour-keyed copies. The two marks are made with
 * the catalogue, while a piece picture waits for its first request, when Fabriquer makes it under
 * a lock and then publishes it through its flag.
 */
#include "board/catalogue.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace {

struct Coin {
    int x;
    int y;
};

// Corners are pixel positions that belong to the shape, so a picture 120 wide has x from 0 to 119.
struct Polygone {
    int largeur;
    int hauteur;
    // The list is only a view of its corners: a copied Polygone shares them, and they last as long
    // as the table that holds them.
    std::initializer_list<Coin> coins; // convex, clockwise on the screen (y downwards)
};

// One entry for each image index, in the order imagesParGenre relies on: moving an entry changes
// which piece or orientation an index shows.
struct Description {
    Polygone pleineTaille;
    Polygone reduite;
};

// Every piece picture as the exact pixel outline of its shape; the pixels follow from these
// by the inclusion rule below, so the board, the hit test and the solved check share one
// geometry.
const Description descriptions[nbImages] = {
    {{120, 61, {{0, 0}, {119, 0}, {119, 1}, {60, 60}, {59, 60}, {0, 1}}},
     {80, 41, {{0, 0}, {79, 0}, {79, 1}, {40, 40}, {39, 40}, {0, 1}}}},
    {{90, 90, {{0, 88}, {88, 0}, {89, 0}, {89, 89}, {0, 89}}},
     {59, 59, {{0, 57}, {57, 0}, {58, 0}, {58, 58}, {0, 58}}}},
    {{61, 120, {{0, 0}, {1, 0}, {31, 29}, {60, 59}, {60, 60}, {1, 119}, {0, 119}}},
     {40, 79, {{0, 0}, {1, 0}, {39, 38}, {39, 40}, {1, 78}, {0, 78}}}},
    {{90, 90, {{0, 0}, {89, 0}, {89, 89}, {88, 89}, {0, 1}}},
     {59, 59, {{0, 0}, {58, 0}, {58, 58}}}},
    {{120, 61, {{0, 59}, {59, 0}, {60, 0}, {119, 59}, {119, 60}, {0, 60}}},
     {80, 41, {{0, 39}, {39, 0}, {40, 0}, {79, 39}, {79, 40}, {0, 40}}}},
    {{90, 90, {{0, 0}, {89, 0}, {89, 1}, {1, 89}, {0, 89}}},
     {59, 59, {{0, 0}, {58, 0}, {58, 1}, {1, 58}, {0, 58}}}},
    {{61, 120, {{0, 59}, {59, 0}, {60, 0}, {60, 119}, {59, 119}, {0, 60}}},
     {40, 79, {{0, 38}, {38, 0}, {39, 0}, {39, 78}, {38, 78}, {0, 40}}}},
    {{90, 90, {{0, 0}, {1, 0}, {89, 88}, {89, 89}, {0, 89}}},
     {59, 59, {{0, 0}, {58, 58}, {0, 58}}}},
    {{89, 46, {{0, 0}, {88, 0}, {88, 1}, {44, 45}, {0, 1}}}, {59, 30, {{0, 0}, {58, 0}, {29, 29}}}},
    {{60, 60, {{0, 58}, {58, 0}, {59, 0}, {59, 59}, {0, 59}}},
     {40, 40, {{0, 38}, {38, 0}, {39, 0}, {39, 39}, {0, 39}}}},
    {{46, 89, {{0, 0}, {1, 0}, {45, 44}, {1, 88}, {0, 88}}},
     {30, 58, {{0, 0}, {1, 0}, {29, 28}, {29, 29}, {1, 57}, {0, 57}}}},
    {{60, 60, {{0, 0}, {59, 0}, {59, 59}, {58, 59}, {0, 1}}},
     {40, 40, {{0, 0}, {39, 0}, {39, 39}}}},
    {{89, 46, {{0, 44}, {44, 0}, {88, 44}, {88, 45}, {0, 45}}},
     {59, 30, {{0, 29}, {29, 0}, {58, 29}}}},
    {{60, 60, {{0, 0}, {59, 0}, {59, 1}, {1, 59}, {0, 59}}},
     {40, 40, {{0, 0}, {39, 0}, {39, 1}, {1, 39}, {0, 39}}}},
    {{46, 89, {{0, 44}, {44, 0}, {45, 0}, {45, 88}, {44, 88}}},
     {30, 58, {{0, 28}, {28, 0}, {29, 0}, {29, 57}, {28, 57}, {0, 29}}}},
    {{60, 60, {{0, 0}, {1, 0}, {59, 58}, {59, 59}, {0, 59}}},
     {40, 40, {{0, 0}, {39, 39}, {0, 39}}}},
    {{89, 46, {{0, 44}, {44, 0}, {88, 0}, {88, 1}, {44, 45}, {0, 45}}},
     {59, 30, {{0, 29}, {29, 0}, {58, 0}, {29, 29}}}},
    {{31, 89, {{0, 29}, {29, 0}, {30, 0}, {30, 59}, {1, 88}, {0, 88}}},
     {20, 59, {{0, 19}, {19, 0}, {19, 39}, {0, 58}}}},
    {{46, 90, {{0, 0}, {1, 0}, {45, 45}, {45, 89}, {44, 89}, {0, 45}}},
     {30, 59, {{0, 0}, {29, 29}, {29, 58}, {0, 29}}}},
    {{89, 31, {{0, 0}, {59, 0}, {88, 29}, {88, 30}, {29, 30}, {0, 1}}},
     {59, 21, {{0, 0}, {38, 0}, {58, 20}, {20, 20}}}},
    {{89, 46, {{0, 0}, {44, 0}, {88, 44}, {88, 45}, {44, 45}, {0, 1}}},
     {59, 30, {{0, 0}, {29, 0}, {58, 29}, {29, 29}}}},
    {{89, 31, {{0, 29}, {29, 0}, {88, 0}, {88, 1}, {59, 30}, {0, 30}}},
     {59, 21, {{0, 20}, {20, 0}, {58, 0}, {38, 20}}}},
    {{46, 90, {{0, 45}, {44, 0}, {45, 0}, {45, 45}, {1, 89}, {0, 89}}},
     {30, 59, {{0, 29}, {29, 0}, {29, 29}, {0, 58}}}},
    {{31, 89, {{0, 0}, {1, 0}, {30, 29}, {30, 88}, {29, 88}, {0, 59}}},
     {20, 59, {{0, 0}, {19, 19}, {19, 58}, {0, 39}}}},
    {{59, 31, {{0, 0}, {58, 0}, {58, 1}, {29, 30}, {0, 1}}}, {39, 20, {{0, 0}, {38, 0}, {19, 19}}}},
    {{45, 45, {{0, 43}, {43, 0}, {44, 0}, {44, 44}, {0, 44}}},
     {30, 30, {{0, 29}, {29, 0}, {29, 29}}}},
    {{31, 59, {{0, 0}, {1, 0}, {30, 29}, {1, 58}, {0, 58}}}, {20, 39, {{0, 0}, {19, 19}, {0, 38}}}},
    {{45, 45, {{0, 0}, {44, 0}, {44, 44}, {43, 44}, {0, 1}}},
     {30, 30, {{0, 0}, {29, 0}, {29, 29}}}},
    {{59, 31, {{0, 29}, {29, 0}, {58, 29}, {58, 30}, {0, 30}}},
     {39, 20, {{0, 19}, {19, 0}, {38, 19}}}},
    {{45, 45, {{0, 0}, {44, 0}, {44, 1}, {1, 44}, {0, 44}}}, {30, 30, {{0, 0}, {29, 0}, {0, 29}}}},
    {{31, 59, {{0, 29}, {29, 0}, {30, 0}, {30, 58}, {29, 58}}},
     {20, 39, {{0, 19}, {19, 0}, {19, 38}}}},
    {{45, 45, {{0, 0}, {1, 0}, {44, 43}, {44, 44}, {0, 44}}},
     {30, 30, {{0, 0}, {29, 29}, {0, 29}}}},
    {{46, 46, {{0, 0}, {45, 0}, {45, 45}, {0, 45}}},
     {30, 30, {{0, 0}, {29, 0}, {29, 29}, {0, 29}}}},
    {{61, 61, {{0, 30}, {30, 0}, {60, 30}, {30, 60}}},
     {39, 39, {{0, 19}, {19, 0}, {38, 19}, {19, 38}}}},
};

// A point belongs to the piece when it lies on the inner side of every edge or on it; whole
// numbers keep the test exact.
bool DansPolygone(const std::initializer_list<Coin>& coins, int x, int y) {
    const Coin* const premier = coins.begin();
    for (const Coin* c = coins.begin(); c != coins.end(); ++c) {
        const Coin& suivant = (c + 1 == coins.end()) ? *premier : *(c + 1);
        // Cross product of the edge with the vector to the point: zero on the edge, negative
        // outside, given clockwise corners and y downwards. For the edge (119, 1) to (60, 60), the
        // point (100, 20) gives -59 * 19 + 59 * 19 = 0 and is kept, while (101, 20) gives -1121 +
        // 1062 = -59 and is refused. Corners listed the other way round would refuse the inside.
        const long long produit = static_cast<long long>(suivant.x - c->x) * (y - c->y) -
                                  static_cast<long long>(suivant.y - c->y) * (x - c->x);
        if (produit < 0) return false;
    }
    return true;
}

ImageCatalogue ImageDe(Raster pixels) {
    // The runs are read before the raster is moved from; the other order would scan an emptied
    // one.
    auto segments = SegmentsOpaques(pixels, vertTransparent);
    return {std::move(pixels), std::move(segments)};
}

// Full size: black inside a one-pixel border, a border pixel being one with a 4-neighbour
// outside the piece or outside the picture. Reduced size: black throughout.
ImageCatalogue Dessiner(const Polygone& p, bool avecContour) {
    // Each pixel is tested once, into a mask with a margin of one pixel outside the picture
    // all round, which the border test then reads: the first frame makes its pieces here.
    const int largeurMasque = p.largeur + 2;
    // Starting at 0 makes the margin count as outside, so a piece pixel at the picture's edge
    // finds an outside neighbour without a bounds test.
    std::vector<unsigned char> masque(
        static_cast<std::size_t>(largeurMasque) * static_cast<std::size_t>(p.hauteur + 2), 0);
    // Takes x from -1 to largeur and y from -1 to hauteur. For a 120 x 61 picture the mask is 122
    // wide: (-1, -1) is entry 0, (0, 0) is entry 123 and (120, 61) is the last, 7685.
    const auto dans = [&](int x, int y) -> unsigned char& {
        return masque[static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(largeurMasque) +
                      static_cast<std::size_t>(x + 1)];
    };
    for (int y = 0; y < p.hauteur; ++y)
        for (int x = 0; x < p.largeur; ++x) dans(x, y) = DansPolygone(p.coins, x, y);
    // Filled with the key colour, so whatever the outline leaves out stays transparent.
    Raster pixels(p.largeur, p.hauteur, vertTransparent);
    for (int y = 0; y < p.hauteur; ++y) {
        for (int x = 0; x < p.largeur; ++x) {
            if (!dans(x, y)) continue;
            // The whole mask must be filled before this, since the right and lower neighbours are
            // read too. In the 46 x 46 square, the pixels with x or y at 0 or 45 are border, which
            // leaves 44 x 44 black.
            const bool bord =
                !dans(x - 1, y) || !dans(x + 1, y) || !dans(x, y - 1) || !dans(x, y + 1);
            pixels.definirPixel(x, y, avecContour && bord ? couleurContour : couleurRemplissage);
        }
    }
    return ImageDe(std::move(pixels));
}

ImageCatalogue Croix() {
    Raster pixels(3, 3, vertTransparent);
    // Draws the middle column and the middle row: five white pixels, with the four corners left
    // transparent.
    for (int i = 0; i < 3; ++i) {
        pixels.definirPixel(1, i, blanc);
        pixels.definirPixel(i, 1, blanc);
    }
    return ImageDe(std::move(pixels));
}

} // namespace

ErreurIndice::ErreurIndice(int indice)
    : std::out_of_range("Indice de liste hors limites (" + std::to_string(indice) + ")"),
      indice_(indice) {}

void VerifierIndice(int indice) {
    // Accepts 0 to 33; -1 and 34 both throw.
    if (indice < 0 || indice >= nbImages) throw ErreurIndice(indice);
}

Catalogue::Catalogue() : croix_(Croix()), point_(ImageDe(Raster(1, 1, blanc))) {}

void Catalogue::Fabriquer(Paresseuse& p, int indice, bool pleineTaille) const {
    // One lock serves both lists, so two threads asking for different new pictures make them one
    // after the other.
    const std::lock_guard verrou(fabrication_);
    // Another thread may have made the picture while this one waited; making it again would
    // replace an image already handed out by reference. The lock already orders this read, so
    // relaxed is enough.
    if (p.faite.load(std::memory_order_relaxed)) return;
    // No check here: Image has already refused an index outside the table.
    const Description& d = descriptions[indice];
    p.image.emplace(pleineTaille ? Dessiner(d.pleineTaille, true) : Dessiner(d.reduite, false));
    // Set last, and paired with the acquire load in Image: a thread that sees true also sees the
    // finished picture. If the drawing throws, the flag stays false and the next request tries
    // again.
    p.faite.store(true, std::memory_order_release);
}

const Catalogue& catalogue() {
    // The language makes this initialisation happen once, even when several threads make the first
    // call together.
    static const Catalogue instance;
    return instance;
}
