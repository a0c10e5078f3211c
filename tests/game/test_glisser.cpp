#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "game/partie.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Point {
    int x, y;
};

// A piece carried from a point to another through some points on the way, with turns of the
// right button made halfway.
struct Trajet {
    const char* nom;
    std::vector<Point> points; // the first is where the piece is taken, the last where it lands
    int tours = 0;
};

struct DeuxParties : testing::Test {
    void SetUp() override {
        Deposer(dossier, CarreDeDepart("Carre"));
        cliquee.Demarrer();
        glissee.Demarrer();
    }
    // The pointer as a player drives it with clicks: move, click, moves, click.
    void ParClics(const Trajet& t) {
        cliquee.DXMouseMove(t.points.front().x, t.points.front().y);
        ASSERT_EQ(cliquee.DXClick(), ResultatClic::Prise);
        for (std::size_t i = 1; i < t.points.size(); ++i) {
            cliquee.DXMouseMove(t.points[i].x, t.points[i].y);
            if (i == t.points.size() / 2)
                for (int k = 0; k < t.tours; ++k) cliquee.TournerPieceTenue();
        }
        ASSERT_EQ(cliquee.DXClick(), ResultatClic::Depose);
    }
    // The same with the button held: move, press, moves, release.
    void ParGlissement(const Trajet& t) {
        glissee.DXMouseMove(t.points.front().x, t.points.front().y);
        glissee.DXAppuiGauche(t.points.front().x, t.points.front().y);
        int prises = 0;
        for (std::size_t i = 1; i < t.points.size(); ++i) {
            if (glissee.DXGlisser(t.points[i].x, t.points[i].y) == ResultatClic::Prise) ++prises;
            glissee.DXMouseMove(t.points[i].x, t.points[i].y);
            if (i == t.points.size() / 2)
                for (int k = 0; k < t.tours; ++k) glissee.TournerPieceTenue();
        }
        EXPECT_EQ(prises, 1);
        ASSERT_EQ(glissee.DXRelache(), ResultatClic::Depose);
    }

    DossierTemporaire dossier;
    Partie cliquee{dossier.chemin().string() + "/"};
    Partie glissee{dossier.chemin().string() + "/"};
};

const Trajet trajets[] = {
    {"straight across", {{170, 95}, {200, 150}, {40, 230}}},
    {"a lower layer to the top", {{100, 95}, {110, 110}, {250, 40}, {262, 33}}},
    {"turned on the way", {{135, 105}, {160, 160}, {220, 230}, {225, 240}}, 3},
    {"off the board's edge", {{170, 95}, {100, 50}, {-30, -12}}},
    {"just past the threshold", {{170, 95}, {172, 97}}},
    // Held where the button went down, not where the drag began: one pixel off there would
    // land this drop a grid step away.
    {"trembling first", {{170, 95}, {171, 96}, {173, 97}, {118, 103}}},
};

TEST_F(DeuxParties, ADragGivesTheBoardTheSameClicksGive) {
    for (const Trajet& t : trajets) {
        SCOPED_TRACE(t.nom);
        cliquee.PositionDepart();
        glissee.PositionDepart();
        ParClics(t);
        ParGlissement(t);
        EXPECT_EQ(EtatDe(glissee.plateau()), EtatDe(cliquee.plateau()));
        EXPECT_TRUE(glissee.plateau().surface == cliquee.plateau().surface);
        EXPECT_EQ(glissee.plateau().pieceTenue, -1);
    }
    EXPECT_EQ(glissee.coups(), 6);
}

TEST_F(DeuxParties, UndoTakesADragBackAsOneMove) {
    const EtatPlateau avant = EtatDe(glissee.plateau());
    ParGlissement(trajets[1]);
    ASSERT_TRUE(glissee.Annuler());
    EXPECT_EQ(EtatDe(glissee.plateau()), avant);
}

TEST_F(DeuxParties, ADropByDragIsCheckedLikeAClickDrop) {
    // The small triangle taken away and dragged back to its place: the square again.
    ParGlissement({"away", {{170, 95}, {100, 250}}});
    EXPECT_FALSE(glissee.VerificationSolution());
    ParGlissement({"back", {{105, 255}, {175, 100}}});
    EXPECT_TRUE(glissee.VerificationSolution());
    EXPECT_EQ(glissee.coups(), 2);
}

TEST_F(DeuxParties, APressAndReleaseWithinTheThresholdLeaveTheClickAsItWas) {
    Partie& p = glissee;
    p.DXMouseMove(170, 95);
    p.DXAppuiGauche(170, 95);
    EXPECT_EQ(p.DXGlisser(170 + seuilGlisser - 2, 96), ResultatClic::Rien);
    p.DXMouseMove(170 + seuilGlisser - 2, 96);
    EXPECT_EQ(p.DXRelache(), ResultatClic::Rien);
    EXPECT_EQ(p.plateau().pieceTenue, -1);
    // The release then makes today's click: it picks up, and the piece follows the pointer
    // with no button held until a second click drops it.
    EXPECT_EQ(p.DXClick(), ResultatClic::Prise);
    p.DXMouseMove(60, 60);
    EXPECT_EQ(p.DXGlisser(60, 60), ResultatClic::Rien); // a press on a carried piece arms nothing
    p.DXAppuiGauche(60, 60);
    EXPECT_EQ(p.DXGlisser(90, 90), ResultatClic::Rien);
    p.DXMouseMove(90, 90);
    EXPECT_EQ(p.DXRelache(), ResultatClic::Rien);
    EXPECT_EQ(p.DXClick(), ResultatClic::Depose);
    EXPECT_EQ(p.coups(), 1);
}

TEST_F(DeuxParties, APressOnTheEmptyBoardDragsNothing) {
    const EtatPlateau avant = EtatDe(glissee.plateau());
    glissee.DXMouseMove(10, 10);
    glissee.DXAppuiGauche(10, 10);
    EXPECT_EQ(glissee.DXGlisser(150, 150), ResultatClic::Rien);
    glissee.DXMouseMove(150, 150);
    EXPECT_EQ(glissee.DXRelache(), ResultatClic::Rien);
    EXPECT_EQ(EtatDe(glissee.plateau()), avant);
}

} // namespace
