/*
 * Splits a problem list into separate vectors that a test can compare whole; index i of each
 * result comes from entry i, and an empty list gives empty vectors.
 */
#pragma once

#include "problems/liste.h"

#include <string>
#include <vector>

// One part of each entry of a list, in the list's order.
inline std::vector<std::string> Fichiers(const ListeProblemes& liste) {
    std::vector<std::string> fichiers;
    for (const EntreeListe& entree : liste.entrees) fichiers.push_back(entree.fichier);
    return fichiers;
}

inline std::vector<Tprobleme> Problemes(const ListeProblemes& liste) {
    std::vector<Tprobleme> problemes;
    // Unlike the file name and version, the problem comes from a call.
    for (const EntreeListe& entree : liste.entrees) problemes.push_back(entree.probleme());
    return problemes;
}

inline std::vector<EmpreinteFichier> Versions(const ListeProblemes& liste) {
    std::vector<EmpreinteFichier> versions;
    for (const EntreeListe& entree : liste.entrees) versions.push_back(entree.version);
    return versions;
}
