#include "outil/vignette.h"

#include "board/catalogue.h"
#include "board/plateau.h"
#include "outil/commun.h"
#include "problems/apercu.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace outil {

namespace {

// A figure any board could hold is at most one board wide; three leave room for files that
// are merely off-centre, and keep the drawing small whatever a file claims.
constexpr std::int64_t etendueMaximale = 3 * tailleplateau;

// One sixteenth of the side on each edge: 4 pixels at 64, 16 at 256.
int Marge(int taille) {
    return std::max(1, taille / 16);
}

} // namespace

Raster Vignette(const Tprobleme& probleme, int taille) {
    std::int64_t gauche = std::numeric_limits<std::int64_t>::max(), haut = gauche;
    std::int64_t droite = std::numeric_limits<std::int64_t>::min(), bas = droite;
    for (const Placement& p : probleme.placements) {
        const ImageCatalogue& image = catalogue().IM(p.image);
        gauche = std::min<std::int64_t>(gauche, p.x);
        haut = std::min<std::int64_t>(haut, p.y);
        droite = std::max<std::int64_t>(droite, std::int64_t{p.x} + image.largeur());
        bas = std::max<std::int64_t>(bas, std::int64_t{p.y} + image.hauteur());
    }
    if (droite - gauche > etendueMaximale || bas - haut > etendueMaximale)
        throw Erreur("la figure est bien plus grande que le plateau : rien n'est dessiné");

    // Drawn on the key colour, which no piece pixel holds, then every piece pixel made black.
    const int largeur = static_cast<int>(droite - gauche), hauteur = static_cast<int>(bas - haut);
    Raster figure(largeur, hauteur, vertTransparent);
    for (const Placement& p : probleme.placements)
        DessinerImage(figure, catalogue().IM(p.image), static_cast<int>(p.x - gauche),
                      static_cast<int>(p.y - haut));
    QImage silhouette(largeur, hauteur, QImage::Format_RGB32);
    for (int y = 0; y < hauteur; ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(silhouette.scanLine(y));
        for (int x = 0; x < largeur; ++x)
            ligne[x] = figure.pixel(x, y) == vertTransparent ? vertApercu : couleurRemplissage;
    }

    const int cadre = taille - 2 * Marge(taille);
    const QImage reduite = silhouette.scaled(std::max(1, cadre), std::max(1, cadre),
                                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage finale(taille, taille, QImage::Format_RGB32);
    finale.fill(vertApercu);
    {
        QPainter peintre(&finale);
        peintre.drawImage((taille - reduite.width()) / 2, (taille - reduite.height()) / 2, reduite);
    }
    Raster vignette(taille, taille, vertApercu);
    for (int y = 0; y < taille; ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(finale.constScanLine(y));
        for (int x = 0; x < taille; ++x) vignette.definirPixel(x, y, ligne[x] | 0xff000000u);
    }
    return vignette;
}

} // namespace outil
