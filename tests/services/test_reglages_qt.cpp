/*
 * Runs the settings store on real files in temporary folders, checking that neither bytes nor
 * whole files are lost. Most tests write a zadimo.ini by hand, open it, and compare three things:
 * the values read, the problem reported and the files set aside next to it. Opening the file is
 * what sets a damaged one aside, so the tests look at the folder before they save anything. The
 * last test has two processes share one file.
 */
#include "services/reglages_qt.h"

#include "commun/outils_fichiers.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Binary mode and a string that holds any byte let contents be compared exactly. A file that
// cannot be opened gives an empty string.
std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are on file before
// the next line opens them.
void Remplir(const std::string& chemin, const std::string& octets) {
    std::ofstream(chemin, std::ios::binary) << octets;
}

// The entries set aside beside zadimo.ini in `dossier`.
std::vector<std::string> DeCote(const DossierTemporaire& dossier) {
    std::vector<std::string> noms;
    for (const auto& entree : std::filesystem::directory_iterator(dossier.chemin()))
        if (entree.path().filename().string().starts_with("zadimo.ini.abime-"))
            noms.push_back(entree.path().string());
    // A directory is listed in no specified order; sorting gives the same result for the same
    // names.
    std::sort(noms.begin(), noms.end());
    return noms;
}

// A file that loads with nothing to report; the cases below add to it the one thing that must be
// noticed. @ByteArray(...) is how QSettings writes a byte array in an INI file.
const std::string bon = "[zadimo]\nformat=1\n[progres]\n0123=@ByteArray(12)\n";

} // namespace

TEST(ReglagesQt, KeepsBytesAcrossARestart) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "zadimo.ini";
    // The length is given because the text holds a zero byte, where a plain C string would end: 4
    // letters, 3 special bytes and 4 characters of extension make 11.
    const std::string octets("Carr\xE9\0\xFF.zdp", 11);
    {
        ReglagesQt reglages(QString::fromStdString(chemin));
        EXPECT_FALSE(reglages.Endommages());
        reglages.Ecrire({{"dernier", octets}, {"progres/0123456789abcdef", "12"}});
    }
    // The first object is gone by the end of its block, so these values can only come from the
    // file.
    ReglagesQt reglages(QString::fromStdString(chemin));
    EXPECT_FALSE(reglages.Endommages());
    EXPECT_EQ(reglages.ProblemeDeLecture(), std::nullopt);
    EXPECT_EQ(reglages.Lire("dernier"), octets);
    EXPECT_EQ(reglages.Lire("progres/0123456789abcdef"), "12");
    EXPECT_EQ(reglages.Lire("progres/absent"), std::nullopt);
}

TEST(ReglagesQt, AByteOrderMarkLineEndsAndBlankLinesAreNothingLost) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "zadimo.ini";
    Remplir(chemin, "\xEF\xBB\xBF[zadimo]\r\nformat=1\r\n\r\n[progres]\r\n0123=@ByteArray(12)\r\n");
    ReglagesQt reglages(QString::fromStdString(chemin));
    EXPECT_EQ(reglages.ProblemeDeLecture(), std::nullopt);
    EXPECT_EQ(reglages.Lire("progres/0123"), "12");
    // Saving must not set the file aside either, and must keep the value that was already there.
    reglages.Ecrire({{"progres/4567", "3"}});
    EXPECT_TRUE(DeCote(dossier).empty());
    ReglagesQt relus(QString::fromStdString(chemin));
    EXPECT_EQ(relus.ProblemeDeLecture(), std::nullopt);
    EXPECT_EQ(relus.Lire("progres/0123"), "12");
    EXPECT_EQ(relus.Lire("progres/4567"), "3");
}

TEST(ReglagesQt, AFileWithWhatTheNextSaveWouldDropIsSetAsideAndWhatCanBeReadIsKept) {
    struct Cas {
        std::string contenu;
        std::optional<std::string> garde; // what progres/0123 reads afterwards
    };
    // In an INI file read by QSettings, the backslash separates groups and [General] holds the
    // keys without one, so progres\0123 there is the key progres/0123. The last case holds zero
    // bytes, hence its explicit length of 18.
    const Cas cas[] = {
        {"# note\n" + bon, "12"},
        {bon + "; mes meilleurs coups\n", "12"},
        {bon + "une ligne de trop\n", "12"},
        {"[General]\nprogres\\0123=12\n", "12"}, // values without the game's mark
        {"[zadimo]\nformat=7\n[progres]\n0123=12\n", "12"},
        {"[zadimo\nformat=1\n[progres]\n0123=12\n", "12"},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xFE", 18), std::nullopt},
    };
    for (const Cas& c : cas) {
        DossierTemporaire dossier;
        const std::string chemin = dossier / "zadimo.ini";
        Remplir(chemin, c.contenu);
        {
            ReglagesQt reglages(QString::fromStdString(chemin));
            EXPECT_FALSE(reglages.Endommages()) << c.contenu;
            EXPECT_EQ(reglages.Lire("progres/0123"), c.garde) << c.contenu;
            const auto deCote = DeCote(dossier);
            // Stops the test here if nothing was set aside, since deCote[0] is read next.
            ASSERT_EQ(deCote.size(), 1u) << c.contenu;
            EXPECT_EQ(Contenu(deCote[0]), c.contenu) << "kept whole";
            ASSERT_TRUE(reglages.ProblemeDeLecture().has_value());
            EXPECT_NE(reglages.ProblemeDeLecture()->find(deCote[0]), std::string::npos)
                << "says where it went: " << *reglages.ProblemeDeLecture();
            reglages.Ecrire({{"progres/4567", "3"}});
        }
        // After a save the new file is sound: the problem is not reported again, the old and new
        // values are both there, and no second file is set aside.
        ReglagesQt relus(QString::fromStdString(chemin));
        EXPECT_EQ(relus.ProblemeDeLecture(), std::nullopt) << "said once: " << c.contenu;
        EXPECT_EQ(relus.Lire("progres/0123"), c.garde);
        EXPECT_EQ(relus.Lire("progres/4567"), "3");
        EXPECT_EQ(DeCote(dossier).size(), 1u);
    }
}

TEST(ReglagesQt, AFileThatCannotBeReadIsSetAsideWhole) {
    struct Cas {
        const char* quoi;
        bool dossier;
    };
    for (const Cas c : {Cas{"a folder in its place", true}, Cas{"no permission", false}}) {
        // The case rests on a refused permission, which root does not meet.
        if (!c.dossier && ::geteuid() == 0) continue; // root reads every file
        DossierTemporaire dossier;
        const std::string chemin = dossier / "zadimo.ini";
        if (c.dossier) {
            std::filesystem::create_directory(chemin);
            Remplir(chemin + "/dedans", bon);
        } else {
            Remplir(chemin, bon);
            // Leaves the owner write permission alone, so opening the file for reading fails
            // although it exists.
            QFile::setPermissions(QString::fromStdString(chemin), QFileDevice::WriteOwner);
        }
        ReglagesQt reglages(QString::fromStdString(chemin));
        EXPECT_FALSE(reglages.Endommages()) << c.quoi;
        const auto deCote = DeCote(dossier);
        ASSERT_EQ(deCote.size(), 1u) << c.quoi;
        ASSERT_TRUE(reglages.ProblemeDeLecture().has_value());
        EXPECT_NE(reglages.ProblemeDeLecture()->find("n'ont pas pu être lus"), std::string::npos);
        EXPECT_NE(reglages.ProblemeDeLecture()->find(deCote[0]), std::string::npos);
        EXPECT_EQ(reglages.Lire("progres/0123"), std::nullopt);

        reglages.Ecrire({{"progres/4567", "3"}});
        EXPECT_EQ(ReglagesQt(QString::fromStdString(chemin)).Lire("progres/4567"), "3");
        if (c.dossier) {
            EXPECT_EQ(Contenu(deCote[0] + "/dedans"), bon) << "untouched";
        } else {
            // Reading must be allowed again first, or Contenu would return an empty string and the
            // comparison would fail.
            QFile::setPermissions(QString::fromStdString(deCote[0]), QFileDevice::ReadOwner);
            EXPECT_EQ(Contenu(deCote[0]), bon) << "untouched";
        }
    }
}

TEST(ReglagesQt, NeverSetsAsideOverAnotherFileSetAside) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "zadimo.ini";
    const std::string premier = "# premier\n" + bon, second = "# second\n" + bon;
    Remplir(chemin, premier);
    // Constructing the object is enough to set the file aside; the temporary is destroyed at once,
    // leaving the path free for the second file.
    ReglagesQt{QString::fromStdString(chemin)};
    Remplir(chemin, second);
    ReglagesQt{QString::fromStdString(chemin)};
    const auto deCote = DeCote(dossier);
    ASSERT_EQ(deCote.size(), 2u);
    std::vector<std::string> contenus{Contenu(deCote[0]), Contenu(deCote[1])};
    // The names need not sort in the order the files were set aside, so the contents are sorted
    // instead: "# premier" comes before "# second".
    std::sort(contenus.begin(), contenus.end());
    EXPECT_EQ(contenus, (std::vector<std::string>{premier, second}));
}

TEST(ReglagesQt, ACopyOfTheGameReadsWhatAnotherSavedBeforeChangingIt) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "zadimo.ini";
    const QString fichier = QString::fromStdString(chemin);
    // Each copy counts in the same value, many times: none may write over another's count.
    const auto Compter = [&fichier](ReglagesQt& reglages, int fois) {
        for (int i = 0; i < fois; ++i)
            reglages.Modifier([&reglages]() -> Reglages::Valeurs {
                // The count has to be read inside the callback. Were it read beforehand, two
                // processes could both see 5 and both write 6, losing one count.
                const int n = std::stoi(reglages.Lire("compte").value_or("0"));
                return {{"compte", std::to_string(n + 1)}};
            });
    };
    ReglagesQt ici(fichier);
    ici.Ecrire({{"compte", "0"}});
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    // The child opens the file through its own object, then leaves by _exit, which runs no
    // destructors: the temporary folder it inherited remains the parent's to clean up.
    if (enfant == 0) {
        ReglagesQt autre(fichier);
        Compter(autre, 40);
        ::_exit(0);
    }
    Compter(ici, 40);
    int etat = 0;
    // Waits for the child's last change to be over and checks that it ended normally, as a child
    // that died early would also leave the total short.
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    // The child may have counted last, after the final change made here. An empty change adds
    // nothing but goes through Modifier once more, so that Lire sees the full total: 40 + 40 = 80.
    ici.Modifier([] { return Reglages::Valeurs{}; });
    EXPECT_EQ(ici.Lire("compte"), "80");
}
