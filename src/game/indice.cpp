/*
 * Finds the next piece to show the player from the builds of a figure. It looks for the build and
 * whole-cell shift that agree with the most pieces already on the board, then returns the first
 * placement of that build still missing. With no agreement, the first build is used, centred on
 * the board.
 */
#include "game/indice.h"

#include "problems/grille.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int cases = tailleplateau / pasGrille;

// The cells a build covers, from its own placements.
struct Cadre {
    // The sides start reversed, so the first triangle met sets all four.
    int gauche = std::numeric_limits<int>::max(), haut = gauche;
    int droite = std::numeric_limits<int>::min(), bas = droite;
};

Cadre CadreDe(const Construction& construction) {
    Cadre c;
    for (const Placement& p : construction) {
        for (const Triangle& t : TrianglesPeints(p.image, p.x, p.y)) {
            c.gauche = std::min(c.gauche, t.colonne);
            c.droite = std::max(c.droite, t.colonne);
            c.haut = std::min(c.haut, t.ligne);
            c.bas = std::max(c.bas, t.ligne);
        }
    }
    return c;
}

Placement Decale(const Placement& p, int dx, int dy) {
    return {p.image, p.x + dx * pasGrille, p.y + dy * pasGrille};
}

// Image and both coordinates must match exactly; a piece one pixel off counts as not placed.
bool SurLePlateau(const Plateau& plateau, const Placement& p) {
    return std::any_of(plateau.pieces.begin(), plateau.pieces.end(), [&p](const Tpiece& piece) {
        return piece.image == p.image && piece.x == p.x && piece.y == p.y;
    });
}

int Accord(const Plateau& plateau, const Construction& construction, int dx, int dy) {
    return static_cast<int>(
        std::count_if(construction.begin(), construction.end(), [&](const Placement& p) {
            return SurLePlateau(plateau, Decale(p, dx, dy));
        }));
}

} // namespace

IndiceTrouve ChercherIndice(const Plateau& plateau, const Resolution& resolution) {
    if (resolution.constructions.empty()) return {};
    // Every build of a figure covers the same cells.
    const Cadre cadre = CadreDe(resolution.constructions.front());
    const auto dansLePlateau = [&cadre](int dx, int dy) {
        return cadre.gauche + dx >= 0 && cadre.droite + dx < cases && cadre.haut + dy >= 0 &&
               cadre.bas + dy < cases;
    };

    const Construction* meilleure = &resolution.constructions.front();
    // The fallback when no piece agrees. A build covering columns 2 to 7 is 6 wide, so on 20
    // columns the shift is (20 - 6) / 2 - 2 = 5, which puts it on columns 7 to 12.
    int meilleurDx = (cases - (cadre.droite - cadre.gauche + 1)) / 2 - cadre.gauche;
    int meilleurDy = (cases - (cadre.bas - cadre.haut + 1)) / 2 - cadre.haut;
    int meilleurAccord = 0;
    for (const Construction& construction : resolution.constructions) {
        // Only a shift that lays one of its pieces on a board piece can agree at all.
        for (const Placement& p : construction) {
            for (const Tpiece& piece : plateau.pieces) {
                // A distance that is not a whole number of cells cannot be a shift of the build,
                // and the divisions below would round it to a false one.
                if (piece.image != p.image || (piece.x - p.x) % pasGrille != 0 ||
                    (piece.y - p.y) % pasGrille != 0)
                    continue;
                const int dx = (piece.x - p.x) / pasGrille, dy = (piece.y - p.y) / pasGrille;
                if (!dansLePlateau(dx, dy)) continue;
                const int accord = Accord(plateau, construction, dx, dy);
                // Strictly greater, so among equals the first build and shift found win, and the
                // same board and resolution give the same hint.
                if (accord > meilleurAccord) {
                    meilleure = &construction;
                    meilleurDx = dx;
                    meilleurDy = dy;
                    meilleurAccord = accord;
                }
            }
        }
    }
    // Uses the winning shift, so the pieces counted in the agreement are skipped. If none is
    // missing, the figure is already built.
    for (const Placement& p : *meilleure) {
        const Placement place = Decale(p, meilleurDx, meilleurDy);
        if (!SurLePlateau(plateau, place)) return {NatureIndice::Piece, place};
    }
    return {NatureIndice::Construite, {}};
}

IndiceTrouve ChercherIndice(const Plateau& plateau, const Tprobleme& probleme) {
    return ChercherIndice(plateau, ResoudreProbleme(probleme));
}
