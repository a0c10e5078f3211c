#include "board/raster.h"

#include <algorithm>
#include <cstring>

Raster::Raster(int largeur, int hauteur, Couleur fond)
    : largeur_(std::max(largeur, 0)), hauteur_(std::max(hauteur, 0)),
      pixels_(static_cast<std::size_t>(largeur_) * static_cast<std::size_t>(hauteur_), fond) {}

void Raster::remplir(Couleur c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Raster::copierSegments(const Raster& source, const std::vector<Segment>& segments, int x,
                            int y) {
    for (const Segment& s : segments) {
        const int ligne = y + s.y;
        if (ligne < 0 || ligne >= hauteur_) continue;
        const int debut = std::max(x + s.debut, 0);
        const int fin = std::min(x + s.fin, largeur_);
        if (debut >= fin) continue;
        std::memcpy(&pixels_[index(debut, ligne)], &source.pixels_[source.index(debut - x, s.y)],
                    static_cast<std::size_t>(fin - debut) * sizeof(Couleur));
    }
}

std::vector<Segment> SegmentsOpaques(const Raster& image, Couleur cle) {
    std::vector<Segment> segments;
    for (int y = 0; y < image.hauteur(); ++y) {
        int x = 0;
        while (x < image.largeur()) {
            while (x < image.largeur() && image.pixel(x, y) == cle) ++x;
            const int debut = x;
            while (x < image.largeur() && image.pixel(x, y) != cle) ++x;
            if (x > debut) segments.push_back({y, debut, x});
        }
    }
    return segments;
}
