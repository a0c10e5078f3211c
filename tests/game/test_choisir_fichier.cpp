#include "commun/outils_fichiers.h"
#include "game/partie.h"
#include "problems/fichier_probleme.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

Tprobleme Figure(const std::string& titre, int x) {
    Plateau plateau;
    PositionDepart(plateau);
    plateau.pieces[0].x += x;
    Tprobleme p;
    NormaliserPosition(plateau, p);
    p.titre = titre;
    return p;
}

TEST(ChoisirFichier, SelectsAndShowsTheProblemOfThatFileOnly) {
    DossierTemporaire dossier;
    for (const char* titre : {"Un", "Deux", "Trois"})
        EcrireProbleme(Figure(titre, 15 * (titre[0] - 'A')),
                       dossier / (std::string(titre) + ".zdp"));
    Partie partie{dossier.chemin().string() + "/"};
    ASSERT_FALSE(partie.Demarrer());
    int affichages = 0;
    partie.listeModifiee = [&] { ++affichages; };

    // Whatever the folder's order, the file named is the one shown, its board reset.
    const auto& fichiers = partie.liste.fichiers;
    const auto deux = std::find(fichiers.begin(), fichiers.end(), "Deux.zdp") - fichiers.begin();
    partie.ListeChange(deux == 0 ? 1 : 0);
    partie.plateau.coups = 5;
    affichages = 0;
    ASSERT_TRUE(partie.ChoisirFichier("Deux.zdp"));
    EXPECT_EQ(partie.liste.selection, deux);
    EXPECT_EQ(partie.liste.problemeAffiche, deux);
    EXPECT_EQ(partie.plateau.coups, 0);
    EXPECT_EQ(affichages, 1);

    // A name the list does not hold changes nothing.
    for (const char* absent : {"Quatre.zdp", "deux.zdp", "", "Deux"}) {
        SCOPED_TRACE(absent);
        EXPECT_FALSE(partie.ChoisirFichier(absent));
        EXPECT_EQ(partie.liste.selection, deux);
    }
}

} // namespace
