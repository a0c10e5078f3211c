/*
 * Finds which grid triangles a picture or a board pixel falls in, and moves triangles about the
 * grid. Pictures are sampled at one point per triangle; the results at the origin are kept and
 * merely shifted for positions on the grid, while other positions are sampled afresh. Turns and
 * mirrors can give negative cells, which DansLeCoin brings back to column and row 0.
 */
#include "problems/grille.h"

#include "board/catalogue.h"
#include "board/plateau.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// A file may put a piece anywhere in the 32-bit range: the sums below are taken in 64 bits,
// and a cell's column or row, a fifteenth of a position, always fits back in an int.
std::int64_t Plancher(std::int64_t v, std::int64_t pas) {
    // Rounds down, where plain division would round towards zero and put pixel -1 in cell 0: with
    // a step of 15, -1 and -15 give -1, and -16 gives -2.
    return v >= 0 ? v / pas : -((-v + pas - 1) / pas);
}

Triangles LireTriangles(const Raster& pixels, int x, int y) {
    Triangles triangles;
    const std::int64_t colonne0 = Plancher(x, pasGrille), ligne0 = Plancher(y, pasGrille);
    const std::int64_t colonne1 = Plancher(std::int64_t{x} + pixels.largeur() - 1, pasGrille);
    const std::int64_t ligne1 = Plancher(std::int64_t{y} + pixels.hauteur() - 1, pasGrille);
    for (std::int64_t colonne = colonne0; colonne <= colonne1; ++colonne) {
        for (std::int64_t ligne = ligne0; ligne <= ligne1; ++ligne) {
            for (const Quart q : quarts) {
                const PointCase p = pointsDesQuarts[static_cast<std::size_t>(q)];
                // In a cell the picture covers only in part, the sample point can lie outside it:
                // with x = 5, Gauche of column 0 gives 3 - 5 = -2. The test on couleurHorsRaster
                // drops such points.
                const auto px = static_cast<int>(colonne * pasGrille + p.x - x);
                const auto py = static_cast<int>(ligne * pasGrille + p.y - y);
                const Couleur c = pixels.pixel(px, py);
                if (c != vertTransparent && c != couleurHorsRaster)
                    triangles.push_back({static_cast<int>(colonne), static_cast<int>(ligne), q});
            }
        }
    }
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}

} // namespace

Triangle TriangleDuPoint(int x, int y) {
    const std::int64_t colonne = Plancher(x, pasGrille), ligne = Plancher(y, pasGrille);
    const auto dx = static_cast<int>(x - colonne * pasGrille - pasGrille / 2);
    const auto dy = static_cast<int>(y - ligne * pasGrille - pasGrille / 2);
    // Haut is what remains when the tests below fail, which includes the centre and the top-left
    // half-diagonal. Their mix of strict and loose comparisons gives each diagonal pixel one
    // owner: dx = 7, dy = 7 fails Droite and goes to Bas.
    Quart q = Quart::Haut;
    if (dx > 0 && -dx <= dy && dy < dx)
        q = Quart::Droite;
    else if (dy > 0 && -dy < dx && dx <= dy)
        q = Quart::Bas;
    else if (dx < 0 && dx < dy && dy <= -dx)
        q = Quart::Gauche;
    return {static_cast<int>(colonne), static_cast<int>(ligne), q};
}

PointCase PointDuTriangle(const Triangle& t) {
    const PointCase p = pointsDesQuarts[static_cast<std::size_t>(t.quart)];
    return {t.colonne * pasGrille + p.x, t.ligne * pasGrille + p.y};
}

std::array<PointCase, 3> SommetsDuTriangle(const Triangle& t) {
    constexpr std::array<PointCase, 4> coins{{{0, 0}, {2, 0}, {2, 2}, {0, 2}}};
    const auto q = static_cast<std::size_t>(t.quart);
    const PointCase a = coins[q], b = coins[(q + 1) % 4];
    // Doubling puts the cell's centre on whole numbers: Droite of cell (3, 1) has corners (7, 3),
    // (8, 2) and (8, 4).
    const int x = 2 * t.colonne, y = 2 * t.ligne;
    return {{{x + 1, y + 1}, {x + a.x, y + a.y}, {x + b.x, y + b.y}}};
}

const Triangles& TrianglesDeLImage(int image) {
    // The first call reads all the pictures; later ones only look up, and the returned reference
    // stays valid.
    static const std::vector<Triangles> parImage = [] {
        std::vector<Triangles> liste;
        for (int i = 0; i < nbImages; ++i)
            liste.push_back(LireTriangles(catalogue().IM(i).pixels, 0, 0));
        return liste;
    }();
    VerifierIndice(image);
    return parImage[static_cast<std::size_t>(image)];
}

Triangles TrianglesPeints(int image, int x, int y) {
    // Past this test the divisions below are exact, for negative positions too, and an equal shift
    // keeps the list sorted.
    if (x % pasGrille != 0 || y % pasGrille != 0)
        return LireTriangles(catalogue().IM(image).pixels, x, y);
    Triangles triangles = TrianglesDeLImage(image);
    for (Triangle& t : triangles) {
        t.colonne += x / pasGrille;
        t.ligne += y / pasGrille;
    }
    return triangles;
}

void Ranger(Triangles& triangles) {
    // std::unique only removes equal neighbours, so the sort has to come first.
    std::sort(triangles.begin(), triangles.end());
    triangles.erase(std::unique(triangles.begin(), triangles.end()), triangles.end());
}

Triangles DansLeCoin(Triangles triangles) {
    if (triangles.empty()) return triangles;
    int gauche = std::numeric_limits<int>::max(), haut = gauche;
    for (const Triangle& t : triangles) {
        gauche = std::min(gauche, t.colonne);
        haut = std::min(haut, t.ligne);
    }
    for (Triangle& t : triangles) {
        t.colonne -= gauche;
        t.ligne -= haut;
    }
    Ranger(triangles);
    return triangles;
}

Triangle QuartDeTour(const Triangle& t) {
    constexpr std::array<Quart, 4> apres{Quart::Droite, Quart::Bas, Quart::Gauche, Quart::Haut};
    // The cell's bottom edge, at ligne + 1, becomes its left edge, hence the -1: Haut of cell (2,
    // 0) turns into Droite of cell (-1, 2).
    return {-t.ligne - 1, t.colonne, apres[static_cast<std::size_t>(t.quart)]};
}

Triangle Miroir(const Triangle& t) {
    constexpr std::array<Quart, 4> apres{Quart::Haut, Quart::Gauche, Quart::Bas, Quart::Droite};
    return {-t.colonne - 1, t.ligne, apres[static_cast<std::size_t>(t.quart)]};
}
