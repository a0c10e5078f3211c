/*
 * Checks that choosing a problem by file name selects and shows it, and that an unknown name
 * leaves the selection alone. The three files hold the same figure under different titles and are
 * written before the game starts on their folder.
 */
#include "commun/observateur_enregistre.h"
#include "commun/outils_fichiers.h"
#include "game/partie.h"
#include "problems/fichier_probleme.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

Tprobleme Figure(const char* titre) {
    Plateau plateau;
    PositionDepart(plateau);
    Tprobleme p;
    NormaliserPosition(plateau, p);
    p.titre = titre;
    p.auteur = titre;
    return p;
}

TEST(ChoisirFichier, SelectsAndShowsTheProblemOfThatFileOnly) {
    DossierTemporaire dossier;
    EcrireProbleme(Figure("Un"), dossier / "Un.zdp");
    EcrireProbleme(Figure("Deux"), dossier / "Deux.zdp");
    EcrireProbleme(Figure("Trois"), dossier / "Trois.zdp");
    Partie partie{dossier.chemin().string() + "/"};
    partie.Demarrer();
    ObservateurEnregistre observateur;
    const auto abonnement = partie.Abonner(observateur);

    // Whatever the folder's order, the file named is the one shown, its author with it.
    const int deux = partie.liste().IndexDuFichier("Deux.zdp");
    // Selects another entry first, 1 if Deux.zdp is at 0 and otherwise 0, so the choice has a real
    // change to make.
    partie.ListeChange(deux == 0 ? 1 : 0);
    observateur.listes = 0;
    ASSERT_TRUE(partie.ChoisirFichier("Deux.zdp"));
    EXPECT_EQ(partie.selection(), deux);
    EXPECT_EQ(partie.problemeAffiche(), deux);
    EXPECT_EQ(observateur.auteurs.back(), "Auteur: Deux");
    EXPECT_EQ(observateur.listes, 1);

    // A name the list does not hold changes nothing.
    for (const char* absent : {"Quatre.zdp", "deux.zdp", "", "Deux"}) {
        // The match is exact: neither another case nor a missing extension is forgiven.
        SCOPED_TRACE(absent);
        EXPECT_FALSE(partie.ChoisirFichier(absent));
        EXPECT_EQ(partie.selection(), deux);
    }
}

} // namespace
