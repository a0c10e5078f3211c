/*
 * Gives the windows a common look and place: no frame, a fixed size, a centred opening, and
 * labels, rules and buttons set at exact pixel positions. The size must be fixed before the window
 * is centred, since centring works from its width and height. The builders return widgets owned by
 * the parent they are given, so callers need not delete them.
 */
#include "windows/fenetre.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

void PreparerFenetreSansBord(QWidget* fenetre, QSize taille) {
    fenetre->setWindowFlags(fenetre->windowFlags() | Qt::FramelessWindowHint);
    fenetre->setFixedSize(taille);
}

void Centrer(QWidget* fenetre) {
    const QWidget* proprietaire =
        fenetre->parentWidget() ? fenetre->parentWidget()->window() : nullptr;
    if (proprietaire && !proprietaire->isVisible()) proprietaire = nullptr;
    const QScreen* ecran = proprietaire && proprietaire->screen() ? proprietaire->screen()
                           : fenetre->screen()                    ? fenetre->screen()
                                               : QGuiApplication::primaryScreen();
    // With neither owner nor screen there is nothing to centre on, and the window stays where it
    // is.
    if (!proprietaire && !ecran) return;
    const QRect autour = proprietaire ? proprietaire->frameGeometry() : ecran->geometry();
    // An owner at x = 100, 800 wide, puts a window 400 wide at 100 + (800 - 400) / 2 = 300.
    QPoint coin(autour.x() + (autour.width() - fenetre->width()) / 2,
                autour.y() + (autour.height() - fenetre->height()) / 2);
    if (ecran) {
        // Past the screen's edge the window's buttons could not be reached.
        const QRect zone = ecran->geometry();
        // QRect::right() is the last column inside, hence the + 1: on a screen 1920 wide starting
        // at 0, a window 400 wide goes no further than 1520. The outer max wins when the window is
        // larger than the screen, so its top left corner stays in view.
        coin.setX(std::max(zone.left(), std::min(coin.x(), zone.right() + 1 - fenetre->width())));
        coin.setY(std::max(zone.top(), std::min(coin.y(), zone.bottom() + 1 - fenetre->height())));
    }
    fenetre->move(coin);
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

void ColorerTexteBouton(QWidget* bouton, const QColor& couleur, const QColor& eteinte) {
    QPalette palette = bouton->palette();
    // Without a group this sets the role for every state, so the disabled colour has to come after
    // it.
    palette.setColor(QPalette::ButtonText, couleur);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, eteinte);
    bouton->setPalette(palette);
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
    // Dimmed, yet readable on the dark backgrounds of the game's windows.
    ColorerTexteBouton(bouton, Qt::white, QColor(128, 160, 128));
    return bouton;
}

QLabel* Embleme(QWidget* parent) {
    auto* image = new QLabel(parent);
    image->setGeometry(8, 8, 18, 18);
    image->setPixmap(QIcon(QStringLiteral(":/glyphes/courrier.svg")).pixmap(18, 18));
    return image;
}
