#pragma once

#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "commun/reglages_enregistres.h"
#include "game/partie.h"
#include "problems/empreinte.h"
#include "problems/sommaire.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The start square with its first piece `n` grid steps to the right: a figure of its own.
inline Tprobleme FigureNumero(const std::string& titre, int n) {
    Tprobleme p = CarreDeDepart(titre);
    p.placements[0].x += 15 * n;
    return p;
}

// A game on a folder of two families of the pack and two problems outside it, "Boa" solved in
// 4 moves, its solutions counted by the summary (an older one, which counts no others):
//   Animaux: Abeille, Boa, Éléphant   Lettres: Lettre A   Autres problèmes: Mon problème, Œuf
struct ChoixExemple {
    ChoixExemple() {
        const std::vector<std::pair<std::string, std::string>> problemes = {
            {"abeille", "Abeille"}, {"boa", "Boa"},           {"elephant", "\xC9l\xE9phant"},
            {"lettre", "Lettre A"}, {"oeuf", "\x9C\x75\x66"}, {"mien", "Mon probl\xE8me"}};
        int n = 0;
        for (const auto& [fichier, titre] : problemes) {
            Tprobleme p = FigureNumero(titre, n++);
            EcrireProbleme(p, dossier / (fichier + ".zdp"));
            figures.push_back(p);
        }
        EcrireOctets(dossier / std::string(nomSommaire), "Animaux\t3000\t10\tabeille.zdp\n"
                                                         "Animaux\t4500\t10\t7\tboa.zdp\n"
                                                         "Animaux\t5600\t10\telephant.zdp\n"
                                                         "Lettres\t5000\t10\tlettre.zdp\n");
        Resoudre(1, 4);
        partie.Demarrer();
    }

    // Records figure `i` as solved in `coups` moves, as a solve on an earlier run would have,
    // with hints or without.
    void Resoudre(int i, int coups, bool avecIndice = false) {
        reglages.valeurs[(avecIndice ? "indices/" : "progres/") +
                         EmpreinteFigure(figures[static_cast<std::size_t>(i)])] =
            std::to_string(coups);
    }

    // The problem of `fichier` (without ".zdp") in the game's list.
    int Index(const std::string& fichier) const {
        const int i = partie.liste().IndexDuFichier(fichier + ".zdp");
        if (i < 0) ADD_FAILURE() << fichier;
        return i;
    }

    DossierTemporaire dossier;
    std::vector<Tprobleme> figures;
    ReglagesEnregistres reglages;
    Progres progres{reglages};
    Partie partie{dossier.chemin().string() + "/", progres};
};
