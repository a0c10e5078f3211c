#pragma once

#include <QDialog>

class Boites;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
struct Jeu;

enum class ModeEditeur { Creation, Modification, Suppression };

// The problem editor: creates a problem from the figure on the board, or modifies or deletes
// the selected problem under its password.
class TFcreer : public QDialog {
    Q_OBJECT

  public:
    TFcreer(Jeu& jeu, Boites& boites, QWidget* parent = nullptr);

    // Sets the mode, the texts and the edits for an opening; false when there is nothing to
    // open for (modifying or deleting with no problem selected).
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
    void Supprimer(int i);
    void Creer();
    void Modifier(int i);
    void Refuser(const QString& message);
    // The edits' texts as stored, or a refusal shown to the player and nothing.
    bool LireSaisies(std::string& titre, std::string& auteur, std::string& passe);

    Jeu& jeu_;
    Boites& boites_;
};
