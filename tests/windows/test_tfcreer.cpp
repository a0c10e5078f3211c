#include "app/tdepart.h"
#include "board/catalogue.h"
#include "commun/boites_enregistrees.h"
#include "commun/fenetre_principale.h"
#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/verification.h"
#include "windows/tfbravo.h"
#include "windows/tfcreer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace {

// The editor over the main window's state, on a folder of its own; boxes are recorded.
class Editeur : public testing::Test {
  protected:
    void SetUp() override { jeu.PositionDepart(); }

    void Saisir(const QString& titre, const QString& auteur, const QString& passe) {
        editeur.Etitre->setText(titre);
        editeur.Eauteur->setText(auteur);
        editeur.Epasse->setText(passe);
    }
    void Creer(const QString& titre, const QString& passe = {}) {
        ASSERT_TRUE(editeur.Preparer(ModeEditeur::Creation));
        Saisir(titre, QStringLiteral("Moi"), passe);
        editeur.BcreerClick();
    }
    std::vector<QString> Messages() const {
        std::vector<QString> messages;
        for (const auto& b : boites.boites) {
            EXPECT_EQ(b.titre, QStringLiteral("Sauvegarde impossible"));
            EXPECT_EQ(b.icone, IconeBoite::Aucune);
            messages.push_back(b.texte);
        }
        return messages;
    }
    Tprobleme Lire(const std::string& fichier) const {
        Tprobleme p;
        LireProbleme(p, dossier / fichier);
        return p;
    }

    FenetrePrincipale f;
    DossierTemporaire& dossier = f.dossier;
    BoitesEnregistrees& boites = f.services.boites;
    TDepart& depart = f.depart;
    Partie& jeu = f.partie;
    TFcreer& editeur = *depart.Fcreer;
    TFbravo& bravo = *depart.Fbravo;
};

TEST_F(Editeur, ValiderNeedsATitleAndAnAuthorButNoPassword) {
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Creation));
    EXPECT_EQ(editeur.Ltitre->text(), QStringLiteral("Nouveau problème"));
    EXPECT_FALSE(editeur.Bcreer->isEnabled());
    editeur.Etitre->setText(QStringLiteral("Maison"));
    EXPECT_FALSE(editeur.Bcreer->isEnabled());
    editeur.Eauteur->setText(QStringLiteral("Moi"));
    EXPECT_TRUE(editeur.Bcreer->isEnabled());
    editeur.Etitre->clear();
    EXPECT_FALSE(editeur.Bcreer->isEnabled());

    // Enter validates from the password only, and only when VALIDER is enabled.
    QTest::keyClick(editeur.Epasse, Qt::Key_Return);
    EXPECT_TRUE(dossier.Entrees().empty());
    editeur.Etitre->setText(QStringLiteral("Maison"));
    QTest::keyClick(editeur.Etitre, Qt::Key_Return);
    QTest::keyClick(editeur.Eauteur, Qt::Key_Return);
    EXPECT_TRUE(dossier.Entrees().empty());
    QTest::keyClick(editeur.Epasse, Qt::Key_Return);
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"Maison.zdp"});
}

TEST_F(Editeur, ModifyAndDeleteNeedASelectedProblem) {
    EXPECT_FALSE(editeur.Preparer(ModeEditeur::Modification));
    EXPECT_FALSE(editeur.Preparer(ModeEditeur::Suppression));
    QTest::mouseClick(depart.SpeedButton2, Qt::LeftButton);
    EXPECT_FALSE(editeur.isVisible());
}

TEST_F(Editeur, CreatesTheFileSelectsTheProblemAndRefusesADuplicate) {
    Reposer(jeu, 3);
    ASSERT_TRUE(jeu.DeplacerTout(15, 15));
    Creer(QStringLiteral("Maison"), QStringLiteral("Clef"));
    EXPECT_TRUE(Messages().empty());

    Tprobleme attendu;
    NormaliserPosition(jeu.plateau(), attendu);
    attendu.titre = "Maison";
    attendu.auteur = "Moi";
    attendu.passe = "Clef";
    EXPECT_EQ(Lire("Maison.zdp"), attendu);
    ASSERT_EQ(jeu.nbProblemes(), 1);
    EXPECT_EQ(jeu.fichiers()[0], "Maison.zdp");
    EXPECT_EQ(jeu.selection(), 0);
    EXPECT_EQ(jeu.problemeAffiche(), -1); // selected, not shown: the board stays
    EXPECT_EQ(depart.Liste->currentIndex(), 0);
    EXPECT_EQ(depart.Liste->itemText(0), QStringLiteral("Maison"));
    EXPECT_EQ(depart.Lauteur->text(), QStringLiteral("Auteur: Moi"));
    EXPECT_EQ(jeu.coups(), 3);

    Creer(QStringLiteral("Maison"));
    EXPECT_EQ(Messages(),
              std::vector<QString>{QStringLiteral("Un fichier du même nom existe déjà")});
    EXPECT_EQ(jeu.nbProblemes(), 1);
}

TEST_F(Editeur, ANewProblemIsSolvedByDroppingAPieceBackInPlace) {
    Creer(QStringLiteral("Carré"));
    int ouvertures = 0;
    const auto reposer = [&] {
        QTimer::singleShot(0, &bravo, [&] {
            ouvertures += bravo.isVisible();
            bravo.SpeedButton1->click();
        });
        depart.DXMouseMove(170, 95);
        depart.DXClick();
        depart.DXClick();
    };
    reposer();
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(bravo.Label3->text(), QStringLiteral("Puzzle complété en 1 coup."));
    reposer();
    EXPECT_EQ(ouvertures, 2);
    EXPECT_EQ(bravo.Label3->text(), QStringLiteral("Puzzle complété en 2 coups."));

    // Moved away, it no longer matches.
    depart.DXMouseMove(170, 95);
    depart.DXClick();
    depart.DXMouseMove(20, 20);
    depart.DXClick();
    EXPECT_EQ(ouvertures, 2);
    EXPECT_EQ(jeu.coups(), 3);
}

TEST_F(Editeur, ModifyingKeepsTheFileNameAndThePassword) {
    Creer(QStringLiteral("Maison"), QStringLiteral("Secret"));
    ASSERT_TRUE(jeu.DeplacerTout(15, 0));
    Porter(jeu, 185, 95, 185, 125); // a different figure

    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Modification));
    EXPECT_EQ(editeur.Etitre->text(), QStringLiteral("Maison"));
    EXPECT_EQ(editeur.Epasse->text(), QString());
    Saisir(QStringLiteral("Villa"), QStringLiteral("Toi"), QStringLiteral("SECRET?"));
    editeur.BcreerClick();
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Mot de passe incorrect !")});
    EXPECT_EQ(Lire("Maison.zdp").titre, "Maison");

    editeur.Epasse->setText(QStringLiteral("sEcReT"));
    editeur.BcreerClick();
    const Tprobleme modifie = Lire("Maison.zdp");
    EXPECT_EQ(modifie.titre, "Villa");
    EXPECT_EQ(modifie.auteur, "Toi");
    EXPECT_EQ(modifie.passe, "Secret");
    EXPECT_EQ(modifie.placements, jeu.problemes()[0].placements);
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"Maison.zdp"});
    EXPECT_EQ(depart.Liste->itemText(0), QStringLiteral("Villa"));
    EXPECT_EQ(depart.Liste->currentIndex(), 0);
    EXPECT_EQ(depart.Lauteur->text(), QStringLiteral("Auteur: Toi"));

    // The old title still names the file: a new problem under it is refused.
    Creer(QStringLiteral("Maison"));
    EXPECT_EQ(Messages().back(), QStringLiteral("Un fichier du même nom existe déjà"));
}

TEST_F(Editeur, DeletingTheOnlyProblemEmptiesTheListAndKeepsThePreview) {
    Creer(QStringLiteral("Maison"));
    const Raster apercu = jeu.surfaceApercu();
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Suppression));
    EXPECT_EQ(editeur.Ltitre->text(), QStringLiteral("Supprimer un problème"));
    editeur.BcreerClick();
    EXPECT_TRUE(dossier.Entrees().empty());
    EXPECT_EQ(jeu.nbProblemes(), 0);
    EXPECT_EQ(depart.Liste->count(), 0);
    EXPECT_EQ(jeu.problemeAffiche(), -1);
    EXPECT_EQ(depart.Lauteur->text(), QStringLiteral("Auteur: Moi"));
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 200; x += 7)
            ASSERT_EQ(jeu.surfaceApercu().pixel(x, y), apercu.pixel(x, y));
}

// The deletion is done and the list shown before the bad entry is reported; the window
// closes, so that VALIDER cannot go on to delete the problem now selected.
TEST_F(Editeur, DeletingWithAnUnreadableEntryInTheFolderListsTheRestAndReportsIt) {
    Creer(QStringLiteral("Maison"));
    Creer(QStringLiteral("Villa"));
    std::filesystem::create_directory(dossier / "x.zdp");
    jeu.ListeChange(0);
    const std::string supprime = jeu.fichiers()[0];
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Suppression));
    editeur.setResult(QDialog::Rejected);

    std::string message;
    try {
        editeur.BcreerClick();
    } catch (const ErreurES& erreur) {
        message = erreur.what();
    }

    EXPECT_EQ(message, "« x.zdp » : Accès au fichier refusé");
    EXPECT_EQ(editeur.result(), QDialog::Accepted);
    const std::string reste = supprime == "Maison.zdp" ? "Villa.zdp" : "Maison.zdp";
    EXPECT_EQ(jeu.fichiers(), std::vector<std::string>{reste});
    EXPECT_EQ(jeu.selection(), 0);
    EXPECT_EQ(jeu.problemeAffiche(), 0);
    EXPECT_EQ(depart.Liste->count(), 1);
    EXPECT_EQ(depart.Liste->currentIndex(), 0);
}

// In a folder whose other problem cannot be drawn, deleting the shown one closes the editor
// before the damaged problem, now first, is reported; VALIDER again deletes nothing more.
TEST_F(Editeur, ADeletionClosesTheEditorFirstAndNeverReachesAnotherProblem) {
    Tprobleme abime = CarreDeDepart("Abime");
    abime.placements[3].image = 34;
    Deposer(dossier, abime);
    Deposer(dossier, CarreDeDepart("Bon"));
    try {
        jeu.ChargerListe();
    } catch (const ErreurIndice&) {
        // the damaged problem came first
    }
    const int bon = jeu.fichiers()[0] == "Bon.zdp" ? 0 : 1;
    jeu.ListeChange(bon);
    ASSERT_EQ(jeu.problemeAffiche(), bon);
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Suppression));
    editeur.setResult(QDialog::Rejected);

    bool ferme = false;
    try {
        editeur.BcreerClick();
    } catch (const ErreurIndice&) {
        ferme = editeur.result() == QDialog::Accepted;
    }
    EXPECT_TRUE(ferme);
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"Abime.zdp"});
    EXPECT_EQ(jeu.fichiers(), std::vector<std::string>{"Abime.zdp"});

    editeur.BcreerClick();
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"Abime.zdp"});
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Editeur, AFailedWriteWhileModifyingKeepsTheOldFileWhole) {
    Creer(QStringLiteral("Maison"));
    const std::string avant = LireOctets(dossier / "Maison.zdp");
    const Tprobleme probleme = jeu.problemes()[0];
    const QString auteur = depart.Lauteur->text();
    const Raster apercu = jeu.surfaceApercu();
    ASSERT_TRUE(jeu.DeplacerTout(15, 0));
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Modification));
    Saisir(QStringLiteral("Un titre bien plus long qu'avant"), QStringLiteral("Moi"), {});

    // A file-size limit makes the write fail half-way, as a full disk would.
    const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{};
    ::getrlimit(RLIMIT_FSIZE, &limite);
    const rlimit petite{20, limite.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &petite);
    EXPECT_THROW(editeur.BcreerClick(), ErreurES);
    ::setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, ancienSignal);

    EXPECT_EQ(LireOctets(dossier / "Maison.zdp"), avant);
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"Maison.zdp"});
    // Nothing shows a change that the file does not hold.
    EXPECT_EQ(jeu.problemes()[0], probleme);
    EXPECT_EQ(depart.Liste->itemText(0), QStringLiteral("Maison"));
    EXPECT_EQ(depart.Lauteur->text(), auteur);
    EXPECT_EQ(jeu.surfaceApercu(), apercu);
}

TEST_F(Editeur, AProblemWhoseFileStaysIsNotShownAsDeleted) {
    // A non-empty folder named like the problem file cannot be removed.
    Creer(QStringLiteral("Reste"));
    std::filesystem::remove(dossier / "Reste.zdp");
    std::filesystem::create_directories(dossier.chemin() / "Reste.zdp" / "dedans");
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Suppression));
    editeur.setResult(QDialog::Rejected);
    EXPECT_THROW(editeur.BcreerClick(), ErreurES);
    EXPECT_EQ(editeur.result(), QDialog::Rejected); // still open, with the player's entries
    EXPECT_EQ(jeu.nbProblemes(), 1);
    EXPECT_EQ(jeu.selection(), 0);
}

TEST_F(Editeur, RefusesTitlesAndTextsThatCannotBeStoredSafely) {
    // A game on a subfolder, so that a title escaping it would show in the folder above.
    std::filesystem::create_directory(dossier.chemin() / "sous");
    Partie sous((dossier.chemin() / "sous").string() + "/");
    sous.PositionDepart();
    TFcreer editeurSous(sous, boites);
    const QString titres[] = {
        QStringLiteral("../x"),   QStringLiteral("a/b"),
        QStringLiteral("a\\b"),   QStringLiteral(".."),
        QStringLiteral("\u2122"), // scrambles to CR under the key's first letter
        QStringLiteral("\u03a9"), // not a Windows-1252 character
    };
    for (const QString& titre : titres) {
        ASSERT_TRUE(editeurSous.Preparer(ModeEditeur::Creation));
        editeurSous.Etitre->setText(titre);
        editeurSous.Eauteur->setText(QStringLiteral("Moi"));
        editeurSous.BcreerClick();
    }
    EXPECT_EQ(Messages().size(), std::size(titres));
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"sous"});
    EXPECT_TRUE(std::filesystem::is_empty(dossier.chemin() / "sous"));
    EXPECT_EQ(sous.nbProblemes(), 0);
}

} // namespace
