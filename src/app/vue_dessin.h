#pragma once

#include <QWidget>

class Dessin;

// The board while the player draws a figure: the grid of cells and their diagonals, the painted
// triangles in black as the preview shows a figure, and the triangle under the pointer outlined.
// It lies over the whole board and takes its pointer events, so the pieces under it are neither
// seen nor touched. The left button paints, the right one erases, pressed or dragged.
class VueDessin : public QWidget {
    Q_OBJECT

  public:
    VueDessin(Dessin& dessin, QWidget* plateau);

  signals:
    // The painted triangles changed.
    void dessinChange();

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;

  private:
    void Survoler(const QPoint& p);

    Dessin& dessin_;
    // The button that began the stroke: the other one's release does not end it.
    Qt::MouseButton boutonDuTrait_ = Qt::NoButton;
    // The triangle under the pointer as (row * 20 + column) * 4 + quart, -1 for none: moc reads
    // this header and cannot read the grid's, for the C++20 library headers it holds.
    int survole_ = -1;
};
