/*
 * Gives Qt windows a frameless fixed-size look and a centred place, and builds fonts and palette
 * colours for widgets. Centring uses the window's current width and height, so the size is to be
 * set first.
 */
#include "services/fenetre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void PreparerFenetreSansBord(QWidget* fenetre, QSize taille) {
    fenetre->setWindowFlags(fenetre->windowFlags() | Qt::FramelessWindowHint);
    fenetre->setFixedSize(taille);
}

void CentrerSurEcran(QWidget* fenetre) {
    const QScreen* ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!ecran) return;
    const QRect zone = ecran->geometry();
    // An 800-wide window on a 1920-wide screen starting at x = 1920 goes to 1920 + 560 = 2480.
    fenetre->move(zone.x() + (zone.width() - fenetre->width()) / 2,
                  zone.y() + (zone.height() - fenetre->height()) / 2);
}

QFont Police(int pixels, bool gras, const QString& famille) {
    QFont police(famille);
    police.setPixelSize(pixels);
    police.setBold(gras);
    return police;
}

void Colorer(QWidget* widget, QPalette::ColorRole role, const QColor& couleur) {
    QPalette palette = widget->palette();
    palette.setColor(role, couleur);
    widget->setPalette(palette);
}
