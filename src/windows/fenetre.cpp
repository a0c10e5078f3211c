#include "windows/fenetre.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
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

QLabel* Etiquette(QWidget* parent, const QString& texte, QRect zone, const QFont& police,
                  const QColor& couleur) {
    auto* etiquette = new QLabel(texte, parent);
    etiquette->setGeometry(zone);
    etiquette->setFont(police);
    Colorer(etiquette, QPalette::WindowText, couleur);
    return etiquette;
}

QFrame* Trait(QWidget* parent, int x, int y, int largeur) {
    auto* trait = new QFrame(parent);
    trait->setFrameShape(QFrame::HLine);
    trait->setFrameShadow(QFrame::Sunken);
    trait->setGeometry(x, y, largeur, 2);
    return trait;
}

QToolButton* BoutonTexte(QWidget* parent, const QString& texte, QRect zone, const QFont& police) {
    auto* bouton = new QToolButton(parent);
    bouton->setGeometry(zone);
    bouton->setText(texte);
    bouton->setAutoRaise(true);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setFont(police);
    QPalette palette = bouton->palette();
    palette.setColor(QPalette::ButtonText, Qt::white);
    // Dimmed, yet readable on the dark backgrounds of the game's windows.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 160, 128));
    bouton->setPalette(palette);
    return bouton;
}

QLabel* Embleme(QWidget* parent) {
    auto* image = new QLabel(parent);
    image->setGeometry(8, 8, 18, 18);
    image->setPixmap(QIcon(QStringLiteral(":/glyphes/courrier.svg")).pixmap(18, 18));
    return image;
}
