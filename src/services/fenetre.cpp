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
    fenetre->move(zone.x() + (zone.width() - fenetre->width()) / 2,
                  zone.y() + (zone.height() - fenetre->height()) / 2);
}
