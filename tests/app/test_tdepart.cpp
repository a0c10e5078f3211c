#include "app/banniere.h"
#include "app/tdepart.h"
#include "app/vue_raster.h"
#include "commun/fenetre_principale.h"
#include "commun/partie_jouee.h"
#include "windows/tfap.h"
#include "windows/tfbravo.h"
#include "windows/tfcreer.h"
#include "windows/tfmail.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

struct Attendu {
    QToolButton* TDepart::*bouton;
    QFrame* TDepart::*panneau;
    int x, y;
    const char* indice;
};

TEST(TDepart, LaysOutItsControlsWhereThePlayerExpectsThem) {
    FenetrePrincipale f;
    TDepart& depart = f.depart;
    EXPECT_EQ(depart.size(), QSize(529, 351));
    EXPECT_TRUE(depart.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(depart.Image1->geometry(), QRect(8, 9, 252, 23));
    EXPECT_EQ(depart.DX->geometry(), QRect(8, 40, 300, 300));
    EXPECT_EQ(depart.Pfleches->geometry(), QRect(272, 8, 249, 31));
    EXPECT_EQ(depart.Liste->geometry(), QRect(320, 48, 201, 21));
    EXPECT_EQ(depart.Lauteur->geometry(), QRect(320, 72, 201, 17));
    EXPECT_EQ(depart.DX2->geometry(), QRect(320, 98, 200, 200));
    EXPECT_EQ(depart.Pfleches2->geometry(), QRect(320, 312, 201, 27));
    EXPECT_TRUE(depart.DX->hasMouseTracking());
    EXPECT_EQ(depart.Lauteur->text(), QString());
    EXPECT_EQ(depart.Liste->count(), 0);

    const Attendu boutons[] = {
        {&TDepart::SpeedButton6, &TDepart::Pfleches, 8, 1, "Position de départ"},
        {&TDepart::SpeedButton1, &TDepart::Pfleches, 32, 1, "Tirage aléatoire"},
        {&TDepart::SpeedButton5, &TDepart::Pfleches, 56, 1, "Problème suivant"},
        {&TDepart::SpeedButton3, &TDepart::Pfleches, 88, 1, "Créer un nouveau problème"},
        {&TDepart::SpeedButton2, &TDepart::Pfleches, 112, 1, "Modifier le problème"},
        {&TDepart::SpeedButton4, &TDepart::Pfleches, 136, 1, "Supprimer le problème"},
        {&TDepart::Bson, &TDepart::Pfleches, 168, 1, "Effets sonores"},
        {&TDepart::baide, &TDepart::Pfleches, 192, 1, "A propos"},
        {&TDepart::SpeedButton8, &TDepart::Pfleches, 224, 1, "Quitter"},
        {&TDepart::BG, &TDepart::Pfleches2, 0, 0, "Tout déplacer vers la gauche"},
        {&TDepart::BH, &TDepart::Pfleches2, 24, 0, "Tout déplacer vers le haut"},
        {&TDepart::BBB, &TDepart::Pfleches2, 48, 0, "Tout déplacer vers le bas"},
        {&TDepart::BD, &TDepart::Pfleches2, 72, 0, "Tout déplacer vers la droite"},
        {&TDepart::SpeedButton9, &TDepart::Pfleches2, 144, 0, "Odrin's family only"},
        {&TDepart::SpeedButton7, &TDepart::Pfleches2, 176, 0, "Envoyer ce problème à un(e) ami(e)"},
    };
    for (const Attendu& a : boutons) {
        const QToolButton* bouton = depart.*a.bouton;
        SCOPED_TRACE(a.indice);
        EXPECT_EQ(bouton->parentWidget(), depart.*a.panneau);
        EXPECT_EQ(bouton->geometry(), QRect(a.x, a.y, 25, 25));
        EXPECT_EQ(bouton->toolTip(), QString::fromUtf8(a.indice));
        EXPECT_TRUE(bouton->autoRaise());
        EXPECT_EQ(bouton->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(depart.baide->text(), QStringLiteral("?"));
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
    EXPECT_TRUE(f.partie.sonActif());
    // The four other windows are made with the main one, as its children.
    for (QWidget* fenetre : std::initializer_list<QWidget*>{f.depart.Fcreer, f.depart.Fbravo,
                                                            f.depart.Fap, f.depart.Fmail}) {
        ASSERT_NE(fenetre, nullptr);
        EXPECT_EQ(fenetre->parentWidget(), &f.depart);
    }

    EXPECT_EQ(AvecSeparateurFinal("/"), "/");
    EXPECT_EQ(AvecSeparateurFinal("/home/joueur"), "/home/joueur/");
    EXPECT_EQ(AvecSeparateurFinal("/home/joueur/"), "/home/joueur/");
}

TEST(TDepart, FirstPaintPutsTheStartPositionOnceAndPresentsTheBoard) {
    FenetrePrincipale f;
    TDepart& depart = f.depart;
    depart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&depart));
    QTest::qWait(20);
    EXPECT_FALSE(depart.premierAffichage);
    EXPECT_EQ(f.partie.plateau().nbPieces, 7);

    ASSERT_TRUE(f.partie.DeplacerTout(15, 0));
    const auto deplacees = f.partie.pieces();
    depart.repaint();
    EXPECT_EQ(f.partie.pieces(), deplacees);

    // The board widget shows the raster's pixels exactly.
    const QImage ecran = depart.DX->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ecran.size(), QSize(300, 300));
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 15}, {90, 90}, {95, 95}, {150, 210}})
        EXPECT_EQ(ecran.pixel(x, y), f.partie.plateau().surface.pixel(x, y)) << x << "," << y;
}

TEST(TDepart, StartPositionButtonKeepsTheMoveCount) {
    FenetrePrincipale f;
    TDepart& depart = f.depart;
    f.partie.PositionDepart();
    const auto depart_ = f.partie.pieces();
    Porter(f.partie, 170, 95, 20, 20);
    Porter(f.partie, 20, 20, 50, 200);
    ASSERT_NE(f.partie.pieces(), depart_);
    QTest::mouseClick(depart.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(f.partie.pieces(), depart_);
    EXPECT_EQ(f.partie.coups(), 2);
}

TEST(TDepart, QuitButtonClosesTheWindowAfterTheLeavingSound) {
    FenetrePrincipale f;
    f.depart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.depart));
    ASSERT_FALSE(f.partie.BasculerSon()); // the leaving sound plays all the same, waited for
    QTest::mouseClick(f.depart.SpeedButton8, Qt::LeftButton);
    EXPECT_FALSE(f.depart.isVisible());
    EXPECT_EQ(f.services.sons.appels,
              (std::vector<SonsEnregistres::Appel>{{true, Son::Depart, true}}));
}

// Counts the paint events a widget receives.
class ComptePeintures : public QObject {
  public:
    explicit ComptePeintures(QWidget* cible) { cible->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint) {
            ++peintures;
            zone = static_cast<QPaintEvent*>(evenement)->rect();
        }
        return false;
    }
    int peintures = 0;
    QRect zone;
};

// The banner turns on its own: only its rectangle is repainted, once a frame, with nothing of
// the window beneath it.
TEST(TDepart, TheBannerRepaintsOnlyItselfOnceAFrame) {
    FenetrePrincipale f;
    f.depart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.depart));
    QTest::qWait(50);
    ComptePeintures fenetre(&f.depart);
    ComptePeintures banniere(f.depart.Image1);
    QTest::qWait(450);
    EXPECT_EQ(fenetre.peintures, 0);
    EXPECT_GE(banniere.peintures, 3);
    EXPECT_LE(banniere.peintures, 6);
    EXPECT_EQ(banniere.zone, f.depart.Image1->rect());
}

} // namespace
