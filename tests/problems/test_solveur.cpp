/*
 * Compares the solver with independent evidence: an exhaustive search on small piece sets, figures
 * whose builds are known, impossible rectangles, and the bundled problems. Figures are handled as
 * lists of grid triangles, and builds are put in one standard order by EnOrdre before being
 * compared, so the order in which pieces were found does not matter. The exhaustive search first
 * collects the placements that fit inside a figure, then tries their combinations and keeps those
 * that cover it exactly. Other tests check the node budget, the cap on builds, and that turning or
 * mirroring a figure leaves its number of builds unchanged.
 */
#include "board/catalogue.h"
#include "board/plateau.h"
#include "problems/fichier_probleme.h"
#include "problems/figure_texte.h"
#include "problems/solveur.h"
#include "problems/validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <tuple>

namespace {

// Ranger leaves the triangles sorted and without duplicates, so overlapping pieces give a smaller
// result than the sum of their sizes. The random layouts below rely on this to detect an overlap.
Triangles Figure(const Construction& pieces) {
    Triangles triangles;
    for (const Placement& p : pieces) {
        const Triangles t = TrianglesPeints(p.image, p.x, p.y);
        triangles.insert(triangles.end(), t.begin(), t.end());
    }
    Ranger(triangles);
    return triangles;
}

// Orders builds piece by piece on image, then x, then y. The set of found builds and Trie must
// share this ordering, or equal collections could compare as different.
struct Avant {
    bool operator()(const Construction& a, const Construction& b) const {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [](const Placement& p, const Placement& q) {
                return std::tie(p.image, p.x, p.y) < std::tie(q.image, q.x, q.y);
            });
    }
};

int Genre(int image) {
    return GenreDeLImage(image);
}

// Every way of covering the figure, tried piece by piece over every image and grid node that
// keeps the piece inside the figure, then every choice of one per piece.
class ForceBrute {
  public:
    // Entry 0 of the piece set is not used. Kinds are pushed in groups, so {0, 0, 1, 2, 0, 0}
    // becomes 2, 3, 3; Choisir needs equal kinds side by side to avoid trying a pair twice.
    ForceBrute(const Triangles& figure, const JeuDePieces& jeu) : figure_(figure) {
        for (int genre = 1; genre < 6; ++genre)
            for (int n = 0; n < jeu[static_cast<std::size_t>(genre)]; ++n) genres_.push_back(genre);
        for (int image = 0; image < nbImages; ++image)
            for (int y = -60; y < 300; y += pasGrille)
                for (int x = -60; x < 300; x += pasGrille) {
                    const Triangles t = TrianglesPeints(image, x, y);
                    // std::includes requires both ranges sorted. A placement that spills outside
                    // the figure is dropped here, so later combinations can fail only by
                    // overlapping or leaving a gap.
                    if (std::includes(figure.begin(), figure.end(), t.begin(), t.end()))
                        candidats_.push_back({{image, x, y}, t});
                }
    }

    // The set removes builds reached by several paths and yields them in Avant order, ready to
    // compare with the sorted result of the solver.
    std::vector<Construction> Toutes() {
        Choisir(0, 0);
        return {trouvees_.begin(), trouvees_.end()};
    }

  private:
    struct Candidat {
        Placement placement;
        Triangles triangles;
    };

    // Picks one candidate for each piece by backtracking; depuis is the candidate index taken by
    // the previous piece. Nothing is pruned before the last piece, so the cost is nearly the
    // product of the candidate counts and only small sets are practical.
    void Choisir(std::size_t piece, std::size_t depuis) {
        if (piece == genres_.size()) {
            Triangles couverts;
            Construction c;
            for (const std::size_t i : choisis_) {
                couverts.insert(couverts.end(), candidats_[i].triangles.begin(),
                                candidats_[i].triangles.end());
                c.push_back(candidats_[i].placement);
            }
            const std::size_t total = couverts.size();
            Ranger(couverts);
            // An unchanged size after Ranger proves there is no overlap, and equality with the
            // figure proves there is no gap. Two pieces of 18 triangles sharing one would drop
            // from 36 to 35 and be rejected.
            if (couverts.size() == total && couverts == figure_) trouvees_.insert(EnOrdre(c));
            return;
        }
        // Two pieces of a kind are taken in list order, so each pair is tried once.
        const bool memeGenre = piece > 0 && genres_[piece] == genres_[piece - 1];
        for (std::size_t i = memeGenre ? depuis + 1 : 0; i < candidats_.size(); ++i) {
            if (Genre(candidats_[i].placement.image) != genres_[piece]) continue;
            choisis_.push_back(i);
            Choisir(piece + 1, i);
            choisis_.pop_back();
        }
    }

    Triangles figure_;
    std::vector<int> genres_;
    std::vector<Candidat> candidats_;
    std::vector<std::size_t> choisis_;
    std::set<Construction, Avant> trouvees_;
};

std::vector<Construction> Trie(std::vector<Construction> c) {
    std::sort(c.begin(), c.end(), Avant{});
    return c;
}

TEST(Solveur, FindsWhatTryingEveryChoiceFindsOnSmallPieceSets) {
    const std::vector<JeuDePieces> jeux{{0, 0, 0, 2, 0, 0}, {0, 0, 1, 2, 0, 0}, {0, 1, 0, 0, 1, 1},
                                        {0, 0, 1, 1, 0, 1}, {0, 0, 0, 2, 0, 1}, {0, 1, 1, 0, 0, 0}};
    struct Cas {
        JeuDePieces jeu;
        Triangles figure;
        Construction posees;
    };
    std::vector<Cas> cas;
    // The fixed seed makes the generator repeat the same sequence on each run, so a failing figure
    // can be reproduced.
    std::mt19937 hasard(31);
    int avecPlusieurs = 0;
    for (const JeuDePieces& jeu : jeux) {
        for (int essai = 0; essai < 6; ++essai) {
            // Pieces dropped at random in a corner too small to keep them apart.
            Construction posees;
            std::size_t voulues = 0;
            for (const int n : jeu) voulues += static_cast<std::size_t>(n);
            // A piece that finds no room in 50 tries is skipped, which leaves the layout short;
            // the loop then discards it and draws a new one until all the pieces are down.
            while (posees.size() < voulues) {
                // Start again when the pieces laid leave no room for the next.
                posees.clear();
                for (int genre = 1; genre < 6; ++genre) {
                    for (int n = 0; n < jeu[static_cast<std::size_t>(genre)]; ++n) {
                        const BornesGenre b = imagesParGenre[static_cast<std::size_t>(genre)];
                        for (int tentative = 0; tentative < 50; ++tentative) {
                            // Braces evaluate their elements from left to right, so the image, x
                            // and y are drawn in a fixed order. Both image bounds are included,
                            // and origins fall on a 4 by 4 block of nodes to make contact likely.
                            const Placement p{
                                std::uniform_int_distribution(b.premiere, b.derniere)(hasard),
                                pasGrille * std::uniform_int_distribution(0, 3)(hasard),
                                pasGrille * std::uniform_int_distribution(0, 3)(hasard)};
                            Construction avec = posees;
                            avec.push_back(p);
                            // The piece is accepted only if it adds all of its triangles, which
                            // means that it overlaps none already laid.
                            if (Figure(avec).size() ==
                                Figure(posees).size() + TrianglesDeLImage(p.image).size()) {
                                posees = avec;
                                break;
                            }
                        }
                    }
                }
            }
            cas.push_back({jeu, Figure(posees), posees});
        }
    }
    // Figures that several choices build: a square of two small triangles (either diagonal),
    // the same beside the square piece (which can go either side).
    cas.push_back({{0, 0, 0, 2, 0, 0}, LireFigure("fff\nfff\nfff\n"), {}});
    cas.push_back({{0, 0, 0, 2, 0, 1}, LireFigure("ffffff\nffffff\nffffff\n"), {}});
    for (const auto& [jeu, figure, posees] : cas) {
        const std::vector<Construction> attendues = ForceBrute(figure, jeu).Toutes();
        const Resolution r = ResoudreFigure(figure, {}, jeu);
        EXPECT_EQ(r.issue, Issue::Complete);
        EXPECT_EQ(Trie(r.constructions), attendues) << EcrireFigure(figure);
        // A random case knows one build in advance, so the exhaustive search is itself checked for
        // finding it. Hand-drawn figures carry an empty build and skip this.
        if (!posees.empty()) {
            EXPECT_NE(std::find(attendues.begin(), attendues.end(), EnOrdre(posees)),
                      attendues.end());
        }
        avecPlusieurs += attendues.size() > 1 ? 1 : 0;
    }
    // The table is worth something only if some figures can be built more than one way.
    EXPECT_GE(avecPlusieurs, 2);
}

// With the pieces apart, no other choice can cover the figure. Exchanging two identical pieces is
// not a second build, since EnOrdre gives both the same form.
TEST(Solveur, FindsTheOnlyBuildOfPiecesLaidApart) {
    const Construction apart{{1, 0, 0},    {3, 120, 0},  {8, 0, 120},   {24, 120, 120},
                             {25, 210, 0}, {16, 0, 195}, {32, 120, 195}};
    const Resolution r = ResoudreFigure(Figure(apart));
    EXPECT_EQ(r.issue, Issue::Complete);
    ASSERT_EQ(r.constructions.size(), 1u);
    EXPECT_EQ(r.constructions.front(), EnOrdre(apart));
}

Triangles Rectangle(int largeur, int hauteur) {
    Triangles t;
    for (int c = 0; c < largeur; ++c)
        for (int l = 0; l < hauteur; ++l)
            for (const Quart q : quarts) t.push_back({c, l, q});
    return t;
}

struct Taille {
    int largeur, hauteur;
};

class RectangleImpossible : public testing::TestWithParam<Taille> {};

TEST_P(RectangleImpossible, IsRefusedWithinTheBudget) {
    // Complete with no build means the search proved the figure impossible; running out of budget
    // would report NonDecide instead.
    const Resolution r = ResoudreFigure(Rectangle(GetParam().largeur, GetParam().hauteur));
    EXPECT_EQ(r.issue, Issue::Complete);
    EXPECT_TRUE(r.constructions.empty());
}

// 72 cells make the seven upright pieces' area: still no rectangle of these sides; the rest
// are sizes no choice of images adds up to, refused without a node.
INSTANTIATE_TEST_SUITE_P(Solveur, RectangleImpossible,
                         testing::Values(Taille{4, 18}, Taille{3, 24}, Taille{2, 36},
                                         Taille{20, 20}, Taille{1, 1}, Taille{5, 5}));

TEST(Solveur, RefusesASizeNoChoiceOfImagesAddsUpToWithoutANode) {
    const Resolution r = ResoudreFigure(Rectangle(20, 20));
    // The 400 cells are far from the 72 of the upright pieces, so the size alone rules the figure
    // out before the search opens a node.
    EXPECT_EQ(r.noeuds, 0);
    EXPECT_TRUE(r.constructions.empty());
}

TEST(Solveur, SaysWhenTheBudgetRanOutAndWhenTheCapWasReached) {
    const Construction lanterne{{13, 0, 0},   {33, 30, 120}, {24, 60, 0}, {17, 0, 30},
                                {26, 30, 30}, {6, 60, 0},    {4, 0, 60}};
    const Triangles figure = Figure(lanterne);
    const Resolution toutes = ResoudreFigure(figure);
    ASSERT_EQ(toutes.issue, Issue::Complete);
    // More than one build is needed, otherwise a cap of 1 would cut nothing and the last check
    // would be meaningless.
    ASSERT_GT(toutes.constructions.size(), 1u);
    // The budget is exact: one node fewer than the full search used leaves the answer undecided,
    // while the same number is enough to finish.
    const Resolution court = ResoudreFigure(figure, {.budget = toutes.noeuds - 1});
    EXPECT_EQ(court.issue, Issue::NonDecide);
    const Resolution juste = ResoudreFigure(figure, {.budget = toutes.noeuds});
    EXPECT_EQ(juste.issue, Issue::Complete);
    const Resolution une = ResoudreFigure(figure, {.plafond = 1});
    EXPECT_EQ(une.issue, Issue::Plafond);
    EXPECT_EQ(une.constructions.size(), 1u);
}

// Four quarter turns bring the figure back to its starting orientation, so the mirror then opens
// the four other images. Each copy is moved to the corner before being kept, so that images of the
// same shape compare equal wherever the turns carried them.
std::vector<Triangles> LesHuitImages(Triangles figure) {
    std::vector<Triangles> images;
    for (int miroir = 0; miroir < 2; ++miroir) {
        for (int tour = 0; tour < 4; ++tour) {
            images.push_back(DansLeCoin(figure));
            std::transform(figure.begin(), figure.end(), figure.begin(), QuartDeTour);
        }
        std::transform(figure.begin(), figure.end(), figure.begin(), Miroir);
    }
    return images;
}

std::vector<Tprobleme> Livres() {
    std::vector<std::filesystem::path> chemins;
    for (const auto& entree : std::filesystem::directory_iterator(ZADIMO_PROBLEMES))
        if (entree.path().extension() == ".zdp") chemins.push_back(entree.path());
    // Directory iteration has no specified order; sorting the paths makes "the first figure that
    // fits" the same one on each machine.
    std::sort(chemins.begin(), chemins.end());
    std::vector<Tprobleme> problemes(chemins.size());
    for (std::size_t i = 0; i < chemins.size(); ++i) LireProbleme(problemes[i], chemins[i]);
    return problemes;
}

TEST(Solveur, TurnsAndMirrorsOfAFigureHaveAsManyBuilds) {
    // The first bundled figure with no symmetry and more than one build.
    for (const Tprobleme& probleme : Livres()) {
        const std::vector<Triangles> images = LesHuitImages(TrianglesDeLaFigure(probleme));
        // Fewer than 8 distinct images means that some turn or mirror maps the figure onto itself,
        // which would make the comparison repeat the same input.
        if (std::set<Triangles>(images.begin(), images.end()).size() < 8) continue;
        const std::size_t attendu = ResoudreFigure(images.front()).constructions.size();
        if (attendu < 2) continue;
        for (const Triangles& image : images) {
            const Resolution r = ResoudreFigure(image);
            EXPECT_EQ(r.issue, Issue::Complete);
            EXPECT_EQ(r.constructions.size(), attendu) << EcrireFigure(image);
        }
        return;
    }
    // Reached only when no bundled figure qualified, so the test cannot pass without having
    // compared anything.
    FAIL() << "aucune figure sans symétrie";
}

TEST(Solveur, LeavesAFigureOffTheBoardUnbuilt) {
    Triangles figure = Rectangle(2, 2);
    // Columns 0 and 1 become 19 and 20, which carries the figure past the right edge of the board.
    for (Triangle& t : figure) t.colonne += 19;
    EXPECT_TRUE(ResoudreFigure(figure).constructions.empty());
}

// Every bundled problem can be built, the way its file lays it among others, and every build
// found covers its figure.
TEST(Solveur, BuildsEveryBundledProblemTheWayItsFileDoesAmongOthers) {
    const std::vector<Tprobleme> problemes = Livres();
    for (const Tprobleme& probleme : problemes) {
        const Triangles figure = TrianglesDeLaFigure(probleme);
        const Resolution r = ResoudreFigure(figure);
        EXPECT_EQ(r.issue, Issue::Complete) << probleme.titre;
        // The file lists its pieces in its own order, so they need the standard one before being
        // looked up among the builds.
        const Construction propre =
            EnOrdre({probleme.placements.begin(), probleme.placements.end()});
        EXPECT_NE(std::find(r.constructions.begin(), r.constructions.end(), propre),
                  r.constructions.end())
            << probleme.titre;
        for (const Construction& c : r.constructions) {
            EXPECT_EQ(c.size(), 7u);
            EXPECT_EQ(Figure(c), figure) << probleme.titre;
        }
    }
    // Guards against a wrong or nearly empty folder, where the loop above would pass while
    // checking little or nothing.
    EXPECT_GT(problemes.size(), 400u);
}

} // namespace
