#include "commun/limite_taille.h"
#include "commun/observateur_enregistre.h"
#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "game/edition.h"
#include "game/partie.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The editor of a game on a folder of its own.
class UnEditeur : public testing::Test {
  protected:
    void Ecrire(const Tprobleme& p) { Deposer(dossier, p); }
    static Tprobleme Carre(const std::string& titre) { return CarreDeDepart(titre); }

    DossierTemporaire dossier;
    Partie partie{dossier.chemin().string() + "/"};
    Editeur editeur{partie};
};

// VALIDER acts on the problem the editor was opened for: neither a new selection nor a second
// VALIDER after the deletion can reach another problem, even one under the same password.
TEST_F(UnEditeur, TheEditorActsOnlyOnTheProblemItWasOpenedFor) {
    for (const char* titre : {"A", "B", "C"}) Ecrire(Carre(titre));
    partie.Demarrer();
    const auto suppression = editeur.Ouvrir(ModeEditeur::Suppression);
    ASSERT_TRUE(suppression);
    const std::string choisi = suppression->fichier;
    ASSERT_EQ(choisi, partie.liste().entrees[0].fichier);
    partie.ListeChange(1);
    const auto modification = editeur.Ouvrir(ModeEditeur::Modification);
    ASSERT_TRUE(modification);
    const std::string modifie = modification->fichier;
    partie.ListeChange(2);

    EXPECT_EQ(editeur.Valider(*suppression, {"", "", ""}), Validation::Faite);
    EXPECT_EQ(dossier.Entrees().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(dossier / choisi));
    EXPECT_EQ(partie.selection(), -1);
    EXPECT_EQ(partie.nbProblemes(), 2);
    for (int fois = 0; fois < 2; ++fois) {
        EXPECT_EQ(editeur.Valider(*suppression, {"", "", ""}), Validation::RienAFaire);
        partie.ChargerListe();
        EXPECT_EQ(dossier.Entrees().size(), 2u);
    }

    EXPECT_EQ(editeur.Valider(*modification, {"Neuf", "Toi", ""}), Validation::Faite);
    Tprobleme relu;
    LireProbleme(relu, dossier / modifie);
    EXPECT_EQ(relu.titre, "Neuf");
    EXPECT_EQ(partie.ProblemeSelectionne()->titre, "Neuf");
}

// What the player sees changes only once the file is written: a refused or failed creation, or
// a failed modification, leaves the file, the list, the preview, the author label and the
// solved check's target as they were.
TEST_F(UnEditeur, AnEditThatIsNotWrittenChangesNothingThePlayerSees) {
    const struct {
        const char* cas;
        ModeEditeur mode;
        Saisies saisies;
        bool disquePlein;
        std::optional<Validation> attendue; // none: the write fails
    } cas[] = {
        {"creating over an existing file",
         ModeEditeur::Creation,
         {"Maison", "Toi", ""},
         false,
         Validation::FichierExistant},
        {"creating on a full disk", ModeEditeur::Creation, {"Nouveau", "Toi", ""}, true, {}},
        {"modifying on a full disk",
         ModeEditeur::Modification,
         {"Un titre bien plus long", "Toi", ""},
         true,
         {}},
    };
    Ecrire(Carre("Maison"));
    partie.Demarrer();
    const std::string fichier = LireOctets(dossier / "Maison.zdp");
    const Tprobleme probleme = partie.liste().probleme(0);
    ObservateurEnregistre observateur;
    const auto abonnement = partie.Abonner(observateur);
    ::Porter(partie, 170, 95, 20, 20); // a figure other than the selected problem's
    const Raster apercu = partie.surfaceApercu();
    const unsigned revision = partie.revisionListe();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        const auto edition = editeur.Ouvrir(c.mode);
        ASSERT_TRUE(edition);
        if (c.disquePlein) {
            const LimiteDeTaille limite(20);
            EXPECT_THROW(editeur.Valider(*edition, c.saisies), ErreurES);
        } else {
            EXPECT_EQ(editeur.Valider(*edition, c.saisies), c.attendue);
        }
        EXPECT_EQ(partie.surfaceApercu(), apercu);
        EXPECT_TRUE(observateur.auteurs.empty());
        EXPECT_EQ(observateur.apercus, 0);
        EXPECT_EQ(partie.revisionListe(), revision);
        EXPECT_EQ(partie.selection(), 0);
        ASSERT_EQ(partie.nbProblemes(), 1);
        EXPECT_EQ(partie.liste().probleme(0), probleme);
        EXPECT_FALSE(partie.VerificationSolution()); // still the selected problem's figure
        EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"Maison.zdp"});
        EXPECT_EQ(LireOctets(dossier / "Maison.zdp"), fichier);
    }
}

} // namespace
