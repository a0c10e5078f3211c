#pragma once

#include <QColor>
#include <QDialog>
#include <QRect>
#include <QSize>

class QToolButton;

// The look and the ways out that the congratulations and the help page share: no title bar, a
// green panel on black, centred on the main window when shown, and a yellow "RETOUR AU JEU"
// button, which Enter and Space press too, as Escape leaves, for a player on the keyboard.
class FenetreVerte : public QDialog {
    Q_OBJECT

  protected:
    // `panneau` is the green inside the window; whatever it leaves is black.
    FenetreVerte(QSize taille, QRect panneau, QColor vert, QWidget* parent);

    // The return button over `zone`, flat, with the hand pointer; the window connects it to its
    // own handler, which closes it.
    QToolButton* BoutonRetour(QRect zone);

    void paintEvent(QPaintEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

  private:
    QToolButton* retour_ = nullptr;
    QRect panneau_;
    QColor vert_;
};
