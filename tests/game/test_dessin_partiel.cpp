#include "commun/observateur_enregistre.h"
#include "commun/outils_fichiers.h"
#include "game/partie.h"
#include "problems/fichier_probleme.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A figure other than the start square, so that the peek moves pieces.
Tprobleme Figure() {
    Plateau plateau;
    PositionDepart(plateau);
    plateau.pieces[6].x += 45;
    plateau.pieces[0].y -= 30;
    Tprobleme p;
    NormaliserPosition(plateau, p);
    p.titre = "Figure";
    return p;
}

// Random play, seeded: after every step the board must be exactly what a full redraw gives,
// and every pixel that changed must lie in a zone that was presented.
TEST(DessinPartiel, LongRandomGamesAlwaysShowWhatAFullRedrawShows) {
    for (const unsigned graine : {1u, 2u, 3u}) {
        SCOPED_TRACE(graine);
        const DossierTemporaire dossier;
        EcrireProbleme(Figure(), dossier / "Figure.zdp");
        Partie partie(dossier.chemin().string() + "/");
        ObservateurEnregistre observateur;
        const auto abonnement = partie.Abonner(observateur);
        std::vector<Zone>& presentees = observateur.zones;
        partie.Demarrer();
        ASSERT_EQ(partie.selection(), 0);

        std::mt19937 hasard(graine);
        const auto entre = [&](int bas, int haut) {
            return std::uniform_int_distribution<int>(bas, haut)(hasard);
        };
        Raster precedente = partie.plateau().surface;
        for (int pas = 0; pas < 2000; ++pas) {
            presentees.clear();
            switch (entre(0, 9)) {
            case 0:
            case 1:
            case 2:
            case 3:
                partie.DXMouseMove(entre(-30, 330), entre(-30, 330));
                break;
            case 4:
            case 5:
                partie.DXClick();
                break;
            case 6:
                partie.TournerPieceTenue();
                break;
            case 7: {
                const int sens = entre(0, 3);
                partie.DeplacerTout(sens == 0   ? -15
                                    : sens == 1 ? 15
                                                : 0,
                                    sens == 2   ? -15
                                    : sens == 3 ? 15
                                                : 0);
                break;
            }
            case 8:
                partie.MontrerSolution();
                break;
            default:
                partie.CacherSolution();
                break;
            }

            // A pick-up trades layers without drawing; the next drawing shows it.
            if (partie.plateau().zoneEnAttente.vide()) {
                Plateau complet = partie.plateau();
                complet.presenter = nullptr;
                DessinerPlateau(complet);
                ASSERT_EQ(partie.plateau().surface, complet.surface) << "step " << pas;
            }

            const Raster& surface = partie.plateau().surface;
            for (int y = 0; y < surface.hauteur(); ++y)
                for (int x = 0; x < surface.largeur(); ++x) {
                    if (surface.pixel(x, y) == precedente.pixel(x, y)) continue;
                    bool montre = false;
                    for (const Zone& z : presentees)
                        montre = montre || !Intersection(z, Zone{x, y, 1, 1}).vide();
                    ASSERT_TRUE(montre) << "step " << pas << ": " << x << "," << y;
                }
            precedente = surface;
        }
    }
}

// A carried piece repaints where it was and where it is, not the whole board.
TEST(DessinPartiel, ACarriedPieceRedrawsOnlyTheUnionOfItsTwoPlaces) {
    Partie partie("/nulle-part/");
    ObservateurEnregistre observateur;
    const auto abonnement = partie.Abonner(observateur);
    std::vector<Zone>& presentees = observateur.zones;
    partie.PositionDepart();
    partie.DXMouseMove(170, 95); // the small triangle at (150, 90), 59 x 31
    partie.DXClick();
    partie.DXMouseMove(175, 97); // also shows the layers the pick-up traded
    presentees.clear();
    partie.DXMouseMove(180, 99); // from (155, 92) to (160, 94)
    EXPECT_EQ(presentees, (std::vector<Zone>{{155, 92, 64, 33}}));

    // The part of the piece off the board is neither drawn nor presented.
    presentees.clear();
    partie.DXMouseMove(5, 5);
    EXPECT_EQ(presentees, (std::vector<Zone>{{0, 0, 219, 125}}));
}

} // namespace
