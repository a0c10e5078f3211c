#pragma once

#include <QSize>

class QWidget;

// The game's windows have no frame and no title bar, a fixed size, and open centred.
void PreparerFenetreSansBord(QWidget* fenetre, QSize taille);
void CentrerSurEcran(QWidget* fenetre);
