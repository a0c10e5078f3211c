/*
 * Hands the dialog to the shared borderless-window set-up with its size, 321 by 393.
 */
#include "mail/ui/tfmail.h"

#include "services/fenetre.h"

TFmail::TFmail(QWidget* parent) : QDialog(parent) {
    PreparerFenetreSansBord(this, QSize(321, 393));
}
