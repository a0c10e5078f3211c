/*
 * Judges a problem's figure and compares figures with one another, mostly through the unit
 * triangles their pieces cover. ValiderFigure gathers the faults in one list, and its order
 * matters: an unknown image stops it, and the checks on triangles and on the preview run only when
 * the pieces lie on the grid. The comparisons work on whole triangle lists, moved to the corner,
 * turned and mirrored as needed, while duplicates are found by using such a list as a map key.
 */
#include "problems/validation.h"

#include "board/catalogue.h"
#include "board/plateau.h"
#include "problems/apercu.h"
#include "problems/verification.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace {

constexpr int casesPlateau = tailleplateau / pasGrille;

bool ImageConnue(int image) {
    return image >= 0 && image < nbImages;
}

// A negative multiple of the step also leaves 0, so a piece left of the board still counts as on
// the grid; the bounds are checked apart.
bool SurLaGrille(const Placement& p) {
    return p.x % pasGrille == 0 && p.y % pasGrille == 0;
}

Triangles TrianglesDuPlacement(const Placement& p) {
    return TrianglesPeints(p.image, p.x, p.y);
}

void ValiderGeometrie(const Tprobleme& probleme, std::vector<Constat>& constats) {
    std::array<Triangles, Plateau::maxPieces> pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        pieces[i] = TrianglesDuPlacement(probleme.placements[i]);

    int gauche = std::numeric_limits<int>::max(), haut = gauche;
    int droite = std::numeric_limits<int>::min(), bas = droite;
    for (const Triangles& piece : pieces) {
        for (const Triangle& t : piece) {
            gauche = std::min(gauche, t.colonne);
            droite = std::max(droite, t.colonne);
            haut = std::min(haut, t.ligne);
            bas = std::max(bas, t.ligne);
        }
    }
    if (gauche < 0 || haut < 0 || droite >= casesPlateau || bas >= casesPlateau) {
        // The two sizes are in grid cells, both ends included: columns -1 to 5 give 5 + 1 + 1 = 7.
        // Widening to 64 bits keeps the subtraction from overflowing on far-off placements.
        constats.push_back({Defaut::HorsPlateau, -1, -1, std::int64_t{droite} - gauche + 1,
                            std::int64_t{bas} - haut + 1});
    }
    std::int32_t plusPetitX = std::numeric_limits<std::int32_t>::max(), plusPetitY = plusPetitX;
    for (const Placement& p : probleme.placements) {
        plusPetitX = std::min(plusPetitX, p.x);
        plusPetitY = std::min(plusPetitY, p.y);
    }
    if (plusPetitX > 0 || plusPetitY > 0)
        constats.push_back({Defaut::NonCalee, -1, -1, plusPetitX, plusPetitY});

    // emplace keeps the first owner, so a triangle stays with the lowest-numbered piece on it: if
    // pieces 1, 3 and 5 share one, it gives the faults 3 over 1 and 5 over 1. The set below makes
    // it one fault per pair, however many triangles the two share.
    std::map<Triangle, int> proprietaires;
    for (int i = 0; i < Plateau::maxPieces; ++i) {
        std::set<int> dessous;
        for (const Triangle& t : pieces[static_cast<std::size_t>(i)]) {
            const auto [place, nouveau] = proprietaires.emplace(t, i);
            if (!nouveau) dessous.insert(place->second);
        }
        for (const int autre : dessous) constats.push_back({Defaut::Chevauchement, i, autre});
    }

    std::array<std::set<std::pair<int, int>>, Plateau::maxPieces> sommets;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (const Triangle& t : pieces[i])
            for (const PointCase s : SommetsDuTriangle(t)) sommets[i].insert({s.x, s.y});
    // One common corner is enough, so pieces that meet only at a point still hold together.
    const auto touchent = [&sommets](std::size_t a, std::size_t b) {
        return std::any_of(sommets[a].begin(), sommets[a].end(),
                           [&](const auto& s) { return sommets[b].count(s) > 0; });
    };
    // The figure is the part that holds most pieces (the first such part on a tie): a stray
    // piece is the one away from it, whichever its number.
    std::array<int, Plateau::maxPieces> partie;
    // -1 marks a piece not reached yet. A part takes the number of its first piece, which is also
    // the index where taille counts it.
    partie.fill(-1);
    std::array<int, Plateau::maxPieces> taille{};
    for (std::size_t depart = 0; depart < partie.size(); ++depart) {
        if (partie[depart] >= 0) continue;
        const int numero = static_cast<int>(depart);
        partie[depart] = numero;
        std::vector<std::size_t> aVoir{depart};
        while (!aVoir.empty()) {
            const std::size_t a = aVoir.back();
            aVoir.pop_back();
            ++taille[depart];
            for (std::size_t b = 0; b < partie.size(); ++b) {
                if (partie[b] < 0 && touchent(a, b)) {
                    partie[b] = numero;
                    aVoir.push_back(b);
                }
            }
        }
    }
    // With pieces 0 to 2 in one part and 3 to 6 in another, taille[0] is 3 and taille[3] is 4, so
    // figure is 3 and pieces 0 to 2 are reported.
    const auto figure = std::max_element(taille.begin(), taille.end()) - taille.begin();
    for (std::size_t i = 0; i < partie.size(); ++i)
        if (partie[i] != figure) constats.push_back({Defaut::Detachee, static_cast<int>(i)});
}

// Recomputes the stored size as the furthest right and bottom edges counted from 0, not from the
// leftmost piece: an image 60 wide at x 40 needs a width of 100. The sums are 64-bit because a
// 32-bit x near its limit would overflow.
void ValiderEtendues(const Tprobleme& probleme, std::vector<Constat>& constats) {
    std::int64_t largeur = 0, hauteur = 0;
    for (const Placement& p : probleme.placements) {
        const ImageCatalogue& image = catalogue().IM(p.image);
        largeur = std::max(largeur, std::int64_t{p.x} + image.largeur());
        hauteur = std::max(hauteur, std::int64_t{p.y} + image.hauteur());
    }
    if (probleme.largeur != largeur)
        constats.push_back({Defaut::Largeur, -1, -1, probleme.largeur, largeur});
    if (probleme.hauteur != hauteur)
        constats.push_back({Defaut::Hauteur, -1, -1, probleme.hauteur, hauteur});
}

bool EstLeDepart(const Tprobleme& probleme) {
    Plateau plateau;
    PositionDepart(plateau);
    Tprobleme depart;
    NormaliserPosition(plateau, depart);
    return ComparerFigures(depart, probleme);
}

} // namespace

int GenreDeLImage(int image) {
    for (int genre = 1; genre < static_cast<int>(imagesParGenre.size()); ++genre) {
        const BornesGenre bornes = imagesParGenre[static_cast<std::size_t>(genre)];
        if (image >= bornes.premiere && image <= bornes.derniere) return genre;
    }
    return 0;
}

// Sorting makes the order of the pieces irrelevant. An image of no kind gives 0, sorts first and
// fails the comparison.
bool PiecesDuTangram(const std::array<Placement, 7>& placements) {
    std::array<int, Plateau::maxPieces> genres{};
    for (std::size_t i = 0; i < genres.size(); ++i) genres[i] = GenreDeLImage(placements[i].image);
    std::sort(genres.begin(), genres.end());
    return genres == std::array<int, Plateau::maxPieces>{1, 1, 2, 3, 3, 4, 5};
}

std::vector<Constat> ValiderFigure(const Tprobleme& probleme) {
    std::vector<Constat> constats;
    bool connues = true;
    for (int i = 0; i < Plateau::maxPieces; ++i) {
        const std::int32_t image = probleme.placements[static_cast<std::size_t>(i)].image;
        if (!ImageConnue(image)) {
            constats.push_back({Defaut::ImageInconnue, i, -1, image});
            connues = false;
        }
    }
    // The checks below look images up by number, so none may run with an unknown one.
    if (!connues) return constats;

    if (!PiecesDuTangram(probleme.placements)) constats.push_back({Defaut::PiecesIncorrectes});
    bool surLaGrille = true;
    for (int i = 0; i < Plateau::maxPieces; ++i) {
        if (!SurLaGrille(probleme.placements[static_cast<std::size_t>(i)])) {
            constats.push_back({Defaut::HorsGrille, i});
            surLaGrille = false;
        }
    }
    // Off the grid, the triangles no longer say what a piece covers. The preview rounds a
    // figure off the grid, or away from the corner, to other pixels than the game's figures:
    // the gaps it then shows are that fault's, not a seam of their own.
    if (surLaGrille) ValiderGeometrie(probleme, constats);
    ValiderEtendues(probleme, constats);
    const bool calee = std::none_of(constats.begin(), constats.end(),
                                    [](const Constat& c) { return c.defaut == Defaut::NonCalee; });
    const int couture = surLaGrille && calee ? CoutureApercu(probleme) : 0;
    if (couture > coutureAdmise) constats.push_back({Defaut::Couture, -1, -1, couture});
    if (EstLeDepart(probleme)) constats.push_back({Defaut::Depart});
    return constats;
}

Triangles TrianglesDeLaFigure(const Tprobleme& probleme) {
    Triangles triangles;
    for (const Placement& p : probleme.placements) {
        const Triangles piece = TrianglesDuPlacement(p);
        triangles.insert(triangles.end(), piece.begin(), piece.end());
    }
    Ranger(triangles);
    return triangles;
}

// Draws the figure into a preview of its own and returns the pixel count of the longest seam, 0 if
// there is none.
int CoutureApercu(const Tprobleme& probleme) {
    Apercu apercu;
    AfficherModele(apercu, probleme);
    const Raster& image = apercu.surface;
    const auto fond = [&image](int x, int y) { return image.pixel(x, y) == vertApercu; };
    // Outside the raster counts as neither background nor piece, so a pixel on the border needs no
    // special case: the edge does not close it in.
    const auto pris = [&image](int x, int y) {
        const Couleur c = image.pixel(x, y);
        return c != vertApercu && c != couleurHorsRaster;
    };
    const auto indice = [](int x, int y) { return static_cast<std::size_t>(y * tailleApercu + x); };
    std::vector<bool> couture(static_cast<std::size_t>(tailleApercu * tailleApercu), false);
    for (int y = 0; y < tailleApercu; ++y) {
        for (int x = 0; x < tailleApercu; ++x) {
            // A seam is one pixel thick: in a row of piece, gap, gap, piece, neither gap pixel has
            // a piece on both sides.
            couture[indice(x, y)] = fond(x, y) && ((pris(x - 1, y) && pris(x + 1, y)) ||
                                                   (pris(x, y - 1) && pris(x, y + 1)));
        }
    }
    int plusLongue = 0;
    std::vector<bool> vue(couture.size(), false);
    for (std::size_t depart = 0; depart < couture.size(); ++depart) {
        if (!couture[depart] || vue[depart]) continue;
        int longueur = 0;
        std::vector<std::size_t> aVoir{depart};
        vue[depart] = true;
        while (!aVoir.empty()) {
            const std::size_t p = aVoir.back();
            aVoir.pop_back();
            ++longueur;
            const int px = static_cast<int>(p) % tailleApercu;
            const int py = static_cast<int>(p) / tailleApercu;
            // Diagonal neighbours count, so a slanting seam whose pixels meet only at corners is
            // measured as one.
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = px + dx, y = py + dy;
                    if (x < 0 || y < 0 || x >= tailleApercu || y >= tailleApercu) continue;
                    if (couture[indice(x, y)] && !vue[indice(x, y)]) {
                        vue[indice(x, y)] = true;
                        aVoir.push_back(indice(x, y));
                    }
                }
            }
        }
        plusLongue = std::max(plusLongue, longueur);
    }
    return plusLongue;
}

// Returns the smallest of eight images (four turns, then four of the mirror), so figures that
// differ only by place, turn or mirror give the same list. Four quarter turns bring courante back
// to its start, so the mirror applies to the figure as given.
Triangles FormeCanonique(const Triangles& triangles) {
    Triangles meilleure;
    Triangles courante = triangles;
    for (int miroir = 0; miroir < 2; ++miroir) {
        for (int tour = 0; tour < 4; ++tour) {
            Triangles image = DansLeCoin(courante);
            if (meilleure.empty() || image < meilleure) meilleure = std::move(image);
            std::transform(courante.begin(), courante.end(), courante.begin(), QuartDeTour);
        }
        std::transform(courante.begin(), courante.end(), courante.begin(), Miroir);
    }
    return meilleure;
}

// Turns are tried before mirrors, so a figure that matches both ways is Tournee, and Meme is kept
// for a match with no turn at all, wherever the two figures lie.
Parente ParenteDesFigures(const Triangles& a, const Triangles& b) {
    const Triangles cible = DansLeCoin(b);
    Triangles courante = a;
    for (const Parente parente : {Parente::Tournee, Parente::Miroir}) {
        for (int tour = 0; tour < 4; ++tour) {
            if (DansLeCoin(courante) == cible)
                return parente == Parente::Tournee && tour == 0 ? Parente::Meme : parente;
            std::transform(courante.begin(), courante.end(), courante.begin(), QuartDeTour);
        }
        std::transform(courante.begin(), courante.end(), courante.begin(), Miroir);
    }
    return Parente::Aucune;
}

std::vector<std::vector<std::size_t>> FiguresEnDouble(const std::vector<Tprobleme>& problemes) {
    // ComparerFigures, once per problem rather than two by two.
    std::map<Triangles, std::vector<std::size_t>> parTriangles;
    for (std::size_t i = 0; i < problemes.size(); ++i) {
        // A problem whose triangles cannot be listed for a bad index is left out, and the others
        // are still grouped.
        try {
            parTriangles[TrianglesDeLaFigure(problemes[i])].push_back(i);
        } catch (const ErreurIndice&) {
        }
    }
    std::vector<std::vector<std::size_t>> groupes;
    for (auto& [triangles, membres] : parTriangles)
        if (membres.size() > 1) groupes.push_back(std::move(membres));
    // The map is ordered by triangles; sorting puts the groups in the order of their first
    // problem, {1, 9} before {4, 7}. Within a group the indexes already ascend.
    std::sort(groupes.begin(), groupes.end());
    return groupes;
}
