#include "app/surimpression.h"

#include "app/polygone_triangle.h"
#include "board/clavier.h"
#include "board/plateau.h"
#include "game/partie.h"
#include "problems/grille.h"
#include "problems/validation.h"

#include <QPainter>
#include <QPolygon>
#include <QPolygonF>

#include <utility>

namespace {

// The chosen piece's mark: a dark band along its edge inside, where the pieces' own outline is
// near white, and a bright yellow one around it, over the green board and the black pieces. The
// pair differs in lightness, not only in hue, so it reads through every colour blindness, and
// one of the two always stands off whatever lies beneath.
const QColor couleurChoixDedans(0, 0, 0);
const QColor couleurChoixDehors(255, 225, 0);
constexpr int epaisseurChoixDedans = 2;
constexpr int epaisseurChoixDehors = 3;
// Orange and blue: a pair that colour-blind eyes tell apart, both clear of the board's green.
const QColor couleurDehors(230, 159, 0);
const QColor couleurDecouvert(0, 114, 178);
// The hint's outline: white inside along the edge and reddish purple around it, so that it is
// never taken for the chosen piece's yellow, and stands off both the green board and the black
// pieces.
const QColor couleurIndiceDedans(255, 255, 255);
const QColor couleurIndiceDehors(204, 121, 167);

} // namespace

Surimpression::Surimpression(const Partie& partie, QWidget* plateau)
    : QWidget(plateau), partie_(partie) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, plateau->width(), plateau->height());
}

void Surimpression::DessinerBandes(const Tpiece& piece, int epaisseurDedans, int epaisseurDehors,
                                   const QColor& dedans, const QColor& dehors) {
    const BandesPiece bandes = BandesDePiece(piece, epaisseurDedans, epaisseurDehors);
    QPainter p(this);
    for (const auto& [points, couleur] :
         {std::pair{&bandes.dedans, dedans}, std::pair{&bandes.dehors, dehors}}) {
        QPolygon polygone;
        polygone.reserve(static_cast<int>(points->size()));
        for (const PointPlateau& point : *points) polygone.append(QPoint(point.x, point.y));
        p.setPen(couleur);
        p.drawPoints(polygone);
    }
}

void Surimpression::paintEvent(QPaintEvent*) {
    if (const auto difference = partie_.DifferenceAffichee()) {
        QPainter p(this);
        p.setPen(Qt::NoPen);
        for (const auto& [triangles, couleur] :
             {std::pair{&difference->dehors, couleurDehors},
              std::pair{&difference->decouvert, couleurDecouvert}}) {
            p.setBrush(couleur);
            for (const Triangle& t : *triangles) p.drawPolygon(PolygoneDuTriangle(t));
        }
    }
    if (const auto indice = partie_.IndiceAffiche()) {
        Tpiece piece;
        InitPiece(piece, indice->x, indice->y, GenreDeLImage(indice->image), indice->image);
        DessinerBandes(piece, epaisseurChoixDedans, epaisseurChoixDehors, couleurIndiceDedans,
                       couleurIndiceDehors);
    }
    const int choisie = partie_.pieceChoisie();
    if (choisie < 0) return;
    DessinerBandes(partie_.pieces()[static_cast<std::size_t>(choisie)], epaisseurChoixDedans,
                   epaisseurChoixDehors, couleurChoixDedans, couleurChoixDehors);
}
