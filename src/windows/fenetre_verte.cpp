/*
 * Paints a green panel on a black frameless dialog, and lets the keyboard press its return button.
 * A subclass calls BoutonRetour to create that button; until then Enter and Space go to QDialog
 * like the other keys. Placement waits for showEvent, so each opening follows the parent window to
 * where it is then.
 */
#include "windows/fenetre_verte.h"

#include "windows/fenetre.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

FenetreVerte::FenetreVerte(QSize taille, QRect panneau, QColor vert, QWidget* parent)
    : QDialog(parent), panneau_(panneau), vert_(vert) {
    PreparerFenetreSansBord(this, taille);
}

QToolButton* FenetreVerte::BoutonRetour(QRect zone) {
    auto* bouton = new QToolButton(this);
    bouton->setGeometry(zone);
    bouton->setAutoRaise(true);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setText(QStringLiteral("RETOUR AU JEU"));
    bouton->setFont(Police(11, true));
    Colorer(bouton, QPalette::ButtonText, QColor(255, 255, 0));
    retour_ = bouton;
    return bouton;
}

void FenetreVerte::showEvent(QShowEvent* evenement) {
    Centrer(this);
    QDialog::showEvent(evenement);
}

void FenetreVerte::keyPressEvent(QKeyEvent* evenement) {
    const int touche = evenement->key();
    if (retour_ &&
        (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Space)) {
        // Enter held since the drop that opened the window repeats into it: only a new press
        // leaves, so the player sees the window.
        if (!evenement->isAutoRepeat()) retour_->click();
        // A repeat is swallowed as well, or QDialog could take Enter as a press of a default
        // button.
        return;
    }
    QDialog::keyPressEvent(evenement);
}

void FenetreVerte::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.fillRect(panneau_, vert_);
}
