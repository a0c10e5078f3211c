/*
 * Checks how problems are ranked for the chooser, from the measure of one figure up to a whole
 * folder loaded from disk. Most figures come from one convex square, so difficulty, title and
 * summary lines can each be varied alone. The tests climb in layers: the difficulty measure and
 * its comparison, the title order, the parsing of the summary text, then the load that combines
 * them. The last test writes real files into a temporary folder, puts the summary beside them,
 * loads the list and then steps through it as the game's buttons do.
 */
#include "problems/difficulte.h"
#include "problems/fichier_probleme.h"
#include "problems/liste.h"
#include "problems/ordre.h"
#include "problems/sommaire.h"

#include "commun/outils_fichiers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The convex square of the pack, in grid steps.
constexpr std::array<Placement, 7> carre{
    {{25, 0, 3}, {3, 0, 6}, {12, 3, 0}, {32, 3, 3}, {20, 6, 3}, {31, 6, 3}, {5, 6, 6}}};

// Positions in the table are grid steps and become pixels at 15 per step. A non-zero ecart slides
// piece i right by i times that many steps to pull the pieces apart: with 10, the third piece goes
// from x = 3 to (3 + 20) * 15 = 345.
Tprobleme Figure(const std::array<Placement, 7>& pieces, int ecart = 0) {
    Tprobleme probleme;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const int decalage = ecart * static_cast<int>(i);
        probleme.placements[i] = {pieces[i].image, (pieces[i].x + decalage) * 15, pieces[i].y * 15};
    }
    return probleme;
}

// All titled problems share the same figure, so their order in a list can come only from the
// title, the file name or the summary.
Tprobleme Titre(const std::string& titre) {
    Tprobleme probleme = Figure(carre);
    probleme.titre = titre;
    return probleme;
}

// Binary mode keeps the bytes and line ends exactly as given. The stream is a temporary, closed at
// the end of the statement, so the file is complete before anything reads it.
void Ecrire(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}

std::vector<std::string> Titres(const ListeProblemes& liste) {
    std::vector<std::string> titres;
    for (const EntreeListe& e : liste.entrees) titres.push_back(e.probleme().titre);
    return titres;
}

} // namespace

TEST(Difficulte, HidesNothingOfPiecesLaidApartAndCountsAllTheirCorners) {
    const auto d = MesurerDifficulte(Figure(carre, 10));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->cache, 0);
    EXPECT_EQ(d->coins, 5 * 3 + 2 * 4); // five triangles, a square and a parallelogram
}

// The hidden share is counted in ten-thousandths: 1 - 16 / 48.284 = 0.66863, which gives 6686.
// Corners are those of the merged outline, hence 4 and not the 23 of separate pieces.
TEST(Difficulte, OfTheSquareIsTheShareOfTheOutlineInsideIt) {
    // Of a square of side 4, the seven pieces' outlines measure 20 + 20 sqrt(2); the
    // square's own is 16.
    const auto d = MesurerDifficulte(Figure(carre));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->cache, 6686);
    EXPECT_EQ(d->coins, 4);
}

TEST(Difficulte, IsNoneForAFigureWithAnImageOutsideTheCatalogue) {
    Tprobleme probleme = Figure(carre);
    probleme.placements[3].image = 34;
    EXPECT_EQ(MesurerDifficulte(probleme), std::nullopt);
}

// The share hidden decides first, even against many more corners; corners only break a tie. Equal
// difficulties must compare false both ways, as a sort requires of its ordering.
TEST(Difficulte, PutsLessHiddenFirstThenMoreCorners) {
    EXPECT_TRUE(PlusFacile({1000, 4}, {2000, 30}));
    EXPECT_TRUE(PlusFacile({1000, 12}, {1000, 10}));
    EXPECT_FALSE(PlusFacile({1000, 10}, {1000, 10}));
}

// Case and accents do not count, a space comes before letters, the byte 9C sorts as "oe", and
// digits compare by value, so 005 falls between 2 and 10. Some literals are split or spell b as
// \x62 because a hex escape would otherwise swallow the following letter.
TEST(CleTitre, SortsTitlesInNaturalFrenchOrder) {
    // Each title comes before the next one.
    const std::vector<std::string> ordre = {
        "chat",
        "Chat couch\xE9",
        "Chaton",
        "\xC9"
        "cureuil",
        "Escargot",
        "\xC9toile",
        "\x9Cuf",
        "Sym\xE9trie 2",
        "Sym\xE9trie 005",
        "Sym\xE9trie 10",
        "Z\xE8\x62re",
    };
    // Neighbours are compared in both directions, so a tie fails as surely as a wrong order.
    for (std::size_t i = 0; i + 1 < ordre.size(); ++i) {
        EXPECT_TRUE(TitreAvant(ordre[i], ordre[i + 1])) << i;
        EXPECT_FALSE(TitreAvant(ordre[i + 1], ordre[i])) << i;
    }
    EXPECT_EQ(CleTitre("\xC9L\xC9PHANT"), CleTitre("elephant"));
}

// Families are numbered by first appearance. A bad number, a negative count, a missing or extra
// field or an empty file name drops that line alone, and a carriage return before the line end is
// not kept in the name.
TEST(LireSommaire, KeepsFamiliesInTheirOrderAndSkipsWhatDoesNotRead) {
    // Lines with the solutions counted and lines of the older summaries, without them.
    const Sommaire s = LireSommaire("# en-t\xC3\xAAte\n"
                                    "Oiseaux\t100\t9\t3\tcygne.zdp\r\n"
                                    "Animaux\t50\t12\tchat.zdp\n"
                                    "Oiseaux\t70\t8\t0\tpie.zdp\n"
                                    "Oiseaux\tbeaucoup\t8\tmauvais.zdp\n"
                                    "Oiseaux\t70\t8\tdeux\tmauvais.zdp\n"
                                    "Oiseaux\t70\t8\t-1\tmauvais.zdp\n"
                                    "Oiseaux\t70\t8\t2\t2\tmauvais.zdp\n"
                                    "Oiseaux\t70\t8\t2\t\n"
                                    "Oiseaux\t70\t8\n"
                                    "Animaux\t1\t1\tcygne.zdp\n");
    EXPECT_EQ(s.familles, (std::vector<std::string>{"Oiseaux", "Animaux"}));
    ASSERT_EQ(s.parFichier.size(), 3u);
    // The last line names this file again under Animaux; the first entry stands, so family 0 and
    // difficulty 100, 9 remain.
    EXPECT_EQ(s.parFichier.at("cygne.zdp").famille, 0);
    EXPECT_EQ(s.parFichier.at("cygne.zdp").difficulte, (Difficulte{100, 9}));
    EXPECT_EQ(s.parFichier.at("cygne.zdp").solutions, 3);
    EXPECT_EQ(s.parFichier.at("chat.zdp").famille, 1);
    EXPECT_EQ(s.parFichier.at("chat.zdp").solutions, std::nullopt);
    EXPECT_EQ(s.parFichier.at("pie.zdp").difficulte, (Difficulte{70, 8}));
    // Zero solutions is a real count and must stay distinct from the absent count of chat.zdp.
    EXPECT_EQ(s.parFichier.at("pie.zdp").solutions, 0);
}

// The accented name checks that UTF-8 bytes survive the round trip, and the two lines cover both
// layouts, with and without a solution count.
TEST(LireSommaire, ReadsBackWhatEcrireSommaireWrites) {
    const std::vector<LigneSommaire> lignes = {{"b.zdp", "Lettres", {10, 4}, 12},
                                               {"\xC3\xA9.zdp", "Chiffres", {20, 5}, std::nullopt}};
    const Sommaire s = LireSommaire(EcrireSommaire(lignes));
    EXPECT_EQ(s.familles, (std::vector<std::string>{"Lettres", "Chiffres"}));
    EXPECT_EQ(s.parFichier.at("b.zdp").solutions, 12);
    EXPECT_EQ(s.parFichier.at("\xC3\xA9.zdp").difficulte, (Difficulte{20, 5}));
    EXPECT_EQ(s.parFichier.at("\xC3\xA9.zdp").solutions, std::nullopt);
}

TEST(ChargerListe, OrdersByFamilyThenEasiestThenTitleWithOtherProblemsLast) {
    DossierTemporaire dossier;
    const std::vector<std::pair<std::string, std::string>> fichiers = {
        {"s10.zdp", "Sym\xE9trie 10"},
        {"s2.zdp", "Sym\xE9trie 2"},
        {"etoile.zdp", "\xC9toile"},
        {"escargot.zdp", "Escargot"},
        {"cygne-b.zdp", "Cygne"},
        {"cygne-a.zdp", "Cygne"},
        {"chat.zdp", "Chat"},
        {"zebre.zdp", "Z\xE8\x62re"},
        {"elephant.zdp", "\xC9l\xE9phant"},
        {"perso.zdp", "Mon probl\xE8me"},
        {"autre.zdp", "Abricot"},
    };
    for (const auto& [fichier, titre] : fichiers) EcrireProbleme(Titre(titre), dossier / fichier);
    // Outside the pack, by title alone: Autre's figure hides nothing, Perso's is the square.
    Tprobleme ecarte = Figure(carre, 10);
    ecarte.titre = "Abricot";
    EcrireProbleme(ecarte, dossier / "autre.zdp");
    // Within a family the lines are deliberately out of order, so the expected ranking cannot come
    // from the summary's own sequence. The malformed line and the one for a file not in the folder
    // must add no entry.
    Ecrire(dossier / std::string(nomSommaire), "# familles\n"
                                               "Sym\xC3\xA9tries\t1000\t8\ts10.zdp\n"
                                               "Sym\xC3\xA9tries\t1000\t8\ts2.zdp\n"
                                               "Sym\xC3\xA9tries\t1000\t8\tetoile.zdp\n"
                                               "Animaux\t3000\t10\t5\tchat.zdp\n"
                                               "Animaux\t2000\t10\telephant.zdp\n"
                                               "Animaux\t2000\t12\tzebre.zdp\n"
                                               "Sym\xC3\xA9tries\t1000\t8\tescargot.zdp\n"
                                               "Sym\xC3\xA9tries\t1000\t8\tcygne-b.zdp\n"
                                               "Sym\xC3\xA9tries\t1000\t8\tcygne-a.zdp\n"
                                               "Animaux\tdommage\n"
                                               "Animaux\t1\t1\tabsent.zdp\n");

    ListeProblemes liste;
    EXPECT_EQ(ChargerListe(liste, dossier.chemin().string()), std::nullopt);

    EXPECT_EQ(Titres(liste),
              (std::vector<std::string>{"Cygne", "Cygne", "Escargot", "\xC9toile", "Sym\xE9trie 2",
                                        "Sym\xE9trie 10", "Z\xE8\x62re", "\xC9l\xE9phant", "Chat",
                                        "Abricot", "Mon probl\xE8me"}));
    // Same family, difficulty and title: the file name settles it, although cygne-b was both
    // written and listed first.
    EXPECT_EQ(liste.entrees[0].fichier, "cygne-a.zdp");
    EXPECT_EQ(liste.entrees[1].fichier, "cygne-b.zdp");
    ASSERT_EQ(liste.nbProblemes(), 11);
    // The summary is UTF-8 while the list holds the family name in the single-byte encoding of the
    // titles, so C3 A9 comes back as E9.
    EXPECT_EQ(liste.entrees[0].classement.famille, "Sym\xE9tries");
    EXPECT_EQ(liste.entrees[6].classement.famille, "Animaux");
    EXPECT_EQ(liste.entrees[10].classement.famille, familleHorsPaquet);
    EXPECT_TRUE(liste.entrees[10].classement.horsPaquet);
    // Measured only when shown in the chooser: a large folder of them loads as fast as any.
    EXPECT_EQ(liste.entrees[10].classement.difficulte, std::nullopt);
    EXPECT_EQ(liste.entrees[8].classement.solutions, 5);
    EXPECT_EQ(liste.entrees[7].classement.solutions, std::nullopt);
    EXPECT_EQ(liste.entrees[10].classement.solutions, std::nullopt);
    EXPECT_EQ(liste.selection, 0);

    // The buttons walk the list as it is shown.
    Apercu apercu;
    Plateau plateau;
    // The display is told of the new list before stepping; it then starts at entry 0, and one step
    // reaches cygne-b at entry 1.
    ListeChange(liste, apercu, plateau);
    ProblemeSuivant(liste, apercu, plateau);
    EXPECT_EQ(liste.entrees[static_cast<std::size_t>(liste.problemeAffiche)].fichier,
              "cygne-b.zdp");
}
