/*
 * Shows the figure being drawn and turns pointer events into strokes on it. Presses and moves go
 * to the Dessin, which holds the painted triangles; when it answers true, the view repaints and
 * emits dessinChange. The view itself keeps just the stroke's button and the number of the
 * triangle under the pointer, which Survoler encodes and paintEvent decodes.
 */
#include "app/vue_dessin.h"

#include "app/polygone_triangle.h"
#include "board/plateau.h"
#include "game/dessin.h"
#include "problems/grille.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor couleurFond(0, 128, 0); // the board's own green
const QColor couleurPeinte(0, 0, 0); // the figure's black, as in the preview
// Light over the green and dark over the black, so the grid reads across the figure too.
const QColor couleurCotes(255, 255, 255, 56);
const QColor couleurDiagonales(255, 255, 255, 28);
// The chosen piece's yellow: the triangle a press would change.
const QColor couleurSurvol(255, 225, 0);

} // namespace

VueDessin::VueDessin(Dessin& dessin, QWidget* plateau) : QWidget(plateau), dessin_(dessin) {
    setGeometry(0, 0, tailleplateau, tailleplateau);
    // Qt then clears nothing behind the view, so paintEvent must cover every pixel itself, which
    // its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held, and no triangle would be
    // outlined before a press.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setToolTip(QStringLiteral("Clic gauche : peindre un triangle, clic droit : l'effacer ; "
                              "glisse pour en faire plusieurs.\nEntrée : construire la figure, "
                              "Échap : revenir aux pièces."));
    hide();
}

void VueDessin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), couleurFond);
    p.setPen(Qt::NoPen);
    p.setBrush(couleurPeinte);
    for (const Triangle& t : dessin_.triangles()) p.drawPolygon(PolygoneDuTriangle(t));

    p.setBrush(Qt::NoBrush);
    p.setPen(couleurDiagonales);
    for (int i = 0; i < Dessin::cases; ++i)
        for (int j = 0; j < Dessin::cases; ++j) {
            const int x = i * pasGrille, y = j * pasGrille;
            p.drawLine(x, y, x + pasGrille, y + pasGrille);
            p.drawLine(x + pasGrille, y, x, y + pasGrille);
        }
    p.setPen(couleurCotes);
    for (int i = 1; i < Dessin::cases; ++i) {
        p.drawLine(i * pasGrille, 0, i * pasGrille, tailleplateau);
        p.drawLine(0, i * pasGrille, tailleplateau, i * pasGrille);
    }
    if (survole_ >= 0) {
        // Undoes the numbering made in Survoler: with 20 cells a side, 167 gives cell 41, so
        // column 1, row 2 and quart 3. The order of `quarts` has to follow the enum's values.
        const int cellule = survole_ / 4;
        const Triangle t{cellule % Dessin::cases, cellule / Dessin::cases,
                         quarts[static_cast<std::size_t>(survole_ % 4)]};
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(couleurSurvol, 1.5));
        p.drawPolygon(PolygoneDuTriangle(t));
    }
}

void VueDessin::Survoler(const QPoint& p) {
    int survole = -1;
    // Moves still arrive from outside the view while a button is held; they must count as no
    // triangle.
    if (rect().contains(p)) {
        const Triangle t = TriangleDuPoint(p.x(), p.y());
        survole = (t.ligne * Dessin::cases + t.colonne) * 4 + static_cast<int>(t.quart);
    }
    if (survole == survole_) return;
    survole_ = survole;
    update();
}

void VueDessin::mousePressEvent(QMouseEvent* evenement) {
    const Qt::MouseButton bouton = evenement->button();
    if (bouton != Qt::LeftButton && bouton != Qt::RightButton) return;
    boutonDuTrait_ = bouton;
    const QPoint p = evenement->position().toPoint();
    if (dessin_.Appuyer(p.x(), p.y(),
                        bouton == Qt::LeftButton ? Dessin::Outil::Peindre
                                                 : Dessin::Outil::Effacer)) {
        update();
        emit dessinChange();
    }
}

void VueDessin::mouseDoubleClickEvent(QMouseEvent* evenement) {
    // The second press of a double click paints as the first did.
    mousePressEvent(evenement);
}

void VueDessin::mouseMoveEvent(QMouseEvent* evenement) {
    const QPoint p = evenement->position().toPoint();
    Survoler(p);
    if (dessin_.Glisser(p.x(), p.y())) {
        update();
        emit dessinChange();
    }
}

void VueDessin::mouseReleaseEvent(QMouseEvent* evenement) {
    // Left pressed, then right, makes the stroke the right button's: releasing left returns here
    // and the stroke goes on.
    if (evenement->button() != boutonDuTrait_) return;
    boutonDuTrait_ = Qt::NoButton;
    dessin_.Relacher();
}

void VueDessin::leaveEvent(QEvent*) {
    // A point outside the view, so the outline goes away.
    Survoler(QPoint(-1, -1));
}

void VueDessin::hideEvent(QHideEvent*) {
    // A stroke is never carried over to the next time the drawing shows.
    boutonDuTrait_ = Qt::NoButton;
    dessin_.Relacher();
    // Otherwise the old outline would show again before the pointer moves.
    survole_ = -1;
}
