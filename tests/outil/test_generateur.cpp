#include "outil/commun.h"
#include "outil/generateur.h"

#include "board/plateau.h"
#include "problems/validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace outil;

// A silhouette on the lattice drawn one unit square per character: '#' whole, '.' empty, and
// for a half square the digit of the numeric keypad in its corner (7 top left, 9 top right,
// 1 bottom left, 3 bottom right). Unit squares are cut into four like grid cells, so the same
// triangles serve.
Triangles Silhouette(const std::vector<std::string>& lignes) {
    Triangles triangles;
    for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
        for (int c = 0; c < static_cast<int>(lignes[static_cast<std::size_t>(r)].size()); ++c) {
            std::vector<Quart> quarts;
            switch (lignes[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) {
            case '#':
                quarts = {Quart::Haut, Quart::Droite, Quart::Bas, Quart::Gauche};
                break;
            case '7':
                quarts = {Quart::Haut, Quart::Gauche};
                break;
            case '9':
                quarts = {Quart::Haut, Quart::Droite};
                break;
            case '1':
                quarts = {Quart::Bas, Quart::Gauche};
                break;
            case '3':
                quarts = {Quart::Droite, Quart::Bas};
                break;
            default:
                break;
            }
            for (const Quart q : quarts) triangles.push_back({c, r, q});
        }
    }
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}

Triangles SurLeJeu(const Pavage& pavage, Famille famille) {
    return TrianglesDeLaFigure(ProblemeDuPlateau(SurLaGrille(pavage, famille)));
}

TEST(Reseau, ARectangleOfEightUnitSquaresTilesAndAStripOfEightDoesNot) {
    EXPECT_FALSE(Paver(Silhouette({"####", "####"}), 1).empty());
    // A large triangle needs two unit squares across.
    EXPECT_TRUE(Paver(Silhouette({"########"}), 1).empty());
    EXPECT_TRUE(Paver(Silhouette({"###", "###"}), 1).empty()); // six unit squares only
}

TEST(Reseau, EveryTilingLaysTheSevenPiecesOverTheSameSilhouette) {
    const Triangles triangle = Silhouette({"...3", "..3#", ".3##", "3###"});
    const auto pavages = Paver(triangle, 100);
    ASSERT_GT(pavages.size(), 1u);
    const Triangles premier = SurLeJeu(pavages.front(), Famille::Droite);
    EXPECT_EQ(premier.size(), triangle.size() * 9);
    for (const Pavage& pavage : pavages) {
        EXPECT_EQ(SurLeJeu(pavage, Famille::Droite), premier);
        const Tprobleme probleme = ProblemeDuPlateau(SurLaGrille(pavage, Famille::Droite));
        const auto constats = ValiderFigure(probleme);
        EXPECT_TRUE(std::none_of(constats.begin(), constats.end(), [](const Constat& c) {
            return c.defaut == Defaut::Chevauchement || c.defaut == Defaut::PiecesIncorrectes;
        }));
    }
}

TEST(Reseau, UprightAUnitSquareIsThreeGridStepsSquare) {
    const auto pavages = Paver(Silhouette({"####", "####"}), 1);
    ASSERT_EQ(pavages.size(), 1u);
    const Triangles sur = SurLeJeu(pavages.front(), Famille::Droite);
    Triangles attendus;
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 6; ++r)
            for (const Quart q : {Quart::Haut, Quart::Droite, Quart::Bas, Quart::Gauche})
                attendus.push_back({c, r, q});
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(sur, attendus);
}

TEST(Reseau, TurnedTheSquareOnItsCornerIsTheStartSquare) {
    // Turned by 45 degrees, the lattice's square on its corner lands on the grid as the
    // eight by eight square of the start position.
    const auto pavages = Paver(Silhouette({".31.", "3##1", "9##7", ".97."}), 1);
    ASSERT_EQ(pavages.size(), 1u);
    const Tprobleme probleme = ProblemeDuPlateau(SurLaGrille(pavages.front(), Famille::Tournee));
    EXPECT_EQ(TrianglesDeLaFigure(probleme).size(), 8u * 8u * 4u);
    const auto constats = ValiderFigure(probleme);
    ASSERT_EQ(constats.size(), 1u);
    EXPECT_EQ(constats.front().defaut, Defaut::Depart);
}

// The figure seen in a mirror held upright beside it.
Triangles Miroir(const Triangles& triangles) {
    int droite = 0;
    for (const Triangle& t : triangles) droite = std::max(droite, t.colonne);
    Triangles image;
    for (const Triangle& t : triangles) {
        const Quart q = t.quart == Quart::Droite   ? Quart::Gauche
                        : t.quart == Quart::Gauche ? Quart::Droite
                                                   : t.quart;
        image.push_back({droite - t.colonne, t.ligne, q});
    }
    std::sort(image.begin(), image.end());
    return image;
}

class Generateur : public testing::Test {
  protected:
    static constexpr std::size_t nombre = 24;

    static std::vector<FigureGeneree> Generer(std::uint32_t graine,
                                              std::set<Triangles> formes = {}) {
        auto figures = GenererFigures(graine, nombre, formes);
        if (!figures) return {};
        return *figures;
    }
};

TEST_F(Generateur, GivesTheSameFiguresForTheSameSeedAndOthersForAnother) {
    const auto a = Generer(7), b = Generer(7), c = Generer(8);
    ASSERT_EQ(a.size(), nombre);
    ASSERT_EQ(c.size(), nombre);
    const auto pieces = [](const std::vector<FigureGeneree>& figures) {
        std::vector<std::array<Placement, 7>> liste;
        for (const auto& f : figures) liste.push_back(f.pieces);
        return liste;
    };
    EXPECT_EQ(pieces(a), pieces(b));
    EXPECT_NE(pieces(a), pieces(c));
}

TEST_F(Generateur, MakesSoundFiguresWithAnUprightMirrorAxisEachUnlikeTheOthers) {
    std::set<Triangles> formes;
    int droites = 0;
    for (const FigureGeneree& figure : Generer(3)) {
        const Tprobleme probleme = ProblemeDuPlateau(figure.pieces);
        EXPECT_EQ(probleme.placements, figure.pieces) << "already in the corner";
        EXPECT_EQ(ConstatsDeLaFigure(probleme), std::vector<Constat>{});
        const Triangles triangles = TrianglesDeLaFigure(probleme);
        EXPECT_EQ(Miroir(triangles), triangles);
        EXPECT_TRUE(formes.insert(FormeCanonique(triangles)).second);
        droites += figure.famille == Famille::Droite;
    }
    EXPECT_EQ(formes.size(), nombre);
    EXPECT_EQ(droites, static_cast<int>(nombre / 2));
}

TEST_F(Generateur, LeavesOutTheFormsAlreadyTakenAndTakesItsOwn) {
    const auto premieres = Generer(5);
    ASSERT_FALSE(premieres.empty());
    const Tprobleme prise = ProblemeDuPlateau(premieres.front().pieces);
    // The same figure turned a quarter and seen in a mirror is the same form.
    std::set<Triangles> formes{FormeCanonique(Miroir(TrianglesDeLaFigure(prise)))};
    auto figures = GenererFigures(5, nombre, formes);
    ASSERT_TRUE(figures);
    for (const FigureGeneree& f : *figures)
        EXPECT_NE(FormeCanonique(TrianglesDeLaFigure(ProblemeDuPlateau(f.pieces))),
                  FormeCanonique(TrianglesDeLaFigure(prise)));
    EXPECT_EQ(formes.size(), nombre + 1);
}

// Seams of the preview, by the pieces' pixels as the board holds them.
struct CasDeFente {
    const char* nom;
    std::array<Placement, 7> pieces;
    int fente;                     // the longest crack measured
    std::vector<Constat> constats; // what the companion finds wrong
};

const std::vector<CasDeFente>& CasDeFentes() {
    static const std::vector<CasDeFente> cas{
        // The square on its corner against the parallelogram: each reduced image falls a
        // pixel short of their common diagonal side.
        {"diagonale",
         {{{24, 0, 30},
           {26, 90, 0},
           {9, 30, 0},
           {4, 90, 0},
           {0, 90, 60},
           {33, 180, 0},
           {21, 210, 30}}},
         20,
         {{Defaut::Couture, -1, -1, 20}}},
        // Two sides meeting at a 45 degree notch narrow to a point, and that is all.
        {"encoche",
         {{{3, 0, 45},
           {5, 0, 135},
           {12, 0, 0},
           {32, 90, 0},
           {22, 90, 90},
           {25, 45, 135},
           {27, 45, 0}}},
         4,
         {}},
        // A gap one pixel across along a row is the game's own check: told once.
        {"rangee",
         {{{1, 30, 0},
           {0, 0, 90},
           {8, 120, 30},
           {26, 135, 45},
           {28, 150, 0},
           {33, 45, 135},
           {20, 135, 105}}},
         -1,
         {}},
    };
    return cas;
}

TEST(Fente, TheCompanionFindsTheDiagonalCracksTheGameSCheckLetsThrough) {
    for (const CasDeFente& c : CasDeFentes()) {
        SCOPED_TRACE(c.nom);
        const Tprobleme probleme = ProblemeDuPlateau(c.pieces);
        const auto constats = ConstatsDeLaFigure(probleme);
        if (c.fente < 0) {
            // The game's check finds it already; the companion adds nothing of its own.
            const auto jeu = ValiderFigure(probleme);
            ASSERT_EQ(jeu.size(), 1u);
            EXPECT_EQ(jeu.front().defaut, Defaut::Couture);
            EXPECT_EQ(constats, jeu);
            continue;
        }
        EXPECT_EQ(ValiderFigure(probleme), std::vector<Constat>{});
        EXPECT_EQ(FenteApercu(probleme), c.fente);
        EXPECT_EQ(constats, c.constats);
    }
}

TEST_F(Generateur, LeavesNoCrackInThePreview) {
    // Seeds that once gave figures with a diagonal crack, two pixels across and twenty long.
    for (const std::uint32_t graine : {2u, 4u}) {
        const auto figures = Generer(graine);
        ASSERT_EQ(figures.size(), nombre);
        for (const FigureGeneree& figure : figures)
            EXPECT_LE(FenteApercu(ProblemeDuPlateau(figure.pieces)), 6) << graine;
    }
}

} // namespace
