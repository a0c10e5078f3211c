#pragma once

#include "board/deplacement.h"
#include "board/plateau.h"
#include "board/raster.h"
#include "problems/liste.h"

#include <QWidget>

#include <memory>
#include <string>

class Banniere;
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
class VueRaster;

// The process's current directory with the trailing separator the rest of the game expects.
std::string AvecSeparateurFinal(std::string dossier);

// The main window: the board, the problem list with its preview, and the two toolbars.
class TDepart : public QWidget {
    Q_OBJECT

  public:
    static constexpr int largeurFenetre = 529;
    static constexpr int hauteurFenetre = 351;

    explicit TDepart(QWidget* parent = nullptr);
    ~TDepart() override;

    // Handlers.
    void FormCreate();
    void FormPaint();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void FormClose();
    void DXMouseMove(int x, int y);
    void DXMouseDown(Qt::MouseButton bouton);
    void DXClick();
    void BGClick();
    void BHClick();
    void BBBClick();
    void BDClick();
    void SpeedButton9MouseDown();
    void SpeedButton9MouseUp();

    // Runs after every drop: compares the board with the selected problem.
    void VerificationSolution();

    // Shared game state.
    Plateau plateau;
    ListeProblemes liste;
    PositionsSauvees positionSauvee{};
    std::string repertoire;
    bool premierAffichage = true;
    bool modeCreation = false;
    int problemeAffiche = -1;
    bool sonActif = true;
    std::unique_ptr<Raster> bitmapCourant;
    std::unique_ptr<Raster> bitmapModele;
    Raster apercu{200, 200, vertPlateau};

    // Controls, under their form names.
    Banniere* Image1 = nullptr;
    VueRaster* DX = nullptr;
    QFrame* Pfleches = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* Bson = nullptr;
    QToolButton* baide = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QComboBox* Liste = nullptr;
    QLabel* Lauteur = nullptr;
    VueRaster* DX2 = nullptr;
    QFrame* Pfleches2 = nullptr;
    QToolButton* BG = nullptr;
    QToolButton* BH = nullptr;
    QToolButton* BBB = nullptr;
    QToolButton* BD = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QLabel* n1 = nullptr;
    QLabel* n2 = nullptr;

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void CreerControles();
};
