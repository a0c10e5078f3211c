#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <vector>

// The animated title banner: 32 frames drawn at start, 0.1 s each, in an endless loop.
class Banniere : public QWidget {
    Q_OBJECT

  public:
    static constexpr int nbImages = 32;

    explicit Banniere(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;

  private:
    std::vector<QPixmap> images_;
    int courante_ = 0;
    QTimer minuterie_;
};
