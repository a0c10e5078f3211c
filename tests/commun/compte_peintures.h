/*
 * Watches one widget through a Qt event filter, adding up its paints while keeping only the latest
 * one's area.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QWidget>

// Counts the paint events a widget receives.
class ComptePeintures : public QObject {
  public:
    explicit ComptePeintures(QWidget* cible) { cible->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint) {
            ++peintures;
            zone = static_cast<QPaintEvent*>(evenement)->rect();
            region = static_cast<QPaintEvent*>(evenement)->region();
        }
        // False lets the event carry on to the widget, which still paints itself.
        return false;
    }
    int peintures = 0;
    QRect zone;
    QRegion region;
};
