/*
 * Plays actions on a game and compares what its observer was told with what is expected. The
 * fixture subscribes a recording observer to a game over a temporary folder, and the tests read
 * the observer's counters and lists. The two table tests run their rows in order on one game, so a
 * row starts from the state the previous one left and cannot be moved or removed alone. Their
 * records are cleared before each action, so a row is compared with its own events.
 */
#include "commun/observateur_enregistre.h"
#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "game/partie.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The small triangle of the start square picked up, then dropped back where it was.
void Prendre(Partie& partie) {
    // DXClick takes no position: it acts where the last DXMouseMove left the pointer, so the move
    // has to come first.
    partie.DXMouseMove(170, 95);
    EXPECT_EQ(partie.DXClick(), ResultatClic::Prise);
}
void Poser(Partie& partie) {
    partie.DXMouseMove(170, 95);
    EXPECT_EQ(partie.DXClick(), ResultatClic::Depose);
}

// A game on a folder of two problems, started, with an observer that records what it is told.
class Evenements : public testing::Test {
  protected:
    // The members are built before this body runs, so the observer is already subscribed while the
    // game starts.
    Evenements() {
        Deposer(dossier, CarreDeDepart("Carre"));
        Tprobleme autre = CarreDeDepart("Autre");
        // One shifted placement gives the second problem a figure of its own.
        autre.placements[0].x += 30;
        Deposer(dossier, autre);
        partie.Demarrer();
    }

    DossierTemporaire dossier;
    Partie partie{dossier.chemin().string() + "/"};
    ObservateurEnregistre observateur;
    // Declared last, so destroyed first, while the game and the observer are both still alive.
    Partie::Abonnement abonnement = partie.Abonner(observateur);
};

TEST_F(Evenements, TheOverlayIsToldOnceEachTimeWhatItDrawsChangesAndOnlyThen) {
    const struct {
        const char* cas;
        std::function<void(Partie&)> action;
        int surimpressions;
    } cas[] = {
        {"the board changed under no overlay", [](Partie& p) { p.PositionDepart(); }, 0},
        {"a piece chosen", [](Partie& p) { p.ChoisirPiece(true); }, 1},
        {"the next piece chosen", [](Partie& p) { p.ChoisirPiece(true); }, 1},
        {"the figure moved under the chosen piece", [](Partie& p) { p.DeplacerTout(15, 0); }, 1},
        {"the mouse's click ends the choice", [](Partie& p) { p.DXClick(); }, 1},
        {"a click on nothing with nothing chosen", [](Partie& p) { p.DXClick(); }, 0},
        {"the difference view hidden while hidden", [](Partie& p) { p.CacherDifference(); }, 0},
        {"the difference view shown", [](Partie& p) { p.MontrerDifference(); }, 1},
        {"the difference view shown again", [](Partie& p) { p.MontrerDifference(); }, 0},
        {"another problem under the difference view", [](Partie& p) { p.ProblemeSuivant(); }, 1},
        {"the difference view hidden", [](Partie& p) { p.CacherDifference(); }, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // Without this reset a row would also count the notifications of the rows before it.
        observateur.surimpressions = 0;
        c.action(partie);
        EXPECT_EQ(observateur.surimpressions, c.surimpressions);
    }
}

TEST_F(Evenements, TheDifferenceViewSendsNoBoardEvent) {
    ASSERT_NE(partie.ProblemeSelectionne(), nullptr);
    // Drops any zones recorded during the start.
    observateur.zones.clear();
    partie.MontrerDifference();
    ASSERT_TRUE(partie.differenceMontree());
    partie.CacherDifference();
    EXPECT_FALSE(partie.differenceMontree());
    EXPECT_TRUE(observateur.zones.empty());
    // One for showing and one for hiding. The counter is not reset in this test, so the start must
    // have added nothing to it.
    EXPECT_EQ(observateur.surimpressions, 2);
}

TEST_F(Evenements, TheHistoryIsToldWhenUndoOrRedoBecomesPossibleOrNot) {
    using Etats = std::vector<std::pair<bool, bool>>;
    const struct {
        const char* cas;
        std::function<void(Partie&)> action;
        // One pair per notification, so an empty list means the observer is told nothing. After
        // two drops, the first undo gives (true, true), the second (false, true), and a third
        // changes neither value and stays silent.
        Etats historiques; // can undo, can redo
    } cas[] = {
        {"a pick-up with nothing to undo", [](Partie& p) { Prendre(p); }, {}},
        {"the drop", [](Partie& p) { Poser(p); }, {{true, false}}},
        {"a pick-up: nothing is undone while a piece is carried",
         [](Partie& p) { Prendre(p); },
         {{false, false}}},
        {"the drop", [](Partie& p) { Poser(p); }, {{true, false}}},
        {"an undo with one more left", [](Partie& p) { p.Annuler(); }, {{true, true}}},
        {"the last undo", [](Partie& p) { p.Annuler(); }, {{false, true}}},
        {"an undo with nothing left", [](Partie& p) { p.Annuler(); }, {}},
        {"a redo", [](Partie& p) { p.Refaire(); }, {{true, true}}},
        {"a move of the mouse", [](Partie& p) { p.DXMouseMove(30, 30); }, {}},
        {"the peek", [](Partie& p) { p.MontrerSolution(); }, {{false, false}}},
        {"the end of the peek: the history as it was",
         [](Partie& p) { p.CacherSolution(); },
         {{true, true}}},
        {"a shift of the figure", [](Partie& p) { p.DeplacerTout(15, 0); }, {{true, false}}},
        {"another problem", [](Partie& p) { p.ProblemeSuivant(); }, {{false, false}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        observateur.historiques.clear();
        c.action(partie);
        EXPECT_EQ(observateur.historiques, c.historiques);
    }
}

} // namespace
