#pragma once

#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <array>

// The animated title banner: 32 frames, 0.1 s each, in an endless loop. Each frame is drawn
// the first time it shows, and each step repaints only the pixels that change. The frames only
// turn while the window is on the screen: hidden, minimised or on another desktop, the banner
// wakes nothing.
class Banniere : public QWidget {
    Q_OBJECT

  public:
    static constexpr int nbImages = 32;

    explicit Banniere(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    const QPixmap& Image(int numero);
    void Avancer();
    // Turns the frames while the window is visible on the screen, and stops them otherwise.
    void Suivre();

    std::array<QPixmap, nbImages> images_;
    // What differs between a frame and the next, once both have been drawn.
    std::array<QRegion, nbImages> changements_;
    std::array<bool, nbImages> changementsConnus_{};
    int courante_ = 0;
    QTimer minuterie_;
};
