/*
 * Drives the main window through real clicks and paints, over a temporary folder and recorded
 * services, and checks its layout, its state before and after the first paint, its start and quit
 * buttons, its banner and its status line. The first paint is the turning point: it puts the
 * pieces down and clears premierAffichage, so tests that need the board on screen show the window
 * and wait for that flag. Tests that never show the window call PositionDepart themselves or look
 * only at what the constructor built. The status line tests use a second fixture whose settings
 * stay in memory, so that they can write a past result into them.
 */
#include "app/banniere.h"
#include "app/tdepart.h"
#include "app/vue_raster.h"
#include "commun/compte_peintures.h"
#include "commun/disposition.h"
#include "commun/fenetre_principale.h"
#include "commun/partie_jouee.h"
#include "commun/reglages_enregistres.h"
#include "problems/empreinte.h"
#include "windows/tfap.h"
#include "windows/tfbravo.h"
#include "windows/tfcreer.h"
#include "windows/tfmail.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// One row of the toolbar table. Pointers to members let the table name a button and its panel
// without a window at hand; depart.*a.bouton then picks the control out of the window under test.
struct Attendu {
    QToolButton* TDepart::*bouton;
    QFrame* TDepart::*panneau;
    const char* indice;
};

TEST(TDepart, LaysOutItsControlsWhereThePlayerExpectsThem) {
    // The window is built but not shown, and its folder holds no problem, so the author label and
    // the list must both be empty.
    FenetrePrincipale f;
    TDepart& depart = f.depart;
    EXPECT_EQ(depart.size(), QSize(529, 351));
    EXPECT_TRUE(depart.windowFlags() & Qt::FramelessWindowHint);
    // The two views show their rasters pixel for pixel.
    const Raster& plateau = f.partie.plateau().surface;
    EXPECT_EQ(depart.DX->size(), QSize(plateau.largeur(), plateau.hauteur()));
    const Raster& apercu = f.partie.surfaceApercu();
    EXPECT_EQ(depart.DX2->size(), QSize(apercu.largeur(), apercu.hauteur()));
    EXPECT_TRUE(depart.DX->hasMouseTracking());
    EXPECT_EQ(depart.Lauteur->text(), QString());
    EXPECT_EQ(depart.Liste->count(), 0);
    EXPECT_EQ(DefautsDeDisposition(&depart), std::vector<std::string>{});

    // Each toolbar from left to right.
    const Attendu boutons[] = {
        {&TDepart::SpeedButton6, &TDepart::Pfleches, "Position de départ"},
        {&TDepart::SpeedButton1, &TDepart::Pfleches, "Tirage aléatoire"},
        {&TDepart::SpeedButton5, &TDepart::Pfleches, "Problème suivant"},
        {&TDepart::SpeedButton3, &TDepart::Pfleches, "Créer un nouveau problème"},
        {&TDepart::SpeedButton2, &TDepart::Pfleches, "Modifier le problème"},
        {&TDepart::SpeedButton4, &TDepart::Pfleches, "Supprimer le problème"},
        {&TDepart::Bson, &TDepart::Pfleches, "Effets sonores"},
        {&TDepart::baide, &TDepart::Pfleches, "A propos"},
        {&TDepart::SpeedButton8, &TDepart::Pfleches, "Quitter"},
        {&TDepart::BG, &TDepart::Pfleches2, "Tout déplacer vers la gauche"},
        {&TDepart::BH, &TDepart::Pfleches2, "Tout déplacer vers le haut"},
        {&TDepart::BBB, &TDepart::Pfleches2, "Tout déplacer vers le bas"},
        {&TDepart::BD, &TDepart::Pfleches2, "Tout déplacer vers la droite"},
        {&TDepart::SpeedButton9, &TDepart::Pfleches2, "Odrin's family only"},
        {&TDepart::SpeedButton7, &TDepart::Pfleches2, "Envoyer ce problème à un(e) ami(e)"},
    };
    // The order of the rows matters: each button is compared with the one before it, so a row put
    // in the wrong place fails.
    const QToolButton* precedent = nullptr;
    for (const Attendu& a : boutons) {
        const QToolButton* bouton = depart.*a.bouton;
        SCOPED_TRACE(a.indice);
        EXPECT_EQ(bouton->parentWidget(), depart.*a.panneau);
        EXPECT_EQ(bouton->size(), QSize(25, 25));
        // Positions are relative to the parent panel, so the comparison starts afresh when the
        // panel changes: BG, first of the second bar, is not measured against SpeedButton8, last
        // of the first.
        if (precedent && precedent->parentWidget() == bouton->parentWidget()) {
            EXPECT_GT(bouton->x(), precedent->x());
        }
        precedent = bouton;
        EXPECT_EQ(bouton->toolTip(), QString::fromUtf8(a.indice));
        EXPECT_TRUE(bouton->autoRaise());
        EXPECT_EQ(bouton->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(depart.baide->text(), QStringLiteral("?"));
    // Children of a window not yet shown are invisible in any case; isHidden is true only for
    // those hidden explicitly. These two labels merely hold the pictures that the sound switch
    // takes as its icon.
    EXPECT_TRUE(depart.n1->isHidden());
    EXPECT_TRUE(depart.n2->isHidden());
}

TEST(TDepart, StartsWithTheDocumentedStateAndTrailingSeparator) {
    FenetrePrincipale f;
    EXPECT_EQ(f.partie.plateau().pieceTenue, -1);
    EXPECT_EQ(f.partie.plateau().pieceSurvolee, -1);
    EXPECT_EQ(f.partie.coups(), 0);
    EXPECT_EQ(f.partie.problemeAffiche(), -1);
    EXPECT_TRUE(f.depart.premierAffichage);
    EXPECT_EQ(f.partie.selection(), -1);
    EXPECT_TRUE(f.services.sons.sonActif());
    // The four other windows are made with the main one, as its children.
    for (QWidget* fenetre : std::initializer_list<QWidget*>{f.depart.Fcreer, f.depart.Fbravo,
                                                            f.depart.Fap, f.depart.Fmail}) {
        ASSERT_NE(fenetre, nullptr);
        EXPECT_EQ(fenetre->parentWidget(), &f.depart);
    }

    EXPECT_EQ(AvecSeparateurFinal("/"), "/");
    EXPECT_EQ(AvecSeparateurFinal("/home/joueur"), "/home/joueur/");
    // A path that already ends with the separator must not get a second one.
    EXPECT_EQ(AvecSeparateurFinal("/home/joueur/"), "/home/joueur/");
}

TEST(TDepart, FirstPaintPutsTheStartPositionOnceAndPresentsTheBoard) {
    FenetrePrincipale f;
    TDepart& depart = f.depart;
    depart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&depart));
    // Exposure alone does not prove that the first paint has run, hence the second wait before the
    // pieces are counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !depart.premierAffichage; }));
    EXPECT_EQ(f.partie.plateau().nbPieces, 7);

    // The figure is shifted by 15 so that it differs from the start position. repaint paints at
    // once, and a paint that put the start position again would bring the pieces back.
    ASSERT_TRUE(f.partie.DeplacerTout(15, 0));
    const auto deplacees = f.partie.pieces();
    depart.repaint();
    EXPECT_EQ(f.partie.pieces(), deplacees);

    // The board widget shows the raster's pixels exactly.
    const QImage ecran = depart.DX->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Asserted first, because the points read below, up to (150, 210), must lie inside the
    // picture.
    ASSERT_EQ(ecran.size(), QSize(300, 300));
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 15}, {90, 90}, {95, 95}, {150, 210}})
        EXPECT_EQ(ecran.pixel(x, y), f.partie.plateau().surface.pixel(x, y)) << x << "," << y;
}

TEST(TDepart, StartPositionButtonKeepsTheMoveCount) {
    FenetrePrincipale f;
    TDepart& depart = f.depart;
    // The window is never shown here, so no first paint puts the pieces down.
    f.partie.PositionDepart();
    const auto depart_ = f.partie.pieces();
    Porter(f.partie, 170, 95, 20, 20);
    // The second carry picks the piece up where the first one dropped it, giving two counted moves
    // that the button must leave alone.
    Porter(f.partie, 20, 20, 50, 200);
    // Without this, a button that did nothing could pass.
    ASSERT_NE(f.partie.pieces(), depart_);
    QTest::mouseClick(depart.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(f.partie.pieces(), depart_);
    EXPECT_EQ(f.partie.coups(), 2);
}

TEST(TDepart, QuitButtonClosesTheWindowAfterTheLeavingSound) {
    FenetrePrincipale f;
    f.depart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.depart));
    ASSERT_FALSE(f.services.sons.BasculerSon()); // the leaving sound plays all the same, waited for
    QTest::mouseClick(f.depart.SpeedButton8, Qt::LeftButton);
    EXPECT_FALSE(f.depart.isVisible());
    EXPECT_EQ(f.services.sons.appels,
              (std::vector<SonsEnregistres::Appel>{{true, Son::Depart, true}}));
}

int Aire(const QRegion& region) {
    int aire = 0;
    // The rectangles of a QRegion do not overlap, so their areas add up exactly; an empty region
    // gives 0.
    for (const QRect& r : region) aire += r.width() * r.height();
    return aire;
}

// The banner turns on its own, once a frame, with nothing of the window beneath it repainted;
// of itself, only what changes from a frame to the next: the light band and the triangles.
TEST(TDepart, TheBannerRepaintsOnlyItselfOnceAFrame) {
    FenetrePrincipale f;
    f.depart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.depart));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.depart.premierAffichage; }));
    // The counters start only once the first display is over, so that its paints are not taken for
    // the banner's.
    ComptePeintures fenetre(&f.depart);
    ComptePeintures banniere(f.depart.Image1);
    QElapsedTimer duree;
    duree.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return banniere.peintures >= 3; }));
    EXPECT_EQ(fenetre.peintures, 0);
    // One paint a frame at most, frames being 100 ms apart.
    EXPECT_LE(banniere.peintures, duree.elapsed() / 100 + 1);
    EXPECT_TRUE(f.depart.Image1->rect().contains(banniere.zone));
    // An empty region would pass the upper bound below without proving anything.
    EXPECT_GT(Aire(banniere.region), 0);
    EXPECT_LT(Aire(banniere.region), f.depart.Image1->width() * f.depart.Image1->height() / 2);
}

} // namespace

namespace {

// The main window over progress kept in memory.
struct FenetreAvecProgres {
    // The order of these members matters: each is built from those above it, progres from
    // reglages, partie from dossier and progres, depart from the rest, and they are destroyed in
    // reverse, the window first.
    DossierTemporaire dossier;
    ServicesEnregistres services;
    ReglagesEnregistres reglages;
    Progres progres{reglages};
    Partie partie{dossier.chemin().string() + "/", progres};
    TDepart depart{partie, progres, services.services()};
};

// The label under the preview follows the count, the solve and the problem chosen.
TEST(TDepart, TheStatusLineShowsTheMovesTheSolveAndTheLevel) {
    FenetreAvecProgres f;
    Deposer(f.dossier, CarreDeDepart("Carre"));
    Tprobleme autre = CarreDeDepart("Zigzag"); // listed after the square
    // Moving one piece by 30 makes a different figure, so solving the square leaves this problem
    // unsolved.
    autre.placements[0].x += 30;
    Deposer(f.dossier, autre);
    TDepart& depart = f.depart;
    // Both problems are in the folder before the show, since the first paint loads it; the square
    // then has index 0 and Zigzag index 1.
    depart.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !depart.premierAffichage; }));
    ASSERT_EQ(f.partie.selection(), 0);
    const QString texte = depart.Lstatut->text();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Coups : 0 · Niveau "))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("Résolu")));

    Porter(f.partie, 170, 95, 20, 20);
    EXPECT_TRUE(depart.Lstatut->text().startsWith(QStringLiteral("Coups : 1 ·")));
    // The piece returns to the spot it was taken from, so the square is whole again after two
    // moves, and the check records a solve in 2.
    Porter(f.partie, 20, 20, 170, 95);
    ASSERT_TRUE(f.partie.VerificationSolution());
    // The text is compared only up to the number, because the long and short forms differ after
    // it.
    EXPECT_TRUE(depart.Lstatut->text().startsWith(QStringLiteral("Coups : 2 · Résolu en 2")))
        << depart.Lstatut->text().toStdString();
    // Whole in its strip, long form or short.
    EXPECT_LE(depart.Lstatut->fontMetrics().horizontalAdvance(depart.Lstatut->text()),
              depart.Lstatut->width());
    // The tip has the full wording even when the label had to be shortened.
    EXPECT_TRUE(depart.Lstatut->toolTip().contains(QStringLiteral("Résolu en 2 coups")));
    // The shortest form has room for counts of four digits.
    EXPECT_LE(depart.Lstatut->fontMetrics().horizontalAdvance(
                  QStringLiteral("Coups : 9999 · Résolu en 9999 · Niv. 5/5")),
              depart.Lstatut->contentsRect().width());

    f.partie.ListeChange(1);
    EXPECT_TRUE(depart.Lstatut->text().startsWith(QStringLiteral("Coups : 0 · Niveau ")))
        << depart.Lstatut->text().toStdString();

    // Solved so far only with hints, on an earlier run: the tip says so.
    f.reglages.valeurs["indices/" + EmpreinteFigure(autre)] = "5";
    // Zigzag is already the chosen problem, so the test goes to the square and back to have the
    // new setting read; the 5 written above must come out as five moves with hints.
    f.partie.ListeChange(0);
    f.partie.ListeChange(1);
    EXPECT_TRUE(depart.Lstatut->toolTip().contains(
        QStringLiteral("Résolu en 5 coups avec l'aide des indices")))
        << depart.Lstatut->toolTip().toStdString();
}

} // namespace
