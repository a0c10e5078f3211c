#include "app/mode_dessin.h"
#include "app/tdepart.h"
#include "app/vue_dessin.h"
#include "app/vue_raster.h"
#include "commun/boites_enregistrees.h"
#include "commun/fenetre_principale.h"
#include "commun/partie_jouee.h"
#include "problems/erreur_es.h"
#include "problems/figure_texte.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

namespace {

// The main window on an empty folder, its board at the start position.
class DessinEnFenetre : public testing::Test {
  protected:
    void SetUp() override {
        depart.show();
        depart.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&depart));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !depart.premierAffichage; }));
        ASSERT_EQ(partie.plateau().nbPieces, 7);
        QCursor::setPos(depart.mapToGlobal(QPoint(400, 340)));
        QCoreApplication::processEvents();
    }

    void Touche(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
        QTest::keyClick(&depart, static_cast<Qt::Key>(touche), modificateurs);
    }

    void Souris(QEvent::Type type, QPoint p, Qt::MouseButton bouton, Qt::MouseButtons tenus) {
        QWidget* vue = mode().DXdessin;
        QMouseEvent evenement(type, QPointF(p), vue->mapToGlobal(QPointF(p)), bouton, tenus, {});
        QApplication::sendEvent(vue, &evenement);
    }
    // A drag through the points, as the pointer's events come: a press, moves with the button
    // held, a release.
    void Trait(std::initializer_list<QPoint> points, Qt::MouseButton bouton = Qt::LeftButton) {
        Souris(QEvent::MouseButtonPress, *points.begin(), bouton, bouton);
        for (const QPoint& p : points) Souris(QEvent::MouseMove, p, Qt::NoButton, bouton);
        Souris(QEvent::MouseButtonRelease, *(points.end() - 1), bouton, Qt::NoButton);
        // The pointer away, so that no triangle is outlined under it.
        Souris(QEvent::MouseMove, {-5, -5}, Qt::NoButton, Qt::NoButton);
    }
    // Cells [c0, c0 + largeur) × [l0, l0 + hauteur) in one drag, back and forth along each row
    // above and below its middle line.
    void Rectangle(int c0, int l0, int largeur, int hauteur) {
        const int gauche = c0 * 15 + 1, droite = (c0 + largeur) * 15 - 2;
        Souris(QEvent::MouseButtonPress, {gauche, l0 * 15 + 3}, Qt::LeftButton, Qt::LeftButton);
        for (int l = l0; l < l0 + hauteur; ++l) {
            const bool aDroite = (l - l0) % 2 == 0;
            const int depuis = aDroite ? gauche : droite, vers = aDroite ? droite : gauche;
            for (const QPoint p : {QPoint(depuis, l * 15 + 3), QPoint(vers, l * 15 + 3),
                                   QPoint(vers, l * 15 + 11), QPoint(depuis, l * 15 + 11)})
                Souris(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        }
        Souris(QEvent::MouseButtonRelease, {gauche, l0 * 15 + 3}, Qt::LeftButton, Qt::NoButton);
    }

    ModeDessin& mode() { return *depart.Mdessin; }
    QImage Plateau() { return depart.DX->grab().toImage(); }
    std::vector<QWidget*> ControlesDuJeu() {
        return {depart.SpeedButton6, depart.SpeedButton1, depart.SpeedButton5, depart.SpeedButton3,
                depart.SpeedButton2, depart.SpeedButton4, depart.Liste,        depart.Bchoix,
                depart.Bindice,      depart.BG,           depart.BH,           depart.BBB,
                depart.BD,           depart.SpeedButton9, depart.SpeedButton7, depart.Bdifference};
    }

    FenetrePrincipale f;
    TDepart& depart = f.depart;
    Partie& partie = f.partie;
};

TEST_F(DessinEnFenetre, F3AndTheButtonEnterAndLeaveAndTheGameControlsRestMeanwhile) {
    Touche(Qt::Key_F3);
    ASSERT_TRUE(mode().actif());
    EXPECT_TRUE(mode().DXdessin->isVisible());
    EXPECT_TRUE(mode().Pdessin->isVisible());
    EXPECT_TRUE(depart.Bdessin->isChecked());
    for (QWidget* controle : ControlesDuJeu()) EXPECT_FALSE(controle->isEnabled());
    // What never touches the board stays: the sound, the help, quitting.
    for (QWidget* controle : {depart.Bson, depart.baide, depart.SpeedButton8, depart.Bjouer})
        EXPECT_TRUE(controle->isEnabled());
    EXPECT_EQ(mode().Laire->text(),
              QStringLiteral("Aucun triangle peint : il en faut de 256 à 288."));

    depart.Bdessin->click();
    EXPECT_FALSE(mode().actif());
    EXPECT_FALSE(mode().DXdessin->isVisible());
    EXPECT_FALSE(mode().Pdessin->isVisible());
    EXPECT_FALSE(depart.Bdessin->isChecked());
    for (QWidget* controle : ControlesDuJeu()) EXPECT_TRUE(controle->isEnabled());

    depart.Bdessin->click();
    EXPECT_TRUE(mode().actif());
    Touche(Qt::Key_F3);
    EXPECT_FALSE(mode().actif());
}

TEST_F(DessinEnFenetre, TheLeftButtonPaintsTheRightErasesAndTheCountFollows) {
    const QImage vide = [&] {
        Touche(Qt::Key_F3);
        return mode().DXdessin->grab().toImage();
    }();
    Trait({{31, 47}, {74, 47}});
    EXPECT_TRUE(mode().dessin().Peint({2, 3, Quart::Haut}));
    EXPECT_TRUE(mode().dessin().Peint({4, 3, Quart::Haut}));
    const int peints = mode().dessin().aire();
    EXPECT_GT(peints, 3);
    EXPECT_EQ(mode().Laire->text(),
              QStringLiteral("%1 triangles : il en faut de 256 à 288.").arg(peints));
    // Drawn in black over the grid.
    const QImage image = mode().DXdessin->grab().toImage();
    EXPECT_EQ(image.pixelColor(37, 47), QColor(0, 0, 0));
    EXPECT_NE(image, vide);

    Trait({{31, 47}, {74, 47}}, Qt::RightButton);
    EXPECT_EQ(mode().dessin().aire(), 0);
    EXPECT_EQ(mode().DXdessin->grab().toImage(), vide);
}

TEST_F(DessinEnFenetre, EscapeWithAHalfDrawnFigureGivesTheBoardBackAsItWas) {
    const auto pieces = partie.pieces();
    const QImage avant = Plateau();
    Touche(Qt::Key_F3);
    Rectangle(2, 2, 3, 5);
    // The pieces are hidden under the drawing.
    EXPECT_NE(Plateau(), avant);
    Touche(Qt::Key_Escape);
    EXPECT_FALSE(mode().actif());
    EXPECT_EQ(partie.pieces(), pieces);
    EXPECT_EQ(Plateau(), avant);
    EXPECT_FALSE(depart.annulable());
    // The drawing waits for the next time.
    Touche(Qt::Key_F3);
    EXPECT_EQ(mode().dessin().aire(), 60);
}

TEST_F(DessinEnFenetre, EnterLaysTheFirstBuildOfTheSquareAndUndoTakesItBack) {
    const auto pieces = partie.pieces();
    Touche(Qt::Key_F3);
    Rectangle(1, 2, 8, 8);
    const Triangles dessine = mode().dessin().triangles();
    ASSERT_EQ(dessine.size(), 256u);

    // Waited for as the program's own loop waits: woken by the answer, not polled.
    QElapsedTimer chrono;
    qint64 duree = -1;
    QEventLoop boucle;
    QObject::connect(&mode(), &ModeDessin::figurePosee, &boucle, [&] {
        duree = chrono.nsecsElapsed();
        boucle.quit();
    });
    QTimer::singleShot(10'000, &boucle, &QEventLoop::quit);
    chrono.start();
    Touche(Qt::Key_Return);
    boucle.exec();
    ASSERT_FALSE(mode().actif());
    // Not a check: what it took here, for whoever reads the test's output.
    std::cout << "De Entrée aux pièces posées : " << duree / 1000 << " µs\n";

    Triangles couverts;
    for (const Tpiece& p : partie.pieces()) {
        const Triangles t = TrianglesPeints(p.image, p.x, p.y);
        couverts.insert(couverts.end(), t.begin(), t.end());
    }
    std::sort(couverts.begin(), couverts.end());
    EXPECT_EQ(couverts, dessine);
    EXPECT_EQ(depart.Lstatut->text(), QStringLiteral("Ta figure : 8 solutions"));
    EXPECT_TRUE(depart.SpeedButton3->isEnabled()); // the editor may save it now

    Touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(partie.pieces(), pieces);
}

TEST_F(DessinEnFenetre, AFigureThePiecesCannotBuildIsSaidSoAndTheDrawingStays) {
    const auto pieces = partie.pieces();
    Touche(Qt::Key_F3);
    Rectangle(2, 3, 16, 4);
    depart.Mdessin->Bconstruire->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mode().rechercheEnCours(); }));
    EXPECT_TRUE(mode().actif());
    EXPECT_EQ(mode().Lverdict->text(),
              QStringLiteral("Impossible à construire avec les sept pièces"));
    EXPECT_EQ(mode().Lraison->text(),
              QStringLiteral("Aucun assemblage des sept pièces ne couvre exactement la figure."));
    EXPECT_EQ(partie.pieces(), pieces);

    // What was said goes with the next change of the figure.
    Trait({{5, 5}});
    EXPECT_EQ(mode().Lverdict->text(), QString());
    EXPECT_EQ(mode().Lraison->text(), QString());

    Touche(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mode().rechercheEnCours(); }));
    EXPECT_EQ(mode().Lraison->text(),
              QStringLiteral("La figure couvre 257 triangles : un nombre impair, et les pièces "
                             "en couvrent toujours un nombre pair."));
}

TEST_F(DessinEnFenetre, AnAnswerForAFigureChangedSinceIsNotTaken) {
    const auto pieces = partie.pieces();
    Touche(Qt::Key_F3);
    Rectangle(1, 2, 8, 8);
    Touche(Qt::Key_Return);
    // Painted before the answer can come: it is for the square, no longer drawn.
    Trait({{280, 280}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mode().rechercheEnCours(); }));
    EXPECT_TRUE(mode().actif());
    EXPECT_EQ(partie.pieces(), pieces);
    EXPECT_EQ(mode().Lverdict->text(), QString());
}

TEST_F(DessinEnFenetre, TheKeysThatPlayTheBoardDoNothingWhileDrawing) {
    // A problem, so that the hint and the difference view have something to show, and a move,
    // so that undo would have something to take back.
    Deposer(f.dossier, CarreDeDepart("Carre"));
    ASSERT_TRUE(ChoisirFichier(partie, "Carre.zdp"));
    Porter(partie, 170, 95, 20, 20);
    const auto pieces = partie.pieces();
    Touche(Qt::Key_F3);
    for (const int touche :
         {int(Qt::Key_Tab), int(Qt::Key_Right), int(Qt::Key_R), int(Qt::Key_Space), int(Qt::Key_H)})
        Touche(touche);
    Touche(Qt::Key_Z, Qt::ControlModifier);
    // D is held: the view would show while it is down.
    QTest::keyPress(&depart, Qt::Key_D);
    EXPECT_FALSE(partie.differenceMontree());
    QTest::keyRelease(&depart, Qt::Key_D);
    EXPECT_EQ(partie.pieces(), pieces);
    EXPECT_EQ(partie.pieceChoisie(), -1);
    EXPECT_FALSE(partie.IndiceAffiche());
    EXPECT_FALSE(partie.differenceMontree());
    EXPECT_TRUE(mode().actif());
    EXPECT_TRUE(f.services.boites.boites.empty());
}

TEST_F(DessinEnFenetre, LoadsAndSavesFigureTextAndSaysInFrenchWhatGoesWrong) {
    Touche(Qt::Key_F3);
    // Nothing to save: said in a box, and no dialog opens.
    Touche(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(f.services.boites.boites.size(), 1u);
    EXPECT_EQ(f.services.boites.boites[0].texte,
              QStringLiteral("Ta figure est vide : il n'y a rien à enregistrer."));

    const std::string losange = f.dossier / "losange.txt";
    EcrireOctets(losange, ".63\n6f9\n3c\n");
    mode().ChargerFichier(QString::fromStdString(losange));
    EXPECT_EQ(mode().dessin().aire(), 16);
    EXPECT_EQ(mode().Laire->text(), QStringLiteral("16 triangles : il en faut de 256 à 288."));

    const std::string copie = f.dossier / "copie.txt";
    mode().EnregistrerFichier(QString::fromStdString(copie));
    EXPECT_EQ(LireOctets(copie), ".63\n6f9\n3c\n");

    EcrireOctets(losange, "6f9\n?\n");
    try {
        mode().ChargerFichier(QString::fromStdString(losange));
        ADD_FAILURE();
    } catch (const ErreurFigure& e) {
        EXPECT_STREQ(e.what(), "« losange.txt » n'est pas une figure du jeu : ligne 2, colonne 1 "
                               ": « ? » n'est ni un chiffre hexadécimal (0 à 9, a à f) ni « . »");
    }
    EXPECT_EQ(mode().dessin().aire(), 16);
}

TEST_F(DessinEnFenetre, TheButtonAndThePanelFitTheLayout) {
    const QRect bouton = depart.Bdessin->geometry();
    EXPECT_TRUE(depart.rect().contains(bouton));
    for (QWidget* autre :
         {static_cast<QWidget*>(depart.Liste), static_cast<QWidget*>(depart.Bchoix),
          static_cast<QWidget*>(depart.Bindice), static_cast<QWidget*>(depart.Lauteur),
          static_cast<QWidget*>(depart.DX2), static_cast<QWidget*>(depart.DX),
          static_cast<QWidget*>(depart.Pfleches)})
        EXPECT_FALSE(bouton.intersects(autre->geometry())) << autre->metaObject()->className();
    EXPECT_TRUE(depart.Bdessin->toolTip().contains(QStringLiteral("(F3)")));
    EXPECT_FALSE(depart.Bdessin->icon().isNull());

    const QRect panneau = mode().Pdessin->geometry();
    EXPECT_TRUE(depart.rect().contains(panneau));
    for (QWidget* autre :
         {static_cast<QWidget*>(depart.DX), static_cast<QWidget*>(depart.Pfleches2),
          static_cast<QWidget*>(depart.Lauteur)})
        EXPECT_FALSE(panneau.intersects(autre->geometry()));
    // Every line of the panel fits its label: the longest reason is shown whole.
    Touche(Qt::Key_F3);
    Rectangle(0, 0, 8, 8);
    // The top and bottom quarters of a cell apart: they touch at its middle only.
    Trait({{202, 197}});
    Trait({{202, 207}});
    Touche(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mode().rechercheEnCours(); }));
    ASSERT_TRUE(mode().Lraison->text().contains(QStringLiteral("morceaux séparés")));
    for (QLabel* texte : {mode().Laide, mode().Laire, mode().Lverdict, mode().Lraison})
        EXPECT_LE(texte->heightForWidth(texte->width()), texte->height())
            << texte->text().toStdString();
}

// The drawing mode on its own, over a bare widget never shown: its search's thread and the
// hand-over of the answer, which ThreadSanitizer checks, without the main window's pictures
// that Qt scales on threads of its own.
class RechercheDessin : public testing::Test {
  protected:
    void SetUp() override {
        partie.Demarrer();
        std::string carre;
        for (int ligne = 0; ligne < 8; ++ligne) carre += "ffffffff\n";
        EcrireOctets(dossier / "carre.txt", carre);
        mode->Entrer();
        mode->ChargerFichier(QString::fromStdString(dossier / "carre.txt"));
    }

    DossierTemporaire dossier;
    BoitesEnregistrees boites;
    Partie partie{dossier.chemin().string() + "/"};
    QWidget fenetre;
    QWidget* plateau = new QWidget(&fenetre);
    std::unique_ptr<ModeDessin> mode =
        std::make_unique<ModeDessin>(partie, boites, plateau, &fenetre);
};

TEST_F(RechercheDessin, TheAnswerComesBackToTheInterfaceThreadAndLaysThePieces) {
    const auto avant = partie.pieces();
    mode->Construire();
    EXPECT_TRUE(mode->rechercheEnCours());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mode->rechercheEnCours(); }));
    EXPECT_FALSE(mode->actif());
    EXPECT_NE(partie.pieces(), avant);
    EXPECT_TRUE(boites.boites.empty());
}

TEST_F(RechercheDessin, AModeGoneBeforeItsAnswerTakesItAlong) {
    const auto avant = partie.pieces();
    mode->Construire();
    mode.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(partie.pieces(), avant);
}

} // namespace
