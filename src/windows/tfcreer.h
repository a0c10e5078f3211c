#pragma once

#include "game/edition.h"
#include "game/partie.h"

#include <QDialog>

class Boites;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

// The problem editor: creates a problem from the figure on the board, or modifies or deletes
// the selected problem under its password.
class TFcreer : public QDialog {
    Q_OBJECT

  public:
    TFcreer(Partie& partie, Boites& boites, QWidget* parent = nullptr);

    // Takes what the game opens the editor with for `mode` (the problem selected now, to modify
    // or delete) and sets the texts and the edits; false when there is nothing to open for
    // (modifying or deleting with no problem selected).
    bool Preparer(ModeEditeur mode);

    void FormShow();
    void EtitreChange();
    void EpasseKeyPress();
    void BcreerClick();
    void SpeedButton2Click();

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Ltitre = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Etitre = nullptr;
    QLineEdit* Eauteur = nullptr;
    QLineEdit* Epasse = nullptr;
    QToolButton* Bcreer = nullptr;
    QToolButton* SpeedButton2 = nullptr;

  protected:
    void showEvent(QShowEvent* evenement) override;

  private:
    void Refuser(const QString& message);

    Partie& partie_;
    Editeur editeur_;
    Boites& boites_;
    // What the latest opening was for: VALIDER acts on this and on nothing else.
    Edition edition_;
};
