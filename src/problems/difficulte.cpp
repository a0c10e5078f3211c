#include "problems/difficulte.h"

#include "board/catalogue.h"
#include "board/plateau.h"
#include "problems/validation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// A point of the grid in half steps: cell corners on even coordinates, cell centres on odd.
struct Point {
    int x = 0, y = 0;
    auto operator<=>(const Point&) const = default;
};

// A side of a grid triangle, its two ends in order so that a side shared by two triangles
// is written the same from both.
struct Cote {
    Point a, b;
    auto operator<=>(const Cote&) const = default;
};

Cote Ordonne(Point a, Point b) {
    return a < b ? Cote{a, b} : Cote{b, a};
}

// The three sides of a triangle: the cell side it lies on, and the two half diagonals from
// that side's ends to the cell's centre.
void AjouterCotes(const Triangle& t, int dx, int dy, std::vector<Cote>& cotes) {
    constexpr Point coins[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const auto q = static_cast<std::size_t>(t.quart);
    const int x = 2 * (t.colonne + dx), y = 2 * (t.ligne + dy);
    const Point a{x + coins[q].x, y + coins[q].y};
    const Point b{x + coins[(q + 1) % 4].x, y + coins[(q + 1) % 4].y};
    const Point centre{x + 1, y + 1};
    cotes.push_back(Ordonne(a, b));
    cotes.push_back(Ordonne(a, centre));
    cotes.push_back(Ordonne(b, centre));
}

// The sides that only one triangle of the set has: its outline. The triangles of the set
// must not repeat.
std::vector<Cote> Contour(std::vector<Cote> cotes) {
    std::sort(cotes.begin(), cotes.end());
    std::vector<Cote> contour;
    for (std::size_t i = 0; i < cotes.size();) {
        std::size_t j = i;
        while (j < cotes.size() && cotes[j] == cotes[i]) ++j;
        if (j - i == 1) contour.push_back(cotes[i]);
        i = j;
    }
    return contour;
}

// In grid steps: a cell side is 1, a half diagonal sqrt(2) / 2.
double Longueur(const std::vector<Cote>& cotes) {
    double longueur = 0;
    for (const Cote& c : cotes)
        longueur += c.a.x == c.b.x || c.a.y == c.b.y ? 1.0 : std::sqrt(2.0) / 2.0;
    return longueur;
}

int Coins(const std::vector<Cote>& contour) {
    // Each end of each side, with the direction the side leaves it in.
    std::vector<std::pair<Point, Point>> bouts;
    bouts.reserve(2 * contour.size());
    for (const Cote& c : contour) {
        const Point vers{(c.b.x - c.a.x) / std::max(1, std::abs(c.b.x - c.a.x)),
                         (c.b.y - c.a.y) / std::max(1, std::abs(c.b.y - c.a.y))};
        bouts.push_back({c.a, vers});
        bouts.push_back({c.b, {-vers.x, -vers.y}});
    }
    std::sort(bouts.begin(), bouts.end());
    int coins = 0;
    for (std::size_t i = 0; i < bouts.size();) {
        std::size_t j = i;
        while (j < bouts.size() && bouts[j].first == bouts[i].first) ++j;
        const std::size_t n = j - i;
        const bool droit = n == 2 && bouts[i].second.x == -bouts[i + 1].second.x &&
                           bouts[i].second.y == -bouts[i + 1].second.y;
        if (!droit) coins += static_cast<int>(n / 2);
        i = j;
    }
    return coins;
}

} // namespace

bool PlusFacile(const Difficulte& a, const Difficulte& b) {
    if (a.cache != b.cache) return a.cache < b.cache;
    return a.coins > b.coins;
}

namespace {

// The triangle beyond each side of `t`, in the order AjouterCotes gives its sides: across the
// cell side, then the two triangles of the same cell.
std::array<Triangle, 3> Voisins(const Triangle& t) {
    constexpr int dc[4] = {0, 1, 0, -1}, dl[4] = {-1, 0, 1, 0};
    const auto q = static_cast<std::size_t>(t.quart);
    return {{{t.colonne + dc[q], t.ligne + dl[q], static_cast<Quart>((q + 2) % 4)},
             {t.colonne, t.ligne, static_cast<Quart>((q + 3) % 4)},
             {t.colonne, t.ligne, static_cast<Quart>((q + 1) % 4)}}};
}

// The outline of each image's shape, which moving the piece does not change.
double PerimetreDeLImage(int image) {
    static const std::array<double, nbImages> perimetres = [] {
        std::array<double, nbImages> p{};
        for (int i = 0; i < nbImages; ++i) {
            std::vector<Cote> cotes;
            for (const Triangle& t : TrianglesDeLImage(i)) AjouterCotes(t, 0, 0, cotes);
            p[static_cast<std::size_t>(i)] = Longueur(Contour(std::move(cotes)));
        }
        return p;
    }();
    return perimetres[static_cast<std::size_t>(image)];
}

} // namespace

std::optional<Difficulte> MesurerDifficulte(const Tprobleme& probleme) {
    for (const Placement& p : probleme.placements)
        if (p.image < 0 || p.image >= nbImages) return std::nullopt;

    double pieces = 0;
    std::vector<Triangle> figure;
    figure.reserve(128);
    for (const Placement& p : probleme.placements) {
        const int dx = p.x / pasGrille, dy = p.y / pasGrille;
        for (const Triangle& t : TrianglesDeLImage(p.image))
            figure.push_back({t.colonne + dx, t.ligne + dy, t.quart});
        pieces += PerimetreDeLImage(p.image);
    }
    // Pieces laid over one another cover a triangle once.
    std::sort(figure.begin(), figure.end());
    figure.erase(std::unique(figure.begin(), figure.end()), figure.end());

    // A side is on the outline when the triangle beyond it is not in the figure.
    std::vector<Cote> cotes, contour;
    for (const Triangle& t : figure) {
        cotes.clear();
        AjouterCotes(t, 0, 0, cotes);
        const auto voisins = Voisins(t);
        for (std::size_t k = 0; k < 3; ++k)
            if (!std::binary_search(figure.begin(), figure.end(), voisins[k]))
                contour.push_back(cotes[k]);
    }

    Difficulte d;
    if (pieces > 0) {
        const double part = std::clamp(1.0 - Longueur(contour) / pieces, 0.0, 1.0);
        d.cache = static_cast<int>(std::lround(part * 10000));
    }
    d.coins = Coins(contour);
    return d;
}

int NiveauDifficulte(const Difficulte& difficulte) {
    static constexpr std::array<int, 4> seuils = {4000, 4800, 5100, 5400};
    const auto depasses = std::upper_bound(seuils.begin(), seuils.end(), difficulte.cache);
    return 1 + static_cast<int>(depasses - seuils.begin());
}
