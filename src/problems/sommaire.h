#pragma once

#include "problems/difficulte.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pack's summary: a plain UTF-8 text file beside the problem files that gives each of
// them its family and its measured difficulty, so that the problem files themselves stay as
// every copy of the game reads them. doc/sommaire.md describes it.
inline constexpr std::string_view nomSommaire = "sommaire.txt";
// A summary of 50,000 problems takes about 2 MB; beyond this the file is not one of ours.
inline constexpr std::size_t tailleMaxSommaire = 8 * 1024 * 1024;

struct LigneSommaire {
    std::string fichier; // the problem's file name, as the folder lists it
    std::string famille; // UTF-8
    Difficulte difficulte;
    // How many builds of its figure the seven pieces make (ResoudreProbleme); none when it was
    // not counted, as in summaries written before the count was kept.
    std::optional<int> solutions;
};

struct Sommaire {
    // The families in the order the list shows them: the order they first appear in.
    std::vector<std::string> familles;
    struct Entree {
        int famille = 0; // index in familles
        Difficulte difficulte;
        std::optional<int> solutions;
    };
    std::map<std::string, Entree, std::less<>> parFichier;
};

// The text of a summary, one line per problem in the given order; a line whose solutions were
// not counted is written without the field, as the older summaries were.
std::string EcrireSommaire(const std::vector<LigneSommaire>& lignes);

// Reads a summary's text, the lines of older summaries (without the solutions) among them.
// Lines that do not read as one of ours are skipped, and a file named twice keeps its first
// line: a damaged summary costs only the lines it damaged.
Sommaire LireSommaire(std::string_view texte);

// Reads the summary of the folder named by `prefixe` (with its trailing "/", or "" for the
// working directory). A folder without one, or one that cannot be read, gives an empty summary:
// the problems are then all outside the pack.
Sommaire ChargerSommaire(const std::string& prefixe);
