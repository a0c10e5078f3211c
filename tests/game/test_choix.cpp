/*
 * Checks the chooser, which groups the problems by family, reports what is solved and how hard
 * each is, and finds its way among them. Each test builds a chooser over the fixture's game and
 * progress, records any extra solves it needs first, and names problems through Index rather than
 * by fixed list positions. Layout goes through Disposer, whose rows are then handed to Voisin to
 * move with the keys. The filter on unsolved problems is checked against visibility, layout and
 * title search.
 */
#include "commun/choix_exemple.h"
#include "game/choix.h"
#include "problems/difficulte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Protected inheritance still lets the test bodies use the example's members, since GoogleTest
// makes each TEST_F a class derived from this one.
class UnChoix : public testing::Test, protected ChoixExemple {};

} // namespace

TEST_F(UnChoix, GroupsTheListUnderItsFamiliesWithWhatIsSolvedAndHowHard) {
    Choix choix(partie, progres);
    ASSERT_EQ(choix.familles().size(), 3u);
    const auto& animaux = choix.familles()[0];
    EXPECT_EQ(animaux.nom, "Animaux");
    EXPECT_EQ(animaux.problemes,
              (std::vector<int>{Index("abeille"), Index("boa"), Index("elephant")}));
    EXPECT_EQ(animaux.resolus, 1);
    EXPECT_EQ(choix.familles()[1].nom, "Lettres");
    EXPECT_EQ(choix.familles()[1].resolus, 0);
    EXPECT_EQ(choix.familles()[2].nom, familleHorsPaquet);
    EXPECT_EQ(choix.familles()[2].problemes.size(), 2u);
    EXPECT_EQ(choix.total(), 6);
    EXPECT_EQ(choix.resolus(), 1);
    EXPECT_EQ(choix.meilleursCoups(Index("boa")), 4);
    // An unsolved problem has no best count at all, rather than a count of zero.
    EXPECT_EQ(choix.meilleursCoups(Index("abeille")), std::nullopt);
    EXPECT_EQ(choix.titre(Index("lettre")), "Lettre A");

    // The pack's levels come from its summary; a problem outside it is measured when asked.
    EXPECT_EQ(choix.Niveau(Index("abeille")), 1);
    EXPECT_EQ(choix.Niveau(Index("boa")), 2);
    EXPECT_EQ(choix.Niveau(Index("elephant")), 5);
    const int mien = Index("mien");
    EXPECT_EQ(partie.liste().entrees[static_cast<std::size_t>(mien)].classement.difficulte,
              std::nullopt);
    // The expected level is computed here from the same figure instead of being written as a
    // number. The check that it is above 0 keeps two empty results from passing as a match.
    const auto mesure = MesurerDifficulte(figures[5]);
    ASSERT_TRUE(mesure);
    EXPECT_EQ(choix.Niveau(mien), NiveauDifficulte(*mesure));
    EXPECT_GT(choix.Niveau(mien), 0);
}

TEST_F(UnChoix, TellsASolveMadeOnlyWithHintsFromOneWithout) {
    Resoudre(0, 3, true);
    Resoudre(1, 2, true); // Boa's solve without hint, in 4, is the one that counts
    Choix choix(partie, progres);
    EXPECT_EQ(choix.meilleursCoups(Index("abeille")), 3);
    EXPECT_TRUE(choix.resoluAvecIndice(Index("abeille")));
    EXPECT_EQ(choix.meilleursCoups(Index("boa")), 4);
    EXPECT_FALSE(choix.resoluAvecIndice(Index("boa")));
    // False covers a problem never solved as well as one solved without hints, so it must be read
    // together with the best count.
    EXPECT_FALSE(choix.resoluAvecIndice(Index("elephant")));
    // Solved all the same: counted, and left out by the filter.
    EXPECT_EQ(choix.resolus(), 2);
    choix.SeulementNonResolus(true);
    EXPECT_FALSE(choix.Visible(Index("abeille")));
}

TEST_F(UnChoix, CountsTheSolutionsFromTheSummaryOrWhenFirstAsked) {
    Choix choix(partie, progres);
    // Boa's count is the summary's, whatever its figure: the chooser does not search again.
    EXPECT_EQ(choix.Solutions(Index("boa")), 7);
    // Abeille is the start square, which the summary does not count: its eight builds.
    EXPECT_EQ(choix.Solutions(Index("abeille")), 8);
    // Its first piece one step aside covers the square's figure no longer, over another piece.
    EXPECT_EQ(choix.Solutions(Index("elephant")), 0);
}

TEST_F(UnChoix, LaysOutAHeadingThenRowsForEachFamilyAndTheFilterLeavesTheSolvedOut) {
    using R = Choix::Rangee;
    const int a = Index("abeille"), b = Index("boa"), e = Index("elephant"), l = Index("lettre"),
              m = Index("mien"), o = Index("oeuf");
    Choix choix(partie, progres);
    const auto rangees = [&](int colonnes) {
        // A heading carries its family's index and no problems; a row of problems carries -1. With
        // two columns, the three animals give {0, {}}, then {-1, {a, b}} and {-1, {e}}.
        std::vector<std::pair<int, std::vector<int>>> vues;
        for (const R& r : choix.Disposer(colonnes)) vues.emplace_back(r.famille, r.problemes);
        return vues;
    };
    using V = std::vector<std::pair<int, std::vector<int>>>;
    EXPECT_EQ(rangees(2),
              (V{{0, {}}, {-1, {a, b}}, {-1, {e}}, {1, {}}, {-1, {l}}, {2, {}}, {-1, {m, o}}}));
    EXPECT_EQ(rangees(0), rangees(1)) << "at least one column";

    choix.SeulementNonResolus(true);
    EXPECT_FALSE(choix.Visible(b));
    // The rows are filled after filtering, so e moves up beside a in place of b and leaves no gap.
    EXPECT_EQ(rangees(2), (V{{0, {}}, {-1, {a, e}}, {1, {}}, {-1, {l}}, {2, {}}, {-1, {m, o}}}));
    // A family with nothing left to solve loses its heading too.
    Resoudre(3, 9);
    // A new chooser is built after the solve, so the check does not depend on the earlier one
    // noticing it.
    Choix apres(partie, progres);
    apres.SeulementNonResolus(true);
    for (const R& r : apres.Disposer(2)) EXPECT_NE(r.famille, 1);
}

TEST_F(UnChoix, TheKeysMoveAlongRowsAcrossFamiliesAndStopAtTheEdges) {
    using D = Choix::Direction;
    const int a = Index("abeille"), b = Index("boa"), e = Index("elephant"), l = Index("lettre"),
              m = Index("mien"), o = Index("oeuf");
    Choix choix(partie, progres);
    // [a b] [e] | [l] | [m o]
    const auto rangees = choix.Disposer(2);
    // Right and left run on from one row to the next, so b leads to e and e to l. Down keeps the
    // column where it can: b, in column 1, falls on e because the next row has only one problem.
    // At either end of the list the choice stays put, and with nothing chosen (-1) Down starts at
    // the first problem.
    const struct {
        int depuis;
        D direction;
        int attendu;
    } cas[] = {
        {a, D::Droite, b}, {b, D::Droite, e}, {e, D::Droite, l}, {o, D::Droite, o},
        {e, D::Gauche, b}, {a, D::Gauche, a}, {b, D::Bas, e},    {e, D::Bas, l},
        {l, D::Bas, m},    {o, D::Haut, l},   {a, D::Haut, a},   {m, D::Bas, m},
        {l, D::Debut, a},  {a, D::Fin, o},    {-1, D::Bas, a},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Choix::Voisin(rangees, c.depuis, c.direction), c.attendu)
            << c.depuis << " " << static_cast<int>(c.direction);
    // With no rows there is nowhere to go, so even a valid starting problem gives -1.
    EXPECT_EQ(Choix::Voisin({}, a, D::Droite), -1);
}

TEST_F(UnChoix, TypingFindsATitleByItsFirstLettersWithoutCaseOrAccents) {
    const int a = Index("abeille"), e = Index("elephant"), m = Index("mien"), o = Index("oeuf");
    Choix choix(partie, progres);
    // Byte 0xC9 is a capital E with an acute accent in Latin-1 and Windows-1252; the L is no hex
    // digit, so the escape ends before it.
    EXPECT_EQ(choix.Chercher("\xC9L", 0), e);
    EXPECT_EQ(choix.Chercher("el", 0), e);
    EXPECT_EQ(choix.Chercher("oe", 0), o) << "the ligature as two letters";
    EXPECT_EQ(choix.Chercher("mon pro", 0), m);
    EXPECT_EQ(choix.Chercher("a", e), a) << "round to the start";
    EXPECT_EQ(choix.Chercher("x", 0), -1);
    // Empty text finds nothing, although it is a prefix of every title.
    EXPECT_EQ(choix.Chercher("", 0), -1);
    choix.SeulementNonResolus(true);
    EXPECT_EQ(choix.Chercher("b", 0), -1) << "a problem the filter hides";
}
