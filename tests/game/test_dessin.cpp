#include "commun/outils_fichiers.h"
#include "game/dessin.h"
#include "game/partie.h"
#include "problems/erreur_es.h"
#include "problems/figure_texte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// A board pixel and the one triangle a press there paints.
struct PointPeint {
    int x, y;
    Triangle triangle;
};

void PrintTo(const PointPeint& p, std::ostream* flux) {
    *flux << "(" << p.x << ", " << p.y << ")";
}

class PeintureDUnPoint : public testing::TestWithParam<PointPeint> {};

TEST_P(PeintureDUnPoint, PaintsTheQuarterOfTheCellThePointIsIn) {
    const PointPeint& p = GetParam();
    Dessin dessin;
    EXPECT_TRUE(dessin.Appuyer(p.x, p.y, Dessin::Outil::Peindre));
    EXPECT_EQ(dessin.triangles(), Triangles{p.triangle}) << p.x << ", " << p.y;
    // Erasing at the same point takes exactly that triangle away.
    EXPECT_TRUE(dessin.Appuyer(p.x, p.y, Dessin::Outil::Effacer));
    EXPECT_EQ(dessin.aire(), 0);
}

// Cell (2, 3) spans pixels 30 to 44 across and 45 to 59 down; its middle pixel is (37, 52).
// A pixel on a diagonal belongs to the triangle that starts there going clockwise; one on the
// side shared by two cells to the cell right of it or below it.
INSTANTIATE_TEST_SUITE_P(
    Dessin, PeintureDUnPoint,
    testing::Values(
        // Well inside each quarter.
        PointPeint{37, 47, {2, 3, Quart::Haut}}, PointPeint{42, 52, {2, 3, Quart::Droite}},
        PointPeint{37, 57, {2, 3, Quart::Bas}}, PointPeint{32, 52, {2, 3, Quart::Gauche}},
        // The middle, and the diagonals half-way out.
        PointPeint{37, 52, {2, 3, Quart::Haut}}, PointPeint{34, 49, {2, 3, Quart::Haut}},
        PointPeint{40, 49, {2, 3, Quart::Droite}}, PointPeint{40, 55, {2, 3, Quart::Bas}},
        PointPeint{34, 55, {2, 3, Quart::Gauche}},
        // The corners.
        PointPeint{30, 45, {2, 3, Quart::Haut}}, PointPeint{44, 45, {2, 3, Quart::Droite}},
        PointPeint{44, 59, {2, 3, Quart::Bas}}, PointPeint{30, 59, {2, 3, Quart::Gauche}},
        // The sides between cells: x = 30 is the left column of cell 2, y = 45 its top row.
        PointPeint{30, 52, {2, 3, Quart::Gauche}}, PointPeint{29, 52, {1, 3, Quart::Droite}},
        PointPeint{37, 45, {2, 3, Quart::Haut}}, PointPeint{37, 44, {2, 2, Quart::Bas}},
        // The board's own corners and edges.
        PointPeint{0, 0, {0, 0, Quart::Haut}}, PointPeint{299, 299, {19, 19, Quart::Bas}},
        PointPeint{299, 0, {19, 0, Quart::Droite}}, PointPeint{0, 299, {0, 19, Quart::Gauche}}));

TEST(Dessin, PointsOffTheBoardPaintNothing) {
    Dessin dessin;
    for (const auto& [x, y] : {std::pair{-1, 10}, {10, -1}, {300, 10}, {10, 300}, {-500, -500}})
        EXPECT_FALSE(dessin.Appuyer(x, y, Dessin::Outil::Peindre)) << x << ", " << y;
    EXPECT_EQ(dessin.aire(), 0);
}

TEST(Dessin, AStrokePaintsEveryTriangleOnTheLineBetweenFarMoves) {
    Dessin dessin;
    // Across row 2 along its middle line, in one move: the left and right quarters of every
    // cell, and the top one where the line meets the cell's middle.
    dessin.Appuyer(-40, 37, Dessin::Outil::Peindre);
    EXPECT_TRUE(dessin.Glisser(340, 37));
    dessin.Relacher();
    EXPECT_EQ(dessin.aire(), 60);
    for (int c = 0; c < 20; ++c)
        for (const Quart q : {Quart::Gauche, Quart::Haut, Quart::Droite})
            EXPECT_TRUE(dessin.Peint({c, 2, q})) << c;
    // Moves with no button held paint nothing.
    EXPECT_FALSE(dessin.Glisser(37, 200));
    EXPECT_EQ(dessin.aire(), 60);

    // The right button along a diagonal erases what it crosses, and only that.
    dessin.Appuyer(0, 0, Dessin::Outil::Effacer);
    dessin.Glisser(299, 299);
    dessin.Relacher();
    EXPECT_FALSE(dessin.Peint({2, 2, Quart::Haut}));
    EXPECT_TRUE(dessin.Peint({2, 2, Quart::Gauche}));
    EXPECT_TRUE(dessin.Peint({2, 2, Quart::Droite}));
    EXPECT_EQ(dessin.aire(), 59);
}

// Paints cells [c0, c0 + largeur) × [l0, l0 + hauteur) as a player would with one drag: along
// each row twice, above and below the middle line, back and forth.
void PeindreRectangle(Dessin& dessin, int c0, int l0, int largeur, int hauteur) {
    const int gauche = c0 * 15 + 1, droite = (c0 + largeur) * 15 - 2;
    dessin.Appuyer(gauche, l0 * 15 + 3, Dessin::Outil::Peindre);
    for (int l = l0; l < l0 + hauteur; ++l) {
        const int haut = l * 15 + 3, bas = l * 15 + 11;
        const bool allerADroite = (l - l0) % 2 == 0;
        dessin.Glisser(allerADroite ? gauche : droite, haut);
        dessin.Glisser(allerADroite ? droite : gauche, haut);
        dessin.Glisser(allerADroite ? droite : gauche, bas);
        dessin.Glisser(allerADroite ? gauche : droite, bas);
    }
    dessin.Relacher();
}

TEST(Dessin, ASquareOfEightCellsDrawnByHandHasEightBuildsAndALongRectangleNone) {
    Dessin carre;
    PeindreRectangle(carre, 6, 6, 8, 8);
    ASSERT_EQ(carre.aire(), 256);
    const DecisionFigure d = carre.Decider();
    EXPECT_EQ(d.verdict, Verdict::Constructible);
    EXPECT_EQ(d.constructions.size(), 8u);
    EXPECT_EQ(d.constructions.front().size(), 7u);

    Dessin rectangle;
    PeindreRectangle(rectangle, 2, 8, 16, 4);
    ASSERT_EQ(rectangle.aire(), 256);
    const DecisionFigure r = rectangle.Decider();
    EXPECT_EQ(r.verdict, Verdict::Impossible);
    EXPECT_EQ(TitreDecision(r), "Impossible à construire avec les sept pièces");

    EXPECT_EQ(Dessin().Decider().verdict, Verdict::Vide);
}

TEST(Dessin, CountsTheTrianglesAgainstWhatTheSevenPiecesCover) {
    struct Cas {
        int largeur, hauteur, enPlus;
        std::string texte;
    };
    for (const Cas& cas : {
             Cas{0, 0, 0, "Aucun triangle peint : il en faut de 256 à 288."},
             Cas{0, 0, 1, "1 triangle : il en faut de 256 à 288."},
             Cas{4, 4, 0, "64 triangles : il en faut de 256 à 288."},
             Cas{8, 8, 0, "256 triangles : une aire que les sept pièces peuvent couvrir."},
             Cas{8, 8, 1, "257 triangles : il en faut un nombre pair."},
             Cas{9, 8, 0, "288 triangles : une aire que les sept pièces peuvent couvrir."},
             Cas{9, 8, 1, "289 triangles : il en faut de 256 à 288."},
         }) {
        Dessin dessin;
        if (cas.largeur > 0) PeindreRectangle(dessin, 0, 0, cas.largeur, cas.hauteur);
        if (cas.enPlus > 0) dessin.Appuyer(200, 200, Dessin::Outil::Peindre);
        EXPECT_EQ(dessin.TexteAire(), cas.texte);
    }
}

TEST(Dessin, EveryChangeAndOnlyAChangeMakesANewRevision) {
    Dessin dessin;
    unsigned revision = dessin.revision();
    const auto change = [&] {
        const unsigned avant = std::exchange(revision, dessin.revision());
        return avant != revision;
    };
    dessin.Appuyer(7, 2, Dessin::Outil::Peindre);
    EXPECT_TRUE(change());
    dessin.Glisser(8, 2); // the same triangle
    EXPECT_FALSE(change());
    dessin.Relacher();
    dessin.Appuyer(100, 100, Dessin::Outil::Effacer); // nothing there
    EXPECT_FALSE(change());
    dessin.ToutEffacer();
    EXPECT_TRUE(change());
    dessin.ToutEffacer();
    EXPECT_FALSE(change());
    dessin.Charger("f\n");
    EXPECT_TRUE(change());
}

TEST(Dessin, LoadsAFigureTextCentredAndWritesItBackAtTheCorner) {
    Dessin dessin;
    dessin.Charger("\n..63\n.6f9\n.3c\n");
    // Three cells by three, centred: from cell 8 across and down.
    EXPECT_EQ(dessin.triangles().front(), (Triangle{8, 9, Quart::Droite}));
    EXPECT_TRUE(dessin.Peint({9, 9, Quart::Haut}));
    EXPECT_EQ(dessin.aire(), 16);
    EXPECT_EQ(dessin.Texte(), ".63\n6f9\n3c\n");

    // Refused whole: the drawing stays as it was.
    for (const char* texte : {"fffffffffffffffffffff\n", "f\nx\n"}) {
        EXPECT_THROW(dessin.Charger(texte), ErreurFigure) << texte;
        EXPECT_EQ(dessin.Texte(), ".63\n6f9\n3c\n");
    }
    try {
        dessin.Charger(std::string(21, 'f'));
    } catch (const ErreurFigure& e) {
        EXPECT_STREQ(e.what(), "la figure est plus grande que le plateau : 21 × 1 cases, le "
                               "plateau en a 20 × 20");
    }
}

TEST(Dessin, ReadsAndWritesFigureFilesAndNamesTheFileItRefuses) {
    const DossierTemporaire dossier;
    const std::string chemin = dossier / "losange.txt";
    Dessin dessin;
    dessin.Charger(".63\n6f9\n3c\n");
    EcrireOctets(chemin, "un texte bien plus long que la figure, qui doit disparaître\n");
    dessin.EnregistrerFichier(chemin);
    EXPECT_EQ(LireOctets(chemin), ".63\n6f9\n3c\n");
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"losange.txt"});

    Dessin relu;
    relu.ChargerFichier(chemin);
    EXPECT_EQ(relu.triangles(), dessin.triangles());

    struct Cas {
        std::string nom, contenu, message;
    };
    for (const Cas& cas : {
             Cas{"absent.txt", "", "« absent.txt » : Fichier introuvable"},
             Cas{"photo.txt", "\x89PNG\r\n",
                 "« photo.txt » n'est pas une figure du jeu : ligne 1, colonne 1 : l'octet 0x89 "
                 "n'est ni un chiffre hexadécimal (0 à 9, a à f) ni « . »"},
             Cas{"dossier", "", "« dossier » : Accès au fichier refusé"},
         }) {
        const std::string c = dossier / cas.nom;
        if (cas.nom == "dossier") std::filesystem::create_directory(c);
        if (!cas.contenu.empty()) EcrireOctets(c, cas.contenu);
        try {
            relu.ChargerFichier(c);
            ADD_FAILURE() << cas.nom;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), cas.message);
        }
        EXPECT_EQ(relu.triangles(), dessin.triangles()) << cas.nom;
    }
    EXPECT_THROW(dessin.EnregistrerFichier(dossier / "absent/f.txt"), ErreurES);
}

// The first build of the drawn square, laid on the board, covers the square: one move that
// undo takes back, the count kept, each layer still its own kind of piece.
TEST(PartieDessin, LaysTheBuildAsOneMoveUndoTakesBack) {
    const DossierTemporaire dossier;
    Partie partie(dossier.chemin().string() + "/");
    partie.Demarrer();
    const auto avant = partie.pieces();
    const int coups = partie.coups();

    Dessin dessin;
    PeindreRectangle(dessin, 1, 2, 8, 8);
    const DecisionFigure d = dessin.Decider();
    ASSERT_EQ(d.verdict, Verdict::Constructible);
    ASSERT_TRUE(partie.PoserConstruction(d.constructions.front()));

    Triangles couverts;
    for (std::size_t k = 0; k < avant.size(); ++k) {
        const Tpiece& piece = partie.pieces()[k];
        EXPECT_EQ(piece.imageMin, avant[k].imageMin) << k;
        EXPECT_GE(piece.image, piece.imageMin);
        EXPECT_LE(piece.image, piece.imageMax);
        const Triangles t = TrianglesPeints(piece.image, piece.x, piece.y);
        couverts.insert(couverts.end(), t.begin(), t.end());
    }
    std::sort(couverts.begin(), couverts.end());
    EXPECT_EQ(couverts, dessin.triangles());
    EXPECT_EQ(partie.coups(), coups);
    // What the board shows: a cell of the square black, one outside it the board's green.
    EXPECT_NE(partie.plateau().surface.pixel(15 * 4 + 7, 15 * 5 + 7), vertPlateau);
    EXPECT_EQ(partie.plateau().surface.pixel(15 * 12 + 7, 15 * 5 + 7), vertPlateau);

    ASSERT_TRUE(partie.Annuler());
    EXPECT_EQ(partie.pieces(), avant);
    ASSERT_TRUE(partie.Refaire());
    EXPECT_NE(partie.pieces(), avant);
}

TEST(PartieDessin, RefusesABuildWhileAPieceIsCarriedOrOfOtherPieces) {
    const DossierTemporaire dossier;
    Partie partie(dossier.chemin().string() + "/");
    partie.Demarrer();
    const auto avant = partie.pieces();
    Dessin dessin;
    PeindreRectangle(dessin, 1, 2, 8, 8);
    Construction construction = dessin.Decider().constructions.front();

    Construction autre = construction;
    // Two squares and no parallelogram.
    for (Placement& p : autre)
        if (p.image >= 16 && p.image <= 23) p.image = 32;
    EXPECT_FALSE(partie.PoserConstruction(autre));
    EXPECT_FALSE(partie.PoserConstruction({construction.begin(), construction.end() - 1}));
    EXPECT_EQ(partie.pieces(), avant);

    partie.DXMouseMove(170, 95);
    ASSERT_EQ(partie.DXClick(), ResultatClic::Prise);
    const auto tenues = partie.pieces();
    EXPECT_FALSE(partie.PoserConstruction(construction));
    EXPECT_EQ(partie.pieces(), tenues);
}

} // namespace
