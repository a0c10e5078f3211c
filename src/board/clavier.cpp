#include "board/clavier.h"

#include "board/catalogue.h"
#include "board/souris.h"

#include <algorithm>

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

BandesPiece BandesDePiece(const Tpiece& piece, int epaisseurDedans, int epaisseurDehors) {
    const Raster& image = catalogue().IM(piece.image).pixels;
    // Outside the picture reads as neither lime nor a colour of the piece.
    const auto opaque = [&](int x, int y) {
        const Couleur c = image.pixel(x, y);
        return c != vertTransparent && c != couleurHorsRaster;
    };
    // Whether a pixel within `rayon` of (x, y) is opaque or not, as `cherche` says.
    const auto aPres = [&](int x, int y, int rayon, bool cherche) {
        for (int dy = -rayon; dy <= rayon; ++dy)
            for (int dx = -rayon; dx <= rayon; ++dx)
                if (dx * dx + dy * dy <= rayon * rayon && opaque(x + dx, y + dy) == cherche)
                    return true;
        return false;
    };
    BandesPiece bandes;
    const int marge = std::max(epaisseurDehors, 0);
    for (int y = -marge; y < image.hauteur() + marge; ++y)
        for (int x = -marge; x < image.largeur() + marge; ++x) {
            const bool dedans = opaque(x, y);
            if (dedans && aPres(x, y, epaisseurDedans, false))
                bandes.dedans.push_back({piece.x + x, piece.y + y});
            else if (!dedans && aPres(x, y, epaisseurDehors, true))
                bandes.dehors.push_back({piece.x + x, piece.y + y});
        }
    return bandes;
}
