/*
 * Copies the raster's pixels to the screen and turns raw mouse events into the three signals. A
 * click takes two events: the press arms clicArme_, and the release emits clic only if it is still
 * armed and the pointer is over the view.
 */
#include "app/vue_raster.h"

#include "board/raster.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

VueRaster::VueRaster(const Raster& raster, QWidget* parent) : QWidget(parent), raster_(raster) {
    setFixedSize(raster.largeur(), raster.hauteur());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VueRaster::paintEvent(QPaintEvent* evenement) {
    // The image only wraps the raster's memory, without a copy, so it is rebuilt at each paint.
    const QImage image(reinterpret_cast<const uchar*>(raster_.donnees()), raster_.largeur(),
                       raster_.hauteur(), raster_.octetsParLigne(), QImage::Format_RGB32);
    // Only what needs painting: while a piece is carried, the places it left and took.
    const QRect zone = evenement->rect();
    QPainter peintre(this);
    peintre.drawImage(zone.topLeft(), image, zone);
}

void VueRaster::mouseMoveEvent(QMouseEvent* evenement) {
    const QPoint p = evenement->position().toPoint();
    emit sourisDeplacee(p.x(), p.y());
}

void VueRaster::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() == Qt::LeftButton) clicArme_ = true;
    emit boutonEnfonce(evenement->button());
}

void VueRaster::mouseDoubleClickEvent(QMouseEvent* evenement) {
    // Disarmed here, so the release that follows a double click emits no second clic.
    if (evenement->button() == Qt::LeftButton) clicArme_ = false;
    emit boutonEnfonce(evenement->button());
}

void VueRaster::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) return;
    const bool dessus = clicArme_ && rect().contains(evenement->position().toPoint());
    clicArme_ = false;
    if (dessus) emit clic();
}
