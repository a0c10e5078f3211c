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

// Shows the window and waits until its first paint has loaded the folder, and opened the file.
[[nodiscard]] bool Montrer(TDepart& depart) {
    depart.show();
    return QTest::qWaitForWindowExposed(&depart) &&
           QTest::qWaitFor([&depart] { return !depart.premierAffichage; });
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
        ASSERT_TRUE(Montrer(autre.depart));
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
        ASSERT_TRUE(Montrer(autre.depart));
        ASSERT_EQ(autre.services.boites.boites.size(), 1u);
        EXPECT_EQ(autre.services.boites.boites[0].texte.toStdString(), c.texte);
        EXPECT_EQ(autre.services.boites.boites[0].titre, QStringLiteral("Zadimo"));
        // The folder's problems are there, the first one shown as at any start.
        EXPECT_GE(autre.partie.nbProblemes(), 3);
        EXPECT_EQ(autre.partie.selection(), 0);
        EXPECT_EQ(autre.partie.problemeAffiche(), 0);
    }
}

// The folder's report and the file's own fault both reach the player, the file's once, and the
// folder's first problem is shown.
TEST_F(OuvrirFichier, TheFoldersReportIsNotLostToTheFilesFault) {
    std::filesystem::create_directory(f.dossier / "Cave.zdp");
    EcrireProbleme(Figure("Casse", 99), f.dossier / "Casse.zdp");
    f.depart.OuvrirAuDemarrage(f.dossier / "Casse.zdp");
    ASSERT_TRUE(Montrer(f.depart));
    const auto& boites = f.services.boites.boites;
    ASSERT_EQ(boites.size(), 1u);
    const std::string texte = boites[0].texte.toStdString();
    EXPECT_NE(texte.find("« Cave.zdp » : Accès au fichier refusé"), std::string::npos) << texte;
    const std::string casse = "« Casse.zdp » : Ce problème demande une pièce que le jeu n'a pas";
    EXPECT_NE(texte.find(casse), std::string::npos) << texte;
    EXPECT_EQ(texte.find(casse), texte.rfind(casse)) << texte;
    EXPECT_EQ(f.partie.nbProblemes(), 3);
    EXPECT_EQ(f.partie.problemeAffiche(), 0);
}

TEST_F(OuvrirFichier, WithoutAFileNothingIsSelectedButTheFirst) {
    ASSERT_TRUE(Montrer(f.depart));
    EXPECT_EQ(f.partie.selection(), 0);
    EXPECT_TRUE(f.services.boites.boites.empty());
}

} // namespace
