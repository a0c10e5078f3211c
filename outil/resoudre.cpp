/*
 * Solves each file named on the command line and prints how many solutions it has, with one
 * placement or all of them, as text or as one JSON object per line. A file is reduced to
 * triangles, whether it holds a problem or, with --figure, a bare figure, and the solver sees
 * nothing else of it. A file that can't be loaded doesn't stop the others; it only weighs on the
 * exit code.
 */
#include "board/catalogue.h"
#include "outil/commandes.h"
#include "problems/solveur.h"

#include <iostream>

namespace outil {

namespace {

struct Figure {
    std::string nom; // as shown
    Triangles triangles;
};

Figure Charger(const std::string& chemin, bool figure) {
    const std::string nom = chemin == "-" ? "-" : NomMontrable(chemin);
    if (figure) return {nom, LireFichierFigure(chemin)};
    const Tprobleme probleme = LireFichier(chemin);
    try {
        return {nom, TrianglesDeLaFigure(probleme)};
    } catch (const ErreurIndice& e) {
        // Rethrown as Erreur, the type Resoudre catches to go on to the next file, with the name
        // in front.
        throw Erreur(nom + " : " + e.what());
    }
}

// The seven placements as "creer --pieces" takes them.
std::string EnTexte(const Construction& c) {
    // Image, x and y for each piece: "3,0,15;7,30,0" for two of them.
    std::string texte;
    for (const Placement& p : c) {
        if (!texte.empty()) texte += ";";
        texte += std::to_string(p.image) + "," + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    return texte;
}

std::string EnJson(const Construction& c) {
    std::string texte;
    for (const Placement& p : c) {
        // The first piece opens the outer bracket and the later ones add a comma, so c must hold
        // at least one piece: [[3, 0, 15], [7, 30, 0]].
        texte += texte.empty() ? "[" : ", ";
        // Appended piece by piece: GCC 12 at -O3 under the sanitizers takes a "[" + std::string
        // for an overlapping copy and stops the build.
        texte += '[';
        texte += std::to_string(p.image);
        texte += ", ";
        texte += std::to_string(p.x);
        texte += ", ";
        texte += std::to_string(p.y);
        texte += ']';
    }
    return texte + "]";
}

std::string Nombre(std::size_t n) {
    return n == 0 ? "aucune solution" : n == 1 ? "1 solution" : std::to_string(n) + " solutions";
}

void Montrer(const Figure& figure, const Resolution& r, bool tous, bool json) {
    // When the search ended undecided, the constructions are only those found so far: JSON then
    // gives null for the count, and the text says how many were found.
    const bool decide = r.issue == Issue::Complete;
    // Without --tous at most one placement is shown, while the count printed still covers them
    // all.
    const std::size_t montrees =
        tous ? r.constructions.size() : std::min<std::size_t>(1, r.constructions.size());
    if (json) {
        std::string placements;
        for (std::size_t i = 0; i < montrees; ++i)
            placements += (i == 0 ? "" : ", ") + EnJson(r.constructions[i]);
        std::cout << "{\"fichier\": " << ChaineJson(figure.nom) << ", \"solutions\": "
                  << (decide ? std::to_string(r.constructions.size()) : "null")
                  << ", \"placements\": [" << placements << "]}\n";
        return;
    }
    std::cout << figure.nom << " : ";
    if (decide)
        std::cout << Nombre(r.constructions.size()) << '\n';
    else
        std::cout << "non décidé en " << LimitesResolution{}.budget << " essais de pièce ("
                  << Nombre(r.constructions.size()) << " trouvée"
                  << (r.constructions.size() > 1 ? "s" : "") << ")\n";
    for (std::size_t i = 0; i < montrees; ++i)
        std::cout << "  " << EnTexte(r.constructions[i]) << '\n';
}

} // namespace

int Resoudre(Arguments& arguments) {
    const bool tous = arguments.Drapeau("--tous");
    const bool json = arguments.Drapeau("--json");
    const bool figure = arguments.Drapeau("--figure");
    const auto operandes = arguments.Operandes();
    if (operandes.empty())
        throw ErreurUsage(figure ? "il faut au moins un fichier de figure"
                                 : "il faut au moins un fichier de problème");
    int code = codeSucces;
    for (const std::string& chemin : operandes) {
        Figure f;
        try {
            f = Charger(chemin, figure);
        } catch (const Erreur& e) {
            // Flushed so that the results already printed appear ahead of this error when both
            // streams go to the same place.
            std::cout.flush();
            std::cerr << e.what() << '\n';
            // Replaces an earlier codeEchec, and the test at the end of the loop keeps a later
            // file from lowering it: a file that can't be loaded outranks one left unsolved.
            code = codeUsage;
            continue;
        }
        const Resolution r = ResoudreFigure(f.triangles);
        Montrer(f, r, tous, json);
        if ((r.issue != Issue::Complete || r.constructions.empty()) && code == codeSucces)
            code = codeEchec;
    }
    return code;
}

} // namespace outil
