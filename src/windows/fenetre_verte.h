#pragma once

#include <QColor>
#include <QDialog>
#include <QRect>
#include <QSize>

class QToolButton;

// The look and the way out that the congratulations and the help page share: no title bar, a
// green panel on black, centred on the screen when shown, and a yellow "RETOUR AU JEU" button.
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

  private:
    QRect panneau_;
    QColor vert_;
};
