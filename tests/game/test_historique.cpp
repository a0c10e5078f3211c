/*
 * Checks undo and redo by playing moves on a game and comparing whole board states. Jouer turns a
 * Coup into the pointer calls or the shift a player would make, and a test records the state after
 * each move it wants to find again. Undo must then walk back through those states and redo forward
 * through them, while a new move, another problem or a solve cuts the history. The last test does
 * this at random against a simple model, a list of states with an index.
 */
#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "game/partie.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// One move of the player: a piece carried from (x, y) to (versX, versY), turned `tours` times
// on the way, or the whole figure shifted by (dx, dy).
struct Coup {
    enum { Porter, Decaler } genre = Porter;
    int x = 0, y = 0, versX = 0, versY = 0, tours = 0;
    int dx = 0, dy = 0;
};

Coup Porte(int x, int y, int versX, int versY, int tours = 0) {
    // The values are matched by position, so they must follow the declaration order of Coup:
    // genre, x, y, versX, versY, tours, dx, dy. A carry leaves the shift at zero.
    return {Coup::Porter, x, y, versX, versY, tours, 0, 0};
}
Coup Decale(int dx, int dy) {
    return {Coup::Decaler, 0, 0, 0, 0, 0, dx, dy};
}

// Plays a move; false when the board refused it (nothing under the pointer, a shift past an
// edge), in which case nothing changed.
bool Jouer(Partie& partie, const Coup& coup) {
    if (coup.genre == Coup::Decaler) return partie.DeplacerTout(coup.dx, coup.dy);
    partie.DXMouseMove(coup.x, coup.y);
    // With no piece picked up, returning here avoids the turns and the second click, which could
    // otherwise pick something up at the destination.
    if (partie.DXClick() != ResultatClic::Prise) return false;
    // Turned between the two clicks, so the turns belong to the same move and one undo takes them
    // back with the carry.
    for (int i = 0; i < coup.tours; ++i) partie.TournerPieceTenue();
    partie.DXMouseMove(coup.versX, coup.versY);
    // ASSERT_EQ returns without a value, so it cannot be used in a function that returns bool.
    EXPECT_EQ(partie.DXClick(), ResultatClic::Depose);
    return true;
}

// A game without problems: nothing is ever solved, so nothing but the player ends a history.
class UnHistorique : public testing::Test {
  protected:
    void SetUp() override { partie.Demarrer(); }
    EtatPlateau Etat() const { return EtatDe(partie.plateau()); }

    DossierTemporaire dossier;
    Partie partie{dossier.chemin().string() + "/"};
};

struct Sequence {
    const char* nom;
    std::vector<Coup> coups;
};

const Sequence sequences[] = {
    {"one drop", {Porte(170, 95, 20, 20)}},
    {"a drop back in place still counts", {Porte(170, 95, 170, 95)}},
    {"turns made while carrying",
     {Porte(170, 95, 40, 220, 3), Porte(100, 170, 200, 30, 1), Porte(45, 225, 250, 250, 5)}},
    {"shifts between drops",
     {Decale(15, 0), Porte(185, 95, 100, 60), Decale(0, 15), Decale(-15, 0),
      Porte(140, 130, 260, 200)}},
    {"a lower layer picked up trades places with the top one",
     {Porte(100, 95, 30, 250), Porte(135, 105, 250, 30), Porte(95, 150, 200, 200)}},
    {"a drop past the edge keeps its negative place", {Porte(170, 95, -20, -5), Decale(15, 15)}},
};

TEST_F(UnHistorique, UndoAndRedoGiveBackEveryEarlierBoardLayerOrderAndCount) {
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.nom);
        // Hides the fixture's game on purpose: sharing that one would carry the moves of one
        // sequence into the next.
        Partie partie(dossier.chemin().string() + "/"); // a new history from the square
        partie.Demarrer();
        const auto etat = [&partie] { return EtatDe(partie.plateau()); };
        // The starting board comes first, so etats[i] is the board after i moves and n moves give
        // n + 1 states.
        std::vector<EtatPlateau> etats{etat()};
        for (const Coup& coup : sequence.coups) {
            ASSERT_TRUE(Jouer(partie, coup)) << "move " << etats.size();
            etats.push_back(etat());
        }
        // If the first and last states were equal, an undo that did nothing could go unnoticed.
        // For the drop back in place, the move count is what tells them apart.
        ASSERT_NE(etats.front(), etats.back());
        // With three moves there are four states: i goes 3, 2, 1 and the board must match states
        // 2, 1, 0.
        for (std::size_t i = etats.size() - 1; i > 0; --i) {
            ASSERT_TRUE(partie.Annuler());
            EXPECT_EQ(etat(), etats[i - 1]) << "after undoing move " << i;
        }
        EXPECT_FALSE(partie.Annuler());
        EXPECT_EQ(etat(), etats.front());
        for (std::size_t i = 1; i < etats.size(); ++i) {
            ASSERT_TRUE(partie.Refaire());
            EXPECT_EQ(etat(), etats[i]) << "after redoing move " << i;
        }
        EXPECT_FALSE(partie.Refaire());
    }
}

TEST_F(UnHistorique, TheBoardShownIsTheBoardGivenBack) {
    // A board put straight into the start square, with no history, against which the drawn surface
    // is compared after the undos.
    Plateau temoin;
    PositionDepart(temoin);
    ASSERT_TRUE(Jouer(partie, Porte(170, 95, 40, 220, 2)));
    ASSERT_TRUE(Jouer(partie, Decale(15, 0)));
    ASSERT_TRUE(partie.Annuler());
    ASSERT_TRUE(partie.Annuler());
    EXPECT_TRUE(partie.plateau().surface == temoin.surface);
}

TEST_F(UnHistorique, ANewMoveEndsWhatCouldBeRedone) {
    ASSERT_TRUE(Jouer(partie, Porte(170, 95, 20, 20)));
    ASSERT_TRUE(partie.Annuler());
    // Played after an undo, so it replaces the undone carry. It becomes the only move left, and
    // the single undo below brings the count back to 0.
    ASSERT_TRUE(Jouer(partie, Decale(0, 15)));
    EXPECT_FALSE(partie.peutRefaire());
    EXPECT_FALSE(partie.Refaire());
    ASSERT_TRUE(partie.Annuler());
    EXPECT_EQ(partie.coups(), 0);
}

TEST_F(UnHistorique, NothingIsTakenBackWhileAPieceIsCarriedOrTheSolutionShown) {
    ASSERT_TRUE(Jouer(partie, Porte(170, 95, 20, 20)));
    // The first move dropped the triangle around (20, 20), so this points at it again.
    partie.DXMouseMove(25, 25);
    ASSERT_EQ(partie.DXClick(), ResultatClic::Prise);
    const EtatPlateau porte = Etat();
    EXPECT_FALSE(partie.Annuler());
    EXPECT_EQ(Etat(), porte);
    partie.DXMouseMove(250, 250);
    ASSERT_EQ(partie.DXClick(), ResultatClic::Depose);
    EXPECT_TRUE(partie.Annuler()); // the carried move
    EXPECT_TRUE(partie.Annuler()); // the first one
    EXPECT_EQ(partie.coups(), 0);
}

// Each of these begins a new history.
TEST_F(UnHistorique, AnotherProblemAndASolveBeginANewHistory) {
    Deposer(dossier, CarreDeDepart("Carre"));
    Deposer(dossier, CarreDeDepart("Autre"));
    // The game started on an empty folder, so the list must be read again to hold the two new
    // files.
    partie.ChargerListe();
    ASSERT_EQ(partie.nbProblemes(), 2);
    // Makes sure there is something to undo before each event; otherwise the checks that undo has
    // become impossible would prove nothing.
    const auto commencer = [&] {
        ASSERT_TRUE(Jouer(partie, Decale(15, 0)));
        ASSERT_TRUE(partie.peutAnnuler());
    };

    commencer();
    partie.ProblemeSuivant();
    EXPECT_FALSE(partie.peutAnnuler()) << "next problem";

    commencer();
    partie.ListeChange(partie.problemeAffiche()); // the problem on show: not another one
    EXPECT_TRUE(partie.peutAnnuler()) << "same problem";
    // With two problems the indexes are 0 and 1, so 1 minus the one on show is the other.
    partie.ListeChange(1 - partie.problemeAffiche());
    EXPECT_FALSE(partie.peutAnnuler()) << "other problem";

    commencer();
    ASSERT_TRUE(Jouer(partie, Decale(-15, 0)));
    // Both problems are the start square, so the check can succeed whichever of them is on show.
    ASSERT_TRUE(partie.VerificationSolution());
    EXPECT_FALSE(partie.peutAnnuler()) << "solve";
}

TEST_F(UnHistorique, TheStartPositionIsAMoveThatUndoGivesBack) {
    EXPECT_FALSE(partie.peutAnnuler()) << "the game's first square is no move";
    partie.PositionDepart();
    EXPECT_FALSE(partie.peutAnnuler()) << "a board already in the square is no move";

    ASSERT_TRUE(Jouer(partie, Porte(170, 95, 40, 220, 2)));
    ASSERT_TRUE(Jouer(partie, Decale(15, 0)));
    const EtatPlateau construit = Etat();
    partie.PositionDepart();
    const EtatPlateau carre = Etat();
    ASSERT_NE(carre, construit);
    // Going back to the square can be undone like a move but does not add to the move count.
    EXPECT_EQ(carre.coups, construit.coups);

    ASSERT_TRUE(partie.Annuler());
    EXPECT_EQ(Etat(), construit);
    ASSERT_TRUE(partie.Refaire());
    EXPECT_EQ(Etat(), carre);
    // The moves before it are still there behind it.
    ASSERT_TRUE(partie.Annuler());
    // With the undo above and the one below, three in all: the return to the square, the shift,
    // then the carry.
    ASSERT_TRUE(partie.Annuler());
    ASSERT_TRUE(partie.Annuler());
    EXPECT_EQ(partie.coups(), 0);
    EXPECT_FALSE(partie.Annuler());
}

TEST_F(UnHistorique, ThePeekKeepsTheMovesBeforeItAndWhatCouldBeRedone) {
    Deposer(dossier, CarreDeDepart("Carre"));
    partie.ChargerListe();
    ASSERT_TRUE(Jouer(partie, Porte(170, 95, 40, 220)));
    const EtatPlateau premier = Etat();
    ASSERT_TRUE(Jouer(partie, Decale(0, 15)));
    ASSERT_TRUE(Jouer(partie, Decale(15, 0)));
    // Leaves two moves in force and one to redo, so the peek has something to preserve on both
    // sides.
    ASSERT_TRUE(partie.Annuler());
    const EtatPlateau avant = Etat();

    partie.MontrerSolution();
    ASSERT_TRUE(partie.solutionMontree());
    EXPECT_FALSE(partie.Annuler()) << "nothing is taken back under the solution";
    partie.CacherSolution();
    EXPECT_EQ(Etat(), avant);

    ASSERT_TRUE(partie.peutRefaire());
    ASSERT_TRUE(partie.Annuler());
    EXPECT_EQ(Etat(), premier);
    // The first redo cancels the undo just made, the second brings back the shift undone before
    // the peek, and a third finds nothing.
    ASSERT_TRUE(partie.Refaire());
    ASSERT_TRUE(partie.Refaire());
    EXPECT_FALSE(partie.Refaire());
}

// A long random game of moves, undos and redos: after every step the board is the one the
// timeline of states says, and at the end replaying only the moves still in force on a fresh
// game gives the same board.
TEST_F(UnHistorique, ALongSeededGameMatchesAReplayOfTheMovesStillInForce) {
    // A fixed seed makes a failing step come back at the same place on the next run with the same
    // library.
    std::mt19937 hasard(20261216);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<>(a, b)(hasard); };
    std::vector<EtatPlateau> etats{Etat()};
    // joues[i] leads from etats[i] to etats[i + 1], so etats stays one longer than joues.
    std::vector<Coup> joues;
    std::size_t present = 0; // index in `etats` of the board shown
    int annulations = 0, retablissements = 0;

    for (int pas = 0; pas < 3000; ++pas) {
        // Out of ten draws, 0 and 1 undo, 2 redoes, 3 and 4 shift the figure, and 5 to 9 carry a
        // piece.
        const int tirage = entre(0, 9);
        if (tirage < 2) {
            const bool fait = partie.Annuler();
            ASSERT_EQ(fait, present > 0);
            if (fait) --present, ++annulations;
        } else if (tirage < 3) {
            const bool fait = partie.Refaire();
            ASSERT_EQ(fait, present + 1 < etats.size());
            if (fait) ++present, ++retablissements;
        } else {
            const int d = entre(0, 3);
            // d picks one of four directions: 0 gives (15, 0), 1 gives (-15, 0), 2 gives (0, 15)
            // and 3 gives (0, -15). Drop points may be negative, so drops past the edge are tried
            // too.
            const Coup coup = tirage < 5 ? Decale(d == 0   ? 15
                                                  : d == 1 ? -15
                                                           : 0,
                                                  d == 2   ? 15
                                                  : d == 3 ? -15
                                                           : 0)
                                         : Porte(entre(0, 299), entre(0, 299), entre(-10, 300),
                                                 entre(-10, 300), entre(0, 8));
            if (!Jouer(partie, coup)) {
                ASSERT_EQ(Etat(), etats[present]) << "a refused move changed the board";
                continue;
            }
            // A new move discards what could be redone. With five moves played and two undone,
            // present is 3: the lists are cut to four states and three moves, then grow to five
            // and four, and present becomes 4.
            etats.resize(present + 1);
            joues.resize(present);
            etats.push_back(Etat());
            joues.push_back(coup);
            ++present;
        }
        ASSERT_EQ(Etat(), etats[present]) << "at step " << pas;
    }
    // These floors make sure the draw really exercised undo and redo and left a history long
    // enough for the replay to mean something.
    ASSERT_GT(annulations, 300);
    ASSERT_GT(retablissements, 100);
    ASSERT_GT(present, 20u);

    DossierTemporaire autre;
    Partie rejouee(autre.chemin().string() + "/");
    rejouee.Demarrer();
    // Stops at present: the moves after it were undone and are not on the board.
    for (std::size_t i = 0; i < present; ++i) ASSERT_TRUE(Jouer(rejouee, joues[i]));
    EXPECT_EQ(EtatDe(rejouee.plateau()), Etat());
    EXPECT_TRUE(rejouee.plateau().surface == partie.plateau().surface);
}

} // namespace
