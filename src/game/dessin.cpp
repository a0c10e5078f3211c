/*
 * Keeps a drawing as one bit per grid triangle in peints_, changed by pointer strokes, text or a
 * file. Appuyer opens a stroke and Glisser extends it from dernier_, both setting bits through
 * Appliquer. Each path that changes bits also raises revision_, which is how a result for an older
 * drawing is told apart.
 */
#include "game/dessin.h"

#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/figure_texte.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

std::string NomSeul(const std::string& chemin) {
    const auto barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

std::string NombreDeTriangles(int n) {
    return std::to_string(n) + (n > 1 ? " triangles" : " triangle");
}

} // namespace

// Four consecutive bits per cell, row after row: with 20 cells to a row, column 3 of row 2 starts
// at (2 * 20 + 3) * 4 = 172, and the quart takes the two low bits. Nothing is checked here, so
// callers pass only cells on the board.
std::size_t Dessin::Indice(const Triangle& t) {
    return static_cast<std::size_t>(((t.ligne * cases + t.colonne) << 2) |
                                    static_cast<int>(t.quart));
}

// The bounds come first: a column equal to cases would otherwise read the first cell of the next
// row.
bool Dessin::Peint(const Triangle& t) const {
    return t.colonne >= 0 && t.ligne >= 0 && t.colonne < cases && t.ligne < cases &&
           peints_.test(Indice(t));
}

Triangles Dessin::triangles() const {
    Triangles liste;
    liste.reserve(peints_.count());
    for (int colonne = 0; colonne < cases; ++colonne)
        for (int ligne = 0; ligne < cases; ++ligne)
            for (const Quart q : quarts)
                if (peints_.test(Indice({colonne, ligne, q}))) liste.push_back({colonne, ligne, q});
    return liste;
}

bool Dessin::Appliquer(int x, int y) {
    if (x < 0 || y < 0 || x >= tailleplateau || y >= tailleplateau) return false;
    const std::size_t i = Indice(TriangleDuPoint(x, y));
    const bool peindre = outil_ == Outil::Peindre;
    if (peints_.test(i) == peindre) return false;
    peints_.set(i, peindre);
    ++revision_;
    return true;
}

bool Dessin::Appuyer(int x, int y, Outil outil) {
    outil_ = outil;
    // Kept even when off the board, so a stroke can begin outside and enter it.
    dernier_ = Point{x, y};
    return Appliquer(x, y);
}

bool Dessin::Glisser(int x, int y) {
    if (!dernier_) return false;
    const Point depuis = *dernier_;
    dernier_ = Point{x, y};
    // Every pixel of the line: a triangle is never narrower than one.
    const int dx = x - depuis.x, dy = y - depuis.y;
    const int pas = std::max(std::abs(dx), std::abs(dy));
    bool change = false;
    // The starting point was applied by the call before, so i begins at 1. From (10, 10) to (14,
    // 12), pas is 4 and the points are (11, 11), (12, 11), (13, 12) and (14, 12). A pointer that
    // has not moved gives pas 0, and the loop never divides by it.
    for (int i = 1; i <= pas; ++i) {
        const double t = static_cast<double>(i) / pas;
        change |= Appliquer(static_cast<int>(std::lround(depuis.x + dx * t)),
                            static_cast<int>(std::lround(depuis.y + dy * t)));
    }
    return change;
}

void Dessin::Relacher() {
    dernier_.reset();
}

void Dessin::ToutEffacer() {
    if (peints_.none()) return;
    peints_.reset();
    ++revision_;
}

std::string Dessin::TexteAire() const {
    const int n = aire();
    const AiresTangram aires = AiresDuTangram();
    if (n == 0)
        return "Aucun triangle peint : il en faut de " + std::to_string(aires.minimum) + " à " +
               std::to_string(aires.maximum) + ".";
    if (AirePossible(n))
        return NombreDeTriangles(n) + " : une aire que les sept pièces peuvent couvrir.";
    if (n > aires.minimum && n < aires.maximum && n % 2 != 0)
        return NombreDeTriangles(n) + " : il en faut un nombre pair.";
    return NombreDeTriangles(n) + " : il en faut de " + std::to_string(aires.minimum) + " à " +
           std::to_string(aires.maximum) + ".";
}

void Dessin::Charger(std::string_view texte) {
    const Triangles figure = LireFigure(texte);
    int largeur = 0, hauteur = 0;
    for (const Triangle& t : figure) {
        largeur = std::max(largeur, t.colonne + 1);
        hauteur = std::max(hauteur, t.ligne + 1);
    }
    if (largeur > cases || hauteur > cases)
        throw ErreurFigure("la figure est plus grande que le plateau : " + std::to_string(largeur) +
                           " × " + std::to_string(hauteur) + " cases, le plateau en a " +
                           std::to_string(cases) + " × " + std::to_string(cases));
    // Both refusals are behind, so the old drawing can go. A figure 5 cells wide on 20 moves right
    // by 7, the odd cell left over on the right.
    const int dx = (cases - largeur) / 2, dy = (cases - hauteur) / 2;
    peints_.reset();
    for (const Triangle& t : figure) peints_.set(Indice({t.colonne + dx, t.ligne + dy, t.quart}));
    // Ends a stroke in progress, or the next Glisser would draw a line across the new figure.
    dernier_.reset();
    ++revision_;
}

void Dessin::ChargerFichier(const std::string& chemin) {
    const std::string nom = NomSeul(chemin);
    std::string texte;
    try {
        // One byte past the limit is enough to tell a file that is too long from one that just
        // fits.
        texte = LireDebutProbleme(chemin, tailleMaxFigure + 1);
    } catch (const ErreurES& e) {
        throw e.Nommee(nom);
    }
    if (texte.size() > tailleMaxFigure)
        throw ErreurFigure("« " + nom + " » n'est pas une figure : plus de 1 Mio");
    try {
        Charger(texte);
    } catch (const ErreurFigure& e) {
        throw ErreurFigure("« " + nom + " » n'est pas une figure du jeu : " + e.what());
    }
}

void Dessin::EnregistrerFichier(const std::string& chemin) const {
    try {
        EcrireFichierEntier(Texte(), chemin);
    } catch (const ErreurES& e) {
        throw e.Nommee(NomSeul(chemin));
    }
}
