#pragma once

#include "windows/planche_vignettes.h"

#include <QDialog>

#include <memory>
#include <optional>

class Boites;
class Partie;
class Progres;
class QCheckBox;
class QLabel;
class QToolButton;

// The problem chooser: every problem as a thumbnail under its family, with the solved ones
// marked (a tick, or the hint's light bulb while they were solved only with hints) and their
// fewest moves, how many are solved out of how many, and a filter for the ones still to solve.
// Each problem's tooltip tells its level, its number of solutions and how it was solved. It works
// fully from the keyboard: the arrows, Home, End and the page keys move, Enter chooses, Escape
// closes, and typing a title's first letters goes to it.
class TFchoix : public QDialog {
    Q_OBJECT

  public:
    static constexpr int largeurFenetre = 600;
    static constexpr int hauteurFenetre = 468;

    explicit TFchoix(Boites& boites, QWidget* parent = nullptr);
    ~TFchoix() override;

    // Fills the window from the game's list and the player's progress as they are now, with
    // the list's selection current.
    void Preparer(const Partie& partie, const Progres& progres);
    // Shows the window until the player chooses a problem or leaves; the problem chosen.
    std::optional<int> Choisir(const Partie& partie, const Progres& progres);

    void CfiltreClick(bool seulement);
    void PlancheChoisi(int probleme);
    void BfermerClick();

    QLabel* Ltitre = nullptr;
    QLabel* Lresolus = nullptr;
    PlancheVignettes* Planche = nullptr;
    QCheckBox* Cfiltre = nullptr;
    QLabel* Laide = nullptr;
    QToolButton* Bfermer = nullptr;

  protected:
    void showEvent(QShowEvent* evenement) override;

  private:
    Boites& boites_;
    std::unique_ptr<Choix> choix_;
    std::optional<int> choisi_;
    // The list the thumbnails were drawn from.
    const Partie* partie_ = nullptr;
    unsigned revision_ = 0;
};
