#pragma once

#include <QWidget>

class Raster;

// Presents a raster 1:1 over its own memory: no conversion, no scaling, no smoothing, so the
// screen shows the raster's exact pixels. Repaints show the last image drawn.
class VueRaster : public QWidget {
    Q_OBJECT

  public:
    VueRaster(const Raster& raster, QWidget* parent);

    // Shows the raster's current content, all of it or the part that changed.
    void presenter() { update(); }
    void presenter(const QRect& zone) { update(zone); }

  signals:
    // Every pointer move over the view, and outside it while a button pressed on it is held.
    void sourisDeplacee(int x, int y);
    // Every button press, the second press of a double click included.
    void boutonEnfonce(Qt::MouseButton bouton);
    // The left button pressed on the view and released over it. The second press of a double
    // click does not start a click.
    void clic();

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;

  private:
    const Raster& raster_;
    bool clicArme_ = false;
};
