#pragma once

#include <QWidget>

class Raster;

// Presents a raster 1:1 over its own memory: no conversion, no scaling, no smoothing, so the
// screen shows the raster's exact pixels. Repaints show the last image drawn.
class VueRaster : public QWidget {
    Q_OBJECT

  public:
    VueRaster(const Raster& raster, QWidget* parent);

    // Shows the raster's current content.
    void presenter() { update(); }

  signals:
    void sourisDeplacee(int x, int y, Qt::MouseButtons boutons);
    void boutonEnfonce(Qt::MouseButton bouton);
    void boutonRelache(Qt::MouseButton bouton);
    void doubleClic(Qt::MouseButton bouton);

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;

  private:
    const Raster& raster_;
};
