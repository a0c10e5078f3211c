#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

// The game's sans-serif at a pixel height. The windows' controls are sized for Liberation Sans,
// which every installation has (fonts-liberation).
QFont Police(int pixels, bool gras = false,
             const QString& famille = QStringLiteral("Liberation Sans"));

// Sets one colour of a widget's palette.
void Colorer(QWidget* widget, QPalette::ColorRole role, const QColor& couleur);
// Colours a button's text, dimmed to `eteinte` while the button is disabled, as its pictured
// neighbours grey out. The default grey reads on the main window's silver.
void ColorerTexteBouton(QWidget* bouton, const QColor& couleur,
                        const QColor& eteinte = QColor(128, 128, 128));

// The game's windows have no frame and no title bar, a fixed size, and open centred: a dialog
// over the window it belongs to, where the player looks, which may be anywhere once moved; the
// main window, or a dialog whose window is hidden, on the screen. Either way it stays wholly on
// that screen when it fits.
void PreparerFenetreSansBord(QWidget* fenetre, QSize taille);
void Centrer(QWidget* fenetre);

// The pieces the dialogs are drawn with.
QLabel* Etiquette(QWidget* parent, const QString& texte, QRect zone, const QFont& police,
                  const QColor& couleur = Qt::white);
// A sunken rule 2 pixels high.
QFrame* Trait(QWidget* parent, int x, int y, int largeur);
// A flat button with a white text, grey while disabled, raised under the pointer, which it shows
// as a hand. It takes no keyboard focus: Tab goes only from field to field.
QToolButton* BoutonTexte(QWidget* parent, const QString& texte, QRect zone, const QFont& police);
// The emblem, the small picture at the top left corner of the editor and of the mail window.
QLabel* Embleme(QWidget* parent);
