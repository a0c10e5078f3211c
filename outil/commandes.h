#pragma once

#include "outil/commun.h"
#include "problems/validation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// The sub-commands of zadimo-outil. Each returns the exit status and throws Erreur or ErreurUsage
// for what it refuses.

namespace outil {

struct SousCommande {
    std::string_view nom;
    std::string_view resume; // usage line and one sentence, for the general help
    std::string_view aide;   // the rest of its own help
    int (*executer)(Arguments&);
};

int Lire(Arguments& arguments);
int Rendre(Arguments& arguments);
int Comparer(Arguments& arguments);
int Verifier(Arguments& arguments);
int Creer(Arguments& arguments);
int Paquet(Arguments& arguments);
int Resoudre(Arguments& arguments);

// What is wrong with a figure, said to its author.
std::string MessageDefaut(const Constat& constat);

// The triangles of a figure whose pieces all lie on the grid with known images; nothing when
// they do not, since the triangles would then not say what the figure covers.
std::optional<Triangles> TrianglesSurLaGrille(const Tprobleme& probleme);

// Each figure that is an earlier one's turned or seen in a mirror, with the earliest such one
// and how they are related: (figure, earlier one, Tournee or Miroir). Figures of the very same
// triangles are no such pair; figures left out (nothing) are compared with none. Near-linear:
// each figure is compared with at most eight others.
std::vector<std::tuple<std::size_t, std::size_t, Parente>>
FiguresParentes(const std::vector<std::optional<Triangles>>& formes);

// A figure that is another one's (named `autre`) turned or seen in a mirror, said to its author.
std::string MessageParente(Parente parente, const std::string& autre);

} // namespace outil
