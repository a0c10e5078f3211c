// The floor for the game's idle cost: the bare window with a banner-sized strip of which a
// 60 x 23 part is repainted ten times a second, as the game's banner turns.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>

class Bande : public QWidget {
  public:
    explicit Bande(QWidget* parent) : QWidget(parent) {
        setFixedSize(252, 23);
        setAttribute(Qt::WA_OpaquePaintEvent);
        images_[0] = QPixmap(size());
        images_[0].fill(Qt::darkGreen);
        images_[1] = QPixmap(size());
        images_[1].fill(Qt::yellow);
    }
    void Avancer() {
        courante_ ^= 1;
        update(QRect(20, 0, 60, 23));
    }

  protected:
    void paintEvent(QPaintEvent* evenement) override {
        QPainter p(this);
        for (const QRect& zone : evenement->region()) p.drawPixmap(zone, images_[courante_], zone);
    }

  private:
    std::array<QPixmap, 2> images_;
    int courante_ = 0;
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    fenetre.setFixedSize(529, 351);
    auto* bande = new Bande(&fenetre);
    bande->move(8, 9);
    QTimer minuterie;
    QObject::connect(&minuterie, &QTimer::timeout, bande, &Bande::Avancer);
    minuterie.start(100);
    fenetre.show();
    return application.exec();
}
