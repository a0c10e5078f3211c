#pragma once

#include <cstdint>
#include <vector>

// One pixel as 0xAARRGGBB with alpha 0xff: the memory layout of QImage::Format_RGB32, so a
// window can present a raster over the same memory without converting a single pixel.
using Couleur = std::uint32_t;

constexpr Couleur Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0xff000000u | (Couleur{r} << 16) | (Couleur{g} << 8) | Couleur{b};
}

// What reading outside a raster gives: no drawn pixel ever has alpha 0, so it never equals
// a real colour, and two rasters read outside their bounds agree.
inline constexpr Couleur couleurHorsRaster = 0;

inline constexpr Couleur vertTransparent = Rgb(0, 255, 0);

// A horizontal run of opaque pixels of an image: columns debut to fin - 1 of row y.
struct Segment {
    int y;
    int debut;
    int fin;
};

// A rectangle of pixels: columns x to x + largeur - 1 of rows y to y + hauteur - 1. Empty
// when either side is 0 or less.
struct Zone {
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;

    bool vide() const { return largeur <= 0 || hauteur <= 0; }
    bool operator==(const Zone&) const = default;
};

// The smallest zone holding both; an empty zone adds nothing.
Zone Union(const Zone& a, const Zone& b);
// The pixels in both, or an empty zone.
Zone Intersection(const Zone& a, const Zone& b);

// An off-screen 32-bit picture: the board, the preview and the solved check's rasters.
class Raster {
  public:
    Raster(int largeur, int hauteur, Couleur fond = Rgb(0, 0, 0));

    int largeur() const { return largeur_; }
    int hauteur() const { return hauteur_; }

    Couleur pixel(int x, int y) const {
        return dedans(x, y) ? pixels_[index(x, y)] : couleurHorsRaster;
    }
    void definirPixel(int x, int y, Couleur c) {
        if (dedans(x, y)) pixels_[index(x, y)] = c;
    }
    void remplir(Couleur c);
    // Fills the part of `zone` that lies in the raster.
    void remplir(Couleur c, const Zone& zone);
    Zone zone() const { return {0, 0, largeur_, hauteur_}; }

    bool operator==(const Raster&) const = default;

    const Couleur* donnees() const { return pixels_.data(); }
    int octetsParLigne() const { return largeur_ * static_cast<int>(sizeof(Couleur)); }

    // Copies the runs of `source` with its top-left corner at (x, y), clipped at the edges.
    // The runs hold exactly the pixels that are not the source's key colour, so this is a
    // colour-keyed copy done with one memcpy per row.
    void copierSegments(const Raster& source, const std::vector<Segment>& segments, int x, int y);
    // The same, drawing only inside `decoupe`.
    void copierSegments(const Raster& source, const std::vector<Segment>& segments, int x, int y,
                        const Zone& decoupe);

  private:
    bool dedans(int x, int y) const { return x >= 0 && y >= 0 && x < largeur_ && y < hauteur_; }
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur_) +
               static_cast<std::size_t>(x);
    }

    int largeur_;
    int hauteur_;
    std::vector<Couleur> pixels_;
};

// The runs of `image` made of pixels other than `cle`, row by row, left to right.
std::vector<Segment> SegmentsOpaques(const Raster& image, Couleur cle);
