/*
 * Drives the problem editor through creation, modification and deletion, and compares what the
 * player sees with the game's list and the files on disk. The fixture's main window, game, editor
 * and folder belong to one FenetrePrincipale, so a change made through the editor can be checked
 * in all of them. The usual path is Preparer(mode), then the three fields, then BcreerClick(),
 * then the checks. Refusals arrive as recorded message boxes, while file errors leave
 * BcreerClick() as ErreurES. Modification and deletion need a selected problem, so those tests
 * first create or load one.
 */
#include "app/tdepart.h"
#include "board/catalogue.h"
#include "commun/boites_enregistrees.h"
#include "commun/disposition.h"
#include "commun/fenetre_principale.h"
#include "commun/limite_taille.h"
#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/verification.h"
#include "windows/tfbravo.h"
#include "windows/tfcreer.h"
#include "windows/tfmail.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The editor over the main window's state, on a folder of its own; boxes are recorded.
class FenetreEditeur : public testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so the board starts from the same position
    // whatever another test did to it.
    void SetUp() override { jeu.PositionDepart(); }

    // Sets the widgets directly, without keystrokes. The text changes still reach the editor,
    // which is how VALIDER becomes enabled after this call.
    void Saisir(const QString& titre, const QString& auteur, const QString& passe) {
        editeur.Etitre->setText(titre);
        editeur.Eauteur->setText(auteur);
        editeur.Epasse->setText(passe);
    }
    // Calls the slot itself, so the enabled state of VALIDER plays no part here. If Preparer()
    // fails, the assertion leaves only this helper and the calling test goes on.
    void Creer(const QString& titre, const QString& passe = {}) {
        ASSERT_TRUE(editeur.Preparer(ModeEditeur::Creation));
        Saisir(titre, QStringLiteral("Moi"), passe);
        editeur.BcreerClick();
    }
    // Returns the texts of the boxes recorded since the test began, not just the latest, so a
    // second refusal appears after the first. It also checks each box's title and icon, which
    // makes a box of another kind fail any test that calls this.
    std::vector<QString> Messages() const {
        std::vector<QString> messages;
        for (const auto& b : boites.boites) {
            EXPECT_EQ(b.titre, QStringLiteral("Sauvegarde impossible"));
            EXPECT_EQ(b.icone, IconeBoite::Aucune);
            messages.push_back(b.texte);
        }
        return messages;
    }
    // Reads the file again from disk, so that a test sees what was really stored and not the
    // game's copy in memory.
    Tprobleme Lire(const std::string& fichier) const {
        Tprobleme p;
        LireProbleme(p, dossier / fichier);
        return p;
    }

    // Must stay the first field: the references below bind to its members, and fields are
    // initialised in the order of their declaration.
    FenetrePrincipale f;
    DossierTemporaire& dossier = f.dossier;
    BoitesEnregistrees& boites = f.services.boites;
    TDepart& depart = f.depart;
    Partie& jeu = f.partie;
    TFcreer& editeur = *depart.Fcreer;
    TFbravo& bravo = *depart.Fbravo;
};

TEST_F(FenetreEditeur, ValiderNeedsATitleAndAnAuthorButNoPassword) {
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
    // The title is empty at this point, so Return in the password field must not create a file.
    EXPECT_TRUE(dossier.Entrees().empty());
    editeur.Etitre->setText(QStringLiteral("Maison"));
    QTest::keyClick(editeur.Etitre, Qt::Key_Return);
    QTest::keyClick(editeur.Eauteur, Qt::Key_Return);
    EXPECT_TRUE(dossier.Entrees().empty());
    QTest::keyClick(editeur.Epasse, Qt::Key_Return);
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"Maison.zdp"});
}

// Each opener's heading and explanation fit their labels, and nothing is drawn over anything.
TEST_F(FenetreEditeur, EveryModeFitsItsTextsInTheWindowWithoutOverlaps) {
    // The geometry is checked first because the overlap check below only makes sense for a window
    // of its intended size.
    EXPECT_EQ(editeur.size(), QSize(273, 193));
    EXPECT_EQ(editeur.Panel1->geometry(), editeur.rect()); // the panel is the background
    // Preparer() refuses modification and deletion without a selected problem, and creating one
    // selects it.
    Creer(QStringLiteral("Maison"));
    for (const ModeEditeur mode :
         {ModeEditeur::Creation, ModeEditeur::Modification, ModeEditeur::Suppression}) {
        ASSERT_TRUE(editeur.Preparer(mode));
        SCOPED_TRACE(editeur.Ltitre->text().toStdString());
        EXPECT_EQ(DefautsDeDisposition(&editeur), std::vector<std::string>{});
    }
}

// The button's text is the only sign of its state on the flat green panel.
TEST_F(FenetreEditeur, ADisabledValiderLooksDisabled) {
    // Counts the pure white pixels of the button as drawn. Format_RGB32 forces the alpha byte to
    // 0xff, so white is exactly 0xffffffff and each matching pixel adds 1.
    const auto pixelsBlancs = [&] {
        const QImage image = editeur.Bcreer->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int blancs = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) blancs += image.pixel(x, y) == 0xffffffffu;
        return blancs;
    };
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Creation));
    ASSERT_FALSE(editeur.Bcreer->isEnabled());
    // Has to be measured before the fields are filled, since filling them enables the button and
    // changes its drawing.
    const int desactive = pixelsBlancs();
    Saisir(QStringLiteral("Maison"), QStringLiteral("Moi"), {});
    ASSERT_TRUE(editeur.Bcreer->isEnabled());
    EXPECT_GT(pixelsBlancs(), 50); // the white letters of VALIDER
    EXPECT_EQ(desactive, 0);
}

TEST_F(FenetreEditeur, TabGoesRoundTheThreeFieldsOnly) {
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Creation));
    editeur.show();
    QApplication::setActiveWindow(&editeur);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editeur));
    ASSERT_EQ(QApplication::focusWidget(), editeur.Etitre);
    // Two full rounds: with only three steps, the way back from the password to the title would be
    // tested once and never from a second lap.
    const std::vector<QWidget*> enAvant = {editeur.Eauteur, editeur.Epasse, editeur.Etitre,
                                           editeur.Eauteur, editeur.Epasse, editeur.Etitre};
    std::vector<QWidget*> vus;
    for (std::size_t i = 0; i < enAvant.size(); ++i) {
        // The key goes to whichever widget has the focus now, so each step starts where the
        // previous one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        vus.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(vus, enAvant);
    vus.clear();
    for (int i = 0; i < 3; ++i) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier. From the title the first
        // step back wraps to the password.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        vus.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(vus, (std::vector<QWidget*>{editeur.Epasse, editeur.Eauteur, editeur.Etitre}));
    editeur.reject();
}

TEST_F(FenetreEditeur, ShowsTheMailWindowsPicture) {
    const QImage image = editeur.Image1->pixmap().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image, depart.Fmail->Image1->pixmap().toImage());
    EXPECT_EQ(editeur.Image1->geometry(), depart.Fmail->Image1->geometry());
}

TEST_F(FenetreEditeur, ModifyAndDeleteNeedASelectedProblem) {
    EXPECT_FALSE(editeur.Preparer(ModeEditeur::Modification));
    EXPECT_FALSE(editeur.Preparer(ModeEditeur::Suppression));
    // The toolbar path must refuse as well, not only Preparer() when called directly.
    QTest::mouseClick(depart.SpeedButton2, Qt::LeftButton);
    EXPECT_FALSE(editeur.isVisible());
}

TEST_F(FenetreEditeur, CreatesTheFileSelectsTheProblemAndRefusesADuplicate) {
    Reposer(jeu, 3);
    // Shifts the whole figure, so the saved problem comes from a board that is no longer at its
    // starting place. The shift adds nothing to the move count, which is still 3 at the end.
    ASSERT_TRUE(jeu.DeplacerTout(15, 15));
    Creer(QStringLiteral("Maison"), QStringLiteral("Clef"));
    EXPECT_TRUE(Messages().empty());

    Tprobleme attendu;
    // The expected value goes through the same normalisation as a saved problem; raw board
    // positions would differ from the file after the shift.
    NormaliserPosition(jeu.plateau(), attendu);
    attendu.titre = "Maison";
    attendu.auteur = "Moi";
    attendu.passe = "Clef";
    EXPECT_EQ(Lire("Maison.zdp"), attendu);
    ASSERT_EQ(jeu.nbProblemes(), 1);
    EXPECT_EQ(jeu.liste().entrees[0].fichier, "Maison.zdp");
    EXPECT_EQ(jeu.selection(), 0);
    EXPECT_EQ(jeu.problemeAffiche(), -1); // selected, not shown: the board stays
    EXPECT_EQ(depart.Liste->currentIndex(), 0);
    EXPECT_EQ(depart.Liste->itemText(0), QStringLiteral("Maison"));
    EXPECT_EQ(depart.Lauteur->text(), QStringLiteral("Auteur: Moi"));
    EXPECT_EQ(jeu.coups(), 3);

    // Only the title is repeated, and the password differs: the clash is on the file name. The
    // first creation gave no box, so exactly one is expected.
    Creer(QStringLiteral("Maison"));
    EXPECT_EQ(Messages(),
              std::vector<QString>{QStringLiteral("Un fichier du même nom existe déjà")});
    EXPECT_EQ(jeu.nbProblemes(), 1);
}

TEST_F(FenetreEditeur, ANewProblemIsSolvedByDroppingAPieceBackInPlace) {
    Creer(QStringLiteral("Carré"));
    int ouvertures = 0;
    const auto reposer = [&] {
        // Queued before the clicks because the congratulation window runs its own event loop
        // inside the last click. The timer fires there, counts the window if it is visible and
        // closes it; queued afterwards, it would never get the chance.
        QTimer::singleShot(0, &bravo, [&] {
            ouvertures += bravo.isVisible();
            bravo.SpeedButton1->click();
        });
        depart.DXMouseMove(170, 95);
        // The first click picks the piece up and the second drops it at the same point. That
        // counts as one move and completes the puzzle again.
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
    // Picks the piece up once more, then drops it far away. With the two earlier drops this makes
    // 3 moves, while the window count stays at 2.
    depart.DXClick();
    depart.DXMouseMove(20, 20);
    depart.DXClick();
    EXPECT_EQ(ouvertures, 2);
    EXPECT_EQ(jeu.coups(), 3);
}

TEST_F(FenetreEditeur, ModifyingKeepsTheFileNameAndThePassword) {
    Creer(QStringLiteral("Maison"), QStringLiteral("Secret"));
    ASSERT_TRUE(jeu.DeplacerTout(15, 0));
    Porter(jeu, 185, 95, 185, 125); // a different figure

    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Modification));
    EXPECT_EQ(editeur.Etitre->text(), QStringLiteral("Maison"));
    EXPECT_EQ(editeur.Eauteur->text(), QStringLiteral("Moi"));
    // The stored password is not shown; the player has to type it again to change anything.
    EXPECT_EQ(editeur.Epasse->text(), QString());
    // The extra "?" makes the password wrong by more than its case, so the new title and author
    // must not reach the file.
    Saisir(QStringLiteral("Villa"), QStringLiteral("Toi"), QStringLiteral("SECRET?"));
    editeur.BcreerClick();
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Mot de passe incorrect !")});
    EXPECT_EQ(Lire("Maison.zdp").titre, "Maison");

    // Letter case is ignored when passwords are compared. The stored spelling remains "Secret", as
    // checked below, and is not replaced by what was typed.
    editeur.Epasse->setText(QStringLiteral("sEcReT"));
    editeur.BcreerClick();
    const Tprobleme modifie = Lire("Maison.zdp");
    EXPECT_EQ(modifie.titre, "Villa");
    EXPECT_EQ(modifie.auteur, "Toi");
    EXPECT_EQ(modifie.passe, "Secret");
    // Compares the disk with the list in memory, so the two copies cannot drift apart after a
    // modification.
    EXPECT_EQ(modifie.placements, jeu.liste().probleme(0).placements);
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"Maison.zdp"});
    EXPECT_EQ(depart.Liste->itemText(0), QStringLiteral("Villa"));
    EXPECT_EQ(depart.Liste->currentIndex(), 0);
    EXPECT_EQ(depart.Lauteur->text(), QStringLiteral("Auteur: Toi"));

    // The old title still names the file: a new problem under it is refused.
    Creer(QStringLiteral("Maison"));
    EXPECT_EQ(Messages().back(), QStringLiteral("Un fichier du même nom existe déjà"));
}

TEST_F(FenetreEditeur, DeletingTheOnlyProblemEmptiesTheListAndKeepsThePreview) {
    Creer(QStringLiteral("Maison"), QStringLiteral("Clef"));
    // A copy taken before the deletion, to be compared with the surface as it is afterwards.
    const Raster apercu = jeu.surfaceApercu();
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Suppression));
    EXPECT_EQ(editeur.Ltitre->text(), QStringLiteral("Supprimer un problème"));
    editeur.Epasse->setText(QStringLiteral("faux"));
    editeur.BcreerClick();
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Mot de passe incorrect !")});
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"Maison.zdp"});

    editeur.Epasse->setText(QStringLiteral("CLEF"));
    editeur.BcreerClick();
    EXPECT_TRUE(dossier.Entrees().empty());
    EXPECT_EQ(jeu.nbProblemes(), 0);
    EXPECT_EQ(depart.Liste->count(), 0);
    EXPECT_EQ(jeu.problemeAffiche(), -1);
    EXPECT_EQ(depart.Lauteur->text(), QStringLiteral("Auteur: Moi"));
    // A sample is enough: steps of 7 from 0 to 196 give 29 by 29 points, or 841 comparisons.
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 200; x += 7)
            ASSERT_EQ(jeu.surfaceApercu().pixel(x, y), apercu.pixel(x, y));
}

// The deletion is done and the list shown before the bad entry is reported; the window
// closes, so that VALIDER cannot go on to delete the problem now selected.
TEST_F(FenetreEditeur, DeletingWithAnUnreadableEntryInTheFolderListsTheRestAndReportsIt) {
    Creer(QStringLiteral("Maison"));
    Creer(QStringLiteral("Villa"));
    // A folder with the problem extension is picked up when the list is reloaded but cannot be
    // read as a file.
    std::filesystem::create_directory(dossier / "x.zdp");
    jeu.ListeChange(0);
    // The test does not assume which file comes first, so it notes the name about to go and works
    // out the survivor from it.
    const std::string supprime = jeu.liste().entrees[0].fichier;
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Suppression));
    // The creations above may have left Accepted as the result. Resetting it means that Accepted
    // can later come only from this deletion.
    editeur.setResult(QDialog::Rejected);

    std::string message;
    // The slot is called directly, so the exception reaches the test and does not pass through
    // Qt's event handling.
    try {
        editeur.BcreerClick();
    } catch (const ErreurES& erreur) {
        message = erreur.what();
    }

    EXPECT_EQ(message, "« x.zdp » : Accès au fichier refusé");
    EXPECT_EQ(editeur.result(), QDialog::Accepted);
    const std::string reste = supprime == "Maison.zdp" ? "Villa.zdp" : "Maison.zdp";
    EXPECT_EQ(Fichiers(jeu), std::vector<std::string>{reste});
    EXPECT_EQ(jeu.selection(), 0);
    EXPECT_EQ(jeu.problemeAffiche(), 0);
    EXPECT_EQ(depart.Liste->count(), 1);
    EXPECT_EQ(depart.Liste->currentIndex(), 0);
}

// In a folder whose other problem cannot be drawn, deleting the shown one closes the editor
// before the reload names the damaged problem again; VALIDER again deletes nothing more.
TEST_F(FenetreEditeur, ADeletionClosesTheEditorFirstAndNeverReachesAnotherProblem) {
    Tprobleme abime = CarreDeDepart("Abime");
    abime.placements[3].image = 34;
    Deposer(dossier, abime);
    Deposer(dossier, CarreDeDepart("Bon"));
    try {
        jeu.ChargerListe();
    } catch (const ErreurES&) {
        // the damaged problem is named and left out
    }
    // The position is looked up because the order of the list is not assumed.
    const int bon = jeu.liste().entrees[0].fichier == "Bon.zdp" ? 0 : 1;
    jeu.ListeChange(bon);
    ASSERT_EQ(jeu.problemeAffiche(), bon);
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Suppression));
    editeur.setResult(QDialog::Rejected);

    bool ferme = false;
    try {
        editeur.BcreerClick();
    } catch (const ErreurES&) {
        // Set only in the handler, so it proves two things at once: the error was raised, and the
        // editor had already closed.
        ferme = editeur.result() == QDialog::Accepted;
    }
    EXPECT_TRUE(ferme);
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"Abime.zdp"});
    EXPECT_EQ(Fichiers(jeu), std::vector<std::string>{});

    // Nothing is selected any more, so a second validation must neither remove the damaged file
    // nor show a box.
    editeur.BcreerClick();
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"Abime.zdp"});
    EXPECT_TRUE(Messages().empty());
}

// The game keeps its list and its file as they were (its own tests check them); the editor
// stays open with the player's entries, and neither the list nor the author label shows a
// change that the file does not hold.
TEST_F(FenetreEditeur, AFailedWriteWhileModifyingKeepsTheEditorOpenAndTheListAsItWas) {
    Creer(QStringLiteral("Maison"));
    const QString auteur = depart.Lauteur->text();
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Modification));
    editeur.setResult(QDialog::Rejected);
    // At 32 characters the title alone is longer than the 20 given to the limit below, so the
    // write cannot fit.
    const QString titre = QStringLiteral("Un titre bien plus long qu'avant");
    Saisir(titre, QStringLiteral("Toi"), {});
    {
        // Lives only inside this block, so the limit covers the one write under test and not the
        // checks that follow.
        const LimiteDeTaille limite(20);
        EXPECT_THROW(editeur.BcreerClick(), ErreurES);
    }
    EXPECT_EQ(editeur.result(), QDialog::Rejected);
    EXPECT_EQ(editeur.Etitre->text(), titre);
    EXPECT_EQ(editeur.Eauteur->text(), QStringLiteral("Toi"));
    EXPECT_EQ(depart.Liste->itemText(0), QStringLiteral("Maison"));
    EXPECT_EQ(depart.Lauteur->text(), auteur);
}

TEST_F(FenetreEditeur, AProblemWhoseFileStaysIsNotShownAsDeleted) {
    // A non-empty folder named like the problem file cannot be removed.
    Creer(QStringLiteral("Reste"));
    // The file has to go first: a folder cannot be created at a path that a file already holds.
    std::filesystem::remove(dossier / "Reste.zdp");
    std::filesystem::create_directories(dossier.chemin() / "Reste.zdp" / "dedans");
    ASSERT_TRUE(editeur.Preparer(ModeEditeur::Suppression));
    editeur.setResult(QDialog::Rejected);
    EXPECT_THROW(editeur.BcreerClick(), ErreurES);
    EXPECT_EQ(editeur.result(), QDialog::Rejected); // still open, with the player's entries
    EXPECT_EQ(jeu.nbProblemes(), 1);
    EXPECT_EQ(jeu.selection(), 0);
}

TEST_F(FenetreEditeur, RefusesTitlesAndTextsThatCannotBeStoredSafely) {
    // A game on a subfolder, so that a title escaping it would show in the folder above.
    std::filesystem::create_directory(dossier.chemin() / "sous");
    // The folder is passed with its final slash, since the game receives it as plain text.
    Partie sous((dossier.chemin() / "sous").string() + "/");
    sous.PositionDepart();
    // Shares the fixture's box recorder, so Messages() sees the refusals of this second editor
    // too.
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
    // One refusal for each title, six in all; a title let through without a box would make the
    // count fall short.
    EXPECT_EQ(Messages().size(), std::size(titres));
    // Had "../x" been accepted, its file would appear here beside the subfolder.
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"sous"});
    EXPECT_TRUE(std::filesystem::is_empty(dossier.chemin() / "sous"));
    EXPECT_EQ(sous.nbProblemes(), 0);
}

} // namespace
