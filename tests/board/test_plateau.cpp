#include "board/catalogue.h"
#include "board/plateau.h"

#include <gtest/gtest.h>

namespace {

const Couleur vert = Rgb(0, 128, 0);

Plateau PlateauDeDepart() {
    Plateau plateau;
    PositionDepart(plateau);
    return plateau;
}

TEST(PositionDepart, SetsTheSevenPiecesFromTheirKinds) {
    Plateau plateau;
    plateau.coups = 5;
    plateau.pieceTenue = 6;
    int presentations = 0;
    plateau.presenter = [&](const Zone&) { ++presentations; };
    PositionDepart(plateau);

    EXPECT_EQ(plateau.nbPieces, 7);
    EXPECT_EQ(plateau.coups, 5);
    EXPECT_EQ(plateau.pieceTenue, 6);
    EXPECT_EQ(presentations, 1);
    EXPECT_EQ(plateau.pieces[1], (Tpiece{120, 90, 61, 61, 33, 32, 33}));
    EXPECT_EQ(plateau.pieces[5], (Tpiece{150, 90, 61, 120, 6, 0, 7}));
    EXPECT_EQ(plateau.pieces[3], (Tpiece{90, 120, 31, 89, 17, 16, 23}));
    EXPECT_EQ(plateau.pieces[2].imageMin, 24);
    EXPECT_EQ(plateau.pieces[6].image, 4);
}

TEST(DessinerPlateau, DrawsBackgroundDotsThenPieces) {
    const Plateau plateau = PlateauDeDepart();
    const Raster& s = plateau.surface;

    // Background, and no dot on row or column 0.
    for (const auto& [x, y] : {std::pair{0, 0}, {299, 299}, {15, 0}, {0, 15}, {16, 15}, {7, 7}})
        EXPECT_EQ(s.pixel(x, y), vert) << x << "," << y;
    // Dots at every multiple of 15 from 15 to 285 away from the figure.
    int points = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) points += s.pixel(x, y) == blanc;
    for (const auto& [x, y] : {std::pair{15, 15}, {285, 285}, {285, 15}, {225, 90}, {75, 150}})
        EXPECT_EQ(s.pixel(x, y), blanc) << x << "," << y;
    // The figure covers the 8 x 8 dots from 90 to 195, and the images one pixel wider than
    // their grid shape reach the dots on column and row 210: dots never show over a piece.
    EXPECT_EQ(points, 361 - 64 - 16);
    for (const auto& [x, y] :
         {std::pair{90, 90}, {105, 105}, {150, 150}, {195, 195}, {210, 90}, {90, 210}})
        EXPECT_NE(s.pixel(x, y), blanc) << x << "," << y;

    // The medium triangle at (90, 90): outlined corner, black inside.
    EXPECT_EQ(s.pixel(90, 90), couleurContour);
    EXPECT_EQ(s.pixel(95, 95), couleurRemplissage);
    // The bottom large triangle's lower edge is the figure's border.
    EXPECT_EQ(s.pixel(150, 210), couleurContour);
    EXPECT_EQ(s.pixel(150, 211), vert);
}

TEST(DessinerPlateau, HigherLayersCoverLowerOnesExceptWhereTheyAreTransparent) {
    Plateau plateau = PlateauDeDepart();
    for (Tpiece& piece : plateau.pieces) InitPiece(piece, 200, 200, 5, 32);
    InitPiece(plateau.pieces[0], 0, 0, 5, 32);
    InitPiece(plateau.pieces[1], 10, 10, 5, 32);
    InitPiece(plateau.pieces[2], 100, 0, 5, 33);
    InitPiece(plateau.pieces[3], 100, 0, 5, 32);
    InitPiece(plateau.pieces[4], 150, 0, 5, 32);
    InitPiece(plateau.pieces[5], 150, 0, 5, 33);
    DessinerPlateau(plateau);
    const Raster& s = plateau.surface;

    // Square 1 over square 0: its outlined corner shows on the black of square 0.
    EXPECT_EQ(s.pixel(10, 10), couleurContour);
    EXPECT_EQ(s.pixel(9, 9), couleurRemplissage);
    // The square over the diamond: the square's black wins inside it.
    EXPECT_EQ(s.pixel(130, 30), couleurRemplissage);
    // The diamond over the square: the diamond's transparent corner shows the square beneath.
    EXPECT_EQ(s.pixel(150, 0), couleurContour);
    EXPECT_EQ(s.pixel(152, 2), couleurRemplissage);
    EXPECT_EQ(s.pixel(180, 0), couleurContour);
}

TEST(DessinerPlateau, ClipsPiecesThatLeaveTheBoard) {
    Plateau plateau = PlateauDeDepart();
    InitPiece(plateau.pieces[0], -20, -20, 5, 32);
    InitPiece(plateau.pieces[6], 280, 280, 5, 32);
    DessinerPlateau(plateau);
    const Raster& s = plateau.surface;
    EXPECT_EQ(s.pixel(0, 0), couleurRemplissage);
    EXPECT_EQ(s.pixel(25, 0), couleurContour);
    EXPECT_EQ(s.pixel(26, 0), vert);
    EXPECT_EQ(s.pixel(299, 299), couleurRemplissage);
    EXPECT_EQ(s.pixel(280, 280), couleurContour);
    EXPECT_EQ(s.pixel(279, 299), vert);
}

TEST(DessinerPlateau, RefusesAnImageIndexOutsideTheCatalogueWithoutPresenting) {
    Plateau plateau = PlateauDeDepart();
    int presentations = 0;
    plateau.presenter = [&](const Zone&) { ++presentations; };
    plateau.pieces[3].image = 34;
    EXPECT_THROW(DessinerPlateau(plateau), ErreurIndice);
    EXPECT_EQ(presentations, 0);
}

} // namespace
