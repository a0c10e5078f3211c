#pragma once

#include "game/dessin.h"

#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Boites;
class Partie;
class QLabel;
class QToolButton;
class QWidget;
class VueDessin;

// The drawing mode of the main window: the board shows the player's figure on its grid instead
// of the pieces, and a panel over the preview shows its size against what the seven pieces
// cover, then whether they can build it. A figure they can build is laid on the board as its
// first build, through the game, and the mode ends; one they cannot build is said so, with the
// reason, and the drawing stays. Leaving without a figure leaves the board as it was.
//
// The search runs on a thread of its own, so the window never waits for it: a few milliseconds
// for most figures, but a figure far from any build may use its whole node budget, a good part
// of a second.
class ModeDessin : public QObject {
    Q_OBJECT

  public:
    // `plateau`: the board view the drawing covers; `fenetre`: the main window, which holds the
    // panel over the preview. The game and the boxes must outlive this object.
    ModeDessin(Partie& partie, Boites& boites, QWidget* plateau, QWidget* fenetre);
    // Waits for a search still running, which its budget bounds: it tells this object of its
    // end. The drawing view and the panel go too, if their windows have not taken them first:
    // the view paints this object's drawing.
    ~ModeDessin() override;

    bool actif() const { return actif_; }
    // Shows the drawing as it was left, or empty the first time.
    void Entrer();
    // Shows the pieces again; a search still running is forgotten.
    void Quitter();
    // Enter, or the panel's button: whether the seven pieces build the figure.
    void Construire();
    bool rechercheEnCours() const { return rechercheEnCours_; }
    void ToutEffacer();
    // Ctrl+O and Ctrl+S: the figure read from, or written to, a file the player chooses.
    void OuvrirFigure();
    void EnregistrerFigure();
    // The same with a given file. Failures throw, in French, the drawing unchanged.
    void ChargerFichier(const QString& chemin);
    void EnregistrerFichier(const QString& chemin);

    const Dessin& dessin() const { return dessin_; }

    // Controls, for the window's tests.
    VueDessin* DXdessin = nullptr;
    QFrame* Pdessin = nullptr;
    QLabel* Laide = nullptr;
    QLabel* Laire = nullptr;
    QLabel* Lverdict = nullptr;
    QLabel* Lraison = nullptr;
    QToolButton* Bconstruire = nullptr;
    QToolButton* Beffacer = nullptr;
    QToolButton* Bouvrir = nullptr;
    QToolButton* Benregistrer = nullptr;

  signals:
    void actifChange(bool actif);
    // The figure was laid on the board: `texte` says how many builds it has.
    void figurePosee(const QString& texte);

  private slots:
    // The search's answer, called by name from its thread.
    void RecevoirDecision();

  private:
    void CreerPanneau(QWidget* fenetre);
    void DessinChange();
    void AfficherAire();
    void AfficherVerdict(const QString& titre, const QString& raison, const QColor& couleur);
    // The search's answer for the figure of `demande`, on the interface thread.
    void Decide(unsigned demande, const DecisionFigure& decision);

    Partie& partie_;
    Boites& boites_;
    Dessin dessin_;
    bool actif_ = false;
    bool rechercheEnCours_ = false;
    // Grows at every change of the drawing and every exit: an answer comes for the figure of
    // its own number only.
    unsigned demande_ = 0;
    // The thread of the last search; no header of the standard threads here, which moc
    // cannot read.
    struct Recherche;
    std::unique_ptr<Recherche> recherche_;
    QPointer<VueDessin> vue_;
    QPointer<QFrame> panneau_;
};
