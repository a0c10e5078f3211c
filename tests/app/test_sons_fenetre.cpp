#include "app/tdepart.h"
#include "app/vue_raster.h"
#include "commun/fenetre_principale.h"
#include "commun/partie_jouee.h"
#include "commun/reglages_enregistres.h"
#include "windows/tfap.h"
#include "windows/tfbravo.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using Appel = SonsEnregistres::Appel;

// The main window with its sounds recorded, on the start square, whose figure is selected as
// the problem: a piece picked up and put back in place solves it.
class SonsFenetre : public testing::Test {
  protected:
    void SetUp() override {
        Deposer(f.dossier, CarreDeDepart("Carre"));
        partie.Demarrer();
        ASSERT_EQ(partie.selection(), 0);
    }

    // Picks the small triangle up, turns it eight times (back as it was) and puts it back:
    // a pick-up, eight turns, a drop that solves, and the congratulations closed by the player.
    void JouerUnCoupGagnant() {
        int bravos = 0;
        depart.DXMouseMove(170, 95);
        depart.DXClick();
        for (int i = 0; i < 8; ++i) depart.DXMouseDown(Qt::RightButton);
        QTimer::singleShot(0, depart.Fbravo, [&] {
            bravos += depart.Fbravo->isVisible();
            appelsPendantBravo = sons.appels;
            depart.Fbravo->SpeedButton1->click();
        });
        depart.DXMouseMove(170, 95);
        depart.DXClick();
        EXPECT_EQ(bravos, 1);
    }
    void OuvrirEtFermerAPropos() {
        QTimer::singleShot(0, depart.Fap, [&] {
            appelsPendantAPropos = sons.appels;
            depart.Fap->done(QDialog::Accepted);
        });
        depart.baideClick();
    }
    QImage Glyphe(const QIcon& icone) const {
        return icone.pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    FenetrePrincipale f;
    TDepart& depart = f.depart;
    Partie& partie = f.partie;
    SonsEnregistres& sons = f.services.sons;
    std::vector<Appel> appelsPendantBravo;
    std::vector<Appel> appelsPendantAPropos;
};

TEST_F(SonsFenetre, EveryActionPlaysItsSoundAndSuccessStopsWithItsWindow) {
    JouerUnCoupGagnant();
    std::vector<Appel> attendus{{true, Son::Prise, false}};
    for (int i = 0; i < 8; ++i) attendus.push_back({true, Son::Rotation, false});
    attendus.push_back({true, Son::Depose, false});
    attendus.push_back({true, Son::Bravo, false});
    EXPECT_EQ(appelsPendantBravo, attendus); // the success sound plays while the window shows
    attendus.push_back({false, Son::Bravo, false});
    EXPECT_EQ(sons.appels, attendus);

    sons.appels.clear();
    OuvrirEtFermerAPropos();
    EXPECT_EQ(appelsPendantAPropos, (std::vector<Appel>{{true, Son::Apropos, false}}));
    EXPECT_EQ(sons.appels,
              (std::vector<Appel>{{true, Son::Apropos, false}, {false, Son::Apropos, false}}));
}

TEST_F(SonsFenetre, WithSoundOffOnlyTheLeavingSoundPlaysAndSuccessIsStillStopped) {
    QTest::mouseClick(depart.Bson, Qt::LeftButton);
    EXPECT_FALSE(sons.sonActif());
    EXPECT_EQ(Glyphe(depart.Bson->icon()),
              depart.n2->pixmap().toImage().convertToFormat(QImage::Format_ARGB32));
    JouerUnCoupGagnant();
    OuvrirEtFermerAPropos();
    EXPECT_EQ(sons.appels, (std::vector<Appel>{{false, Son::Bravo, false}}));

    sons.appels.clear();
    depart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&depart));
    depart.close();
    EXPECT_EQ(sons.appels, (std::vector<Appel>{{true, Son::Depart, true}}));
}

TEST_F(SonsFenetre, TwoClicksOnTheSwitchGiveBackTheNoteAndTheSounds) {
    const QImage note = Glyphe(depart.Bson->icon());
    QTest::mouseClick(depart.Bson, Qt::LeftButton);
    EXPECT_NE(Glyphe(depart.Bson->icon()), note);
    QTest::mouseClick(depart.Bson, Qt::LeftButton);
    EXPECT_TRUE(sons.sonActif());
    EXPECT_EQ(Glyphe(depart.Bson->icon()), note);
    depart.DXMouseMove(170, 95);
    depart.DXClick();
    EXPECT_EQ(sons.appels, (std::vector<Appel>{{true, Son::Prise, false}}));
}

// The switch as the program sets it at start, from the settings; each start turns it over.
TEST(SonsEntreDeuxDemarrages, TheSwitchIsKeptAndItsIconShowsIt) {
    DossierTemporaire dossier;
    ReglagesEnregistres reglages;
    for (const bool attendu : {true, false, true}) {
        ServicesEnregistres services;
        Progres progres(reglages);
        if (!progres.SonActif()) services.sons.BasculerSon();
        Partie partie(dossier.chemin().string() + "/", progres);
        TDepart depart(partie, progres, services.services());
        EXPECT_EQ(services.sons.sonActif(), attendu);
        EXPECT_EQ(
            depart.Bson->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32),
            (attendu ? depart.n1 : depart.n2)
                ->pixmap()
                .toImage()
                .convertToFormat(QImage::Format_ARGB32))
            << attendu;
        QTest::mouseClick(depart.Bson, Qt::LeftButton);
    }
}

} // namespace
