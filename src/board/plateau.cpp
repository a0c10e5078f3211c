#include "board/plateau.h"

#include "board/catalogue.h"

void InitPiece(Tpiece& piece, int x, int y, int genre, int image) {
    const ImageCatalogue& dessin = catalogue().IM(image);
    piece.x = x;
    piece.y = y;
    piece.image = image;
    piece.imageMin = imagesParGenre.at(static_cast<std::size_t>(genre)).premiere;
    piece.imageMax = imagesParGenre.at(static_cast<std::size_t>(genre)).derniere;
    piece.largeur = dessin.largeur();
    piece.hauteur = dessin.hauteur();
}

void PositionDepart(Plateau& plateau) {
    struct Depart {
        int x, y, genre, image;
    };
    // The classic square, 120 pixels a side, with its top-left corner at (90, 90).
    static constexpr Depart depart[Plateau::maxPieces] = {
        {90, 90, 2, 13},   {120, 90, 5, 33}, {150, 90, 3, 24}, {90, 120, 4, 17},
        {120, 120, 3, 26}, {150, 90, 1, 6},  {90, 150, 1, 4},
    };
    plateau.nbPieces = Plateau::maxPieces;
    for (int i = 0; i < Plateau::maxPieces; ++i) {
        const Depart& d = depart[i];
        InitPiece(plateau.pieces[static_cast<std::size_t>(i)], d.x, d.y, d.genre, d.image);
    }
    DessinerPlateau(plateau);
}

void DessinerPiece(Raster& surface, const Tpiece& piece) {
    DessinerImage(surface, catalogue().IM(piece.image), piece.x, piece.y);
}

void DessinerPlateau(Plateau& plateau) {
    Raster& surface = plateau.surface;
    surface.remplir(vertPlateau);
    const ImageCatalogue& point = catalogue().point();
    for (int i = 1; i < tailleplateau / pasGrille; ++i) {
        for (int j = 1; j < tailleplateau / pasGrille; ++j) {
            DessinerImage(surface, point, pasGrille * j, pasGrille * i);
        }
    }
    // Always all seven layers, whatever nbPieces says.
    for (const Tpiece& piece : plateau.pieces) DessinerPiece(surface, piece);
    if (plateau.presenter) plateau.presenter();
}
