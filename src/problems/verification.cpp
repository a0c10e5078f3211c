#include "problems/verification.h"

#include "board/catalogue.h"
#include "problems/grille.h"
#include "problems/validation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace {

static_assert(std::tuple_size_v<decltype(Tprobleme::placements)> == Plateau::maxPieces);

// How far one axis of the figure moves back: 15 at a time for as long as every piece is at 1
// or more. Counted rather than stepped, since a piece dragged far away would take a hundred
// million steps; in 64 bits, since the count times 15 can pass the 32-bit range.
std::int64_t Recul(std::int64_t plusPetit) {
    if (plusPetit < 1) return 0;
    return ((plusPetit - 1) / pasGrille + 1) * pasGrille;
}

// A figure reaching past the 32-bit range keeps the largest extent the record can hold rather
// than wrapping round to a negative one.
std::int32_t Etendue(std::int64_t etendue) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(etendue, std::numeric_limits<std::int32_t>::max()));
}

// echelleRaster as the exact fraction numerateur / unite: a float holds 24 significant bits.
constexpr std::int64_t unite = std::int64_t{1} << 24;
constexpr auto numerateur = static_cast<std::int64_t>(echelleRaster * unite);
static_assert(static_cast<float>(numerateur) / unite == echelleRaster);

// Raster pixels between two nodes of the sample grid: one grid step of the board.
constexpr int pasNoeuds = 10;
// The nodes on the far edges count too: their samples up and to the left fall inside.
constexpr int nbNoeuds = tailleBitmapVerification / pasNoeuds + 1;

// Visits the sample points in order while `visite` returns true; false if it stopped early.
template <typename Visite> constexpr bool ParcourirEchantillons(Visite visite) {
    for (int i = 0; i < nbNoeuds; ++i)
        for (int j = 0; j < nbNoeuds; ++j)
            for (const auto& [dx, dy] : decalages)
                if (!visite(pasNoeuds * i + dx, pasNoeuds * j + dy)) return false;
    return true;
}

constexpr bool DansLeBitmap(int x, int y) {
    return x >= 0 && y >= 0 && x < tailleBitmapVerification && y < tailleBitmapVerification;
}

constexpr int nbInterieurs = [] {
    int n = 0;
    ParcourirEchantillons([&](int x, int y) {
        if (DansLeBitmap(x, y)) ++n;
        return true;
    });
    return n;
}();

// Where the samples that fall inside a check raster lie in its memory, in visiting order. The
// others read couleurHorsRaster from both rasters and can never differ.
static_assert(tailleBitmapVerification * tailleBitmapVerification <= 0x10000);
constexpr auto positionsInterieures = [] {
    std::array<std::uint16_t, nbInterieurs> positions{};
    std::size_t k = 0;
    ParcourirEchantillons([&](int x, int y) {
        if (DansLeBitmap(x, y))
            positions[k++] = static_cast<std::uint16_t>(y * tailleBitmapVerification + x);
        return true;
    });
    return positions;
}();

} // namespace

void NormaliserPosition(const Plateau& plateau, Tprobleme& probleme) {
    std::int64_t plusPetitX = std::numeric_limits<std::int64_t>::max();
    std::int64_t plusPetitY = std::numeric_limits<std::int64_t>::max();
    for (const Tpiece& piece : plateau.pieces) {
        plusPetitX = std::min<std::int64_t>(plusPetitX, piece.x);
        plusPetitY = std::min<std::int64_t>(plusPetitY, piece.y);
    }
    // A figure already touching the left or top edge, or beyond it, is never pulled back in:
    // it is compared where it stands.
    const std::int64_t reculX = Recul(plusPetitX);
    const std::int64_t reculY = Recul(plusPetitY);

    std::int64_t largeur = 0;
    std::int64_t hauteur = 0;
    for (std::size_t i = 0; i < plateau.pieces.size(); ++i) {
        const Tpiece& piece = plateau.pieces[i];
        // No overflow: no piece lies left of or above the ones that set the shifts, so none
        // ends below -14.
        const auto x = static_cast<std::int32_t>(piece.x - reculX);
        const auto y = static_cast<std::int32_t>(piece.y - reculY);
        probleme.placements[i] = {piece.image, x, y};
        largeur = std::max(largeur, std::int64_t{x} + piece.largeur);
        hauteur = std::max(hauteur, std::int64_t{y} + piece.hauteur);
    }
    probleme.largeur = Etendue(largeur);
    probleme.hauteur = Etendue(hauteur);
}

int VersRaster(std::int32_t x) {
    // The product needs up to 55 significant bits. A double would round it, and near a half
    // send a few hundred far-off coordinates to the wrong side; whole numbers stay exact.
    const std::int64_t produit = std::int64_t{x} * numerateur;
    const std::int64_t arrondi = (std::abs(produit) + unite / 2) / unite;
    return static_cast<int>(produit < 0 ? -arrondi : arrondi);
}

void RendreProbleme(const Tprobleme& probleme, Raster& raster) {
    // A damaged problem file may name an image that does not exist. Skipping that piece would
    // show the player a different figure, perhaps one they could never rebuild; the catalogue's
    // own failure reaches the general error handler instead, before anything is painted.
    std::array<const ImageCatalogue*, Plateau::maxPieces> images{};
    for (std::size_t i = 0; i < images.size(); ++i)
        images[i] = &catalogue().IM3(probleme.placements[i].image);

    raster.remplir(blanc);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Placement& placement = probleme.placements[i];
        DessinerImage(raster, *images[i], VersRaster(placement.x), VersRaster(placement.y));
    }
}

bool ComparerRasters(const Raster& courant, const Raster& modele) {
    const auto tailleDuControle = [](const Raster& r) {
        return r.largeur() == tailleBitmapVerification && r.hauteur() == tailleBitmapVerification;
    };
    if (tailleDuControle(courant) && tailleDuControle(modele)) {
        // This runs after every drop: straight from memory, and only where a difference can be.
        const Couleur* const pixelsCourant = courant.donnees();
        const Couleur* const pixelsModele = modele.donnees();
        for (const std::uint16_t position : positionsInterieures)
            if (pixelsCourant[position] != pixelsModele[position]) return false;
        return true;
    }
    return ParcourirEchantillons(
        [&](int x, int y) { return courant.pixel(x, y) == modele.pixel(x, y); });
}

std::vector<Couleur> Echantillons(const Raster& raster) {
    std::vector<Couleur> lus;
    if (raster.largeur() == tailleBitmapVerification &&
        raster.hauteur() == tailleBitmapVerification) {
        lus.reserve(positionsInterieures.size());
        for (const std::uint16_t position : positionsInterieures)
            lus.push_back(raster.donnees()[position]);
        return lus;
    }
    ParcourirEchantillons([&](int x, int y) {
        lus.push_back(raster.pixel(x, y));
        return true;
    });
    return lus;
}

bool ComparerProblemes(const Tprobleme& courant, const Tprobleme& modele, Raster& bitmapCourant,
                       Raster& bitmapModele) {
    RendreProbleme(courant, bitmapCourant);
    RendreProbleme(modele, bitmapModele);
    return ComparerRasters(bitmapCourant, bitmapModele);
}

bool ComparerFigures(const Tprobleme& courant, const Tprobleme& modele) {
    return TrianglesDeLaFigure(courant) == TrianglesDeLaFigure(modele);
}
