// From Enter to the laid pieces in the drawing mode, without the window: the decision on a
// drawn figure and its first build laid on the board and drawn. The window adds a thread's
// start and one repaint.

#include "board/plateau.h"
#include "problems/decision_figure.h"
#include "problems/fichier_probleme.h"
#include "problems/solution.h"
#include "problems/validation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>

namespace {

constexpr int cases = tailleplateau / pasGrille;

// Centred on the board, as a player would draw it.
Triangles AuMilieu(const Triangles& figure) {
    Triangles t = DansLeCoin(figure);
    int largeur = 0, hauteur = 0;
    for (const Triangle& x : t) {
        largeur = std::max(largeur, x.colonne + 1);
        hauteur = std::max(hauteur, x.ligne + 1);
    }
    for (Triangle& x : t) {
        x.colonne += (cases - largeur) / 2;
        x.ligne += (cases - hauteur) / 2;
    }
    return t;
}

std::vector<Triangles> FiguresLivrees() {
    std::vector<Triangles> figures;
    for (const auto& entree : std::filesystem::directory_iterator(ZADIMO_PROBLEMES)) {
        if (entree.path().extension() != ".zdp") continue;
        Tprobleme probleme;
        LireProbleme(probleme, entree.path().string());
        figures.push_back(AuMilieu(TrianglesDeLaFigure(probleme)));
    }
    return figures;
}

Triangle Voisin(const Triangle& t, int cote) {
    const auto q = static_cast<std::size_t>(t.quart);
    switch (cote) {
    case 0:
        return {t.colonne, t.ligne, quarts[(q + 1) % 4]};
    case 1:
        return {t.colonne, t.ligne, quarts[(q + 3) % 4]};
    default:
        switch (t.quart) {
        case Quart::Haut:
            return {t.colonne, t.ligne - 1, Quart::Bas};
        case Quart::Bas:
            return {t.colonne, t.ligne + 1, Quart::Haut};
        case Quart::Gauche:
            return {t.colonne - 1, t.ligne, Quart::Droite};
        default:
            return {t.colonne + 1, t.ligne, Quart::Gauche};
        }
    }
}

// What a player copying a figure by hand might paint: a bundled figure with a few triangles of
// its edge moved beside it, the size kept. Such a figure passes every quick refusal, and the
// search must go through the ways of nearly building it before it can say none fits.
std::vector<Triangles> FiguresPresque(const std::vector<Triangles>& modeles, int deplaces) {
    std::mt19937 hasard(1789);
    std::vector<Triangles> figures;
    for (const Triangles& modele : modeles) {
        std::set<Triangle> figure(modele.begin(), modele.end());
        for (int n = 0; n < deplaces;) {
            const Triangle t =
                *std::next(figure.begin(),
                           std::uniform_int_distribution<long>(0, long(figure.size()) - 1)(hasard));
            const Triangle v = Voisin(t, std::uniform_int_distribution(0, 2)(hasard));
            if (v.colonne < 0 || v.ligne < 0 || v.colonne >= cases || v.ligne >= cases ||
                figure.contains(v))
                continue;
            // A triangle of the edge goes where another one is added.
            const Triangle u =
                *std::next(figure.begin(),
                           std::uniform_int_distribution<long>(0, long(figure.size()) - 1)(hasard));
            bool auBord = false;
            for (int cote = 0; cote < 3; ++cote) auBord |= !figure.contains(Voisin(u, cote));
            if (!auBord || u == t) continue;
            figure.erase(u);
            figure.insert(v);
            ++n;
        }
        figures.emplace_back(figure.begin(), figure.end());
    }
    return figures;
}

// Each figure decided, and its first build laid and drawn; the counters give the slowest.
void DeEntreeAuxPiecesPosees(benchmark::State& etat, const std::vector<Triangles>& figures) {
    Plateau plateau;
    PositionDepart(plateau);
    double plusLong = 0;
    std::int64_t noeudsMax = 0, construites = 0, nonDecidees = 0;
    for (auto _ : etat) {
        construites = nonDecidees = 0;
        for (const Triangles& f : figures) {
            const auto debut = std::chrono::steady_clock::now();
            const DecisionFigure d = DeciderFigure(f);
            if (d.verdict == Verdict::Constructible) {
                PoserConstruction(plateau, d.constructions.front());
                DessinerPlateau(plateau);
                ++construites;
            }
            const std::chrono::duration<double, std::milli> duree =
                std::chrono::steady_clock::now() - debut;
            plusLong = std::max(plusLong, duree.count());
            noeudsMax = std::max(noeudsMax, d.noeuds);
            nonDecidees += d.verdict == Verdict::NonDecide ? 1 : 0;
            benchmark::DoNotOptimize(d);
        }
    }
    etat.counters["figures"] = static_cast<double>(figures.size());
    etat.counters["construites"] = static_cast<double>(construites);
    etat.counters["nonDecidees"] = static_cast<double>(nonDecidees);
    etat.counters["noeudsMax"] = static_cast<double>(noeudsMax);
    etat.counters["msMaxParFigure"] = plusLong;
}

void FiguresDuPaquet(benchmark::State& etat) {
    static const std::vector<Triangles> figures = FiguresLivrees();
    DeEntreeAuxPiecesPosees(etat, figures);
}
BENCHMARK(FiguresDuPaquet)->Unit(benchmark::kMillisecond);

void FiguresDuPaquetRetouchees(benchmark::State& etat) {
    const std::vector<Triangles> figures =
        FiguresPresque(FiguresLivrees(), static_cast<int>(etat.range(0)));
    DeEntreeAuxPiecesPosees(etat, figures);
}
BENCHMARK(FiguresDuPaquetRetouchees)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Every rectangle of whole cells the seven pieces might cover, centred: the largest convex
// figures, with the most ways of nearly fitting.
void Rectangles(benchmark::State& etat) {
    std::vector<Triangles> figures;
    for (int largeur = 1; largeur <= cases; ++largeur)
        for (int hauteur = 1; hauteur <= cases; ++hauteur) {
            if (!AirePossible(4 * largeur * hauteur)) continue;
            Triangles t;
            for (int c = 0; c < largeur; ++c)
                for (int l = 0; l < hauteur; ++l)
                    for (const Quart q : quarts) t.push_back({c, l, q});
            figures.push_back(AuMilieu(t));
        }
    DeEntreeAuxPiecesPosees(etat, figures);
}
BENCHMARK(Rectangles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
