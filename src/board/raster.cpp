/*
 * Joins and clips zones, fills them, and copies pictures by runs. SegmentsOpaques scans a picture
 * for its runs of non-key pixels; copierSegments then lays those runs on a raster, each clipped to
 * the raster and to the zone asked for. Only the destination is clipped: the runs must fit inside
 * the source passed with them.
 */
#include "board/raster.h"

#include <algorithm>
#include <cstring>

// Sizes are raised to 0 before the cast, since a negative one would become a huge pixel count.
Raster::Raster(int largeur, int hauteur, Couleur fond)
    : largeur_(std::max(largeur, 0)), hauteur_(std::max(hauteur, 0)),
      pixels_(static_cast<std::size_t>(largeur_) * static_cast<std::size_t>(hauteur_), fond) {}

Zone Union(const Zone& a, const Zone& b) {
    // Without these two returns an empty zone at (0, 0) would stretch the result to the origin.
    if (a.vide()) return b;
    if (b.vide()) return a;
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.largeur, b.x + b.largeur) - x,
            std::max(a.y + a.hauteur, b.y + b.hauteur) - y};
}

Zone Intersection(const Zone& a, const Zone& b) {
    const int x = std::max(a.x, b.x);
    const int y = std::max(a.y, b.y);
    // Zones that do not meet give a negative side: columns 0 to 9 against 20 to 29 give x 20 and
    // width -10.
    const Zone commune{x, y, std::min(a.x + a.largeur, b.x + b.largeur) - x,
                       std::min(a.y + a.hauteur, b.y + b.hauteur) - y};
    return commune.vide() ? Zone{} : commune;
}

void Raster::remplir(Couleur c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Raster::remplir(Couleur c, const Zone& zone) {
    const Zone z = Intersection(zone, this->zone());
    if (z.largeur == largeur_) {
        // Whole rows are one run of memory.
        const auto debut = pixels_.begin() + static_cast<std::ptrdiff_t>(index(0, z.y));
        std::fill(debut, debut + static_cast<std::ptrdiff_t>(z.largeur) * z.hauteur, c);
        return;
    }
    for (int ligne = z.y; ligne < z.y + z.hauteur; ++ligne) {
        const auto debut = pixels_.begin() + static_cast<std::ptrdiff_t>(index(z.x, ligne));
        std::fill(debut, debut + z.largeur, c);
    }
}

void Raster::copierSegments(const Raster& source, const std::vector<Segment>& segments, int x,
                            int y) {
    copierSegments(source, segments, x, y, zone());
}

void Raster::copierSegments(const Raster& source, const std::vector<Segment>& segments, int x,
                            int y, const Zone& decoupe) {
    const Zone z = Intersection(decoupe, zone());
    for (const Segment& s : segments) {
        const int ligne = y + s.y;
        if (ligne < z.y || ligne >= z.y + z.hauteur) continue;
        // A run of columns 2 to 11 drawn at x -5 would start at -3; it is cut to 0 up to 7 and
        // read from source column 5.
        const int debut = std::max(x + s.debut, z.x);
        const int fin = std::min(x + s.fin, z.x + z.largeur);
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
