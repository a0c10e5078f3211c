#pragma once

#include "windows/fenetre_verte.h"

#include <string>

class Boites;
class QLabel;
class QToolButton;

// "Puzzle complété en 3 coups." for a move count.
std::string MessageBravo(int coups);

// The congratulations window, shown modally after a drop that solves the
// problem.
class TFbravo : public FenetreVerte {
    Q_OBJECT

  public:
    explicit TFbravo(Boites& boites, QWidget* parent = nullptr);

    // Writes the message for `coups` moves and shows the window until the player
    // leaves it.
    void Afficher(int coups);

    void SpeedButton1Click();

    QLabel* Label2 = nullptr; // the title's shadow
    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr; // the message
    QToolButton* SpeedButton1 = nullptr;
};
