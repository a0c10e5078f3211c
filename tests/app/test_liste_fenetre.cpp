#include "app/application.h"
#include "app/tdepart.h"
#include "commun/boites_enregistrees.h"
#include "commun/fenetre_principale.h"
#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "problems/fichier_probleme.h"
#include "windows/tfchoix.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

namespace {

Tprobleme Probleme(const std::string& titre, const std::string& auteur, int image) {
    Tprobleme p;
    p.titre = titre;
    p.auteur = auteur;
    p.largeur = 46;
    p.hauteur = 46;
    for (Placement& placement : p.placements) placement = {image, 0, 0};
    return p;
}

// The main window started on a folder of problem files, as the player starts it.
class ListeFenetre : public testing::Test {
  protected:
    void Demarrer() {
        depart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&depart));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !depart.premierAffichage; }));
    }
    void Ecrire(const Tprobleme& p) { EcrireProbleme(p, dossier / (p.titre + ".zdp")); }
    std::vector<std::string> Titres() const {
        std::vector<std::string> titres;
        for (int i = 0; i < depart.Liste->count(); ++i)
            titres.push_back(depart.Liste->itemText(i).toStdString());
        return titres;
    }

    FenetrePrincipale f;
    DossierTemporaire& dossier = f.dossier;
    BoitesEnregistrees& boites = f.services.boites;
    TDepart& depart = f.depart;
    Partie& partie = f.partie;
};

TEST_F(ListeFenetre, AnEmptyFolderShowsNothingAndNoBox) {
    Demarrer();
    EXPECT_EQ(depart.Liste->count(), 0);
    EXPECT_EQ(depart.Lauteur->text(), QString());
    EXPECT_TRUE(boites.boites.empty());
    EXPECT_EQ(partie.plateau().nbPieces, 7);
    QTest::mouseClick(depart.SpeedButton5, Qt::LeftButton);
    QTest::mouseClick(depart.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(partie.selection(), -1);
}

TEST_F(ListeFenetre, TheFirstPaintLoadsTheFolderAndShowsTheFirstProblem) {
    Ecrire(Probleme("Carr\xe9",
                    "L\xe9"
                    "a",
                    32));
    Demarrer();
    ASSERT_EQ(depart.Liste->count(), 1);
    EXPECT_EQ(depart.Liste->itemText(0), QStringLiteral("Carré"));
    EXPECT_EQ(depart.Liste->currentIndex(), 0);
    EXPECT_EQ(depart.Lauteur->text(), QStringLiteral("Auteur: Léa"));
    EXPECT_EQ(partie.problemeAffiche(), 0);
    // The square drawn at the centre of the preview: (127 * 0.66) rounds to 84.
    EXPECT_EQ(partie.surfaceApercu().pixel(84, 84), Rgb(0, 0, 0));
    EXPECT_EQ(partie.surfaceApercu().pixel(83, 84), Rgb(0, 128, 0));
}

// Sees one kind of event of an object, before the object does.
class Guetteur : public QObject {
  public:
    Guetteur(QObject* cible, QEvent::Type type, std::function<void()> action)
        : type_(type), action_(std::move(action)) {
        cible->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == type_) action_();
        return false;
    }

  private:
    QEvent::Type type_;
    std::function<void()> action_;
};

// The first frame needs the pieces, not the list: the window's first paint finds the pieces at
// the start position and the list not yet read, and the list fills right after on its own.
TEST_F(ListeFenetre, TheListIsReadOnlyOnceTheFirstFrameIsPainted) {
    Ecrire(Probleme("Un", "A", 32));
    int peintures = 0, problemes = -1, pieces = -1;
    const Guetteur guetteur(&depart, QEvent::Paint, [&] {
        if (peintures++ > 0) return;
        problemes = depart.Liste->count();
        pieces = partie.plateau().nbPieces;
    });
    Demarrer();
    EXPECT_EQ(pieces, 7);
    EXPECT_EQ(problemes, 0);
    EXPECT_EQ(depart.Liste->count(), 1);
    EXPECT_EQ(partie.problemeAffiche(), 0);
}

TEST_F(ListeFenetre, OnlyThePlayersChoiceResetsTheBoard) {
    Ecrire(Probleme("Un", "A", 32));
    Ecrire(Probleme("Deux", "B", 33));
    Demarrer();
    ASSERT_EQ(depart.Liste->count(), 2);
    const Plateau& plateau = partie.plateau();
    Reposer(partie, 4);
    ASSERT_TRUE(partie.DeplacerTout(-15, 0));

    // Selected by the program: nothing shown, nothing reset.
    depart.Liste->setCurrentIndex(1);
    EXPECT_EQ(plateau.coups, 4);

    // Choosing the shown problem again resets nothing either.
    emit depart.Liste->activated(0);
    EXPECT_EQ(plateau.coups, 4);
    EXPECT_EQ(plateau.pieces[0].x, 75);

    emit depart.Liste->activated(1);
    EXPECT_EQ(plateau.coups, 0);
    EXPECT_EQ(plateau.pieces[0].x, 90);
    EXPECT_EQ(partie.problemeAffiche(), 1);
    const std::string auteur = partie.liste().probleme(1).auteur;
    EXPECT_EQ(depart.Lauteur->text().toStdString(), "Auteur: " + auteur);

    QTest::mouseClick(depart.SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(depart.Liste->currentIndex(), 0);
    QTest::mouseClick(depart.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(depart.Liste->currentIndex(), 1);
}

// The chooser, beside the list and on F2, shows its choice as the list does: the board reset,
// the preview, the author and the list's own selection; left with Escape, it changes nothing.
TEST_F(ListeFenetre, TheChoosersChoiceShowsTheProblemAsTheListsDoes) {
    Ecrire(Probleme("Un", "A", 32));
    Ecrire(Probleme("Deux", "B", 33));
    Demarrer();
    Reposer(partie, 2);
    ASSERT_EQ(partie.problemeAffiche(), 0);
    const auto choisir = [&](auto&& ouvrir, Qt::Key touche) {
        QTimer::singleShot(0, &depart, [&, touche] {
            ASSERT_TRUE(depart.Fchoix && depart.Fchoix->isVisible());
            QTest::keyClick(depart.Fchoix->Planche, Qt::Key_End);
            QTest::keyClick(depart.Fchoix->Planche, touche);
            if (depart.Fchoix->isVisible()) depart.Fchoix->reject();
        });
        ouvrir();
    };

    choisir([&] { QTest::keyClick(&depart, Qt::Key_F2); }, Qt::Key_Escape);
    EXPECT_EQ(partie.problemeAffiche(), 0);
    EXPECT_EQ(partie.coups(), 2);

    choisir([&] { QTest::mouseClick(depart.Bchoix, Qt::LeftButton); }, Qt::Key_Return);
    EXPECT_EQ(partie.problemeAffiche(), 1);
    EXPECT_EQ(partie.coups(), 0);
    EXPECT_EQ(depart.Liste->currentIndex(), 1);
    EXPECT_EQ(depart.Lauteur->text().toStdString(), "Auteur: " + partie.liste().probleme(1).auteur);
}

TEST_F(ListeFenetre, EntriesThatCannotBeReadAreReportedInOneBoxByNameAndHideNoProblem) {
    std::filesystem::create_directory(dossier / "x.zdp");
    std::filesystem::create_directory_symlink("absent", dossier / "y.zdp");
    Ecrire(Probleme("Un", "A", 32));
    Ecrire(Probleme("Deux", "B", 33));
    Demarrer();
    ASSERT_EQ(boites.boites.size(), 1u);
    // One box for both, each named with its cause, in the folder's order.
    const QString texte = boites.boites[0].texte;
    EXPECT_TRUE(texte.startsWith(QStringLiteral("2 fichiers n'ont pas pu être lus : ")) &&
                texte.contains(QStringLiteral("« x.zdp » : Accès au fichier refusé")) &&
                texte.contains(QStringLiteral("« y.zdp » : Fichier introuvable")))
        << texte.toStdString();
    EXPECT_EQ(boites.boites[0].titre, QStringLiteral("Zadimo"));
    EXPECT_EQ(boites.boites[0].icone, IconeBoite::Erreur);
    // Every readable problem is listed, and the first one is selected and shown as usual.
    std::vector<std::string> titres = Titres();
    std::sort(titres.begin(), titres.end());
    EXPECT_EQ(titres, (std::vector<std::string>{"Deux", "Un"}));
    EXPECT_EQ(depart.Liste->currentIndex(), 0);
    EXPECT_EQ(partie.problemeAffiche(), 0);
    EXPECT_EQ(depart.Lauteur->text().toStdString(), "Auteur: " + partie.liste().probleme(0).auteur);
}

// Twenty nested tables take tens of seconds to lay out as rich text; as plain text they are
// just characters, and an author can slip no picture or formatting in either.
TEST_F(ListeFenetre, TheAuthorIsShownAsPlainText) {
    std::string auteur = "<img src=\"/etc/passwd\">";
    for (int i = 0; i < 20; ++i) auteur = "<table><tr><td>" + auteur + "</td></tr></table>";
    Ecrire(Probleme("Balises", auteur, 32));
    Demarrer();
    EXPECT_EQ(depart.Lauteur->textFormat(), Qt::PlainText);
    EXPECT_EQ(depart.Lauteur->text().toStdString(), "Auteur: " + auteur);
    EXPECT_TRUE(boites.boites.empty());
}

TEST_F(ListeFenetre, AProblemThatCannotBeDrawnIsNamedOnceAndNeverShown) {
    Ecrire(Probleme("Cass\xe9", "A", 40));
    Demarrer();
    ASSERT_EQ(boites.boites.size(), 1u);
    EXPECT_EQ(boites.boites[0].texte,
              QStringLiteral("« Cassé.zdp » : Ce problème demande une pièce que le jeu n'a pas, il "
                             "ne peut pas être montré."));
    EXPECT_EQ(partie.nbProblemes(), 0);
    EXPECT_EQ(partie.problemeAffiche(), -1);
    EXPECT_EQ(depart.Liste->count(), 0);
}

} // namespace
