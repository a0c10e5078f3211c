#include "app/tdepart.h"
#include "commun/boites_enregistrees.h"
#include "commun/fenetre_principale.h"
#include "problems/fichier_probleme.h"

#include <QComboBox>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

Tprobleme Figure(const char* titre, int image) {
    Tprobleme p;
    p.titre = titre;
    p.auteur = titre;
    for (Placement& placement : p.placements) placement = {image, 0, 0};
    return p;
}

// The main window started on a folder, with the problem file the player opened.
class OuvrirFichier : public testing::Test {
  protected:
    void SetUp() override {
        EcrireProbleme(Figure("Un", 32), f.dossier / "Un.zdp");
        EcrireProbleme(Figure("Deux", 33), f.dossier / "Deux.zdp");
        EcrireProbleme(Figure("Trois", 30), f.dossier / "Trois.zdp");
    }
    FenetrePrincipale f;
};

TEST_F(OuvrirFichier, TheFileOpenedIsSelectedAndShown) {
    for (const char* nom : {"Un.zdp", "Deux.zdp", "Trois.zdp"}) {
        FenetrePrincipale autre;
        SCOPED_TRACE(nom);
        std::filesystem::copy(f.dossier.chemin(), autre.dossier.chemin(),
                              std::filesystem::copy_options::recursive);
        autre.depart.OuvrirAuDemarrage(autre.dossier / nom);
        autre.depart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&autre.depart));
        QTest::qWait(30);
        const int i = autre.partie.selection();
        ASSERT_GE(i, 0);
        EXPECT_EQ(autre.partie.liste().EntreeSelectionnee()->fichier, nom);
        EXPECT_EQ(autre.partie.problemeAffiche(), i);
        EXPECT_EQ(autre.depart.Liste->currentIndex(), i);
        EXPECT_TRUE(autre.services.boites.boites.empty());
    }
}

struct Refus {
    const char* nom;
    const char* contenu; // null: no such file; "/": a folder of that name
    const char* texte;
};

TEST_F(OuvrirFichier, AFileThatIsNoProblemToShowIsSaidOnceAndTheFolderPlaysAsUsual) {
    const Refus cas[] = {
        {"Absent.zdp", nullptr, "« Absent.zdp » : Fichier introuvable."},
        // The list leaves it out for the same reason: one box, not two.
        {"Dossier.zdp", "/", "« Dossier.zdp » : Accès au fichier refusé."},
        {"notes.txt", "des notes, pas un problème\n",
         "« notes.txt » : Ce n'est pas un fichier de problème."},
        {"Texte.zdp", "des notes\r\nsur deux lignes\r\n",
         "« Texte.zdp » : Ce n'est pas un fichier de problème."},
    };
    for (const Refus& c : cas) {
        SCOPED_TRACE(c.nom);
        FenetrePrincipale autre;
        std::filesystem::copy(f.dossier.chemin(), autre.dossier.chemin(),
                              std::filesystem::copy_options::recursive);
        if (c.contenu && std::string_view(c.contenu) == "/")
            std::filesystem::create_directory(autre.dossier / c.nom);
        else if (c.contenu)
            std::ofstream(autre.dossier / c.nom, std::ios::binary) << c.contenu;
        autre.depart.OuvrirAuDemarrage(autre.dossier / c.nom);
        autre.depart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&autre.depart));
        QTest::qWait(30);
        ASSERT_EQ(autre.services.boites.boites.size(), 1u);
        EXPECT_EQ(autre.services.boites.boites[0].texte.toStdString(), c.texte);
        EXPECT_EQ(autre.services.boites.boites[0].titre, QStringLiteral("Zadimo"));
        // The folder's problems are there, the first one shown as at any start.
        EXPECT_GE(autre.partie.nbProblemes(), 3);
        EXPECT_EQ(autre.partie.selection(), 0);
        EXPECT_EQ(autre.partie.problemeAffiche(), 0);
    }
}

TEST_F(OuvrirFichier, WithoutAFileNothingIsSelectedButTheFirst) {
    f.depart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.depart));
    QTest::qWait(30);
    EXPECT_EQ(f.partie.selection(), 0);
    EXPECT_TRUE(f.services.boites.boites.empty());
}

} // namespace
