#include "problems/ui/tfcreer.h"

#include "services/fenetre.h"

TFcreer::TFcreer(QWidget* parent) : QDialog(parent) {
    PreparerFenetreSansBord(this, QSize(273, 193));
}
