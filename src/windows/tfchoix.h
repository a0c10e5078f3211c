#pragma once

#include "game/choix.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>

#include <memory>
#include <optional>
#include <vector>

class Boites;
class Partie;
class Progres;
class QCheckBox;
class QLabel;
class QToolButton;

// The problems as thumbnails on a grid, under their families' headings. Only the rows in view
// are painted, and a thumbnail is drawn the first time it comes into view, then kept: scrolling
// through thousands of problems draws each one once.
class GrilleChoix : public QAbstractScrollArea {
    Q_OBJECT

  public:
    static constexpr int largeurCase = 104;
    static constexpr int hauteurCase = 128;
    static constexpr int tailleVignette = 80;
    static constexpr int hauteurEntete = 30;

    explicit GrilleChoix(QWidget* parent = nullptr);

    // Shows `choix` (which must outlive its showing) with `courant` in view. The thumbnails
    // drawn so far are kept when `memesFigures`: the list they were drawn from has not changed.
    void Montrer(Choix& choix, int courant, bool memesFigures);
    // After a change of the filter.
    void Redisposer();
    int courant() const { return courant_; }
    // Makes `probleme` the current one and scrolls it into view.
    void DefinirCourant(int probleme);
    int colonnes() const { return colonnes_; }
    // Where the problem's cell is in the viewport; empty when it is not shown.
    QRect CaseVisible(int probleme) const;
    // How many thumbnails were drawn since the figures last changed.
    int vignettesDessinees() const { return dessinees_; }

  signals:
    void choisi(int probleme);

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* evenement) override;

  private:
    // The rows' tops for the viewport's width, and the scroll bar's range.
    void Disposer();
    // The cell of `probleme` in the grid's own coordinates, before scrolling.
    QRect Case(int probleme) const;
    int ProblemeEn(QPoint point) const;
    const QImage& VignetteDe(int probleme);
    void PeindreCase(class QPainter& peintre, int probleme, QRect zone);
    void PeindreEntete(class QPainter& peintre, const Choix::Famille& famille, QRect zone);
    // Typing a title's first letters.
    bool Rechercher(const QString& texte);

    Choix* choix_ = nullptr;
    std::vector<Choix::Rangee> rangees_;
    std::vector<int> hauts_; // the top of each row
    int colonnes_ = 1;
    int marge_ = 0; // left of the first column, so that the grid sits centred
    std::vector<QImage> vignettes_;
    int dessinees_ = 0;
    int courant_ = -1;
    int survole_ = -1;
    QString recherche_;
    QElapsedTimer derniereTouche_;
};

// The problem chooser: every problem as a thumbnail under its family, with the solved ones
// marked and their fewest moves, how many are solved out of how many, and a filter for the
// ones still to solve. It works fully from the keyboard: the arrows, Home, End and the page
// keys move, Enter chooses, Escape closes, and typing a title's first letters goes to it.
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
    void GrilleChoisi(int probleme);
    void BfermerClick();

    QLabel* Ltitre = nullptr;
    QLabel* Lresolus = nullptr;
    GrilleChoix* Grille = nullptr;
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
