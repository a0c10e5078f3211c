/*
 * Finds the ways to cover a figure, cut into quarter-cell triangles, exactly with a given set of
 * pieces. ResoudreFigure checks its input and fills a Recherche, whose Poser backtracks: it takes
 * the first uncovered triangle, tries the shapes that begin with it, and calls itself on what is
 * left. Tables built once and shared by later searches give those shapes and the sizes the
 * remaining pieces can cover, which cuts hopeless branches early. Builds gather in one Resolution,
 * kept even when a limit stops the search.
 */
#include "problems/solveur.h"

#include "board/catalogue.h"
#include "board/plateau.h"
#include "problems/validation.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <numeric>
#include <stdexcept>
#include <tuple>

namespace {

constexpr int cases = tailleplateau / pasGrille;
constexpr int nbTrianglesPlateau = cases * cases * 4;
constexpr int nbMots = (nbTrianglesPlateau + 63) / 64;
constexpr int nbGenres = 6; // index: genre, 0 unused

// Triangles are numbered row by row, cell by cell, Quart order within a cell: the first
// uncovered one in this order can only be a piece's first triangle in the same order.
constexpr int Indice(int colonne, int ligne, Quart q) {
    // The two low bits hold the quart, so Poser gets the cell back with >> 2 and the quart with &
    // 3.
    return ((ligne * cases + colonne) << 2) | static_cast<int>(q);
}

// One image seen from its first triangle: where the others lie, in whole cells and quarts.
struct Forme {
    int image;
    int colonneAncre, ligneAncre; // the first triangle's cell in the image's own frame
    // No upward reach is kept: the first triangle in reading order lies in the image's top
    // occupied row, so no other cell is above it.
    int gauche, droite, bas;      // the reach of the other cells from it
    std::vector<std::tuple<int, int, Quart>> triangles; // cell offsets and quart, first included
    int aire;
};

struct Tables {
    // The images of each kind, by the quart of their first triangle.
    std::array<std::array<std::vector<Forme>, 4>, nbGenres> formes;
    // For each count of pieces left of each kind, the sizes they can cover together.
    std::array<std::bitset<512>, 3 * 2 * 3 * 2 * 2> aires;
};

int Etat(const std::array<int, nbGenres>& reste) {
    // A mixed-radix number with digits up to 2, 1, 2, 1, 1: a full set gives 71, the last of the
    // 72 places of Tables::aires. Counts beyond these would share or overrun a place.
    return (((reste[1] * 2 + reste[2]) * 3 + reste[3]) * 2 + reste[4]) * 2 + reste[5];
}

const Tables& LesTables() {
    static const Tables tables = [] {
        Tables t;
        std::array<std::vector<int>, nbGenres> airesParGenre;
        for (int genre = 1; genre < nbGenres; ++genre) {
            const BornesGenre bornes = imagesParGenre[static_cast<std::size_t>(genre)];
            for (int image = bornes.premiere; image <= bornes.derniere; ++image) {
                Triangles triangles = TrianglesDeLImage(image);
                std::sort(triangles.begin(), triangles.end(),
                          [](const Triangle& a, const Triangle& b) {
                              return Indice(a.colonne, a.ligne, a.quart) <
                                     Indice(b.colonne, b.ligne, b.quart);
                          });
                const Triangle ancre = triangles.front();
                Forme f{image,       ancre.colonne,
                        ancre.ligne, 0,
                        0,           0,
                        {},          static_cast<int>(triangles.size())};
                for (const Triangle& tr : triangles) {
                    const int dc = tr.colonne - ancre.colonne, dl = tr.ligne - ancre.ligne;
                    f.gauche = std::min(f.gauche, dc);
                    f.droite = std::max(f.droite, dc);
                    f.bas = std::max(f.bas, dl);
                    f.triangles.emplace_back(dc, dl, tr.quart);
                }
                airesParGenre[static_cast<std::size_t>(genre)].push_back(f.aire);
                t.formes[static_cast<std::size_t>(genre)][static_cast<std::size_t>(ancre.quart)]
                    .push_back(std::move(f));
            }
        }
        std::array<int, nbGenres> reste{};
        for (reste[1] = 0; reste[1] <= 2; ++reste[1])
            for (reste[2] = 0; reste[2] <= 1; ++reste[2])
                for (reste[3] = 0; reste[3] <= 2; ++reste[3])
                    for (reste[4] = 0; reste[4] <= 1; ++reste[4])
                        for (reste[5] = 0; reste[5] <= 1; ++reste[5]) {
                            std::bitset<512> sommes;
                            // Starts from size 0, then each piece replaces the set by its sums
                            // with the areas of that kind: areas 4 and 2 would lead from {0} to
                            // {4} to {6}. All the pieces left must serve, so smaller sums are not
                            // kept.
                            sommes.set(0);
                            for (int genre = 1; genre < nbGenres; ++genre) {
                                for (int n = 0; n < reste[static_cast<std::size_t>(genre)]; ++n) {
                                    std::bitset<512> suivantes;
                                    for (const int aire :
                                         airesParGenre[static_cast<std::size_t>(genre)])
                                        suivantes |= sommes << static_cast<std::size_t>(aire);
                                    sommes = suivantes;
                                }
                            }
                            t.aires[static_cast<std::size_t>(Etat(reste))] = sommes;
                        }
        return t;
    }();
    return tables;
}

class Recherche {
  public:
    Recherche(const LimitesResolution& limites, const JeuDePieces& pieces)
        : limites_(limites), tables_(LesTables()), reste_(pieces),
          nbPieces_(std::accumulate(pieces.begin(), pieces.end(), 0)) {}

    void Ajouter(int indice) {
        libres_[static_cast<std::size_t>(indice >> 6)] |= std::uint64_t{1} << (indice & 63);
        ++nbLibres_;
    }

    // Needed but not enough: the sizes match, yet the shapes may still not fit. The bound comes
    // first because test throws past the bitset's end.
    bool Possible() const {
        return nbLibres_ < 512 && tables_.aires[static_cast<std::size_t>(Etat(reste_))].test(
                                      static_cast<std::size_t>(nbLibres_));
    }

    // False when the search stopped on the cap or the budget.
    bool Poser(int mot) {
        while (mot < nbMots && libres_[static_cast<std::size_t>(mot)] == 0) ++mot;
        if (mot == nbMots) {
            // Reached only after Possible held with nothing uncovered, thus with no piece left:
            // poses_ holds exactly nbPieces_ entries.
            resolution.constructions.push_back(
                EnOrdre({poses_.begin(), poses_.begin() + nbPieces_}));
            if (resolution.constructions.size() >= limites_.plafond) {
                resolution.issue = Issue::Plafond;
                return false;
            }
            return true;
        }
        // Bit 6 of word 1 gives 70: quart 2 of cell 17. Some piece must cover this triangle and
        // nothing before it is uncovered, so trying only the shapes that begin here misses no
        // build.
        const int premier = mot * 64 + std::countr_zero(libres_[static_cast<std::size_t>(mot)]);
        const int colonne = (premier >> 2) % cases, ligne = (premier >> 2) / cases;
        const auto quart = static_cast<std::size_t>(premier & 3);
        for (int genre = 1; genre < nbGenres; ++genre) {
            int& reste = reste_[static_cast<std::size_t>(genre)];
            if (reste == 0) continue;
            for (const Forme& f : tables_.formes[static_cast<std::size_t>(genre)][quart]) {
                // Checked before Libre, as a column past the edge would give the index of a
                // triangle in a neighbouring row.
                if (colonne + f.gauche < 0 || colonne + f.droite >= cases || ligne + f.bas >= cases)
                    continue;
                if (!Libre(f, colonne, ligne)) continue;
                // A node is a placement that fits, counted before it is made, so stopping here
                // leaves nothing to undo at this level.
                if (++resolution.noeuds > limites_.budget) {
                    resolution.issue = Issue::NonDecide;
                    return false;
                }
                Basculer(f, colonne, ligne);
                --reste;
                nbLibres_ -= f.aire;
                poses_[static_cast<std::size_t>(nbPoses_++)] = {
                    f.image, (colonne - f.colonneAncre) * pasGrille,
                    (ligne - f.ligneAncre) * pasGrille};
                // A branch ruled out by size counts as finished, not as a stop. Poser resumes from
                // the same word since the words before it are empty. The undoing below runs even
                // when the search stops, before false is passed up.
                const bool suite = !Possible() || Poser(mot);
                --nbPoses_;
                nbLibres_ += f.aire;
                ++reste;
                Basculer(f, colonne, ligne);
                if (!suite) return false;
            }
        }
        return true;
    }

    Resolution resolution;

  private:
    bool Libre(const Forme& f, int colonne, int ligne) const {
        for (const auto& [dc, dl, q] : f.triangles) {
            const int i = Indice(colonne + dc, ligne + dl, q);
            if (!(libres_[static_cast<std::size_t>(i >> 6)] >> (i & 63) & 1)) return false;
        }
        return true;
    }

    void Basculer(const Forme& f, int colonne, int ligne) {
        // XOR both takes the shape out and puts it back, provided Libre first found all its
        // triangles uncovered.
        for (const auto& [dc, dl, q] : f.triangles) {
            const int i = Indice(colonne + dc, ligne + dl, q);
            libres_[static_cast<std::size_t>(i >> 6)] ^= std::uint64_t{1} << (i & 63);
        }
    }

    const LimitesResolution& limites_;
    const Tables& tables_;
    std::array<std::uint64_t, nbMots> libres_{};
    int nbLibres_ = 0;
    std::array<int, nbGenres> reste_;
    int nbPieces_;
    std::array<Placement, 7> poses_{};
    int nbPoses_ = 0;
};

} // namespace

Construction EnOrdre(Construction c) {
    // One fixed order per set of placements, so that two builds can be compared whatever order the
    // search laid them in.
    std::sort(c.begin(), c.end(), [](const Placement& a, const Placement& b) {
        return std::tie(a.image, a.x, a.y) < std::tie(b.image, b.x, b.y);
    });
    return c;
}

Resolution ResoudreFigure(const Triangles& figure, const LimitesResolution& limites,
                          const JeuDePieces& pieces) {
    // Etat indexes its table by these counts, so a negative or larger one is refused before a
    // Recherche exists.
    for (std::size_t genre = 0; genre < pieces.size(); ++genre)
        if (pieces[genre] < 0 || pieces[genre] > tangram[genre])
            throw std::invalid_argument("un jeu de pièces hors du tangram");
    Recherche recherche(limites, pieces);
    for (const Triangle& t : figure) {
        if (t.colonne < 0 || t.ligne < 0 || t.colonne >= cases || t.ligne >= cases) return {};
        recherche.Ajouter(Indice(t.colonne, t.ligne, t.quart));
    }
    // A zero cap is handled here because Poser compares with it only after storing a build.
    if (!recherche.Possible() || limites.plafond == 0) return {};
    recherche.Poser(0);
    return std::move(recherche.resolution);
}

Resolution ResoudreProbleme(const Tprobleme& probleme, const LimitesResolution& limites) {
    return ResoudreFigure(TrianglesDeLaFigure(probleme), limites);
}
