#include "board/clavier.h"

#include "board/catalogue.h"
#include "board/souris.h"

bool PorterPieceTenue(Plateau& plateau, int dx, int dy) {
    if (plateau.pieceTenue < 0) return false;
    Tpiece& piece = plateau.pieces[static_cast<std::size_t>(plateau.pieceTenue)];
    Tpiece apres = piece;
    apres.x += dx;
    apres.y += dy;
    // The keys stop at the edge a drop would bring the piece back to; a piece the pointer
    // carried off the board may still come back by them.
    if (PiecePrenable(piece) && !PiecePrenable(apres)) return false;
    const Zone avant = ZoneDePiece(piece);
    piece = apres;
    plateau.priseX -= dx;
    plateau.priseY -= dy;
    DessinerZone(plateau, Union(avant, ZoneDePiece(piece)));
    return true;
}

std::vector<PointPlateau> ContourDePiece(const Tpiece& piece) {
    const Raster& image = catalogue().IM(piece.image).pixels;
    // Outside the picture reads as neither lime nor a colour of the piece.
    const auto opaque = [&](int x, int y) {
        const Couleur c = image.pixel(x, y);
        return c != vertTransparent && c != couleurHorsRaster;
    };
    std::vector<PointPlateau> contour;
    for (int y = 0; y < image.hauteur(); ++y)
        for (int x = 0; x < image.largeur(); ++x)
            if (opaque(x, y) &&
                !(opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1)))
                contour.push_back({piece.x + x, piece.y + y});
    return contour;
}
