#include "windows/tfbravo.h"

#include "services/fenetre.h"

TFbravo::TFbravo(QWidget* parent) : QDialog(parent) {
    PreparerFenetreSansBord(this, QSize(291, 154));
}
