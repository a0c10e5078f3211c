#include "game/difference.h"

#include "board/catalogue.h"
#include "problems/verification.h"

#include <array>

namespace {

// Inside each triangle of a square, clear of the diagonals and the sides: the points the
// solved check samples, at the board's scale.
constexpr std::array<std::array<int, 2>, 4> pointsDesQuarts = {{{7, 3}, {11, 7}, {7, 11}, {3, 7}}};

bool Couvre(int image, int x, int y, int px, int py) {
    if (image < 0 || image >= nbImages) return false; // a damaged file's figure
    const Couleur c = catalogue().IM(image).pixels.pixel(px - x, py - y);
    return c != vertTransparent && c != couleurHorsRaster;
}

} // namespace

Difference CalculerDifference(const Plateau& plateau, const Tprobleme& cible) {
    Tprobleme figure;
    NormaliserPosition(plateau, figure);
    const int dx = plateau.pieces[0].x - figure.placements[0].x;
    const int dy = plateau.pieces[0].y - figure.placements[0].y;

    Difference difference;
    const int cases = tailleplateau / pasGrille;
    for (int ligne = 0; ligne < cases; ++ligne) {
        for (int colonne = 0; colonne < cases; ++colonne) {
            for (int q = 0; q < 4; ++q) {
                const int px = colonne * pasGrille + pointsDesQuarts[q][0];
                const int py = ligne * pasGrille + pointsDesQuarts[q][1];
                bool surPlateau = false, dansCible = false;
                for (const Tpiece& p : plateau.pieces)
                    surPlateau = surPlateau || Couvre(p.image, p.x, p.y, px, py);
                for (const Placement& p : cible.placements)
                    dansCible = dansCible || Couvre(p.image, p.x + dx, p.y + dy, px, py);
                const TriangleGrille triangle{colonne, ligne, static_cast<Quart>(q)};
                if (surPlateau && !dansCible) difference.dehors.push_back(triangle);
                if (dansCible && !surPlateau) difference.decouvert.push_back(triangle);
            }
        }
    }
    return difference;
}
