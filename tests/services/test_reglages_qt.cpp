#include "services/reglages_qt.h"

#include "commun/outils_fichiers.h"

#include <gtest/gtest.h>

#include <QFile>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void Remplir(const std::string& chemin, const std::string& octets) {
    std::ofstream(chemin, std::ios::binary) << octets;
}

} // namespace

TEST(ReglagesQt, KeepsBytesAcrossARestart) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "zadimo.ini";
    const std::string octets("Carr\xE9\0\xFF.zdp", 11);
    {
        ReglagesQt reglages(QString::fromStdString(chemin));
        EXPECT_FALSE(reglages.Endommages());
        reglages.Ecrire({{"dernier", octets}, {"progres/0123456789abcdef", "12"}});
    }
    ReglagesQt reglages(QString::fromStdString(chemin));
    EXPECT_FALSE(reglages.Endommages());
    EXPECT_EQ(reglages.Lire("dernier"), octets);
    EXPECT_EQ(reglages.Lire("progres/0123456789abcdef"), "12");
    EXPECT_EQ(reglages.Lire("progres/absent"), std::nullopt);
}

TEST(ReglagesQt, ReadsADamagedFileAsEmptyAndReplacesItOnlyAtTheNextSave) {
    const std::string abimes[] = {
        std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xFE", 18),
        "[General]\nprogres\\0123=12\n", // values without the game's mark
        "[zadimo]\nformat=7\n",
    };
    for (const std::string& abime : abimes) {
        DossierTemporaire dossier;
        const std::string chemin = dossier / "zadimo.ini";
        Remplir(chemin, abime);
        {
            ReglagesQt reglages(QString::fromStdString(chemin));
            EXPECT_TRUE(reglages.Endommages());
            EXPECT_EQ(reglages.Lire("progres/0123"), std::nullopt);
        }
        EXPECT_EQ(Contenu(chemin), abime) << "left as it was";

        ReglagesQt reglages(QString::fromStdString(chemin));
        reglages.Ecrire({{"progres/0123", "4"}});
        EXPECT_FALSE(reglages.Endommages());
        ReglagesQt relus(QString::fromStdString(chemin));
        EXPECT_FALSE(relus.Endommages());
        EXPECT_EQ(relus.Lire("progres/0123"), "4");
    }
}

TEST(ReglagesQt, AFileThatCannotBeReadIsDamaged) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    DossierTemporaire dossier;
    const std::string chemin = dossier / "zadimo.ini";
    Remplir(chemin, "[zadimo]\nformat=1\n");
    QFile::setPermissions(QString::fromStdString(chemin), QFileDevice::WriteOwner);
    ReglagesQt reglages(QString::fromStdString(chemin));
    EXPECT_TRUE(reglages.Endommages());
}
