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

// A box filter from a line of `sources` values to `cibles` equal cells: each cell takes the
// mean of the values under it, the source pixels it covers only in part weighed by that part,
// so that thin parts of a figure fade rather than vanish or flicker from one size to the next.
// Made once for a pair of lengths; each line costs one running sum.
class Filtre {
  public:
    Filtre(int sources, int cibles) : sources_(sources), echelle_(double(sources) / cibles) {
        cellules_.reserve(static_cast<std::size_t>(cibles));
        for (int c = 0; c < cibles; ++c) {
            const double debut = c * echelle_, fin = std::min<double>((c + 1) * echelle_, sources);
            Cellule cellule;
            cellule.premier = std::min(static_cast<int>(debut), sources - 1);
            cellule.dernier = std::max(cellule.premier, static_cast<int>(std::ceil(fin)) - 1);
            if (cellule.premier == cellule.dernier) {
                cellule.partPremier = static_cast<float>(fin - debut);
            } else {
                cellule.partPremier = static_cast<float>(cellule.premier + 1 - debut);
                cellule.partDernier = static_cast<float>(fin - cellule.dernier);
            }
            cellules_.push_back(cellule);
        }
        somme_.resize(static_cast<std::size_t>(sources) + 1);
    }

    // `valeur(s)` is source value s; cell c goes to cible[c * pas]. The running sum is kept
    // in the values' own type: whole counts add up without a chain of float additions.
    template <typename Valeur> void Appliquer(Valeur&& valeur, float* cible, int pas) {
        decltype(valeur(0)) total = 0;
        for (int s = 0; s < sources_; ++s) {
            somme_[static_cast<std::size_t>(s)] = static_cast<float>(total);
            total += valeur(s);
        }
        somme_[static_cast<std::size_t>(sources_)] = static_cast<float>(total);
        const auto inv = static_cast<float>(1.0 / echelle_);
        for (std::size_t c = 0; c < cellules_.size(); ++c) {
            const Cellule& k = cellules_[c];
            float somme = k.partPremier * static_cast<float>(valeur(k.premier));
            if (k.dernier > k.premier) {
                somme += somme_[static_cast<std::size_t>(k.dernier)] -
                         somme_[static_cast<std::size_t>(k.premier + 1)];
                somme += k.partDernier * static_cast<float>(valeur(k.dernier));
            }
            cible[static_cast<std::ptrdiff_t>(c) * pas] = somme * inv;
        }
    }

  private:
    struct Cellule {
        int premier = 0, dernier = 0; // the source values the cell covers, in whole or in part
        float partPremier = 0, partDernier = 0;
    };
    int sources_;
    double echelle_;
    std::vector<Cellule> cellules_;
    std::vector<float> somme_; // the running sum of the line being filtered
};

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

    // Rows first, read straight from the figure, then columns.
    const auto colonnes = static_cast<std::size_t>(l);
    std::vector<float> lignes(colonnes * static_cast<std::size_t>(hauteur));
    Filtre enLargeur(largeur, l);
    for (int y = 0; y < hauteur; ++y) {
        const Couleur* ligne =
            figure.donnees() + static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur);
        enLargeur.Appliquer([ligne](int x) { return ligne[x] == vertTransparent ? 0 : 1; },
                            &lignes[static_cast<std::size_t>(y) * colonnes], 1);
    }
    std::vector<float> couverture(colonnes * static_cast<std::size_t>(h));
    Filtre enHauteur(hauteur, h);
    for (int x = 0; x < l; ++x) {
        const float* colonne = &lignes[static_cast<std::size_t>(x)];
        enHauteur.Appliquer(
            [colonne, colonnes](int y) { return colonne[static_cast<std::size_t>(y) * colonnes]; },
            &couverture[static_cast<std::size_t>(x)], l);
    }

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
