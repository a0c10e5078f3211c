// Every build of every bundled problem, and drawn figures as large as the board.

#include "board/catalogue.h"
#include "board/plateau.h"
#include "problems/fichier_probleme.h"
#include "problems/solveur.h"
#include "problems/validation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>

namespace {

std::vector<Triangles> FiguresLivrees() {
    std::vector<Triangles> figures;
    for (const auto& entree : std::filesystem::directory_iterator(ZADIMO_PROBLEMES)) {
        if (entree.path().extension() != ".zdp") continue;
        Tprobleme probleme;
        LireProbleme(probleme, entree.path().string());
        figures.push_back(TrianglesDeLaFigure(probleme));
    }
    return figures;
}

// The whole pack per iteration; the counters give the nodes and the slowest problem, the time a
// node takes, and from it how long a search that spends the whole default budget lasts.
void ToutesLesSolutionsDuPaquet(benchmark::State& etat) {
    const std::vector<Triangles> figures = FiguresLivrees();
    std::int64_t noeuds = 0, noeudsMax = 0, solutions = 0, noeudsEnTout = 0;
    double plusLong = 0, enTout = 0;
    for (auto _ : etat) {
        noeuds = noeudsMax = solutions = 0;
        for (const Triangles& f : figures) {
            const auto debut = std::chrono::steady_clock::now();
            const Resolution r = ResoudreFigure(f);
            const std::chrono::duration<double, std::milli> duree =
                std::chrono::steady_clock::now() - debut;
            plusLong = std::max(plusLong, duree.count());
            enTout += duree.count();
            noeudsEnTout += r.noeuds;
            noeuds += r.noeuds;
            noeudsMax = std::max(noeudsMax, r.noeuds);
            solutions += static_cast<std::int64_t>(r.constructions.size());
            benchmark::DoNotOptimize(r);
        }
    }
    etat.counters["problemes"] = static_cast<double>(figures.size());
    etat.counters["noeuds"] = static_cast<double>(noeuds);
    etat.counters["noeudsMaxParProbleme"] = static_cast<double>(noeudsMax);
    etat.counters["solutions"] = static_cast<double>(solutions);
    etat.counters["msMaxParProbleme"] = plusLong;
    const double nsParNoeud = enTout * 1e6 / static_cast<double>(noeudsEnTout);
    etat.counters["nsParNoeud"] = nsParNoeud;
    etat.counters["msBudgetEntier"] =
        static_cast<double>(LimitesResolution{}.budget) * nsParNoeud / 1e6;
}
BENCHMARK(ToutesLesSolutionsDuPaquet)->Unit(benchmark::kMillisecond);

// Random figures of the board's 20 x 20 cells: each cell whole, half or empty, as a drawing
// made without care for the pieces would be; most are refused on their size at once, the
// others by the search.
void FiguresDessineesDuPlateau(benchmark::State& etat) {
    std::mt19937 hasard(2024);
    std::vector<Triangles> figures;
    for (int n = 0; n < 64; ++n) {
        Triangles f;
        const int cote = std::uniform_int_distribution(4, 20)(hasard);
        for (int c = 0; c < cote; ++c)
            for (int l = 0; l < cote; ++l)
                for (const Quart q : quarts)
                    if (std::uniform_int_distribution(0, 99)(hasard) < 15) f.push_back({c, l, q});
        Ranger(f);
        figures.push_back(f);
    }
    std::int64_t noeudsMax = 0, nonDecidees = 0;
    for (auto _ : etat) {
        for (const Triangles& f : figures) {
            const Resolution r = ResoudreFigure(f);
            noeudsMax = std::max(noeudsMax, r.noeuds);
            nonDecidees += r.issue == Issue::NonDecide ? 1 : 0;
            benchmark::DoNotOptimize(r);
        }
    }
    etat.counters["noeudsMax"] = static_cast<double>(noeudsMax);
    etat.counters["nonDecidees"] = static_cast<double>(nonDecidees);
}
BENCHMARK(FiguresDessineesDuPlateau)->Unit(benchmark::kMillisecond);

// Drawn figures of the pieces' own size, which no count of triangles refuses, anywhere on the
// board's 20 x 20 cells. Three kinds, one per argument:
//   0: blobs, grown one triangle at a time from a random one to the pieces' area, through the
//      sides triangles share: what a player scribbles;
//   1: the seven pieces, each a random image, laid at random on the board, apart or touching,
//      never overlapping: figures that can be built, spread over the whole board;
//   2: such a layout with one triangle of it moved to a free neighbour of the figure: a slip of
//      the pen, the same area, almost always impossible;
//   3: blobs of whole cells, grown as the first ones through the cells' sides: what a player
//      drawing square by square makes, where many pieces fit anywhere, the hardest to decide.
constexpr int figuresParSorte = 200;

constexpr int casesPlateau = 20;

bool SurLePlateau(const Triangle& t) {
    return t.colonne >= 0 && t.ligne >= 0 && t.colonne < casesPlateau && t.ligne < casesPlateau;
}

// The three triangles that share a side with `t`: the two beside it in its cell, and the one
// across its cell side.
std::array<Triangle, 3> Voisins(const Triangle& t) {
    const int q = static_cast<int>(t.quart);
    static constexpr int dc[] = {0, 1, 0, -1}, dl[] = {-1, 0, 1, 0};
    return {Triangle{t.colonne, t.ligne, static_cast<Quart>((q + 1) % 4)},
            Triangle{t.colonne, t.ligne, static_cast<Quart>((q + 3) % 4)},
            Triangle{t.colonne + dc[q], t.ligne + dl[q], static_cast<Quart>((q + 2) % 4)}};
}

int AireDuTangram() {
    int aire = 0;
    for (std::size_t genre = 1; genre < tangram.size(); ++genre)
        aire += tangram[genre] *
                static_cast<int>(TrianglesDeLImage(imagesParGenre[genre].premiere).size());
    return aire;
}

Triangles Tache(std::mt19937& hasard, int aire) {
    std::uniform_int_distribution<int> cellule(0, casesPlateau - 1), quart(0, 3);
    std::set<Triangle> tache{{cellule(hasard), cellule(hasard), static_cast<Quart>(quart(hasard))}};
    std::vector<Triangle> bord(tache.begin(), tache.end());
    while (static_cast<int>(tache.size()) < aire) {
        // A random triangle of the blob, then a random free neighbour of it.
        const Triangle depuis =
            bord[std::uniform_int_distribution<std::size_t>(0, bord.size() - 1)(hasard)];
        const Triangle t = Voisins(depuis)[std::uniform_int_distribution(0, 2)(hasard)];
        if (SurLePlateau(t) && tache.insert(t).second) bord.push_back(t);
    }
    return {tache.begin(), tache.end()};
}

// `serree`: each piece after the first touches those laid, side to side, as in a figure of the
// pack; otherwise anywhere.
Triangles Disposition(std::mt19937& hasard, bool serree) {
    const auto touche = [](const std::set<Triangle>& figure, const Triangles& piece) {
        return std::any_of(piece.begin(), piece.end(), [&](const Triangle& t) {
            const auto v = Voisins(t);
            return std::any_of(v.begin(), v.end(),
                               [&](const Triangle& u) { return figure.count(u) > 0; });
        });
    };
    for (;;) {
        std::set<Triangle> figure;
        bool posee = true;
        for (std::size_t genre = 1; genre < tangram.size() && posee; ++genre) {
            for (int n = 0; n < tangram[genre] && posee; ++n) {
                const BornesGenre b = imagesParGenre[genre];
                posee = false;
                for (int essai = 0; essai < 5000 && !posee; ++essai) {
                    const int image = std::uniform_int_distribution(b.premiere, b.derniere)(hasard);
                    std::uniform_int_distribution<int> noeud(-6, casesPlateau - 1);
                    const Triangles piece = TrianglesPeints(image, noeud(hasard) * pasGrille,
                                                            noeud(hasard) * pasGrille);
                    posee = std::all_of(piece.begin(), piece.end(),
                                        [&](const Triangle& t) {
                                            return SurLePlateau(t) && figure.count(t) == 0;
                                        }) &&
                            (!serree || figure.empty() || touche(figure, piece));
                    if (posee) figure.insert(piece.begin(), piece.end());
                }
            }
        }
        if (posee) return {figure.begin(), figure.end()};
    }
}

Triangles Glissement(std::mt19937& hasard, Triangles figure) {
    const std::set<Triangle> dedans(figure.begin(), figure.end());
    std::vector<Triangle> dehors;
    for (const Triangle& t : figure)
        for (const Triangle& v : Voisins(t))
            if (SurLePlateau(v) && dedans.count(v) == 0) dehors.push_back(v);
    figure.erase(figure.begin() + std::uniform_int_distribution<std::ptrdiff_t>(
                                      0, static_cast<std::ptrdiff_t>(figure.size()) - 1)(hasard));
    figure.push_back(
        dehors[std::uniform_int_distribution<std::size_t>(0, dehors.size() - 1)(hasard)]);
    Ranger(figure);
    return figure;
}

Triangles TacheDeCases(std::mt19937& hasard, int aire) {
    std::uniform_int_distribution<int> cellule(0, casesPlateau - 1);
    std::set<std::pair<int, int>> tache{{cellule(hasard), cellule(hasard)}};
    std::vector<std::pair<int, int>> bord(tache.begin(), tache.end());
    static constexpr int dc[] = {0, 1, 0, -1}, dl[] = {-1, 0, 1, 0};
    while (static_cast<int>(tache.size()) * 4 < aire) {
        const auto [c, l] =
            bord[std::uniform_int_distribution<std::size_t>(0, bord.size() - 1)(hasard)];
        const int d = std::uniform_int_distribution(0, 3)(hasard);
        const std::pair<int, int> v{c + dc[d], l + dl[d]};
        if (SurLePlateau({v.first, v.second, Quart::Haut}) && tache.insert(v).second)
            bord.push_back(v);
    }
    Triangles figure;
    for (const auto& [c, l] : tache)
        for (const Quart q : quarts) figure.push_back({c, l, q});
    return figure;
}

std::vector<Triangles> FiguresDessinees(int sorte) {
    std::mt19937 hasard(static_cast<std::uint32_t>(31 + sorte));
    const int aire = AireDuTangram();
    std::vector<Triangles> figures;
    while (static_cast<int>(figures.size()) < figuresParSorte) {
        Triangles f = sorte == 0   ? Tache(hasard, aire)
                      : sorte == 1 ? Disposition(hasard, false)
                      : sorte == 2 ? Glissement(hasard, Disposition(hasard, false))
                      : sorte == 3 ? TacheDeCases(hasard, aire)
                      : sorte == 4 ? Disposition(hasard, true)
                                   : Glissement(hasard, Disposition(hasard, true));
        if (static_cast<int>(f.size()) == aire) figures.push_back(std::move(f));
    }
    return figures;
}

void FiguresDessineesDeLAireDesPieces(benchmark::State& etat) {
    const std::vector<Triangles> figures = FiguresDessinees(static_cast<int>(etat.range(0)));
    LimitesResolution limites;
    std::int64_t noeuds = 0, noeudsMax = 0, decidees = 0, nonDecidees = 0, constructibles = 0;
    double plusLong = 0;
    std::vector<double> cumuls(figures.size(), 0);
    for (auto _ : etat) {
        noeuds = noeudsMax = decidees = nonDecidees = constructibles = 0;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const Triangles& f = figures[i];
            const auto debut = std::chrono::steady_clock::now();
            const Resolution r = ResoudreFigure(f, limites);
            const std::chrono::duration<double, std::milli> duree =
                std::chrono::steady_clock::now() - debut;
            plusLong = std::max(plusLong, duree.count());
            cumuls[i] += duree.count();
            noeuds += r.noeuds;
            noeudsMax = std::max(noeudsMax, r.noeuds);
            (r.issue == Issue::NonDecide ? nonDecidees : decidees) += 1;
            constructibles += r.constructions.empty() ? 0 : 1;
            benchmark::DoNotOptimize(r);
        }
    }
    etat.counters["figures"] = static_cast<double>(figures.size());
    etat.counters["decidees"] = static_cast<double>(decidees);
    etat.counters["nonDecidees"] = static_cast<double>(nonDecidees);
    etat.counters["constructibles"] = static_cast<double>(constructibles);
    etat.counters["noeudsMoyens"] =
        static_cast<double>(noeuds) / static_cast<double>(figures.size());
    etat.counters["noeudsMax"] = static_cast<double>(noeudsMax);
    etat.counters["budget"] = static_cast<double>(limites.budget);
    // The slowest figure on average, and the slowest single search, in which the machine's
    // other work shows too.
    etat.counters["msMoyenPireFigure"] =
        *std::max_element(cumuls.begin(), cumuls.end()) / static_cast<double>(etat.iterations());
    etat.counters["msMaxParFigure"] = plusLong;
}
BENCHMARK(FiguresDessineesDeLAireDesPieces)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
