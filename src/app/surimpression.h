#pragma once

#include <QWidget>

class Partie;

// What the board shows over its pieces without being part of the board: the outline of the
// piece chosen with the keyboard and the difference view. It never draws into the board's raster,
// so the board's own pixels stay exactly those of the click play, and it lets every pointer event
// through.
class Surimpression : public QWidget {
    Q_OBJECT

  public:
    Surimpression(const Partie& partie, QWidget* plateau);

  protected:
    void paintEvent(QPaintEvent* evenement) override;

  private:
    const Partie& partie_;
};
