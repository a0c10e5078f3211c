// The floor the game's start is measured against: a bare Qt window of the game's size,
// frameless, with nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    fenetre.setFixedSize(529, 351);
    fenetre.show();
    return application.exec();
}
