#pragma once

#include "windows/fenetre_verte.h"

#include <string>

class Boites;
class QLabel;
class QToolButton;

// "Puzzle complété en 3 coups." for a move count.
std::string MessageBravo(int coups);
// Said under it when a hint was shown on the way.
inline constexpr char messageIndices[] = "Tu t'es fait aider par les indices.";

// The congratulations window, shown modally after a drop that solves the
// problem.
class TFbravo : public FenetreVerte {
    Q_OBJECT

  public:
    explicit TFbravo(Boites& boites, QWidget* parent = nullptr);

    // Writes the message for `coups` moves, saying whether hints helped, and shows the window
    // until the player leaves it.
    void Afficher(int coups, bool avecIndice = false);

    void SpeedButton1Click();

    QLabel* Label2 = nullptr; // the title's shadow
    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;   // the message
    QLabel* Lindices = nullptr; // messageIndices, shown only after a hint
    QToolButton* SpeedButton1 = nullptr;
};
