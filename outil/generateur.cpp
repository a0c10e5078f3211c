#include "outil/generateur.h"

#include "board/catalogue.h"
#include "board/plateau.h"
#include "outil/commun.h"
#include "problems/apercu.h"

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <stdexcept>
#include <utility>

namespace outil {

namespace {

struct Point {
    int x;
    int y;
};

constexpr int grand = 1, moyen = 2, petit = 3, parallelogramme = 4, carre = 5;

// How many pieces of each kind (index: genre) a tangram holds.
constexpr std::array<int, 6> piecesParGenre{0, 2, 1, 2, 1, 1};
constexpr std::size_t nbTriangles = 32; // eight unit squares

struct Forme {
    int genre;
    std::vector<Point> coins;
};

// Every piece in every turn on the lattice, in unit squares, corners going round.
const std::vector<Forme> formes{
    {petit, {{0, 0}, {1, 0}, {0, 1}}},
    {petit, {{0, 0}, {1, 0}, {1, 1}}},
    {petit, {{1, 0}, {1, 1}, {0, 1}}},
    {petit, {{0, 0}, {1, 1}, {0, 1}}},
    {carre, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    {moyen, {{0, 0}, {2, 0}, {1, 1}}},
    {moyen, {{1, 0}, {2, 1}, {0, 1}}},
    {moyen, {{0, 0}, {1, 1}, {0, 2}}},
    {moyen, {{1, 0}, {1, 2}, {0, 1}}},
    {grand, {{0, 0}, {2, 0}, {0, 2}}},
    {grand, {{0, 0}, {2, 0}, {2, 2}}},
    {grand, {{2, 0}, {2, 2}, {0, 2}}},
    {grand, {{0, 0}, {2, 2}, {0, 2}}},
    {parallelogramme, {{1, 0}, {2, 0}, {1, 1}, {0, 1}}},
    {parallelogramme, {{0, 0}, {1, 0}, {2, 1}, {1, 1}}},
    {parallelogramme, {{0, 0}, {1, 1}, {1, 2}, {0, 1}}},
    {parallelogramme, {{1, 0}, {1, 1}, {0, 2}, {0, 1}}},
};

// The centroid of each triangle of a cell (Quart order), in sixths of a cell: it lies inside a
// polygon drawn on the cell lines and diagonals exactly when the whole triangle does.
constexpr std::array<Point, 4> centres{{{3, 1}, {5, 3}, {3, 5}, {1, 3}}};

bool DansLePolygone(const std::vector<Point>& coins, int x, int y) {
    int signe = 0;
    for (std::size_t k = 0; k < coins.size(); ++k) {
        const Point a{coins[k].x * 6, coins[k].y * 6};
        const Point b{coins[(k + 1) % coins.size()].x * 6, coins[(k + 1) % coins.size()].y * 6};
        const long long produit = static_cast<long long>(b.x - a.x) * (y - a.y) -
                                  static_cast<long long>(b.y - a.y) * (x - a.x);
        const int s = produit > 0 ? 1 : -1;
        if (produit == 0 || (signe != 0 && s != signe)) return false;
        signe = s;
    }
    return true;
}

Triangles TrianglesDuPolygone(const std::vector<Point>& coins) {
    int x0 = std::numeric_limits<int>::max(), y0 = x0;
    int x1 = std::numeric_limits<int>::min(), y1 = x1;
    for (const Point& p : coins) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Triangles triangles;
    for (int c = x0; c < x1; ++c)
        for (int r = y0; r < y1; ++r)
            for (std::uint8_t q = 0; q < centres.size(); ++q)
                if (DansLePolygone(coins, 6 * c + centres[q].x, 6 * r + centres[q].y))
                    triangles.push_back({c, r, static_cast<Quart>(q)});
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}

const std::vector<Triangles>& TrianglesDesFormes() {
    static const std::vector<Triangles> liste = [] {
        std::vector<Triangles> t;
        for (const Forme& f : formes) t.push_back(TrianglesDuPolygone(f.coins));
        return t;
    }();
    return liste;
}

// A lattice point on the game's grid, in cells: upright, a unit square is three steps; turned,
// the unit square's sides run along the grid's diagonals, two steps across and two down.
Point Plonger(Point p, Famille famille) {
    if (famille == Famille::Droite) return {3 * p.x, 3 * p.y};
    return {2 * p.x - 2 * p.y, 2 * p.x + 2 * p.y};
}

Point CoinHautGauche(const Triangles& triangles) {
    Point coin{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    for (const Triangle& t : triangles) {
        coin.x = std::min(coin.x, t.colonne);
        coin.y = std::min(coin.y, t.ligne);
    }
    return coin;
}

Triangles Decaler(Triangles triangles, Point d) {
    for (Triangle& t : triangles) {
        t.colonne += d.x;
        t.ligne += d.y;
    }
    return triangles;
}

// Which image of the catalogue shows a lattice shape on the grid, and where its top-left corner
// goes when the shape's lattice origin lands on the grid node (0, 0).
struct ImagePlacee {
    int image;
    Point coin;
};

ImagePlacee TrouverImage(const Forme& forme, Famille famille) {
    std::vector<Point> coins;
    for (const Point& p : forme.coins) coins.push_back(Plonger(p, famille));
    const Triangles surLaGrille = TrianglesDuPolygone(coins);
    const Point coin = CoinHautGauche(surLaGrille);
    const Triangles cherchee = Decaler(surLaGrille, {-coin.x, -coin.y});
    const BornesGenre bornes = imagesParGenre[static_cast<std::size_t>(forme.genre)];
    for (int image = bornes.premiere; image <= bornes.derniere; ++image) {
        const Triangles& t = TrianglesDeLImage(image);
        const Point c = CoinHautGauche(t);
        if (Decaler(t, {-c.x, -c.y}) == cherchee) return {image, {coin.x - c.x, coin.y - c.y}};
    }
    throw std::logic_error("une forme du réseau sans image");
}

const ImagePlacee& ImageDeLaForme(int forme, Famille famille) {
    static const auto table = [] {
        std::vector<std::array<ImagePlacee, 2>> t;
        for (const Forme& f : formes)
            t.push_back({TrouverImage(f, Famille::Droite), TrouverImage(f, Famille::Tournee)});
        return t;
    }();
    return table[static_cast<std::size_t>(forme)][famille == Famille::Droite ? 0 : 1];
}

class Paveur {
  public:
    Paveur(const Triangles& silhouette, std::size_t limite)
        : cible_(silhouette.begin(), silhouette.end()), limite_(limite) {}

    std::vector<Pavage> Chercher() {
        if (cible_.size() == nbTriangles) Poser();
        return pavages_;
    }

  private:
    // Covers the first triangle not yet covered, in every way a piece still to be laid can,
    // since no piece laid later could cover it.
    void Poser() {
        if (pavages_.size() >= limite_) return;
        const auto libre = std::find_if(cible_.begin(), cible_.end(),
                                        [this](const Triangle& t) { return !couverts_.count(t); });
        if (libre == cible_.end()) {
            pavages_.push_back(poses_);
            return;
        }
        const auto& triangles = TrianglesDesFormes();
        for (std::size_t f = 0; f < formes.size(); ++f) {
            int& reste = restants_[static_cast<std::size_t>(formes[f].genre)];
            const Triangle& ancre = triangles[f].front();
            if (reste == 0 || ancre.quart != libre->quart) continue;
            const Point d{libre->colonne - ancre.colonne, libre->ligne - ancre.ligne};
            const Triangles piece = Decaler(triangles[f], d);
            if (!std::all_of(piece.begin(), piece.end(), [this](const Triangle& t) {
                    return cible_.count(t) && !couverts_.count(t);
                }))
                continue;
            couverts_.insert(piece.begin(), piece.end());
            --reste;
            poses_[static_cast<std::size_t>(nbPoses_++)] = {static_cast<int>(f), d.x, d.y};
            Poser();
            --nbPoses_;
            ++reste;
            for (const Triangle& t : piece) couverts_.erase(t);
        }
    }

    std::set<Triangle> cible_;
    std::size_t limite_;
    std::set<Triangle> couverts_;
    std::array<int, 6> restants_ = piecesParGenre;
    Pavage poses_{};
    int nbPoses_ = 0;
    std::vector<Pavage> pavages_;
};

// The silhouette's mirror image across the family's axis, which stands upright on the board:
// upright, the line between lattice columns -1 and 0; turned, the lattice diagonal through the
// origin, which the turn sets upright.
Triangle Miroir(const Triangle& t, Famille famille) {
    if (famille == Famille::Droite) {
        constexpr std::array<Quart, 4> q{Quart::Haut, Quart::Gauche, Quart::Bas, Quart::Droite};
        return {-t.colonne - 1, t.ligne, q[static_cast<std::size_t>(t.quart)]};
    }
    constexpr std::array<Quart, 4> q{Quart::Gauche, Quart::Bas, Quart::Droite, Quart::Haut};
    return {t.ligne, t.colonne, q[static_cast<std::size_t>(t.quart)]};
}

// The triangles that share a side with this one: across its cell side, and its two neighbours
// in its own cell.
std::array<Triangle, 3> Voisins(const Triangle& t) {
    constexpr std::array<Point, 4> dela{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    const auto q = static_cast<std::size_t>(t.quart);
    const Point d = dela[q];
    return {{{t.colonne + d.x, t.ligne + d.y, static_cast<Quart>((q + 2) % 4)},
             {t.colonne, t.ligne, static_cast<Quart>((q + 1) % 4)},
             {t.colonne, t.ligne, static_cast<Quart>((q + 3) % 4)}}};
}

// Whether the silhouette still fits the board once on the grid.
bool TientSurLePlateau(const std::set<Triangle>& forme, Famille famille) {
    constexpr int cases = tailleplateau / pasGrille;
    int x0 = std::numeric_limits<int>::max(), y0 = x0;
    int x1 = std::numeric_limits<int>::min(), y1 = x1;
    for (const Triangle& t : forme) {
        // Corners of the triangle in half unit squares: its cell's centre and two corners.
        constexpr std::array<Point, 4> coins{{{0, 0}, {2, 0}, {2, 2}, {0, 2}}};
        const auto q = static_cast<std::size_t>(t.quart);
        for (const Point p : {Point{1, 1}, coins[q], coins[(q + 1) % 4]}) {
            const Point g = Plonger({2 * t.colonne + p.x, 2 * t.ligne + p.y}, famille);
            x0 = std::min(x0, g.x), x1 = std::max(x1, g.x);
            y0 = std::min(y0, g.y), y1 = std::max(y1, g.y);
        }
    }
    return x1 - x0 <= 2 * cases && y1 - y0 <= 2 * cases;
}

// Grows a silhouette with the family's mirror axis from a half square on the axis, adding at
// random a half square that shares a side with it together with its mirror image, until the
// silhouette has the tangram's area.
std::optional<Triangles> Grandir(Famille famille, std::mt19937& moteur) {
    std::set<Triangle> forme;
    const bool bas = moteur() % 2 != 0;
    if (famille == Famille::Droite) {
        for (const Triangle& t :
             {Triangle{0, 0, Quart::Gauche}, Triangle{0, 0, bas ? Quart::Bas : Quart::Haut}})
            forme.insert({t, Miroir(t, famille)});
    } else {
        forme = bas ? std::set<Triangle>{{0, 0, Quart::Bas}, {0, 0, Quart::Droite}}
                    : std::set<Triangle>{{0, 0, Quart::Haut}, {0, 0, Quart::Gauche}};
    }
    while (forme.size() < nbTriangles) {
        std::set<std::pair<Triangle, Triangle>> demis;
        for (const Triangle& t : forme) {
            for (const Triangle& n : Voisins(t)) {
                if (forme.count(n)) continue;
                const auto voisins = Voisins(n);
                for (const Triangle& m : {voisins[1], voisins[2]})
                    if (!forme.count(m)) demis.insert(std::minmax(n, m));
            }
        }
        std::vector<std::set<Triangle>> ajouts;
        for (const auto& [a, b] : demis) {
            const std::set<Triangle> ajout{a, b, Miroir(a, famille), Miroir(b, famille)};
            if (forme.size() + ajout.size() > nbTriangles) continue;
            if (std::any_of(ajout.begin(), ajout.end(),
                            [&](const Triangle& t) { return forme.count(t) > 0; }))
                continue;
            std::set<Triangle> avec = forme;
            avec.insert(ajout.begin(), ajout.end());
            if (TientSurLePlateau(avec, famille)) ajouts.push_back(ajout);
        }
        if (ajouts.empty()) return std::nullopt;
        const auto& choisi = ajouts[moteur() % ajouts.size()];
        forme.insert(choisi.begin(), choisi.end());
    }
    return Triangles(forme.begin(), forme.end());
}

Famille Autre(Famille famille) {
    return famille == Famille::Droite ? Famille::Tournee : Famille::Droite;
}

Triangles FormeSurLaGrille(const Pavage& pavage, Famille famille) {
    return FormeCanonique(TrianglesDeLaFigure(ProblemeDuPlateau(SurLaGrille(pavage, famille))));
}

// Widest crack looked for, in pixels across: the reduced images fall at most a pixel short of
// their shape on either side of a seam.
constexpr int largeurFente = 2;

// Where two sides meet at a notch, 45 degrees at the sharpest, the notch is two pixels across or
// less for a few pixels; the shortest side two pieces can share spans twenty.
constexpr int fenteAdmise = 6;

// Marks the background pixels of the preview lying in a run of at most largeurFente of them
// along a row (pas 1) or a column (pas tailleApercu), with figure pixels at both ends.
void MarquerFentes(const std::vector<bool>& pris, std::size_t debutLigne, std::size_t pas,
                   std::vector<bool>& fente) {
    int depuisPris = -1; // background pixels since the last figure pixel; -1 before any
    for (int k = 0; k < tailleApercu; ++k) {
        const std::size_t p = debutLigne + static_cast<std::size_t>(k) * pas;
        if (!pris[p]) {
            if (depuisPris >= 0) ++depuisPris;
            continue;
        }
        if (depuisPris > 0 && depuisPris <= largeurFente)
            for (int j = 1; j <= depuisPris; ++j)
                fente[p - static_cast<std::size_t>(j) * pas] = true;
        depuisPris = 0;
    }
}

} // namespace

int FenteApercu(const Tprobleme& probleme) {
    Apercu apercu;
    AfficherModele(apercu, probleme);
    constexpr auto cote = static_cast<std::size_t>(tailleApercu);
    std::vector<bool> pris(cote * cote);
    for (std::size_t p = 0; p < pris.size(); ++p)
        pris[p] = apercu.surface.pixel(static_cast<int>(p % cote), static_cast<int>(p / cote)) !=
                  vertApercu;
    std::vector<bool> fente(pris.size(), false);
    for (std::size_t k = 0; k < cote; ++k) {
        MarquerFentes(pris, k * cote, 1, fente);
        MarquerFentes(pris, k, cote, fente);
    }
    int plusLongue = 0;
    std::vector<bool> vue(fente.size(), false);
    for (std::size_t depart = 0; depart < fente.size(); ++depart) {
        if (!fente[depart] || vue[depart]) continue;
        int x0 = tailleApercu, y0 = tailleApercu, x1 = -1, y1 = -1;
        std::vector<std::size_t> aVoir{depart};
        vue[depart] = true;
        while (!aVoir.empty()) {
            const std::size_t p = aVoir.back();
            aVoir.pop_back();
            const int px = static_cast<int>(p % cote), py = static_cast<int>(p / cote);
            x0 = std::min(x0, px), x1 = std::max(x1, px);
            y0 = std::min(y0, py), y1 = std::max(y1, py);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = px + dx, y = py + dy;
                    if (x < 0 || y < 0 || x >= tailleApercu || y >= tailleApercu) continue;
                    const std::size_t q =
                        static_cast<std::size_t>(y) * cote + static_cast<std::size_t>(x);
                    if (fente[q] && !vue[q]) {
                        vue[q] = true;
                        aVoir.push_back(q);
                    }
                }
            }
        }
        plusLongue = std::max(plusLongue, std::max(x1 - x0, y1 - y0) + 1);
    }
    return plusLongue;
}

std::vector<Constat> ConstatsDeLaFigure(const Tprobleme& probleme) {
    std::vector<Constat> constats = ValiderFigure(probleme);
    // A figure off the grid or away from the corner is drawn to other pixels than the game's
    // figures: the cracks it then shows are that fault's, already reported.
    const bool dejaVue = std::any_of(constats.begin(), constats.end(), [](const Constat& c) {
        return c.defaut == Defaut::Couture || c.defaut == Defaut::ImageInconnue ||
               c.defaut == Defaut::HorsGrille || c.defaut == Defaut::NonCalee;
    });
    if (dejaVue) return constats;
    const int fente = FenteApercu(probleme);
    if (fente > fenteAdmise) {
        // In the order of the Defaut list, as ValiderFigure gives them.
        const auto apres = std::find_if(constats.begin(), constats.end(), [](const Constat& c) {
            return c.defaut > Defaut::Couture;
        });
        constats.insert(apres, {Defaut::Couture, -1, -1, fente});
    }
    return constats;
}

std::vector<Pavage> Paver(const Triangles& silhouette, std::size_t limite) {
    return Paveur(silhouette, limite).Chercher();
}

std::array<Placement, 7> SurLaGrille(const Pavage& pavage, Famille famille) {
    std::array<Placement, 7> pieces{};
    Point coin{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    for (std::size_t i = 0; i < pavage.size(); ++i) {
        const PoseReseau& pose = pavage[i];
        const ImagePlacee& image = ImageDeLaForme(pose.forme, famille);
        const Point origine = Plonger({pose.colonne, pose.ligne}, famille);
        pieces[i] = {image.image, origine.x + image.coin.x, origine.y + image.coin.y};
        coin.x = std::min(coin.x, pieces[i].x);
        coin.y = std::min(coin.y, pieces[i].y);
    }
    for (Placement& p : pieces) {
        p.x = (p.x - coin.x) * pasGrille;
        p.y = (p.y - coin.y) * pasGrille;
    }
    return pieces;
}

std::optional<std::vector<FigureGeneree>> GenererFigures(std::uint32_t graine, std::size_t nombre,
                                                         std::set<Triangles>& formesPrises) {
    // Tilings tried for one silhouette before it is given up: some leave a seam in the preview.
    constexpr std::size_t pavagesEssayes = 16;
    constexpr std::size_t essaisParFigure = 2000;
    // The generator is fully specified by the standard, so a seed gives the same numbers
    // everywhere; its numbers are used as they come, never through a distribution, whose
    // algorithm each library chooses.
    std::mt19937 moteur(graine);
    std::set<Triangles> silhouettesVues;
    std::vector<FigureGeneree> figures;
    for (std::size_t essai = 0; figures.size() < nombre && essai < nombre * essaisParFigure;
         ++essai) {
        const Famille famille = figures.size() % 2 == 0 ? Famille::Droite : Famille::Tournee;
        const auto silhouette = Grandir(famille, moteur);
        if (!silhouette || !silhouettesVues.insert(FormeCanonique(*silhouette)).second) continue;
        for (const Pavage& pavage : Paver(*silhouette, pavagesEssayes)) {
            const Tprobleme probleme = ProblemeDuPlateau(SurLaGrille(pavage, famille));
            if (!ConstatsDeLaFigure(probleme).empty()) continue;
            // Turned by 45 degrees the same silhouette lands on the grid at the other family's
            // size: it is still the same figure.
            Triangles forme = FormeSurLaGrille(pavage, famille);
            if (formesPrises.count(forme) ||
                formesPrises.count(FormeSurLaGrille(pavage, Autre(famille))))
                break;
            formesPrises.insert(std::move(forme));
            figures.push_back({famille, probleme.placements});
            break;
        }
    }
    if (figures.size() < nombre) return std::nullopt;
    return figures;
}

} // namespace outil
