#pragma once

#include "windows/fenetre_verte.h"

class Boites;
class QLabel;
class QToolButton;

// "Comment jouer": the ways to play, shown modally from the main window.
class TFjouer : public FenetreVerte {
    Q_OBJECT

  public:
    explicit TFjouer(Boites& boites, QWidget* parent = nullptr);

    void BretourClick();

    QLabel* Ltitre = nullptr;
    QLabel* Ltexte = nullptr;
    QToolButton* Bretour = nullptr;
};

// The page's text, one way to play a line, UTF-8.
const char* TexteCommentJouer();
