/*
 * Checks that a board left unfinished is stored in the settings and given back at the next start.
 * One settings object and one folder outlast several short runs of the game, so whatever passes
 * from one run to the next goes through them. Typically a first run moves one piece and quits, the
 * test changes the settings or the files, and a new run starts. Its board is then compared either
 * with the one left or with a fresh start position. A board is stored by leaving through Quitter,
 * so a run that is merely destroyed plays another part than one that quits.
 */
#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "commun/reglages_enregistres.h"
#include "game/historique.h"
#include "game/partie.h"
#include "game/progres.h"
#include "problems/empreinte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

// The start square with its first piece carried `n` grid steps to the right.
Tprobleme Figure(const std::string& titre, int n = 0) {
    Tprobleme p = CarreDeDepart(titre);
    // With n = 12 the piece goes 180 units right, which makes "Autre" a different figure from the
    // square, not just a different title.
    p.placements[0].x += 15 * n;
    return p;
}

// Built without a Partie or any settings, so the expected start position cannot be affected by
// what an earlier run stored.
EtatPlateau Depart() {
    Plateau plateau;
    PositionDepart(plateau);
    return EtatDe(plateau);
}

// One run of the game on the folder and the settings: made, started, and left with Quitter.
struct Jeu {
    // The constructor returns with the game already started, so a kept board has been taken back
    // or dropped by then. Nothing here calls Quitter on destruction: a test that wants the board
    // stored must call it.
    Jeu(Reglages& reglages, const DossierTemporaire& dossier)
        : progres(reglages), partie(dossier.chemin().string() + "/", progres) {
        partie.Demarrer();
    }
    // Needs a problem on show: a negative index would turn into a huge one in the cast.
    const std::string& Affiche() const {
        return partie.liste().entrees[static_cast<std::size_t>(partie.problemeAffiche())].fichier;
    }

    // Must stay declared before partie: members are built in this order, and partie's constructor
    // is handed progres.
    Progres progres;
    Partie partie;
};

class UneReprise : public testing::Test {
  protected:
    UneReprise() {
        Deposer(dossier, Figure("Carre"));
        Deposer(dossier, Figure("Autre", 12));
        reglages.valeurs["dernier"] = "Carre.zdp";
    }
    // A run that moves the small triangle, one move, and leaves; the board it left.
    EtatPlateau JouerEtQuitter() {
        Jeu jeu(reglages, dossier);
        Porter(jeu.partie, 170, 95, 204, 208);
        // Taken before Quitter, so that it is the board the player saw and not one that leaving
        // might have altered.
        const EtatPlateau laisse = EtatDe(jeu.partie.plateau());
        jeu.partie.Quitter();
        return laisse;
    }
    // Not const, because operator[] adds an empty entry when the key is missing; a missing key and
    // an emptied one read the same.
    std::string Garde() { return reglages.valeurs["enCours/fichier"]; }

    DossierTemporaire dossier;
    ReglagesEnregistres reglages;
};

} // namespace

TEST_F(UneReprise, TheBoardLeftIsGivenBackAtTheNextStartWithItsMovesAndANewHistory) {
    const EtatPlateau laisse = JouerEtQuitter();
    // Had the move changed nothing, the comparisons below would hold even without a board given
    // back.
    ASSERT_NE(laisse, Depart());
    EXPECT_EQ(Garde(), "Carre.zdp");
    EXPECT_EQ(reglages.valeurs["enCours/figure"], EmpreinteFigure(Figure("Carre")));

    Jeu jeu(reglages, dossier);
    EXPECT_EQ(jeu.Affiche(), "Carre.zdp");
    EXPECT_EQ(EtatDe(jeu.partie.plateau()), laisse) << "every layer, in its order, and the count";
    EXPECT_EQ(jeu.partie.coups(), 1);
    EXPECT_FALSE(jeu.partie.peutAnnuler());
    // The start position is a move away, and taking it back gives the board back.
    jeu.partie.PositionDepart();
    // Only the pieces are compared: going back to the start position keeps a count of moves,
    // whereas Depart() has none.
    EXPECT_EQ(EtatDe(jeu.partie.plateau()).pieces, Depart().pieces);
    ASSERT_TRUE(jeu.partie.Annuler());
    EXPECT_EQ(EtatDe(jeu.partie.plateau()), laisse);
    // Still kept while the run goes on: a run that ends without leaving gives it back again.
    EXPECT_EQ(Garde(), "Carre.zdp");
}

TEST_F(UneReprise, NothingIsKeptOfAStartPositionOrASolvedBoardAndWhatWasKeptGoes) {
    // Each on a problem where the other rule would keep the board: the start square is not the
    // figure of "Autre", and "Carre" is solved anywhere on the board.
    const struct {
        const char* cas;
        const char* fichier;
        void (*jouer)(Partie&);
    } cas[] = {
        {"back to the start position", "Autre.zdp", [](Partie& p) { p.PositionDepart(); }},
        {"the small triangle picked up and put back", "Autre.zdp",
         [](Partie& p) {
             // The run opens with the triangle where the previous one left it, so it must be put
             // back before (170, 95) can pick it up.
             p.PositionDepart();
             Porter(p, 170, 95, 170, 95);
         }},
        {"solved, the figure moved away from the start square", "Carre.zdp",
         [](Partie& p) {
             p.PositionDepart();
             // A failed ASSERT leaves only this lambda; the loop that called it goes on.
             ASSERT_TRUE(p.DeplacerTout(15, 0));
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        reglages.valeurs["dernier"] = c.fichier;
        JouerEtQuitter();
        // Makes sure there is something to remove, so that the empty value after the second run
        // means it was erased.
        ASSERT_EQ(Garde(), c.fichier);
        {
            Jeu jeu(reglages, dossier);
            ASSERT_EQ(jeu.Affiche(), c.fichier);
            c.jouer(jeu.partie);
            // Moves have been counted, so the board is dropped for what it shows and not for want
            // of play.
            EXPECT_NE(EtatDe(jeu.partie.plateau()).coups, 0);
            jeu.partie.Quitter();
        }
        EXPECT_EQ(Garde(), "");
        Jeu jeu(reglages, dossier);
        EXPECT_EQ(EtatDe(jeu.partie.plateau()), Depart());
    }
}

TEST_F(UneReprise, ACarriedPieceOrThePeekIsNotWhatIsKept) {
    const EtatPlateau laisse = JouerEtQuitter();
    {
        Jeu jeu(reglages, dossier);
        jeu.partie.MontrerSolution();
        jeu.partie.Quitter();
    }
    {
        Jeu jeu(reglages, dossier);
        EXPECT_EQ(EtatDe(jeu.partie.plateau()), laisse) << "not the solution";
        jeu.partie.DXMouseMove(200, 215);
        ASSERT_EQ(jeu.partie.DXClick(), ResultatClic::Prise);
        jeu.partie.DXMouseMove(60, 30);
        jeu.partie.Quitter();
        EXPECT_EQ(jeu.partie.plateau().pieceTenue, -1);
    }
    Jeu jeu(reglages, dossier);
    // The count is compared too: a carry cut short by leaving adds no move.
    EXPECT_EQ(EtatDe(jeu.partie.plateau()), laisse) << "the carried piece where it was picked up";
}

TEST_F(UneReprise, ABoardKeptForAnotherProblemOrAChangedFigureIsDroppedForTheStartPosition) {
    const struct {
        const char* cas;
        // A plain function pointer, so the lambdas can capture nothing and receive the settings
        // and the folder as arguments.
        void (*changer)(std::map<std::string, std::string>& valeurs,
                        const DossierTemporaire& dossier);
    } cas[] = {
        {"the next start opens another problem",
         [](auto& valeurs, const DossierTemporaire&) { valeurs["dernier"] = "Autre.zdp"; }},
        {"the file now holds another figure",
         [](auto&, const DossierTemporaire& dossier) {
             EcrireProbleme(Figure("Carre", 3), dossier / "Carre.zdp");
         }},
        {"the file is gone and another takes its name's place",
         [](auto&, const DossierTemporaire& dossier) {
             // This rename has to come first, or the next one would replace the original file. The
             // kept figure then lives on in Copie.zdp, while the kept name leads to the figure of
             // "Autre".
             std::filesystem::rename(dossier / "Carre.zdp", dossier / "Copie.zdp");
             std::filesystem::rename(dossier / "Autre.zdp", dossier / "Carre.zdp");
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // Written again in each round, since the cases overwrite or rename these files.
        Deposer(dossier, Figure("Carre"));
        Deposer(dossier, Figure("Autre", 12));
        reglages.valeurs["dernier"] = "Carre.zdp";
        JouerEtQuitter();
        ASSERT_EQ(Garde(), "Carre.zdp");
        c.changer(reglages.valeurs, dossier);
        Jeu jeu(reglages, dossier);
        EXPECT_EQ(EtatDe(jeu.partie.plateau()), Depart());
        // No Quitter has been called on this run: starting is enough to drop the board.
        EXPECT_EQ(Garde(), "");
        // Does nothing, and reports no error, in the rounds that made no such file.
        std::filesystem::remove(dossier / "Copie.zdp");
    }
}

// The text is the count of moves, then an image, x and y for each of the seven pieces: 22 numbers
// parted by single spaces. The cases cut it by position: substr(1) drops the count, substr(4)
// drops "1 13", and taking 7 or 3 characters off the end removes "180 210" or "210". The count is
// limited by its digits: 1000000000 would fit a 32-bit int and is refused all the same.
TEST_F(UneReprise, ADamagedOrHostileKeptBoardGivesTheStartPosition) {
    // The small triangle at (180, 210), on top, one move: the board JouerEtQuitter leaves.
    const std::string bon =
        "1 13 90 90 33 120 90 4 90 150 17 90 120 26 120 120 6 150 90 24 180 210";
    const struct {
        const char* cas;
        std::string texte;
        bool reprise;
    } cas[] = {
        {"the board as the game keeps it", bon, true},
        {"a count of moves in nine digits", "999999999" + bon.substr(1), true},
        {"empty", "", false},
        {"not numbers", "un plateau", false},
        {"a number missing", bon.substr(0, bon.rfind(' ')), false},
        {"a number too many", bon + " 5", false},
        {"a space too many", "1  13" + bon.substr(4), false},
        {"a space at the end", bon + " ", false},
        {"a comma", "1,13" + bon.substr(4), false},
        {"a plus sign", "+1" + bon.substr(1), false},
        {"a negative count", "-1" + bon.substr(1), false},
        {"a count in ten digits", "1000000000" + bon.substr(1), false},
        {"an image the catalogue lacks", "1 99" + bon.substr(4), false},
        {"a negative image", "1 -13" + bon.substr(4), false},
        {"two squares and no medium triangle", "1 33" + bon.substr(4), false},
        {"a piece off the board to the left", bon.substr(0, bon.size() - 7) + "-150 210", false},
        {"a piece past the bottom", bon.substr(0, bon.size() - 3) + "300", false},
        {"a piece off the grid", bon.substr(0, bon.size() - 7) + "181 210", false},
        {"a huge position", bon.substr(0, bon.size() - 7) + "999999999 -999999999", false},
        {"a number too long", bon.substr(0, bon.size() - 7) + "99999999999 210", false},
        {"an exponent", bon.substr(0, bon.size() - 7) + "1e2 210", false},
        {"a byte of nothing", bon + std::string(1, '\0'), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        reglages.valeurs["enCours/fichier"] = "Carre.zdp";
        // File and figure both match the problem opened, which leaves the board's text alone to
        // decide.
        reglages.valeurs["enCours/figure"] = EmpreinteFigure(Figure("Carre"));
        reglages.valeurs["enCours/plateau"] = c.texte;
        Jeu jeu(reglages, dossier);
        if (c.reprise) {
            EXPECT_NE(EtatDe(jeu.partie.plateau()), Depart());
            EXPECT_EQ(Garde(), "Carre.zdp");
        } else {
            EXPECT_EQ(EtatDe(jeu.partie.plateau()), Depart());
            EXPECT_EQ(Garde(), "");
        }
        EXPECT_EQ(jeu.progres.PrendreAvertissement(), std::nullopt) << "nothing to tell";
    }
    // What the game keeps is what it reads back.
    JouerEtQuitter();
    EXPECT_EQ(reglages.valeurs["enCours/plateau"], bon);
}

TEST_F(UneReprise, TheNextStartOpensTheBoardKeptWhateverAnotherCopyOfTheGameShowedOrLeft) {
    std::map<std::string, std::string> disque{{"dernier", "Carre.zdp"}};
    // Two settings objects over one map stand for two copies of the game sharing their stored
    // settings.
    ReglagesEnregistres reglagesA(disque), reglagesB(disque);
    Jeu a(reglagesA, dossier), b(reglagesB, dossier);
    Porter(a.partie, 170, 95, 204, 208);
    const EtatPlateau laisse = EtatDe(a.partie.plateau());
    // The other copy shows another problem last, and leaves it untouched after the first.
    b.partie.ListeChange(b.partie.liste().IndexDuFichier("Autre.zdp"));
    a.partie.Quitter();
    // Leaves last, with its board at the start position: that must not erase what the first copy
    // has just stored.
    b.partie.Quitter();

    ReglagesEnregistres suivant(disque);
    Jeu jeu(suivant, dossier);
    EXPECT_EQ(jeu.Affiche(), "Carre.zdp");
    EXPECT_EQ(EtatDe(jeu.partie.plateau()), laisse);
}

TEST_F(UneReprise, SettingsThatCannotBeWrittenKeepNothingAndStillStart) {
    reglages.endommages = true;
    JouerEtQuitter();
    // Counts the whole run, so neither starting nor leaving wrote anything.
    EXPECT_EQ(reglages.ecritures, 0);
    reglages.endommages = false;
    reglages.refuser = true;
    JouerEtQuitter(); // not saved, and not told: the game is closing
    // Lifted before the last start, which therefore finds the start position because nothing was
    // stored.
    reglages.refuser = false;
    Jeu jeu(reglages, dossier);
    EXPECT_EQ(EtatDe(jeu.partie.plateau()), Depart());
}
