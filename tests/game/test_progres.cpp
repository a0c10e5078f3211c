#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "commun/reglages_enregistres.h"
#include "game/partie.h"
#include "game/progres.h"
#include "problems/empreinte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

// The start square, or another figure: its first piece carried `n` grid steps to the right.
Tprobleme Figure(const std::string& titre, int n = 0) {
    Tprobleme p = CarreDeDepart(titre);
    p.placements[0].x += 15 * n;
    return p;
}

// The best of the listed problem of `fichier`.
std::optional<int> Meilleurs(const Progres& progres, const Partie& partie,
                             const std::string& fichier) {
    const int i = partie.liste().IndexDuFichier(fichier);
    EXPECT_GE(i, 0) << fichier;
    if (i < 0) return std::nullopt;
    return progres.MeilleursCoups(partie.liste().entrees[static_cast<std::size_t>(i)]);
}

// Drops the small triangle back in place, as the window does: a move, then the check.
bool Rejouer(Partie& partie) {
    Reposer(partie, 1);
    return partie.VerificationSolution();
}

class UnProgres : public testing::Test {
  protected:
    UnProgres() {
        Deposer(dossier, Figure("Carre"));
        Deposer(dossier, Figure("Autre", 12));
    }
    std::string Cle(const Tprobleme& p) const { return "progres/" + EmpreinteFigure(p); }

    DossierTemporaire dossier;
    ReglagesEnregistres reglages;
};

} // namespace

TEST_F(UnProgres, EachSolveRecordsTheFewestMovesAtOnce) {
    reglages.valeurs["dernier"] = "Carre.zdp";
    Progres progres(reglages);
    Partie partie(dossier.chemin().string() + "/", progres);
    partie.Demarrer();
    ASSERT_EQ(partie.selection(), partie.liste().IndexDuFichier("Carre.zdp"));
    EXPECT_EQ(Meilleurs(progres, partie, "Carre.zdp"), std::nullopt);
    const int avant = reglages.ecritures;

    for (int coups = 1; coups <= 3; ++coups) {
        ASSERT_TRUE(Rejouer(partie));
        EXPECT_EQ(reglages.ecritures, avant + coups) << "written at each solve";
        EXPECT_EQ(reglages.valeurs[Cle(Figure("x"))], "1");
    }
    EXPECT_EQ(Meilleurs(progres, partie, "Carre.zdp"), 1);
    EXPECT_EQ(Meilleurs(progres, partie, "Autre.zdp"), std::nullopt);

    // A later attempt in more moves keeps the best; one in fewer replaces it.
    reglages.valeurs[Cle(Figure("x"))] = "2";
    ASSERT_TRUE(Rejouer(partie));
    EXPECT_EQ(reglages.valeurs[Cle(Figure("x"))], "2");
}

TEST_F(UnProgres, KnowsAProblemByItsFigureNotItsFile) {
    reglages.valeurs[Cle(Figure("x"))] = "7";
    std::filesystem::rename(dossier / "Carre.zdp", dossier / "Copie recue.zdp");
    // Moved a whole grid step, the figure is the same for the check.
    Tprobleme decale = Figure("Decale");
    for (Placement& p : decale.placements) p.x += 15;
    Deposer(dossier, decale);

    Progres progres(reglages);
    Partie partie(dossier.chemin().string() + "/", progres);
    partie.Demarrer();

    EXPECT_EQ(Meilleurs(progres, partie, "Copie recue.zdp"), 7);
    EXPECT_EQ(Meilleurs(progres, partie, "Decale.zdp"), 7);
    EXPECT_EQ(Meilleurs(progres, partie, "Autre.zdp"), std::nullopt);
}

TEST_F(UnProgres, StartsWhereThePlayerLeftOff) {
    Deposer(dossier, Figure("Troisieme", 20));
    // Each start remembers what it shows: here only what the test sets counts.
    const auto Depart = [&](std::optional<std::string> dernier = std::nullopt) {
        if (dernier)
            reglages.valeurs["dernier"] = *dernier;
        else
            reglages.valeurs.erase("dernier");
        Progres progres(reglages);
        Partie partie(dossier.chemin().string() + "/", progres);
        partie.Demarrer();
        const auto fichiers = Fichiers(partie);
        return std::pair{fichiers, fichiers[static_cast<std::size_t>(partie.selection())]};
    };
    const auto [ordre, premier] = Depart();
    ASSERT_EQ(ordre.size(), 3u);
    EXPECT_EQ(premier, ordre[0]) << "nothing solved, nothing left off: the first";

    // The first two solved: the first one not solved, in the shown order.
    for (const std::string& titre : {ordre[0], ordre[1]}) {
        Tprobleme p;
        LireProbleme(p, dossier / titre);
        reglages.valeurs[Cle(p)] = "9";
    }
    EXPECT_EQ(Depart().second, ordre[2]);

    // The problem last shown, while its file is there.
    EXPECT_EQ(Depart(ordre[1]).second, ordre[1]);
    EXPECT_EQ(Depart("parti.zdp").second, ordre[2]);

    // Everything solved: the first.
    Tprobleme p;
    LireProbleme(p, dossier / ordre[2]);
    reglages.valeurs[Cle(p)] = "9";
    EXPECT_EQ(Depart().second, ordre[0]);
}

TEST_F(UnProgres, ChoosingAProblemRemembersItForTheNextStart) {
    Progres progres(reglages);
    Partie partie(dossier.chemin().string() + "/", progres);
    partie.Demarrer();
    partie.ProblemeSuivant();
    EXPECT_EQ(reglages.valeurs["dernier"], partie.liste().EntreeSelectionnee()->fichier);
}

TEST_F(UnProgres, WhatWentWrongReadingTheSettingsIsSaidOnceAndWhatWasReadIsKept) {
    reglages.probleme = "Une partie de tes progrès n'a pas pu être lue";
    reglages.valeurs[Cle(Figure("x"))] = "3";
    Progres progres(reglages);
    Partie partie(dossier.chemin().string() + "/", progres);
    partie.Demarrer();

    EXPECT_EQ(progres.PrendreAvertissement(), "Une partie de tes progrès n'a pas pu être lue");
    EXPECT_EQ(progres.PrendreAvertissement(), std::nullopt);
    EXPECT_EQ(Meilleurs(progres, partie, "Carre.zdp"), 3);

    reglages.valeurs[Cle(Figure("Autre", 12))] = "5";
    partie.ListeChange(partie.liste().IndexDuFichier("Carre.zdp"));
    ASSERT_TRUE(Rejouer(partie));
    EXPECT_EQ(reglages.valeurs[Cle(Figure("x"))], "1");
    EXPECT_EQ(reglages.valeurs[Cle(Figure("Autre", 12))], "5") << "the others stay";
}

TEST_F(UnProgres, SettingsThatCouldNotBeSetAsideAreNeverWrittenOver) {
    reglages.endommages = true;
    Progres progres(reglages);
    Partie partie(dossier.chemin().string() + "/", progres);
    partie.Demarrer();
    partie.ProblemeSuivant();
    partie.ListeChange(partie.liste().IndexDuFichier("Carre.zdp"));
    progres.SonChange(false);

    EXPECT_TRUE(Rejouer(partie));
    EXPECT_EQ(reglages.ecritures, 0);
    EXPECT_EQ(progres.PrendreAvertissement(), "Tes progrès n'ont pas pu être enregistrés");
}

TEST_F(UnProgres, NoCopyOfTheGameMakesABestWorse) {
    std::map<std::string, std::string> disque;
    const EntreeListe carre(Figure("Carre"), "Carre.zdp");
    // Copy B starts before copy A's solve in one move.
    ReglagesEnregistres reglagesA(disque), reglagesB(disque);
    Progres a(reglagesA), b(reglagesB);
    a.ProblemeResolu(carre, 1);
    b.ProblemeResolu(carre, 2);
    EXPECT_EQ(disque[Cle(carre.probleme())], "1");
    EXPECT_EQ(b.MeilleursCoups(carre), 1);

    // A fewer moves still wins, whichever copy finds it.
    ReglagesEnregistres reglagesC(disque);
    Progres c(reglagesC);
    reglagesA.valeurs[Cle(carre.probleme())] = "9"; // what A last read, long ago
    disque[Cle(carre.probleme())] = "4";
    c.ProblemeResolu(carre, 5);
    EXPECT_EQ(disque[Cle(carre.probleme())], "4");
    a.ProblemeResolu(carre, 3);
    EXPECT_EQ(disque[Cle(carre.probleme())], "3");
}

// Settings written before hints existed hold only the solves without one, under their old key.
TEST_F(UnProgres, ASolveWithoutHintOutranksOneWithHintsWhateverTheirMoves) {
    const EntreeListe carre(Figure("Carre"), "Carre.zdp");
    const std::string sans = Cle(carre.probleme());
    const std::string avec = "indices/" + EmpreinteFigure(carre.probleme());
    using R = Progres::Reussite;
    const struct {
        std::map<std::string, std::string> valeurs;
        std::optional<R> reussite;
    } cas[] = {
        {{}, std::nullopt},
        {{{sans, "7"}}, R{7, false}},
        {{{avec, "3"}}, R{3, true}},
        {{{sans, "7"}, {avec, "3"}}, R{7, false}},
        {{{sans, "sept"}, {avec, "3"}}, R{3, true}},
    };
    for (const auto& c : cas) {
        ReglagesEnregistres stockes;
        stockes.valeurs = c.valeurs;
        const Progres progres(stockes);
        EXPECT_EQ(progres.MeilleureReussite(carre), c.reussite)
            << testing::PrintToString(c.valeurs);
        EXPECT_EQ(progres.MeilleursCoups(carre),
                  c.reussite ? std::optional<int>(c.reussite->coups) : std::nullopt);
    }
}

TEST_F(UnProgres, ASolveAfterAHintIsRecordedAsSuchUntilOneWithoutHint) {
    reglages.valeurs["dernier"] = "Carre.zdp";
    Progres progres(reglages);
    Partie partie(dossier.chemin().string() + "/", progres);
    partie.Demarrer();
    const int carre = partie.liste().IndexDuFichier("Carre.zdp");
    const EntreeListe& entree = partie.liste().entrees[static_cast<std::size_t>(carre)];
    const std::string avec = "indices/" + EmpreinteFigure(entree.probleme());

    // The small triangle carried off, a hint asked for, and the triangle carried back.
    Porter(partie, 170, 95, 230, 155);
    ASSERT_EQ(partie.BasculerIndice()->nature, NatureIndice::Piece);
    Porter(partie, 230, 155, 170, 95);
    ASSERT_TRUE(partie.VerificationSolution());
    EXPECT_EQ(progres.MeilleureReussite(entree), (Progres::Reussite{2, true}));
    EXPECT_EQ(reglages.valeurs[avec], "2");
    EXPECT_EQ(reglages.valeurs.count(Cle(entree.probleme())), 0u);

    // Shown afresh, the problem is solved without a hint: that solve is the one that counts.
    partie.ProblemeSuivant();
    partie.ListeChange(carre);
    Reposer(partie, 3);
    ASSERT_TRUE(partie.VerificationSolution());
    EXPECT_EQ(progres.MeilleureReussite(entree), (Progres::Reussite{3, false}));

    // A later solve with a hint in fewer moves does not take its place.
    partie.ProblemeSuivant();
    partie.ListeChange(carre);
    Porter(partie, 170, 95, 230, 155);
    ASSERT_TRUE(partie.BasculerIndice());
    Porter(partie, 230, 155, 170, 95);
    ASSERT_TRUE(partie.VerificationSolution());
    EXPECT_EQ(progres.MeilleureReussite(entree), (Progres::Reussite{3, false}));
    EXPECT_EQ(reglages.valeurs[avec], "2");
}

TEST_F(UnProgres, TheSoundSwitchIsKeptAcrossStarts) {
    EXPECT_TRUE(Progres().SonActif()) << "without settings";
    EXPECT_TRUE(Progres(reglages).SonActif()) << "at the first start";
    Progres(reglages).SonChange(false);
    EXPECT_FALSE(Progres(reglages).SonActif());
    Progres(reglages).SonChange(true);
    EXPECT_TRUE(Progres(reglages).SonActif());
}

TEST_F(UnProgres, ASolveThatCannotBeSavedIsStillASolveAndIsReported) {
    reglages.refuser = true;
    reglages.valeurs["dernier"] = "Carre.zdp";
    Progres progres(reglages);
    Partie partie(dossier.chemin().string() + "/", progres);
    partie.Demarrer();
    EXPECT_EQ(progres.PrendreAvertissement(), std::nullopt)
        << "a choice not saved is not worth a box";

    EXPECT_TRUE(Rejouer(partie));
    EXPECT_EQ(progres.PrendreAvertissement(), "Tes progrès n'ont pas pu être enregistrés");
}
