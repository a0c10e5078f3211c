#include "windows/tfap.h"

#include "services/fenetre.h"

TFap::TFap(QWidget* parent) : QDialog(parent) {
    PreparerFenetreSansBord(this, QSize(305, 201));
}
