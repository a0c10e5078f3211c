#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QSize>

class QWidget;

// The game's sans-serif at a pixel height. Liberation Sans has the metrics of the fonts the
// layout was drawn with.
QFont Police(int pixels, bool gras = false,
             const QString& famille = QStringLiteral("Liberation Sans"));

// Sets one colour of a widget's palette.
void Colorer(QWidget* widget, QPalette::ColorRole role, const QColor& couleur);

// The game's windows have no frame and no title bar, a fixed size, and open centred.
void PreparerFenetreSansBord(QWidget* fenetre, QSize taille);
void CentrerSurEcran(QWidget* fenetre);
