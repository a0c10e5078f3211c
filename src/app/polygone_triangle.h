#pragma once

#include "board/plateau.h"
#include "problems/grille.h"

#include <QPointF>
#include <QPolygonF>

// A triangle of the grid as a widget over the board draws it, in board pixels.
inline QPolygonF PolygoneDuTriangle(const Triangle& t) {
    QPolygonF polygone;
    for (const PointCase s : SommetsDuTriangle(t))
        polygone << QPointF(s.x * pasGrille / 2.0, s.y * pasGrille / 2.0);
    return polygone;
}
