#include "board/souris.h"

#include "board/catalogue.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

bool PointDansPiece(const Tpiece& piece, int px, int py) {
    if (!(piece.x < px && px < piece.x + piece.largeur)) return false;
    if (!(piece.y < py && py < piece.y + piece.hauteur)) return false;
    const Couleur c = catalogue().IM(piece.image).pixels.pixel(px - piece.x, py - piece.y);
    return c != vertTransparent && c != couleurHorsRaster;
}

void TournerPiece(Tpiece& piece) {
    --piece.image;
    if (piece.image < piece.imageMin) piece.image = piece.imageMax;
    const ImageCatalogue& image = catalogue().IM(piece.image);
    piece.largeur = image.largeur();
    piece.hauteur = image.hauteur();
}

namespace {

// 15 is odd and positions are whole, so a position is never half-way between two nodes.
int Aimanter(int v) {
    const long r = std::lround(static_cast<double>(v) / pasGrille);
    return pasGrille * static_cast<int>(std::min(r, 19L));
}

} // namespace

bool PiecePrenable(const Tpiece& piece) {
    // Only the part of the picture over the board can be hit.
    const int x0 = std::max(piece.x + 1, 0), x1 = std::min(piece.x + piece.largeur, tailleplateau);
    const int y0 = std::max(piece.y + 1, 0), y1 = std::min(piece.y + piece.hauteur, tailleplateau);
    if (x1 <= x0) return false;
    // For each column, how many rows running down to this one hold, ending in that column, a
    // row of cotePrenable hits: cotePrenable of them make the square.
    std::vector<int> rangees(static_cast<std::size_t>(x1 - x0), 0);
    for (int y = y0; y < y1; ++y) {
        int suite = 0;
        for (int x = x0; x < x1; ++x) {
            suite = PointDansPiece(piece, x, y) ? suite + 1 : 0;
            int& r = rangees[static_cast<std::size_t>(x - x0)];
            r = suite >= cotePrenable ? r + 1 : 0;
            if (r >= cotePrenable) return true;
        }
    }
    return false;
}

void AimanterPiece(Tpiece& piece) {
    piece.x = Aimanter(piece.x);
    piece.y = Aimanter(piece.y);
    if (PiecePrenable(piece)) return;

    // The nodes the piece could lie on, nearest first; every one of them wholly on the board
    // would do, so the search always ends.
    struct Noeud {
        int x, y;
        long distance;
    };
    std::vector<Noeud> noeuds;
    const auto premier = [](int taille) { return -pasGrille * (taille / pasGrille); };
    const int dernier = pasGrille * 19;
    for (int y = premier(piece.hauteur); y <= dernier; y += pasGrille)
        for (int x = premier(piece.largeur); x <= dernier; x += pasGrille) {
            const long dx = x - piece.x, dy = y - piece.y;
            noeuds.push_back({x, y, dx * dx + dy * dy});
        }
    std::stable_sort(noeuds.begin(), noeuds.end(),
                     [](const Noeud& a, const Noeud& b) { return a.distance < b.distance; });
    for (const Noeud& n : noeuds) {
        Tpiece essai = piece;
        essai.x = n.x;
        essai.y = n.y;
        if (PiecePrenable(essai)) {
            piece = essai;
            return;
        }
    }
}

bool PieceAimantee(const Tpiece& piece) {
    return Aimanter(piece.x) == piece.x && Aimanter(piece.y) == piece.y && PiecePrenable(piece);
}

Curseur DXMouseMove(Plateau& plateau, int x, int y) {
    plateau.sourisX = x;
    plateau.sourisY = y;
    if (plateau.pieceTenue >= 0) {
        Tpiece& piece = plateau.pieces[static_cast<std::size_t>(plateau.pieceTenue)];
        const Zone avant = ZoneDePiece(piece);
        piece.x = x - plateau.priseX;
        piece.y = y - plateau.priseY;
        DessinerZone(plateau, Union(avant, ZoneDePiece(piece)));
        return Curseur::Cache;
    }
    plateau.pieceSurvolee = -1;
    for (int i = 0; i < plateau.nbPieces; ++i) {
        if (PointDansPiece(plateau.pieces[static_cast<std::size_t>(i)], x, y)) {
            plateau.pieceSurvolee = i;
            return Curseur::Main;
        }
    }
    return Curseur::Fleche;
}

ResultatClic DXClick(Plateau& plateau) {
    if (plateau.pieceTenue >= 0) {
        ++plateau.coups; // whether or not the piece moved
        Tpiece& piece = plateau.pieces[static_cast<std::size_t>(plateau.pieceTenue)];
        const Zone avant = ZoneDePiece(piece);
        AimanterPiece(piece);
        plateau.pieceTenue = -1;
        DessinerZone(plateau, Union(avant, ZoneDePiece(piece)));
        return ResultatClic::Depose;
    }
    if (plateau.pieceSurvolee < 0) return ResultatClic::Rien;

    // The picked piece trades layers with the top one; the others keep theirs.
    const int dessus = plateau.nbPieces - 1;
    if (plateau.pieceSurvolee < dessus) {
        Tpiece& survolee = plateau.pieces[static_cast<std::size_t>(plateau.pieceSurvolee)];
        Tpiece& haut = plateau.pieces[static_cast<std::size_t>(dessus)];
        // Only where the two traded pieces lie can the new order change a pixel.
        plateau.zoneEnAttente =
            Union(plateau.zoneEnAttente, Union(ZoneDePiece(survolee), ZoneDePiece(haut)));
        std::swap(survolee, haut);
    }
    plateau.pieceTenue = dessus;
    const Tpiece& piece = plateau.pieces[static_cast<std::size_t>(dessus)];
    // The grab offset comes from the latest move, not from where the click happened.
    plateau.priseX = plateau.sourisX - piece.x;
    plateau.priseY = plateau.sourisY - piece.y;
    plateau.pieceSurvolee = -1;
    // No redraw: the new layer order shows with the next move.
    return ResultatClic::Prise;
}

bool TournerPieceTenue(Plateau& plateau) {
    if (plateau.pieceTenue < 0) return false;
    Tpiece& piece = plateau.pieces[static_cast<std::size_t>(plateau.pieceTenue)];
    const Zone avant = ZoneDePiece(piece);
    TournerPiece(piece);
    DessinerZone(plateau, Union(avant, ZoneDePiece(piece)));
    return true;
}
