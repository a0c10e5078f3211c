/*
 * Runs PreparerDossierJoueur against a throwaway tree and compares what the player's folder holds
 * afterwards. The fixture builds four bundled problems and one stray file. Each test then sets up
 * an earlier state (nothing, cut copies, a leftover hidden copy, an occupied place, a size limit),
 * makes the call and checks names, contents or the error caught by ErreurDe. Failure tests also
 * check that the parent folder holds nothing new or that the occupant is untouched.
 */
#include "problems/dossier_joueur.h"
#include "problems/erreur_es.h"

#include "commun/outils_fichiers.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

// The player's folder made from the bundled problems, as the menu entry's start makes it.
namespace {

namespace fs = std::filesystem;

class DossierJoueur : public ::testing::Test {
  protected:
    DossierJoueur() {
        fs::create_directory(livres);
        for (const char* titre : {"Chat", "Cygne", "Lune", "Pont"})
            EcrireOctets(livres + "/" + titre + ".zdp", std::string("figure du ") + titre);
        // Has no .zdp ending and is missing from `tous`, so a copy that took every file would fail
        // the first test.
        EcrireOctets(livres + "/LISEZMOI", "pas un problème");
    }

    std::vector<std::string> Joueur() const {
        std::vector<std::string> noms;
        for (const auto& entree : fs::directory_iterator(dossier))
            noms.push_back(entree.path().filename().string());
        // Directory iteration has no defined order; the expected lists are written in byte order.
        std::sort(noms.begin(), noms.end());
        return noms;
    }
    // Nothing but the player's folder beside it: no hidden copy left.
    std::vector<std::string> Donnees() const {
        std::vector<std::string> noms;
        // Throws if "zadimo" does not exist, so the tests expecting an empty list also require
        // that the parent folder is there after a failure.
        for (const auto& entree : fs::directory_iterator(racine / "zadimo"))
            noms.push_back(entree.path().filename().string());
        return noms;
    }

    // Must stay declared before the two paths below, which are built from it in declaration order.
    DossierTemporaire racine;
    const std::string livres = racine / "livres";
    const std::string dossier = racine / "zadimo/problemes";
    const std::vector<std::string> tous{"Chat.zdp", "Cygne.zdp", "Lune.zdp", "Pont.zdp"};
};

TEST_F(DossierJoueur, TheFirstStartCopiesTheBundledProblemsAndLaterOnesKeepThePlayersChanges) {
    PreparerDossierJoueur(livres, dossier);
    EXPECT_EQ(Joueur(), tous);
    EXPECT_EQ(LireOctets(dossier + "/Chat.zdp"), "figure du Chat");
    EXPECT_EQ(Donnees(), std::vector<std::string>{"problemes"});
    EXPECT_EQ(fs::status(dossier).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                  fs::perms::others_read | fs::perms::others_exec);

    // The second call finds the folder already there, so Chat.zdp must stay deleted and Mien.zdp
    // must survive.
    fs::remove(dossier + "/Chat.zdp");
    EcrireOctets(dossier + "/Mien.zdp", "à moi");
    PreparerDossierJoueur(livres, dossier);
    EXPECT_EQ(Joueur(),
              (std::vector<std::string>{"Cygne.zdp", "Lune.zdp", "Mien.zdp", "Pont.zdp"}));
}

// A folder filled on a full disk by an older start: its empty and cut copies are filled again,
// while what the player deleted, changed or made stays as it is.
TEST_F(DossierJoueur, CopiesCutShortAreWrittenAgainAndNothingElseIsTouched) {
    fs::create_directories(dossier);
    EcrireOctets(dossier + "/Chat.zdp", "");
    // The first 8 of the 15 bytes of "figure du Cygne": a copy is refilled when it is a strict
    // beginning of the bundled file, as the empty one is too. "changé" is no such beginning, so it
    // counts as the player's own.
    EcrireOctets(dossier + "/Cygne.zdp", "figure d");
    EcrireOctets(dossier + "/Lune.zdp", "changé");
    EcrireOctets(dossier + "/Mien.zdp", "à moi");
    PreparerDossierJoueur(livres, dossier);
    EXPECT_EQ(LireOctets(dossier + "/Chat.zdp"), "figure du Chat");
    EXPECT_EQ(LireOctets(dossier + "/Cygne.zdp"), "figure du Cygne");
    EXPECT_EQ(LireOctets(dossier + "/Lune.zdp"), "changé");
    EXPECT_EQ(LireOctets(dossier + "/Mien.zdp"), "à moi");
    // Pont.zdp was absent from the start and stays absent: only files already in the folder are
    // repaired.
    EXPECT_EQ(Joueur(),
              (std::vector<std::string>{"Chat.zdp", "Cygne.zdp", "Lune.zdp", "Mien.zdp"}));
}

TEST_F(DossierJoueur, AHiddenCopyLeftByAKilledStartGoesAndTheFolderComesWhole) {
    fs::create_directories(racine / "zadimo/.problemes.Ab12Cd");
    EcrireOctets(racine / "zadimo/.problemes.Ab12Cd/Chat.zdp", "figure");
    PreparerDossierJoueur(livres, dossier);
    EXPECT_EQ(Joueur(), tous);
    EXPECT_EQ(Donnees(), std::vector<std::string>{"problemes"});
}

// Occupied places are refused with a sentence that names them, and left as they were.
TEST_F(DossierJoueur, AFileOrABrokenLinkInThePlaceOfTheFolderIsRefusedAndKept) {
    fs::create_directories(racine / "zadimo");
    EcrireOctets(dossier, "à moi");
    const auto fichier = ErreurDe([&] { PreparerDossierJoueur(livres, dossier); });
    ASSERT_TRUE(fichier);
    EXPECT_EQ(fichier->message, dossier + " existe déjà, mais ce n'est pas un dossier");
    EXPECT_EQ(LireOctets(dossier), "à moi");

    fs::remove(dossier);
    // The link's target does not exist, so a plain existence test, which follows links, would
    // report the place as free.
    fs::create_symlink(racine / "nulle-part", dossier);
    const auto lien = ErreurDe([&] { PreparerDossierJoueur(livres, dossier); });
    ASSERT_TRUE(lien);
    EXPECT_EQ(lien->message, dossier + " est un lien vers un dossier qui n'existe pas");
    // Nothing may have been created through the link either.
    EXPECT_FALSE(fs::exists(racine / "nulle-part"));
}

// A full disk stands as a file-size limit: the folder is not made at all, and once there is room
// the next start makes it whole.
TEST_F(DossierJoueur, OnAFullDiskNothingIsMadeAndTheNextStartMakesItAll) {
    // The only file above the 1024-byte limit set below; the four others fit, so the failure comes
    // from this one and the error must name it.
    EcrireOctets(livres + "/Zèbre.zdp", std::string(4096, 'z'));
    rlimit avant{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
    // By default SIGXFSZ kills the process; once ignored, the write past the limit fails with
    // EFBIG instead.
    const auto ancien = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = avant;
    // Only the soft limit drops, so the process may raise it again without privileges.
    limite.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    const auto erreur = ErreurDe([&] { PreparerDossierJoueur(livres, dossier); });
    ::setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, ancien);
    // Asserted only after the limit and the signal handler are back, since a failed ASSERT leaves
    // the test at once.
    ASSERT_TRUE(erreur);
    EXPECT_NE(erreur->message.find("Zèbre.zdp"), std::string::npos) << erreur->message;
    EXPECT_TRUE(Donnees().empty());

    PreparerDossierJoueur(livres, dossier);
    EXPECT_EQ(Joueur().size(), 5U);
}

TEST_F(DossierJoueur, WithoutTheBundledProblemsTheFolderIsNotMadeAndTheCauseIsNamed) {
    const auto erreur = ErreurDe([&] { PreparerDossierJoueur(racine / "absent", dossier); });
    ASSERT_TRUE(erreur);
    EXPECT_NE(erreur->message.find(racine / "absent"), std::string::npos) << erreur->message;
    EXPECT_TRUE(Donnees().empty());
}

} // namespace
