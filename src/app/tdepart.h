#pragma once

#include "app/services.h"
#include "game/edition.h"
#include "game/partie.h"
#include "services/sons.h"

#include <QWidget>

class Banniere;
class ModeDessin;
class Surimpression;
class TFap;
class TFjouer;
class TFbravo;
class TFcreer;
class TFmail;
class TFchoix;
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
class VueRaster;

// The process's current directory with the trailing separator the rest of the game expects.
std::string AvecSeparateurFinal(std::string dossier);

// The main window: the board, the problem list with its preview, and the two toolbars. It hands
// the player's actions to the game and shows, plays and opens what comes back. It makes the
// editor, the congratulations, the about window, the mail window and the help page right after
// itself, and the chooser when it is first opened.
class TDepart : public QWidget, private Partie::Observateur {
    Q_OBJECT

  public:
    static constexpr int largeurFenetre = 529;
    static constexpr int hauteurFenetre = 351;

    // The player's progress, which `partie` tells of its solves: the chooser shows it, and what
    // went wrong with it is reported after a solve and after a load.
    TDepart(Partie& partie, Progres& progres, const Services& services, QWidget* parent = nullptr);
    // Takes the application-wide key filter away first: the children's destruction still
    // sends events, which must not reach a window already half gone.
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
    // Carrying with the left button held: its press, a move while held, its release; true
    // when the release dropped a dragged piece, and so makes no click.
    void DXAppuiGauche(int x, int y);
    void DXGlisser(int x, int y);
    bool DXRelache();
    void BGClick();
    void BHClick();
    void BBBClick();
    void BDClick();
    void SpeedButton9MouseDown();
    void SpeedButton9MouseUp();
    void ChargerListe();
    void ListeChange(int index);
    // The chooser, beside the list and on F2: the problem chosen there is shown as the list's
    // choice shows it.
    void BchoixClick();
    void SpeedButton5Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton7Click();
    void BsonClick();
    void baideClick();
    // Ctrl+Z, and Ctrl+Maj+Z or Ctrl+Y.
    void AnnulerCoup();
    void RefaireCoup();
    // The keyboard on the board: Tab and Maj+Tab, the arrows, R or Space, Enter, Escape.
    void ToucheChoisir(bool suivante);
    void TouchePorter(int dx, int dy);
    void ToucheTourner();
    void ToucheDeposer();
    void ToucheReposer();
    // The difference view while Bdifference or the D key is held.
    void BdifferenceMouseDown();
    void BdifferenceMouseUp();
    // "Comment jouer", also on F1.
    void BjouerClick();
    // The hint, also on H: shown, or taken away when it is on.
    void BindiceClick();
    // The drawing mode, also on F3: entered, or left when it is on.
    void BdessinClick();

    // The problem file the program was started with (its path as given): once the folder is
    // loaded it is selected and shown, or the player is told once why it could not be.
    void OuvrirAuDemarrage(std::string chemin) { fichierDemande_ = std::move(chemin); }

    Partie& partie() { return partie_; }
    // Whether a move can be undone or redone, as the game last told.
    bool annulable() const { return annulable_; }
    bool refaisable() const { return refaisable_; }
    bool premierAffichage = true;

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
    QToolButton* Bchoix = nullptr;
    QLabel* Lauteur = nullptr;
    // Under the preview: the move count, and for the selected problem whether it is solved,
    // in how few moves, and its level.
    QLabel* Lstatut = nullptr;
    VueRaster* DX2 = nullptr;
    QFrame* Pfleches2 = nullptr;
    QToolButton* BG = nullptr;
    QToolButton* BH = nullptr;
    QToolButton* BBB = nullptr;
    QToolButton* BD = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* Bjouer = nullptr;
    QToolButton* Bdifference = nullptr;
    QToolButton* Bindice = nullptr;
    QToolButton* Bdessin = nullptr;
    ModeDessin* Mdessin = nullptr;
    Surimpression* DXsur = nullptr;
    QLabel* n1 = nullptr;
    QLabel* n2 = nullptr;

    // The other windows, children of this one.
    TFcreer* Fcreer = nullptr;
    TFbravo* Fbravo = nullptr;
    TFap* Fap = nullptr;
    TFmail* Fmail = nullptr;
    TFjouer* Fjouer = nullptr;
    // Made when first opened: nothing of it is needed before.
    TFchoix* Fchoix = nullptr;

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void CreerControles();
    void CreerRaccourcis();
    // The board's pointer events for carrying with the button held; true when one is used up.
    bool FiltrerPlateau(QEvent* evenement);
    // The D key, held for the difference view; true when the event is used up.
    bool FiltrerToucheD(QEvent* evenement);
    // Connects the controls to their handlers, each entered through the error handler.
    void RelierControles();
    void OuvrirEditeur(ModeEditeur mode);
    // Before another window opens: the held views end, and the carried piece goes back where
    // it was picked up (dropped where it is when it has no such place).
    void LibererPlateau();
    // The views shown while a key or a button is held: the difference view and the peek.
    void FinirVuesTenues();
    // The carried piece back where it was picked up; false when there is none to put back.
    bool ReposerPieceTenue();
    void Bravo();
    // The controls that play the board or change the problem are off while a figure is drawn.
    void DessinBascule(bool actif);
    // What the window shows, plays and opens for a pick-up or a drop.
    void Traiter(ResultatClic resultat);
    // Shows, through the general error handler, what the game has to say of the progress.
    void SignalerAvertissement();
    void Jouer(Son son);
    void BarresActives(bool actives);
    void DefinirCurseur(Qt::CursorShape forme);
    // The drop-down list shows the game's problems and its selection.
    void AfficherListe();
    void AfficherStatut();

    // What the game tells of its changes.
    void PlateauPresente(const Zone& zone) override;
    void ApercuPresente() override;
    void AuteurAffiche(const std::string& texte) override;
    void ListeModifiee() override;
    void SurimpressionModifiee() override;
    void HistoriqueModifie(bool peutAnnuler, bool peutRefaire) override;

    Partie& partie_;
    Progres& progres_;
    QObject* filtreApplication_ = nullptr;
    Services services_;
    unsigned revisionAffichee_ = ~0u;
    int coupsAffiches_ = -1;
    // The level of the selected problem, measured once for each selection and list revision.
    struct NiveauMesure {
        int selection = -1;
        unsigned revision = ~0u;
        int niveau = 0;
    } niveau_;
    bool annulable_ = false, refaisable_ = false;
    std::string fichierDemande_;
    // Last member: the game stops telling this window as soon as its destruction begins.
    Partie::Abonnement abonnement_;
};
