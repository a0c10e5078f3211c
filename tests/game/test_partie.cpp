#include "board/catalogue.h"
#include "commun/observateur_enregistre.h"
#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "game/partie.h"
#include "problems/fichier_probleme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

Tprobleme Carre(const std::string& titre, const std::string& passe = "") {
    return CarreDeDepart(titre, passe);
}

// A problem file whose figure names an image the catalogue does not hold.
Tprobleme Abime() {
    Tprobleme p = Carre("Abime");
    p.placements[3].image = 40;
    return p;
}

// A game on a folder of its own, started as the main window starts it.
class UnePartie : public testing::Test {
  protected:
    void Ecrire(const Tprobleme& p) { Deposer(dossier, p); }
    void Demarrer() { partie.Demarrer(); }
    // Carries the piece under (x, y) to (versX, versY) and drops it there; true when the drop
    // solves the selected problem.
    bool Porter(int x, int y, int versX, int versY) {
        ::Porter(partie, x, y, versX, versY);
        return partie.VerificationSolution();
    }
    bool ImagesValides() const {
        for (const Tpiece& piece : partie.pieces())
            if (piece.image < 0 || piece.image >= nbImages) return false;
        return true;
    }

    DossierTemporaire dossier;
    Partie partie{dossier.chemin().string() + "/"};
};

TEST_F(UnePartie, PlaysAWholeGameFromTheFirstProblemToItsSolution) {
    Ecrire(Carre("Carr\xe9"));
    ObservateurEnregistre observateur;
    const auto abonnement = partie.Abonner(observateur);
    Demarrer();
    ASSERT_EQ(partie.nbProblemes(), 1);
    EXPECT_EQ(partie.problemeAffiche(), 0);
    EXPECT_GE(observateur.listes, 1);
    EXPECT_EQ(observateur.auteurs.back(), "Auteur: Moi");
    EXPECT_GE(observateur.apercus, 1);
    EXPECT_EQ(partie.coups(), 0);

    // The small triangle carried away, turned, then carried back unturned.
    EXPECT_FALSE(Porter(170, 95, 20, 20));
    EXPECT_EQ(partie.coups(), 1);

    partie.DXMouseMove(20, 20);
    ASSERT_EQ(partie.DXClick(), ResultatClic::Prise);
    const int image = partie.pieces()[6].image;
    EXPECT_TRUE(partie.TournerPieceTenue());
    EXPECT_NE(partie.pieces()[6].image, image);
    for (int i = 0; i < 7; ++i) partie.TournerPieceTenue(); // eight turns: back as it was
    EXPECT_EQ(partie.pieces()[6].image, image);
    EXPECT_FALSE(partie.DeplacerTout(15, 0)); // no shift while a piece is carried
    partie.DXMouseMove(170, 95);
    EXPECT_EQ(partie.DXClick(), ResultatClic::Depose);
    EXPECT_TRUE(partie.VerificationSolution());
    EXPECT_EQ(partie.coups(), 2);
    EXPECT_FALSE(partie.TournerPieceTenue()); // nothing carried

    // Wherever on the board the figure is built, it is solved.
    ASSERT_TRUE(partie.DeplacerTout(-15, 0));
    ASSERT_TRUE(partie.DeplacerTout(0, 15));
    EXPECT_EQ(partie.coups(), 2);
    EXPECT_TRUE(Porter(155, 110, 155, 110));
    EXPECT_EQ(partie.coups(), 3);
}

TEST_F(UnePartie, ADropWithNothingSelectedCountsButIsNeverSolved) {
    Demarrer();
    EXPECT_EQ(partie.nbProblemes(), 0);
    EXPECT_FALSE(Porter(170, 95, 170, 95));
    EXPECT_EQ(partie.coups(), 1);
    partie.DXMouseMove(5, 5);
    EXPECT_EQ(partie.DXClick(), ResultatClic::Rien);
}

// A damaged file must never put a picture the catalogue lacks on the board, nor fail at every
// drop and peek: it is named once, at the load, and left out of the list.
TEST_F(UnePartie, ADamagedProblemIsNamedOnceAndNeverListed) {
    Ecrire(Abime());
    Ecrire(Carre("Carr\xe9"));
    const auto erreur = ErreurDe([this] { Demarrer(); });
    ASSERT_TRUE(erreur.has_value());
    EXPECT_EQ(erreur->message, "« Abime.zdp » : Ce problème demande une pièce que le jeu n'a "
                               "pas, il ne peut pas être montré");
    ASSERT_EQ(partie.nbProblemes(), 1);
    EXPECT_EQ(partie.problemeAffiche(), 0); // the other one is shown instead
    EXPECT_EQ(partie.ProblemeSelectionne()->titre, "Carr\xe9");

    // Drops and the peek go on with nothing more to say.
    EXPECT_NO_THROW(Porter(170, 95, 20, 20));
    EXPECT_NO_THROW(partie.MontrerSolution());
    EXPECT_NO_THROW(partie.CacherSolution());
    EXPECT_NO_THROW(Porter(20, 20, 170, 95));
    EXPECT_EQ(partie.coups(), 2);
    EXPECT_TRUE(ImagesValides());
}

TEST_F(UnePartie, NextAndRandomVisitTheListAndResetTheBoardForEachProblem) {
    for (const char* titre : {"A", "B", "C"}) Ecrire(Carre(titre));
    Demarrer();
    ASSERT_EQ(partie.nbProblemes(), 3);
    Porter(170, 95, 20, 20);
    partie.ProblemeSuivant();
    EXPECT_EQ(partie.problemeAffiche(), 1);
    EXPECT_EQ(partie.coups(), 0);
    EXPECT_EQ(partie.pieces()[2].x, 150);
    partie.ProblemeSuivant();
    partie.ProblemeSuivant();
    EXPECT_EQ(partie.problemeAffiche(), 0);
    for (int i = 0; i < 10; ++i) {
        const int avant = partie.problemeAffiche();
        partie.TirageAleatoire();
        EXPECT_NE(partie.problemeAffiche(), avant);
    }
    // The player's choice of the problem on show changes nothing.
    Porter(170, 95, 20, 20);
    partie.ListeChange(partie.problemeAffiche());
    EXPECT_EQ(partie.coups(), 1);
}

// The list is shown after every change, a failed one included, and what its observer throws
// reaches the caller as any failure does, never ending the program.
TEST_F(UnePartie, AFailingObserverIsReportedLikeAnyFailure) {
    Ecrire(Abime()); // the load names it, and lists the other one
    Ecrire(Carre("Bon"));
    ObservateurEnregistre observateur;
    const auto abonnement = partie.Abonner(observateur);
    observateur.surListe = [] { throw std::runtime_error("liste"); };
    EXPECT_THROW(Demarrer(), std::runtime_error); // the load fails too, then the showing
    EXPECT_EQ(observateur.listes, 1);
    EXPECT_EQ(partie.nbProblemes(), 1);
}

TEST_F(UnePartie, ASubscriptionTellsItsObserverOnlyWhileItLives) {
    ObservateurEnregistre premier, second;
    auto abonnement = std::make_optional(partie.Abonner(premier));
    {
        const auto autre = partie.Abonner(second);
        partie.PositionDepart();
        EXPECT_EQ(premier.zones.size(), 1u);
        EXPECT_EQ(second.zones.size(), 1u);
    }
    partie.PositionDepart();
    EXPECT_EQ(premier.zones.size(), 2u);
    EXPECT_EQ(second.zones.size(), 1u);
    Partie::Abonnement deplace = std::move(*abonnement);
    abonnement.reset();
    partie.PositionDepart();
    EXPECT_EQ(premier.zones.size(), 3u);
    deplace = {};
    partie.PositionDepart();
    EXPECT_EQ(premier.zones.size(), 3u);

    // A subscription may outlive its game.
    auto ephemere = std::make_unique<Partie>("/nulle-part/");
    Partie::Abonnement survivant = ephemere->Abonner(second);
    ephemere.reset();
}

} // namespace
