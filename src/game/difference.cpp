#include "game/difference.h"

#include "board/catalogue.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int casesPlateau = tailleplateau / pasGrille;

void Ajouter(Triangles& triangles, int image, int x, int y) {
    if (image < 0 || image >= nbImages) return; // a damaged file's figure
    const Triangles peints = TrianglesPeints(image, x, y);
    triangles.insert(triangles.end(), peints.begin(), peints.end());
}

bool SurLePlateau(const Triangle& t) {
    return t.colonne >= 0 && t.ligne >= 0 && t.colonne < casesPlateau && t.ligne < casesPlateau;
}

// Row by row, as the board is read.
bool AvantSurLaPage(const Triangle& a, const Triangle& b) {
    return std::tie(a.ligne, a.colonne, a.quart) < std::tie(b.ligne, b.colonne, b.quart);
}

Triangles Sauf(const Triangles& a, const Triangles& b) {
    Triangles reste;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(reste));
    std::erase_if(reste, [](const Triangle& t) { return !SurLePlateau(t); });
    std::sort(reste.begin(), reste.end(), AvantSurLaPage);
    return reste;
}

// Twice the centre of a set of triangles' cells, so that it stays whole.
struct Centre {
    long long colonne2 = 0, ligne2 = 0, nombre = 0;
};

Centre CentreDe(const Triangles& triangles) {
    Centre c;
    for (const Triangle& t : triangles) {
        c.colonne2 += 2 * t.colonne + 1;
        c.ligne2 += 2 * t.ligne + 1;
    }
    c.nombre = static_cast<long long>(triangles.size());
    return c;
}

// The shifts, along one side, that keep an extent of `etendue` cells on the board; when the
// figure is larger than the board, those that keep the board inside it.
std::pair<int, int> Decalages(int etendue) {
    return {std::min(0, casesPlateau - etendue), std::max(0, casesPlateau - etendue)};
}

} // namespace

Triangles PlacerCible(const Triangles& surPlateau, Triangles cible) {
    cible = DansLeCoin(std::move(cible));
    if (cible.empty()) return cible;
    int largeur = 0, hauteur = 0;
    for (const Triangle& t : cible) {
        largeur = std::max(largeur, t.colonne + 1);
        hauteur = std::max(hauteur, t.ligne + 1);
    }
    const auto [x0, x1] = Decalages(largeur);
    const auto [y0, y1] = Decalages(hauteur);
    const int nx = x1 - x0 + 1;

    // Each pair of a board triangle and a target triangle of the same kind votes for the one
    // shift that lays them together.
    std::vector<int> voix(static_cast<std::size_t>(nx * (y1 - y0 + 1)), 0);
    for (const Triangle& p : surPlateau) {
        for (const Triangle& c : cible) {
            if (p.quart != c.quart) continue;
            const int dx = p.colonne - c.colonne, dy = p.ligne - c.ligne;
            if (dx < x0 || dx > x1 || dy < y0 || dy > y1) continue;
            ++voix[static_cast<std::size_t>((dy - y0) * nx + dx - x0)];
        }
    }

    // Among the shifts with the most votes, the one that brings the target's centre nearest
    // the centre of what lies on the board. Compared as whole numbers: both centres scaled by
    // the two counts.
    const Centre pieces = CentreDe(surPlateau), figure = CentreDe(cible);
    const auto ecart = [&](int dx, int dy) {
        if (pieces.nombre == 0) return 0LL;
        const long long ex = (figure.colonne2 + 2LL * dx * figure.nombre) * pieces.nombre -
                             pieces.colonne2 * figure.nombre;
        const long long ey = (figure.ligne2 + 2LL * dy * figure.nombre) * pieces.nombre -
                             pieces.ligne2 * figure.nombre;
        return ex * ex + ey * ey;
    };
    int meilleurX = x0, meilleurY = y0;
    int plusDeVoix = -1;
    long long plusPetitEcart = std::numeric_limits<long long>::max();
    for (int dy = y0; dy <= y1; ++dy) {
        for (int dx = x0; dx <= x1; ++dx) {
            const int v = voix[static_cast<std::size_t>((dy - y0) * nx + dx - x0)];
            const long long e = ecart(dx, dy);
            if (v > plusDeVoix || (v == plusDeVoix && e < plusPetitEcart)) {
                plusDeVoix = v;
                plusPetitEcart = e;
                meilleurX = dx;
                meilleurY = dy;
            }
        }
    }
    for (Triangle& t : cible) {
        t.colonne += meilleurX;
        t.ligne += meilleurY;
    }
    return cible;
}

Difference CalculerDifference(const Plateau& plateau, const Tprobleme& cible) {
    Triangles surPlateau, dansCible;
    for (const Tpiece& p : plateau.pieces) Ajouter(surPlateau, p.image, p.x, p.y);
    for (const Placement& p : cible.placements) Ajouter(dansCible, p.image, p.x, p.y);
    Ranger(surPlateau);
    dansCible = PlacerCible(surPlateau, std::move(dansCible));
    return {Sauf(surPlateau, dansCible), Sauf(dansCible, surPlateau)};
}
