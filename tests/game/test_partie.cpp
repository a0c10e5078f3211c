#include "board/catalogue.h"
#include "commun/outils_fichiers.h"
#include "game/partie.h"
#include "problems/fichier_probleme.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// The figure of the start position, as a problem: the board solves it as soon as it starts.
Tprobleme Carre(const std::string& titre, const std::string& passe = "") {
    Plateau plateau;
    PositionDepart(plateau);
    Tprobleme p;
    NormaliserPosition(plateau, p);
    p.titre = titre;
    p.auteur = "Moi";
    p.passe = passe;
    return p;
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
    void Ecrire(const Tprobleme& p) { EcrireProbleme(p, dossier / (p.titre + ".zdp")); }
    void Demarrer() { EXPECT_FALSE(partie.Demarrer()); }
    // Carries the piece under (x, y) to (versX, versY) and drops it there.
    Coup Porter(int x, int y, int versX, int versY) {
        partie.DXMouseMove(x, y);
        EXPECT_EQ(partie.DXClick().clic, ResultatClic::Prise);
        partie.DXMouseMove(versX, versY);
        return partie.DXClick();
    }
    bool ImagesValides() const {
        for (const Tpiece& piece : partie.plateau.pieces)
            if (piece.image < 0 || piece.image >= nbImages) return false;
        return true;
    }

    DossierTemporaire dossier;
    Partie partie{dossier.chemin().string() + "/"};
};

TEST_F(UnePartie, PlaysAWholeGameFromTheFirstProblemToItsSolution) {
    Ecrire(Carre("Carr\xe9"));
    int affichages = 0;
    partie.listeModifiee = [&] { ++affichages; };
    Demarrer();
    ASSERT_EQ(partie.liste.nbProblemes(), 1);
    EXPECT_EQ(partie.liste.problemeAffiche, 0);
    EXPECT_GE(affichages, 1);
    EXPECT_EQ(partie.plateau.coups, 0);

    // The small triangle carried away, turned, then carried back unturned.
    Coup coup = Porter(170, 95, 20, 20);
    EXPECT_EQ(coup.clic, ResultatClic::Depose);
    EXPECT_FALSE(coup.resolu);
    EXPECT_EQ(partie.plateau.coups, 1);

    partie.DXMouseMove(20, 20);
    ASSERT_EQ(partie.DXClick().clic, ResultatClic::Prise);
    const int image = partie.plateau.pieces[6].image;
    EXPECT_TRUE(partie.TournerPieceTenue());
    EXPECT_NE(partie.plateau.pieces[6].image, image);
    for (int i = 0; i < 7; ++i) partie.TournerPieceTenue(); // eight turns: back as it was
    EXPECT_EQ(partie.plateau.pieces[6].image, image);
    EXPECT_FALSE(partie.DeplacerTout(15, 0)); // no shift while a piece is carried
    partie.DXMouseMove(170, 95);
    coup = partie.DXClick();
    EXPECT_TRUE(coup.resolu);
    EXPECT_FALSE(coup.erreurVerification);
    EXPECT_EQ(partie.plateau.coups, 2);
    EXPECT_FALSE(partie.TournerPieceTenue()); // nothing carried

    // Wherever on the board the figure is built, it is solved.
    ASSERT_TRUE(partie.DeplacerTout(-15, 0));
    ASSERT_TRUE(partie.DeplacerTout(0, 15));
    EXPECT_EQ(partie.plateau.coups, 2);
    EXPECT_TRUE(Porter(155, 110, 155, 110).resolu);
    EXPECT_EQ(partie.plateau.coups, 3);
}

TEST_F(UnePartie, ADropWithNothingSelectedCountsButIsNeverSolved) {
    Demarrer();
    EXPECT_EQ(partie.liste.nbProblemes(), 0);
    const Coup coup = Porter(170, 95, 170, 95);
    EXPECT_EQ(coup.clic, ResultatClic::Depose);
    EXPECT_FALSE(coup.resolu);
    EXPECT_EQ(partie.plateau.coups, 1);
    partie.DXMouseMove(5, 5);
    EXPECT_EQ(partie.DXClick().clic, ResultatClic::Rien);
}

TEST_F(UnePartie, ThePeekShowsTheSolutionAndAlwaysGivesThePiecesBack) {
    Tprobleme decale = Carre("Decale");
    decale.placements[0].x += 15; // one piece off the square: the peek must show it
    Ecrire(decale);
    Demarrer();
    Porter(170, 95, 20, 20);
    const auto joueur = partie.plateau.pieces;
    const Raster ecranJoueur = partie.plateau.surface;

    partie.MontrerSolution();
    EXPECT_TRUE(partie.solutionMontree());
    EXPECT_NE(partie.plateau.pieces, joueur);
    // A second press while the solution shows must not save it over the player's pieces.
    partie.MontrerSolution();
    partie.CacherSolution();
    EXPECT_FALSE(partie.solutionMontree());
    EXPECT_EQ(partie.plateau.pieces, joueur);
    EXPECT_EQ(partie.plateau.surface, ecranJoueur);
    partie.CacherSolution(); // a release with no press: nothing
    EXPECT_EQ(partie.plateau.pieces, joueur);
    EXPECT_EQ(partie.plateau.coups, 1);
}

// A damaged file must never put a picture the catalogue lacks on the board: the pointer would
// then fail on every move, and the player's pieces would be lost.
TEST_F(UnePartie, ADamagedProblemNeverTakesThePlayersPieces) {
    Ecrire(Abime());
    EXPECT_THROW(Demarrer(), ErreurIndice); // its preview cannot be drawn
    ASSERT_EQ(partie.liste.selection, 0);
    Porter(170, 95, 20, 20);
    const auto joueur = partie.plateau.pieces;
    const Raster ecranJoueur = partie.plateau.surface;

    EXPECT_THROW(partie.MontrerSolution(), ErreurIndice);
    EXPECT_FALSE(partie.solutionMontree());
    EXPECT_EQ(partie.plateau.pieces, joueur);
    EXPECT_EQ(partie.plateau.surface, ecranJoueur);
    EXPECT_TRUE(ImagesValides());
    partie.CacherSolution();
    EXPECT_EQ(partie.plateau.pieces, joueur);
    EXPECT_NO_THROW(partie.DXMouseMove(150, 200));

    // Each drop still counts and stands; only the check fails, once per drop.
    const Coup coup = Porter(20, 20, 170, 95);
    EXPECT_EQ(coup.clic, ResultatClic::Depose);
    EXPECT_FALSE(coup.resolu);
    ASSERT_TRUE(coup.erreurVerification);
    EXPECT_THROW(std::rethrow_exception(coup.erreurVerification), ErreurIndice);
    EXPECT_EQ(partie.plateau.pieceTenue, -1);
    EXPECT_EQ(partie.plateau.coups, 2);
    EXPECT_TRUE(ImagesValides());
}

TEST_F(UnePartie, NextAndRandomVisitTheListAndResetTheBoardForEachProblem) {
    for (const char* titre : {"A", "B", "C"}) Ecrire(Carre(titre));
    Demarrer();
    ASSERT_EQ(partie.liste.nbProblemes(), 3);
    Porter(170, 95, 20, 20);
    partie.ProblemeSuivant();
    EXPECT_EQ(partie.liste.problemeAffiche, 1);
    EXPECT_EQ(partie.plateau.coups, 0);
    EXPECT_EQ(partie.plateau.pieces[2].x, 150);
    partie.ProblemeSuivant();
    partie.ProblemeSuivant();
    EXPECT_EQ(partie.liste.problemeAffiche, 0);
    for (int i = 0; i < 10; ++i) {
        const int avant = partie.liste.problemeAffiche;
        partie.TirageAleatoire();
        EXPECT_NE(partie.liste.problemeAffiche, avant);
    }
    // The player's choice of the problem on show changes nothing.
    Porter(170, 95, 20, 20);
    partie.ListeChange(partie.liste.problemeAffiche);
    EXPECT_EQ(partie.plateau.coups, 1);
}

TEST_F(UnePartie, TheEditorCreatesModifiesAndDeletesUnderThePassword) {
    Demarrer();
    ASSERT_FALSE(partie.PreparerEditeur(ModeEditeur::Modification));
    ASSERT_TRUE(partie.PreparerEditeur(ModeEditeur::Creation));
    EXPECT_EQ(partie.Valider({"Carr\xe9", "Moi", "Clef"}), Validation::Faite);
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"Carr\xe9.zdp"});
    EXPECT_EQ(partie.liste.selection, 0);
    EXPECT_EQ(partie.liste.problemeAffiche, -1); // selected, not shown: the board stays
    ASSERT_TRUE(partie.PreparerEditeur(ModeEditeur::Creation));
    EXPECT_EQ(partie.Valider({"Carr\xe9", "Moi", ""}), Validation::FichierExistant);
    EXPECT_EQ(partie.Valider({"../x", "Moi", ""}), Validation::TitreInutilisable);
    EXPECT_EQ(partie.Valider({"\x99", "Moi", ""}), Validation::TexteNonEnregistrable);

    const unsigned revision = partie.revisionListe();
    ASSERT_TRUE(partie.PreparerEditeur(ModeEditeur::Modification));
    EXPECT_EQ(partie.Valider({"Villa", "Toi", "faux"}), Validation::MotDePasseIncorrect);
    EXPECT_EQ(partie.Valider({"Villa", "Toi", "CLEF"}), Validation::Faite);
    EXPECT_NE(partie.revisionListe(), revision);
    EXPECT_EQ(partie.liste.problemes[0].titre, "Villa");
    EXPECT_EQ(partie.liste.problemes[0].passe, "Clef");

    ASSERT_TRUE(partie.PreparerEditeur(ModeEditeur::Suppression));
    EXPECT_EQ(partie.Valider({"", "", "x"}), Validation::MotDePasseIncorrect);
    EXPECT_EQ(partie.Valider({"", "", "clef"}), Validation::Faite);
    EXPECT_TRUE(dossier.Entrees().empty());
    EXPECT_EQ(partie.liste.nbProblemes(), 0);
    EXPECT_EQ(partie.Valider({"", "", "clef"}), Validation::RienAFaire);
}

// The list takes the modified problem only once its file holds it: a write that fails leaves
// the record, the title and the preview as they were.
TEST_F(UnePartie, AFailedWriteWhileModifyingLeavesTheListAsItWas) {
    Ecrire(Carre("Maison"));
    Demarrer();
    const Tprobleme avant = partie.liste.problemes[0];
    const Raster apercuAvant = partie.apercu.surface;
    std::string auteur = "inchange";
    partie.apercu.afficherAuteur = [&](const std::string& texte) { auteur = texte; };
    const unsigned revision = partie.revisionListe();
    Porter(170, 95, 20, 20);

    ASSERT_TRUE(partie.PreparerEditeur(ModeEditeur::Modification));
    const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{};
    ::getrlimit(RLIMIT_FSIZE, &limite);
    const rlimit petite{20, limite.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &petite);
    EXPECT_THROW(partie.Valider({"Un titre bien plus long", "Toi", ""}), ErreurES);
    ::setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, ancienSignal);

    EXPECT_EQ(partie.liste.problemes[0], avant);
    EXPECT_EQ(partie.revisionListe(), revision);
    EXPECT_EQ(auteur, "inchange");
    EXPECT_EQ(partie.apercu.surface, apercuAvant);
}

} // namespace
