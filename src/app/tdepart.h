#pragma once

#include "board/deplacement.h"
#include "problems/jeu.h"

#include <QWidget>

#include <memory>
#include <string>

class Banniere;
class Boites;
class TFap;
class TFbravo;
class TFcreer;
class TFmail;
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
class VueRaster;
enum class ModeEditeur;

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

    // The secondary windows, created after this one; any may be null in tests.
    void definirFenetres(TFcreer* creer, TFbravo* bravo, TFap* ap, TFmail* mail);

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
    void ChargerListe();
    void ListeChange(int index);
    void SpeedButton5Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton2Click();
    void SpeedButton4Click();

    // Runs after every drop: compares the board with the selected problem and congratulates.
    void VerificationSolution();

    // The drop-down list shows the problems of `jeu.liste` and its selection.
    void AfficherListe();

    Jeu jeu;
    bool premierAffichage = true;
    PositionsSauvees positionSauvee{};
    bool solutionMontree = false; // between the peek button's press and its release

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

    TFcreer* Fcreer = nullptr;
    TFbravo* Fbravo = nullptr;
    TFap* Fap = nullptr;
    TFmail* Fmail = nullptr;

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void CreerControles();
    void OuvrirEditeur(ModeEditeur mode);
    // The sounds of the wave list, by index: 0 pick-up, 1 drop, 2 success, 3 turn.
    void DemarrerSon(int son);
    void ArreterSon(int son);
};
