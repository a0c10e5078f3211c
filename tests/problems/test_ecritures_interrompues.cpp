#include "problems/ecritures_interrompues.h"
#include "problems/fichier_probleme.h"

#include "commun/outils_fichiers.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Puts the file's last write `age` in the past.
void Vieillir(const std::string& chemin, std::chrono::seconds age) {
    const auto instant = std::filesystem::file_time_type::clock::now() - age;
    std::filesystem::last_write_time(chemin, instant);
}

TEST(NomsProvisoires, OnlyTheNamesTheGamesWritersGiveAreTaken) {
    const struct {
        std::string nom;
        bool probleme, reglages;
    } cas[] = {
        {".Chat.zdp.aB3xYz", true, false},
        {".Un chat.ZDP.000000", true, false},
        {"." + std::string(200, 'n') + ".Qw12Er", true, false}, // a long name, cut
        {"zadimo.ini.pcJpVE", false, true},
        {"Chat.zdp", false, false},
        {".Chat.zdp", false, false},
        {".Chat.zdp.aB3xY", false, false},   // five letters
        {".Chat.zdp.aB3xYz1", false, false}, // seven
        {".Chat.zdp.aB-xYz", false, false},  // not a letter nor a digit
        {".notes.txt.aB3xYz", false, false}, // not a problem's
        {".problemes.aB3xYz", false, false}, // a folder's name, not a file's
        {"zadimo.ini", false, false},
        {"zadimo.ini.lock", false, false},
        {"autre.ini.pcJpVE", false, false},
        {"zadimo.ini.pcJpVE.zdp", false, false},
    };
    for (const auto& [nom, probleme, reglages] : cas) {
        EXPECT_EQ(NomProvisoireProbleme(nom), probleme) << nom;
        EXPECT_EQ(NomProvisoireReglages(nom, "zadimo.ini"), reglages) << nom;
    }
}

// What the writer really leaves when it is killed half-way: a child process writes a problem
// past its file-size limit, which kills it as any signal would, between write and rename.
TEST(NomsProvisoires, WhatAKilledWriterLeavesIsRecognisedAndRemovedOnceOld) {
    DossierTemporaire dossier;
    const std::string cible = dossier / "Chat.zdp";
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        const rlimit limite{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        EcrireFichierEntier(std::string(8192, 'x'), cible);
        ::_exit(0);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGXFSZ);
    const auto restes = dossier.Entrees();
    ASSERT_EQ(restes.size(), 1U);
    EXPECT_TRUE(NomProvisoireProbleme(restes[0])) << restes[0];
    Vieillir(dossier / restes[0], 11min);
    EXPECT_EQ(SupprimerEcrituresInterrompues(dossier.chemin().string(), NomProvisoireProbleme),
              restes);
    EXPECT_TRUE(dossier.Entrees().empty());
}

TEST(EcrituresInterrompues, OnlyOldLeftoversOfOursGoAndEverythingElseStays) {
    DossierTemporaire dossier;
    const auto creer = [&](const std::string& nom, std::chrono::seconds age) {
        EcrireOctets(dossier / nom, "contenu");
        Vieillir(dossier / nom, age);
    };
    creer(".Chat.zdp.aB3xYz", 11min);  // killed half-way, long ago: goes
    creer(".Cygne.zdp.Qw12Er", 2min);  // another copy may be writing it now: stays
    creer("Chat.zdp", 60min);          // the player's problem
    creer(".notes.txt.aB3xYz", 60min); // not ours
    creer("zadimo.ini.pcJpVE", 60min); // another writer's name
    std::filesystem::create_directory(dossier / ".Lune.zdp.Zz9Zz9");
    Vieillir(dossier / ".Lune.zdp.Zz9Zz9", 60min); // a folder, whatever its name
    std::filesystem::create_symlink(dossier / "Chat.zdp", dossier / ".Pont.zdp.Ab12Cd");
    EXPECT_EQ(SupprimerEcrituresInterrompues(dossier.chemin().string(), NomProvisoireProbleme),
              std::vector<std::string>{".Chat.zdp.aB3xYz"});
    EXPECT_EQ(dossier.Entrees(),
              (std::vector<std::string>{".Cygne.zdp.Qw12Er", ".Lune.zdp.Zz9Zz9", ".Pont.zdp.Ab12Cd",
                                        ".notes.txt.aB3xYz", "Chat.zdp", "zadimo.ini.pcJpVE"}));
    EXPECT_TRUE(std::filesystem::exists(dossier / "Chat.zdp"));
}

TEST(EcrituresInterrompues, AFolderThatCannotBeReadGivesNothing) {
    EXPECT_TRUE(SupprimerEcrituresInterrompues("/nulle/part", NomProvisoireProbleme).empty());
}

} // namespace
