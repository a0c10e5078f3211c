#pragma once

#include <QAbstractNativeEventFilter>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <array>

// The animated title banner: 32 frames, 0.1 s each, in an endless loop. Each frame is drawn
// the first time it shows, and each step repaints only the pixels that change. The frames only
// turn while the window is on the screen: hidden, minimised, on another desktop or wholly
// covered by other windows, the banner wakes nothing.
class Banniere : public QWidget, private QAbstractNativeEventFilter {
    Q_OBJECT

  public:
    static constexpr int nbImages = 32;

    explicit Banniere(QWidget* parent);
    ~Banniere() override;

    // Whether the frames are turning.
    bool tourne() const { return minuterie_.isActive(); }

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* resultat) override;

  private:
    const QPixmap& Image(int numero);
    void Avancer();
    // Turns the frames while the window is visible on the screen, and stops them otherwise.
    void Suivre();
    // Asks the X server to tell the window when other windows cover it wholly, and when they
    // leave it again.
    void GuetterRecouvrement();

    std::array<QPixmap, nbImages> images_;
    // What differs between a frame and the next, once both have been drawn.
    std::array<QRegion, nbImages> changements_;
    std::array<bool, nbImages> changementsConnus_{};
    int courante_ = 0;
    QTimer minuterie_;
    // The X window told of being covered, and whether it is wholly covered now.
    WId fenetreX_ = 0;
    bool recouverte_ = false;
};
