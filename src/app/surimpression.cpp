#include "app/surimpression.h"

#include "board/clavier.h"
#include "board/plateau.h"
#include "game/partie.h"
#include "problems/grille.h"

#include <QPainter>
#include <QPolygonF>

#include <utility>

namespace {

// Reads on the green board, on the pieces' colours and through most colour blindness.
const QColor couleurChoix(255, 255, 255);
// Orange and blue: a pair that colour-blind eyes tell apart, both clear of the board's green.
const QColor couleurDehors(230, 159, 0);
const QColor couleurDecouvert(0, 114, 178);

QPolygonF Polygone(const Triangle& t) {
    QPolygonF polygone;
    for (const PointCase s : SommetsDuTriangle(t))
        polygone << QPointF(s.x * pasGrille / 2.0, s.y * pasGrille / 2.0);
    return polygone;
}

} // namespace

Surimpression::Surimpression(const Partie& partie, QWidget* plateau)
    : QWidget(plateau), partie_(partie) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, plateau->width(), plateau->height());
}

void Surimpression::paintEvent(QPaintEvent*) {
    if (const auto difference = partie_.DifferenceAffichee()) {
        QPainter p(this);
        p.setPen(Qt::NoPen);
        for (const auto& [triangles, couleur] :
             {std::pair{&difference->dehors, couleurDehors},
              std::pair{&difference->decouvert, couleurDecouvert}}) {
            p.setBrush(couleur);
            for (const Triangle& t : *triangles) p.drawPolygon(Polygone(t));
        }
    }
    const int choisie = partie_.pieceChoisie();
    if (choisie < 0) return;
    QPainter p(this);
    p.setPen(couleurChoix);
    for (const PointPlateau& point :
         ContourDePiece(partie_.pieces()[static_cast<std::size_t>(choisie)]))
        p.drawPoint(point.x, point.y);
}
