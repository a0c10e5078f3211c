#pragma once

#include <QWidget>

class Partie;
struct Tpiece;

// What the board shows over its pieces without being part of the board: the outline of the
// piece chosen with the keyboard, the hint's outline and the difference view. It never draws into
// the board's raster, so the board's own pixels stay exactly those of the click play, and it lets
// every pointer event through.
class Surimpression : public QWidget {
    Q_OBJECT

  public:
    Surimpression(const Partie& partie, QWidget* plateau);

  protected:
    void paintEvent(QPaintEvent* evenement) override;

  private:
    void DessinerBandes(const Tpiece& piece, int epaisseurDedans, int epaisseurDehors,
                        const QColor& dedans, const QColor& dehors);

    const Partie& partie_;
};
