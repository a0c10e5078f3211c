#pragma once

#include "commun/liste_entrees.h"
#include "commun/outils_fichiers.h"
#include "game/partie.h"
#include "problems/fichier_probleme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The figure of the start square as a problem: the board solves it as soon as it starts.
inline Tprobleme CarreDeDepart(const std::string& titre, const std::string& passe = "") {
    Plateau plateau;
    PositionDepart(plateau);
    Tprobleme p;
    NormaliserPosition(plateau, p);
    p.titre = titre;
    p.auteur = "Moi";
    p.passe = passe;
    return p;
}

// Writes a problem into the folder, in the file its title names.
inline void Deposer(const DossierTemporaire& dossier, const Tprobleme& p) {
    EcrireProbleme(p, dossier / (p.titre + ".zdp"));
}

// Carries the piece under (x, y) to (versX, versY) and drops it there: one move.
inline void Porter(Partie& partie, int x, int y, int versX, int versY) {
    partie.DXMouseMove(x, y);
    EXPECT_EQ(partie.DXClick(), ResultatClic::Prise);
    partie.DXMouseMove(versX, versY);
    EXPECT_EQ(partie.DXClick(), ResultatClic::Depose);
}

// Picks the small triangle of the start square up and drops it back, `fois` times: as many
// moves, the figure as it was.
inline void Reposer(Partie& partie, int fois) {
    for (int i = 0; i < fois; ++i) Porter(partie, 170, 95, 170, 95);
}

// Reads the game's folder again and selects the problem of `fichier`, as the player's choice
// in the list does; false when the folder holds no such problem.
inline bool ChoisirFichier(Partie& partie, const std::string& fichier) {
    partie.ChargerListe();
    const int i = partie.liste().IndexDuFichier(fichier);
    if (i < 0) return false;
    partie.ListeChange(i);
    return true;
}

// The file names of the game's list, in its order.
inline std::vector<std::string> Fichiers(const Partie& partie) {
    return Fichiers(partie.liste());
}
