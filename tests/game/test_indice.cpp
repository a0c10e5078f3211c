/*
 * Checks the hint first as a search, then as part of a game. The search tests lay chosen pieces on
 * a bare board, call ChercherIndice with the builds of a figure, and look for the answer in those
 * builds after moving it back to their coordinates. The game tests take one piece off a finished
 * square, so the expected hint is known exactly, and follow when the hint appears, goes away or is
 * refused. They also check that asking for it leaves the pieces, the move count and the history
 * alone.
 */
#include "game/indice.h"

#include "board/plateau.h"
#include "commun/observateur_enregistre.h"
#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "game/partie.h"
#include "problems/fichier_probleme.h"
#include "problems/grille.h"
#include "problems/solveur.h"
#include "problems/validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

constexpr int cases = tailleplateau / pasGrille;

// Reads from the folder given by the ZADIMO_PROBLEMES macro, which the build has to define.
Tprobleme Livre(const char* fichier) {
    Tprobleme probleme;
    LireProbleme(probleme, std::filesystem::path(ZADIMO_PROBLEMES) / fichier);
    return probleme;
}

// dx and dy count grid steps, not pixels. Negative values bring a placement on the board back to
// the coordinates of a build.
Placement Decale(const Placement& p, int dx, int dy) {
    return {p.image, p.x + dx * pasGrille, p.y + dy * pasGrille};
}

// A board with `poses` laid and the other pieces out of the way, off the grid along the
// bottom, where no build can agree with them.
Plateau PlateauAvec(const std::vector<Placement>& poses) {
    Plateau plateau;
    PositionDepart(plateau);
    // Marks the pieces already used, so two poses of the same kind take two different pieces.
    std::vector<bool> prise(plateau.pieces.size(), false);
    for (const Placement& p : poses) {
        for (std::size_t i = 0; i < plateau.pieces.size(); ++i) {
            Tpiece& piece = plateau.pieces[i];
            // Matched by kind and not by image, because the pose may show the piece in another
            // image than the start square does. InitPiece then gives it the pose's image.
            if (prise[i] || GenreDeLImage(piece.image) != GenreDeLImage(p.image)) continue;
            InitPiece(piece, p.x, p.y, GenreDeLImage(p.image), p.image);
            prise[i] = true;
            break;
        }
    }
    for (std::size_t i = 0; i < plateau.pieces.size(); ++i) {
        Tpiece& piece = plateau.pieces[i];
        if (prise[i]) continue;
        // Spread by index: piece 0 goes to x = 1 and piece 6 to 1 + 37 * 6 = 223.
        piece.x = 1 + 37 * static_cast<int>(i);
        piece.y = 241;
    }
    return plateau;
}

// Whether one build of the figure, moved by (dx, dy) grid steps, holds every one of `pieces`.
bool DansUneConstruction(const Resolution& r, const std::vector<Placement>& pieces, int dx,
                         int dy) {
    // The pieces must all be found in the same build. Pieces that each fit, but in different
    // builds, do not count.
    return std::any_of(r.constructions.begin(), r.constructions.end(), [&](const Construction& c) {
        return std::all_of(pieces.begin(), pieces.end(), [&](const Placement& p) {
            return std::find(c.begin(), c.end(), Decale(p, -dx, -dy)) != c.end();
        });
    });
}

struct Taille {
    int colonnes, lignes;
};

Taille TailleDe(const Tprobleme& probleme) {
    Taille t{0, 0};
    for (const Triangle& tr : TrianglesDeLaFigure(probleme)) {
        // Columns are numbered from 0, so a triangle in column 7 makes the figure at least 8
        // columns wide. The size is measured from cell 0, not from the figure's first occupied
        // cell.
        t.colonnes = std::max(t.colonnes, tr.colonne + 1);
        t.lignes = std::max(t.lignes, tr.ligne + 1);
    }
    return t;
}

class UnIndice : public ::testing::Test {
  protected:
    // Twelve builds, its large triangles in several places among them.
    const Tprobleme triangle = Livre("Triangle.zdp");
    // Computed from the member above it, so the declaration order matters.
    const Resolution builds = ResoudreProbleme(triangle);
    const Taille taille = TailleDe(triangle);
};

TEST_F(UnIndice, PlacesAPieceOfTheFigureCentredOnTheBoardWhenNothingIsLaid) {
    ASSERT_GT(builds.constructions.size(), 1u);
    const IndiceTrouve indice = ChercherIndice(PlateauAvec({}), builds);

    ASSERT_EQ(indice.nature, NatureIndice::Piece);
    // The division drops a half step: a margin of 13 steps puts the figure 6 from the edge.
    EXPECT_TRUE(DansUneConstruction(builds, {indice.piece}, (cases - taille.colonnes) / 2,
                                    (cases - taille.lignes) / 2));
}

// Half a build laid in the bottom-left corner, and the same with one more piece laid one step
// off its place: the hint completes that half where it lies.
TEST_F(UnIndice, GivesAPieceThatCompletesWhatIsLaidWhereverItIsAndOverlooksAWrongPiece) {
    // Column 0 is the left edge; the rows left over above the figure push it down to the bottom
    // edge.
    const int dx = 0, dy = cases - taille.lignes;
    for (const Construction& c : builds.constructions) {
        std::vector<Placement> poses;
        for (std::size_t i = 0; i < 3; ++i) poses.push_back(Decale(c[i], dx, dy));
        std::vector<Placement> avecFausse = poses;
        // c[4] is not among the three pieces laid, so this adds a fourth piece, one step to the
        // right of its place.
        avecFausse.push_back(Decale(c[4], dx + 1, dy));
        for (const auto& plateau : {poses, avecFausse}) {
            const IndiceTrouve indice = ChercherIndice(PlateauAvec(plateau), builds);
            ASSERT_EQ(indice.nature, NatureIndice::Piece);
            // The hint must not point at something already on the board, the misplaced piece
            // included.
            EXPECT_EQ(std::find(plateau.begin(), plateau.end(), indice.piece), plateau.end());
            // Starts from the three good pieces even when the wrong one is laid, since the hint
            // has to complete those. Any build that holds them at this shift is accepted, not just
            // c.
            std::vector<Placement> complete = poses;
            complete.push_back(indice.piece);
            EXPECT_TRUE(DansUneConstruction(builds, complete, dx, dy))
                << plateau.size() << " pieces laid, hint " << indice.piece.image << " at "
                << indice.piece.x << "," << indice.piece.y;
        }
    }
}

TEST_F(UnIndice, HasNothingToGiveOnABuiltBoard) {
    std::vector<Placement> poses;
    // The shift of (2, 1) shows that a finished figure is recognised away from the centre and the
    // corner.
    for (const Placement& p : builds.constructions.back()) poses.push_back(Decale(p, 2, 1));
    EXPECT_EQ(ChercherIndice(PlateauAvec(poses), builds).nature, NatureIndice::Construite);
}

TEST(UnIndiceImpossible, SaysSoForAFigureNoBuildCovers) {
    // The start square with a small triangle laid over the other: a figure too small for the
    // seven pieces.
    Plateau plateau;
    PositionDepart(plateau);
    Tprobleme probleme;
    probleme.placements = {Placement{3, 0, 0}, {7, 0, 0}, {25, 0, 0}, {25, 0, 0},
                           {32, 0, 0},         {8, 0, 0}, {16, 0, 0}};
    // Given the problem itself here, where the tests above pass builds already computed.
    EXPECT_EQ(ChercherIndice(plateau, probleme).nature, NatureIndice::Insoluble);
}

// A game on the start square's problem, one small triangle carried off the square: one move.
class UnIndiceEnJeu : public ::testing::Test {
  protected:
    UnIndiceEnJeu() {
        Deposer(dossier, CarreDeDepart("Carre"));
        Tprobleme autre = CarreDeDepart("Autre");
        autre.placements[0].x += 30; // a figure no build covers
        Deposer(dossier, autre);
        partie.Demarrer();
        // Selects the square by its file name, so the tests do not depend on which problem the
        // list puts first.
        EXPECT_TRUE(ChoisirFichier(partie, "Carre.zdp"));
        const auto avant = partie.pieces();
        Porter(partie, 170, 95, 250, 250);
        // Finds the piece that moved: the one whose old image and place are no longer on the
        // board. Comparing by value rather than by index still works if the carry changes the
        // order of the pieces. Its old place is the hint the tests expect.
        for (const Tpiece& p : avant) {
            if (std::none_of(partie.pieces().begin(), partie.pieces().end(),
                             [&p](const Tpiece& q) { return q == p; }))
                emportee = {p.image, p.x, p.y};
        }
        // The observer was subscribed before this body ran, so the setup may have been counted.
        observateur.surimpressions = 0;
    }

    DossierTemporaire dossier;
    Partie partie{dossier.chemin().string() + "/"};
    ObservateurEnregistre observateur;
    Partie::Abonnement abonnement = partie.Abonner(observateur);
    Placement emportee;
};

TEST_F(UnIndiceEnJeu, OutlinesTheMissingPieceWithoutMovingAnythingUntilHIsPressedAgain) {
    const auto pieces = partie.pieces();
    const int coups = partie.coups();
    ASSERT_TRUE(partie.peutAnnuler());

    const auto indice = partie.BasculerIndice();
    ASSERT_TRUE(indice);
    // Just one piece is missing from the square, so both the piece and its place are determined.
    EXPECT_EQ(*indice, (IndiceTrouve{NatureIndice::Piece, emportee}));
    EXPECT_EQ(partie.IndiceAffiche(), emportee);
    EXPECT_EQ(observateur.surimpressions, 1);
    EXPECT_TRUE(partie.indiceUtilise());
    EXPECT_EQ(partie.pieces(), pieces);
    EXPECT_EQ(partie.coups(), coups);
    EXPECT_TRUE(partie.peutAnnuler());
    EXPECT_FALSE(partie.peutRefaire());

    EXPECT_FALSE(partie.BasculerIndice());
    EXPECT_FALSE(partie.IndiceAffiche());
    EXPECT_EQ(observateur.surimpressions, 2);
    // Hiding the hint does not erase the fact that it was used.
    EXPECT_TRUE(partie.indiceUtilise());
}

TEST_F(UnIndiceEnJeu, GoesWhenThePlayerMovesUndoesOrChoosesAnotherProblem) {
    const struct {
        const char* cas;
        std::function<void(Partie&)> action;
        bool reste;
    } cas[] = {
        {"the mouse passing over the board", [](Partie& p) { p.DXMouseMove(100, 100); }, true},
        {"a piece chosen with the keyboard", [](Partie& p) { p.ChoisirPiece(true); }, true},
        {"a piece picked up", [](Partie& p) { p.DXMouseMove(100, 100), p.DXClick(); }, false},
        {"the figure moved", [](Partie& p) { p.DeplacerTout(15, 0); }, false},
        {"the shift undone", [](Partie& p) { p.Annuler(); }, false},
        {"another problem", [](Partie& p) { p.ProblemeSuivant(); }, false},
    };
    // The rows share one game, so the undo row takes back the shift made by the row before it.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // The pick-up row ends with a piece in hand, and a hint is refused while one is carried.
        if (partie.plateau().pieceTenue >= 0) partie.ReposerPieceTenue();
        // Called only when no hint is on show, because a second call would hide it.
        if (!partie.IndiceAffiche()) partie.BasculerIndice();
        ASSERT_TRUE(partie.IndiceAffiche());
        // Reset after the hint is shown, so that its own notification is not taken for one caused
        // by the action.
        observateur.surimpressions = 0;
        c.action(partie);
        EXPECT_EQ(partie.IndiceAffiche().has_value(), c.reste);
        if (!c.reste) {
            // At least one, not exactly one: the action may change something else in the overlay
            // as well.
            EXPECT_GE(observateur.surimpressions, 1);
        }
    }
    EXPECT_FALSE(partie.indiceUtilise()); // the other problem's count starts afresh
}

TEST_F(UnIndiceEnJeu, LeavesUndoAndRedoAsTheyWere) {
    // Takes back the fixture's single move, which puts the carried triangle back in the square.
    ASSERT_TRUE(partie.Annuler());
    const auto defait = partie.pieces();
    partie.BasculerIndice(); // the square is whole again: nothing to give
    EXPECT_FALSE(partie.IndiceAffiche());
    EXPECT_TRUE(partie.peutRefaire());
    ASSERT_TRUE(partie.Refaire());
    EXPECT_EQ(partie.BasculerIndice()->nature, NatureIndice::Piece);
    // Undone with the hint on show: the undo must go through and take the hint away with it.
    ASSERT_TRUE(partie.Annuler());
    EXPECT_EQ(partie.pieces(), defait);
    EXPECT_FALSE(partie.IndiceAffiche());
}

TEST_F(UnIndiceEnJeu, IsRefusedWhileAPieceIsCarriedOrTheSolutionShown) {
    partie.MontrerSolution();
    EXPECT_FALSE(partie.BasculerIndice());
    partie.CacherSolution();
    partie.DXMouseMove(100, 100);
    ASSERT_EQ(partie.DXClick(), ResultatClic::Prise);
    EXPECT_FALSE(partie.BasculerIndice());
    EXPECT_FALSE(partie.IndiceAffiche());
    // Neither refused request counts as using a hint.
    EXPECT_FALSE(partie.indiceUtilise());
}

} // namespace
