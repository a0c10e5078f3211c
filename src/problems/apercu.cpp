#include "problems/apercu.h"

#include "board/catalogue.h"
#include "board/plateau.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// 0.66 as the nearest single-precision number: slightly above 0.66, so that no coordinate
// that occurs falls half-way between two pixels (25 gives 17, 75 gives 50). Exact in double.
constexpr double echelleApercu = 11072963.0 / 16777216.0;

// Problem files may hold any 32-bit value. Beyond this bound an image lies far off the
// preview either way, and the clamp keeps the corner inside int.
constexpr long long horsApercu = 1'000'000;

// Worked in 64 bits: a coordinate and its offset can each reach the 32-bit limits.
int VersApercu(std::int64_t coordonnee) {
    const long long pixel = std::llround(static_cast<double>(coordonnee) * echelleApercu);
    return static_cast<int>(std::clamp(pixel, -horsApercu, horsApercu));
}

// The solution peek centres the figure on the board the same way; C++ division truncates
// toward zero as the game always has, so 301 centres like 300.
std::int64_t Decalage(std::int32_t etendue) {
    return (std::int64_t{tailleplateau} - etendue) / 2;
}

} // namespace

void AfficherAuteur(Apercu& apercu, const std::string& auteur) {
    if (apercu.afficherAuteur) apercu.afficherAuteur("Auteur: " + auteur);
}

void AfficherModele(Apercu& apercu, const Tprobleme& probleme) {
    apercu.surface.remplir(vertApercu);
    const std::int64_t cx = Decalage(probleme.largeur);
    const std::int64_t cy = Decalage(probleme.hauteur);
    for (const Placement& placement : probleme.placements) {
        DessinerImage(apercu.surface, catalogue().IM3(placement.image),
                      VersApercu(placement.x + cx), VersApercu(placement.y + cy));
    }
    if (apercu.presenter) apercu.presenter();
    AfficherAuteur(apercu, probleme.auteur);
}
