#include "app/surimpression.h"

#include "board/clavier.h"
#include "game/partie.h"

#include <QPainter>

namespace {

// Reads on the green board, on the pieces' colours and through most colour blindness.
const QColor couleurChoix(255, 255, 255);

} // namespace

Surimpression::Surimpression(const Partie& partie, QWidget* plateau)
    : QWidget(plateau), partie_(partie) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, plateau->width(), plateau->height());
}

void Surimpression::paintEvent(QPaintEvent*) {
    const int choisie = partie_.pieceChoisie();
    if (choisie < 0) return;
    QPainter p(this);
    p.setPen(couleurChoix);
    for (const PointPlateau& point :
         ContourDePiece(partie_.pieces()[static_cast<std::size_t>(choisie)]))
        p.drawPoint(point.x, point.y);
}
