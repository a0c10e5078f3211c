#include "problems/vignette.h"

#include "board/catalogue.h"
#include "board/plateau.h"
#include "problems/apercu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// A figure any board could hold is at most one board wide; three leave room for files that
// are merely off-centre, and keep the drawing small whatever a file claims.
constexpr std::int64_t etendueMaximale = 3 * tailleplateau;

int Marge(int taille) {
    return std::max(1, taille / 16);
}

// The share of each of `cibles` equal cells along a line of `sources` values that each
// source value covers, summed: an exact box filter, so that thin parts of a figure fade
// rather than vanish or flicker from one size to the next.
void Reduire(const float* source, int sources, int pasSource, float* cible, int cibles,
             int pasCible) {
    const double echelle = static_cast<double>(sources) / cibles;
    for (int c = 0; c < cibles; ++c) {
        const double debut = c * echelle, fin = (c + 1) * echelle;
        double somme = 0;
        for (int s = static_cast<int>(debut); s < sources && s < fin; ++s) {
            const double part = std::min<double>(s + 1, fin) - std::max<double>(s, debut);
            somme += part * source[static_cast<std::ptrdiff_t>(s) * pasSource];
        }
        cible[static_cast<std::ptrdiff_t>(c) * pasCible] = static_cast<float>(somme / echelle);
    }
}

} // namespace

std::optional<Raster> Vignette(const Tprobleme& probleme, int taille) {
    if (probleme.placements.empty() || taille < 1) return std::nullopt;
    std::int64_t gauche = std::numeric_limits<std::int64_t>::max(), haut = gauche;
    std::int64_t droite = std::numeric_limits<std::int64_t>::min(), bas = droite;
    for (const Placement& p : probleme.placements) {
        const ImageCatalogue& image = catalogue().IM(p.image);
        gauche = std::min<std::int64_t>(gauche, p.x);
        haut = std::min<std::int64_t>(haut, p.y);
        droite = std::max<std::int64_t>(droite, std::int64_t{p.x} + image.largeur());
        bas = std::max<std::int64_t>(bas, std::int64_t{p.y} + image.hauteur());
    }
    if (droite - gauche > etendueMaximale || bas - haut > etendueMaximale) return std::nullopt;

    // Drawn on the key colour, which no piece pixel holds: every other pixel is the figure's.
    const int largeur = static_cast<int>(droite - gauche), hauteur = static_cast<int>(bas - haut);
    Raster figure(largeur, hauteur, vertTransparent);
    for (const Placement& p : probleme.placements)
        DessinerImage(figure, catalogue().IM(p.image), static_cast<int>(p.x - gauche),
                      static_cast<int>(p.y - haut));

    // The longer side fills the frame; the other keeps the proportions, rounded down.
    const int cadre = std::max(1, taille - 2 * Marge(taille));
    int l = cadre, h = cadre;
    if (largeur >= hauteur)
        h = std::max(1, static_cast<int>(std::int64_t{cadre} * hauteur / largeur));
    else
        l = std::max(1, static_cast<int>(std::int64_t{cadre} * largeur / hauteur));

    std::vector<float> plein(static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur));
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            plein[static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) +
                  static_cast<std::size_t>(x)] = figure.pixel(x, y) == vertTransparent ? 0.f : 1.f;
    // Rows first, then columns.
    std::vector<float> lignes(static_cast<std::size_t>(l) * static_cast<std::size_t>(hauteur));
    for (int y = 0; y < hauteur; ++y)
        Reduire(&plein[static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur)], largeur, 1,
                &lignes[static_cast<std::size_t>(y) * static_cast<std::size_t>(l)], l, 1);
    std::vector<float> couverture(static_cast<std::size_t>(l) * static_cast<std::size_t>(h));
    for (int x = 0; x < l; ++x)
        Reduire(&lignes[static_cast<std::size_t>(x)], hauteur, l,
                &couverture[static_cast<std::size_t>(x)], h, l);

    Raster vignette(taille, taille, vertApercu);
    const int x0 = (taille - l) / 2, y0 = (taille - h) / 2;
    const int vert = (vertApercu >> 8) & 0xff;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x) {
            const float part =
                std::clamp(couverture[static_cast<std::size_t>(y) * static_cast<std::size_t>(l) +
                                      static_cast<std::size_t>(x)],
                           0.f, 1.f);
            const auto g = static_cast<std::uint8_t>(std::lround(vert * (1.f - part)));
            vignette.definirPixel(x0 + x, y0 + y, Rgb(0, g, 0));
        }
    return vignette;
}
