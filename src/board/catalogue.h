#pragma once

#include "board/raster.h"

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

inline constexpr int nbImages = 34;

// The first and the last image index of a piece kind (genre 1 to 5; entry 0 is unused).
struct BornesGenre {
    int premiere;
    int derniere;
};
inline constexpr std::array<BornesGenre, 6> imagesParGenre{{
    {0, 0},
    {0, 7},   // 1 large triangle
    {8, 15},  // 2 medium triangle
    {24, 31}, // 3 small triangle, after the parallelogram's images
    {16, 23}, // 4 parallelogram, form A then its mirror form B
    {32, 33}, // 5 square
}};

inline constexpr Couleur couleurRemplissage = Rgb(0, 0, 0);
inline constexpr Couleur couleurContour = Rgb(255, 255, 239);
inline constexpr Couleur blanc = Rgb(255, 255, 255);

// An image list refuses an index it does not hold with this failure, which the general
// error handler shows to the player.
class ErreurIndice : public std::out_of_range {
  public:
    explicit ErreurIndice(int indice);
    int indice() const { return indice_; }

  private:
    int indice_;
};

// Throws ErreurIndice unless `indice` names an image of the catalogue.
void VerifierIndice(int indice);

// One picture with the runs of its non-transparent pixels, ready for colour-keyed copies.
struct ImageCatalogue {
    Raster pixels;
    std::vector<Segment> segments;

    int largeur() const { return pixels.largeur(); }
    int hauteur() const { return pixels.hauteur(); }
};

// The piece pictures in every orientation, each made from its pixel outline the first time it
// is asked for (the program's first frame needs only a few of them), and the two marks.
// Read-only once made; safe to read from several threads.
class Catalogue {
  public:
    Catalogue();

    // Full-size images, 15 pixels per grid step, drawn on the board; throw ErreurIndice.
    const ImageCatalogue& IM(int indice) const { return Image(IM_, indice, true); }
    // Reduced images, 10 pixels per grid step, drawn in the preview and the check rasters.
    const ImageCatalogue& IM3(int indice) const { return Image(IM3_, indice, false); }
    // "croix" (3 x 3, lime corners transparent) and "point" (1 x 1, opaque white).
    const ImageCatalogue& croix() const { return croix_; }
    const ImageCatalogue& point() const { return point_; }

  private:
    struct Paresseuse {
        std::atomic<bool> faite{false};
        std::optional<ImageCatalogue> image;
    };
    using Liste = std::array<Paresseuse, nbImages>;

    // Inline, since the board asks for pictures at every pointer move: once made, a picture
    // costs one load.
    const ImageCatalogue& Image(Liste& liste, int indice, bool pleineTaille) const {
        if (indice < 0 || indice >= nbImages) throw ErreurIndice(indice);
        Paresseuse& p = liste[static_cast<std::size_t>(indice)];
        if (!p.faite.load(std::memory_order_acquire)) Fabriquer(p, indice, pleineTaille);
        return *p.image;
    }
    void Fabriquer(Paresseuse& p, int indice, bool pleineTaille) const;

    mutable Liste IM_;
    mutable Liste IM3_;
    mutable std::mutex fabrication_;
    ImageCatalogue croix_;
    ImageCatalogue point_;
};

// The one catalogue of the program, built on first use.
const Catalogue& catalogue();

// Draws `image` into `destination` with its top-left corner at (x, y), lime skipped, clipped.
inline void DessinerImage(Raster& destination, const ImageCatalogue& image, int x, int y) {
    destination.copierSegments(image.pixels, image.segments, x, y);
}
// The same, drawing only inside `decoupe`.
inline void DessinerImage(Raster& destination, const ImageCatalogue& image, int x, int y,
                          const Zone& decoupe) {
    destination.copierSegments(image.pixels, image.segments, x, y, decoupe);
}
