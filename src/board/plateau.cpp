#include "board/plateau.h"

#include "board/catalogue.h"

#include <algorithm>
#include <utility>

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
    DessinerZone(plateau, plateau.surface.zone());
}

namespace {

// The first and the last dot, counted in grid steps, within pixels [debut, fin) of the board
// on one axis: dots stand on every node but those of the board's edges.
std::pair<int, int> Points(int debut, int fin) {
    return {std::max(1, (debut + pasGrille - 1) / pasGrille),
            std::min(tailleplateau / pasGrille - 1, (fin - 1) / pasGrille)};
}

} // namespace

void DessinerZone(Plateau& plateau, const Zone& zone) {
    Raster& surface = plateau.surface;
    const Zone z = Intersection(Union(zone, plateau.zoneEnAttente), surface.zone());
    plateau.zoneEnAttente = {};
    if (z.vide()) return;
    surface.remplir(vertPlateau, z);
    // The dot is a single opaque pixel: set directly, it spares a copy per dot.
    const Couleur point = catalogue().point().pixels.pixel(0, 0);
    const auto [colonneMin, colonneMax] = Points(z.x, z.x + z.largeur);
    const auto [ligneMin, ligneMax] = Points(z.y, z.y + z.hauteur);
    for (int i = ligneMin; i <= ligneMax; ++i)
        for (int j = colonneMin; j <= colonneMax; ++j)
            surface.definirPixel(pasGrille * j, pasGrille * i, point);
    // Always all seven layers, whatever nbPieces says.
    for (const Tpiece& piece : plateau.pieces) {
        if (Intersection(ZoneDePiece(piece), z).vide()) continue;
        DessinerImage(surface, catalogue().IM(piece.image), piece.x, piece.y, z);
    }
    if (plateau.presenter) plateau.presenter(z);
}

Zone ZoneDePiece(const Tpiece& piece) {
    // The picture's own size: the peek changes a piece's picture and leaves its stored size.
    const ImageCatalogue& image = catalogue().IM(piece.image);
    return {piece.x, piece.y, image.largeur(), image.hauteur()};
}

Zone ZoneDesPieces(const Plateau& plateau) {
    Zone zone;
    for (const Tpiece& piece : plateau.pieces) zone = Union(zone, ZoneDePiece(piece));
    return zone;
}
