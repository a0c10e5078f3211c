#include "game/difference.h"

#include "board/catalogue.h"
#include "problems/verification.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

void Ajouter(Triangles& triangles, int image, int x, int y) {
    if (image < 0 || image >= nbImages) return; // a damaged file's figure
    const Triangles peints = TrianglesPeints(image, x, y);
    triangles.insert(triangles.end(), peints.begin(), peints.end());
}

bool SurLePlateau(const Triangle& t) {
    constexpr int cases = tailleplateau / pasGrille;
    return t.colonne >= 0 && t.ligne >= 0 && t.colonne < cases && t.ligne < cases;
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

} // namespace

Difference CalculerDifference(const Plateau& plateau, const Tprobleme& cible) {
    Tprobleme figure;
    NormaliserPosition(plateau, figure);
    const int dx = plateau.pieces[0].x - figure.placements[0].x;
    const int dy = plateau.pieces[0].y - figure.placements[0].y;

    Triangles surPlateau, dansCible;
    for (const Tpiece& p : plateau.pieces) Ajouter(surPlateau, p.image, p.x, p.y);
    for (const Placement& p : cible.placements) Ajouter(dansCible, p.image, p.x + dx, p.y + dy);
    Ranger(surPlateau);
    Ranger(dansCible);
    return {Sauf(surPlateau, dansCible), Sauf(dansCible, surPlateau)};
}
