#pragma once

#include "board/clavier.h"
#include "board/deplacement.h"
#include "board/glisser.h"
#include "board/plateau.h"
#include "board/raster.h"
#include "board/souris.h"
#include "game/difference.h"
#include "game/historique.h"
#include "game/indice.h"
#include "game/progres.h"
#include "problems/apercu.h"
#include "problems/liste.h"
#include "problems/probleme.h"
#include "problems/verification.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One game: the board, the problems of the folder and the one selected, the move count, the
// history, the solution peek, the difference view and the solved check. The windows hand the
// player's actions in, read the state through the const views, and learn of what changed
// through an observer they subscribe; they hold no rule of their own. Beside it, Progres keeps
// the player's progress, which the game tells of each problem shown and each solve, and
// Editeur the editor's rules, which hand the game each problem they write.
//
// Failures are exceptions (ErreurES for files, ErreurIndice for a problem that cannot be drawn),
// thrown only once the state is whole again and every observer has been told of what changed
// before the failure: the caller reports them as they come.
class Partie {
  public:
    // What a window shows of the game. Each call comes right after the change it names, or,
    // for the overlay and the history, once the action that changed them is over, a failed
    // one included: those two throw nothing.
    class Observateur {
      public:
        // The board's surface changed inside `zone`.
        virtual void PlateauPresente(const Zone& zone) = 0;
        // The preview's surface was redrawn.
        virtual void ApercuPresente() = 0;
        // The author label's text, Windows-1252 bytes.
        virtual void AuteurAffiche(const std::string& texte) = 0;
        // The problems, their titles or the selection may have changed: see revisionListe().
        virtual void ListeModifiee() = 0;
        // What is drawn over the board changed: the chosen piece (pieceChoisie()), the
        // difference view (DifferenceAffichee()), the hint (IndiceAffiche()), or the board
        // under them.
        virtual void SurimpressionModifiee() = 0;
        // Whether a move can be undone or redone changed.
        virtual void HistoriqueModifie(bool peutAnnuler, bool peutRefaire) = 0;

      protected:
        ~Observateur() = default;
    };

  private:
    using Observateurs = std::vector<Observateur*>;

  public:
    // An observer's subscription: it is told of changes as long as this object lives.
    class Abonnement {
      public:
        Abonnement() = default;
        Abonnement(Abonnement&& autre) noexcept;
        Abonnement& operator=(Abonnement&& autre) noexcept;
        Abonnement(const Abonnement&) = delete;
        Abonnement& operator=(const Abonnement&) = delete;
        ~Abonnement();

      private:
        friend class Partie;
        Abonnement(std::weak_ptr<Observateurs> observateurs, Observateur* observateur)
            : observateurs_(std::move(observateurs)), observateur_(observateur) {}
        void Resilier() noexcept;

        // Weak: a subscription that outlives the game has nothing left to end.
        std::weak_ptr<Observateurs> observateurs_;
        Observateur* observateur_ = nullptr;
    };

    // `repertoire`: the problem folder, with its trailing "/", where files are listed, read,
    // written and deleted.
    explicit Partie(std::string repertoire);
    // The same, telling `progres`, which must outlive the game, of each problem shown and each
    // solve, and opening the first load where it says.
    Partie(std::string repertoire, Progres& progres);
    // The board and the preview call back into this object: it stays where it was made.
    Partie(const Partie&) = delete;
    Partie& operator=(const Partie&) = delete;

    // The observer must outlive its subscription.
    [[nodiscard]] Abonnement Abonner(Observateur& observateur);

    // Const views of the shared state.
    const std::string& repertoire() const { return repertoire_; }
    const Plateau& plateau() const { return plateau_; }
    const std::array<Tpiece, Plateau::maxPieces>& pieces() const { return plateau_.pieces; }
    int coups() const { return plateau_.coups; }
    const Raster& surfaceApercu() const { return apercu_.surface; }
    // The problems of the folder, each with its file and its place in the pack.
    const ListeProblemes& liste() const { return liste_; }
    int nbProblemes() const { return liste_.nbProblemes(); }
    // The selected item, -1 for none: the problem the solved check, the peek, the editor and
    // the mail window work on.
    int selection() const { return liste_.selection; }
    // The problem shown in the preview with the board reset for it, -1 for none.
    int problemeAffiche() const { return liste_.problemeAffiche; }
    const Tprobleme* ProblemeSelectionne() const { return liste_.ProblemeSelectionne(); }
    // Full path of the selected problem's file; none when nothing is selected.
    std::optional<std::string> CheminSelectionne() const;
    // The board as a problem record, as the last solved check built it.
    const Tprobleme& positionCourante() const { return positionCourante_; }
    bool solutionMontree() const { return solutionMontree_; }
    // Grows whenever the problems or their titles change, so that a window showing the list
    // knows when to fill it again; a new selection alone does not count.
    unsigned revisionListe() const { return revisionListe_; }

    // The start: the pieces in the start position, then the folder's problems, as ChargerListe
    // does.
    void Demarrer();
    // Reads the folder again and shows its first problem; the first load of the game shows
    // instead where the player left off (Progres::IndexDeReprise), with the board they left
    // unfinished there (Progres::PartieAReprendre) and a new history. A file that cannot be read
    // is left out and the load goes on; the first such failure is thrown once the list is whole
    // and shown. A folder that cannot be read throws ErreurES, the list then empty.
    void ChargerListe();
    // The player leaves: the held views end, the carried piece goes back where it was picked up
    // (or down where it is, when it has no such place), and the board is kept for the selected
    // problem (Progres::GarderPartie), unless it is the start position or shows the figure:
    // then nothing is left to give back.
    void Quitter();

    // The player's choice in the list; choosing the problem on show changes nothing.
    void ListeChange(int index);
    void ProblemeSuivant();
    void TirageAleatoire();
    // Selects and shows the listed problem read from `fichier`, a name in the folder, as the
    // player's choice would; false, changing nothing, when no listed problem comes from it.
    bool ChoisirFichier(const std::string& fichier);

    // The start-position button: the pieces go back, the move count stays. Undone as a move.
    void PositionDepart();
    // A build of the seven pieces laid for good (PoserConstruction), the figure drawn by the
    // player: one move that undo takes back, the move count left as it is, as the start
    // position does. False, changing nothing, while a piece is carried or the solution shown,
    // or for placements that are not one of each piece of the board.
    bool PoserConstruction(const std::vector<Placement>& construction);
    Curseur DXMouseMove(int x, int y);
    // Picks up or drops; a drop counts a move. Once the drop is shown, the caller runs the
    // solved check (VerificationSolution), whose failure then reaches the player after it.
    ResultatClic DXClick();
    // Carrying with the button held, beside the click: the left button's press, each move
    // while it is held (before DXMouseMove for that move), and its release. DXGlisser answers
    // Prise when the drag picks the piece up, DXRelache Depose when the release drops it (the
    // caller then runs the solved check, and the release makes no click); otherwise the click
    // play goes on as ever.
    void DXAppuiGauche(int x, int y);
    ResultatClic DXGlisser(int x, int y);
    ResultatClic DXRelache();
    // The keyboard. The chosen piece, a layer shown outlined, -1 for none; the mouse's own
    // pick-up ends the choice.
    int pieceChoisie() const { return pieceChoisie_; }
    // Tab and Shift+Tab: the next or previous layer; nothing while a piece is carried.
    void ChoisirPiece(bool suivante);
    // Picks the chosen piece up as a click would (Prise), before the keys carry or turn it;
    // Rien when a piece is already carried or none is chosen.
    ResultatClic PrendreChoisie();
    // The arrows: the carried piece by (dx, dy); false when nothing is carried.
    bool PorterPieceTenue(int dx, int dy);
    // Enter: drops the carried piece as a click does (Depose), Rien when nothing is carried.
    ResultatClic DeposerPieceTenue();
    // Escape: the carried piece back where and as it was picked up, in its layer, no move
    // counted; false when nothing is carried from this history.
    bool ReposerPieceTenue();
    // The right button: turns the carried piece; true when one was turned.
    bool TournerPieceTenue();
    // The arrow buttons: the whole figure by one grid step; false when refused.
    bool DeplacerTout(int dx, int dy);

    // The peek: the selected problem's solution on the board while the button is held. A
    // problem that cannot be shown changes nothing, so there is nothing to give back.
    void MontrerSolution();
    void CacherSolution();

    // The difference view, held like the peek: where the board and the selected problem's
    // figure disagree, never a move and never a change of the board. Refused with nothing
    // selected, a piece carried or the solution shown.
    void MontrerDifference();
    void CacherDifference();
    bool differenceMontree() const { return differenceMontree_; }
    // The masks for the board as it stands; none while the view is off.
    std::optional<Difference> DifferenceAffichee() const;

    // The hint (H): one piece of the selected problem's figure outlined where it belongs on the
    // board as the player has begun it (ChercherIndice); never a move and never a change of
    // the board, so undo and redo do not see it. It goes when the board changes, when another
    // problem is selected, and at the next call, which then gives none. Refused, giving none,
    // with nothing selected, a piece carried or the solution shown; otherwise gives what was
    // found, Insoluble for a figure no build covers (nothing is then shown). Throws
    // ErreurIndice for a problem the catalogue cannot draw.
    std::optional<IndiceTrouve> BasculerIndice();
    void CacherIndice();
    // The piece the hint outlines; none while it is off.
    std::optional<Placement> IndiceAffiche() const { return indice_; }
    // Whether a hint was given since the problem on show was set on the board.
    bool indiceUtilise() const { return indiceUtilise_; }

    // Whether the board shows the selected problem's figure; when it does, the solve is
    // recorded at once with the move count and whether a hint was used. Throws ErreurIndice
    // for a selected problem the catalogue cannot draw.
    bool VerificationSolution();

    // Undo and redo of the moves since the history began: a drop (with the turns made while
    // the piece was carried) or a shift of the figure; the layers and the count come back as
    // they were, and the start position is one of them. Choosing another problem and a solved
    // check begin a new history; the peek keeps it. Nothing happens while a piece is carried
    // or the solution shown.
    // True when the board changed.
    bool Annuler();
    bool Refaire();
    bool peutAnnuler() const;
    bool peutRefaire() const;

    // The editor's changes, once its checks are passed (Editeur). Each shows the list again.
    // Writes `probleme` to the new file `fichier` and lists it, selected and in the preview,
    // the board left as it is; false, changing nothing, when the name is taken. Throws
    // ErreurES.
    bool AjouterProbleme(Tprobleme probleme, const std::string& fichier);
    // Writes the new record of problem `i` over its file, as ModifierProbleme of the list does,
    // and selects it and shows it in the preview, the board left as it is. Its place in the
    // list stays: the list is not reordered under the player.
    void ModifierProbleme(int i, Tprobleme nouveau);
    // Leaves problem `i`, whose file is deleted, out of the list, nothing selected; the preview
    // and the board keep its figure until another is shown.
    void RetirerProbleme(int i);

  private:
    // Tells the progress of the problem on show.
    void NoterAffiche();
    // The board the player left unfinished on the problem on show, when the progress kept one.
    void ReprendrePartie();
    // Tells the observers of the overlay and the history where they changed since the last
    // time; the public actions that change them end with it, a failure included.
    class Suivi;
    void SignalerChangements();

    // Every change of what the list shows ends with this, a failure included.
    template <typename Operation> void MontrerListeApres(Operation&& operation);
    template <typename... Parametres, typename... Arguments>
    void Notifier(void (Observateur::*evenement)(Parametres...), const Arguments&... arguments);

    std::string repertoire_;
    Plateau plateau_;
    ListeProblemes liste_;
    Apercu apercu_;
    Tprobleme positionCourante_;
    unsigned revisionListe_ = 0;
    PositionsSauvees positionSauvee_{};
    bool solutionMontree_ = false;
    std::shared_ptr<Observateurs> observateurs_ = std::make_shared<Observateurs>();

    // Runs a pick-up or drop of the board and keeps the history in step with it.
    template <typename Action> ResultatClic Consigne(Action&& action);
    // Keeps the history in step with what a click did from `avant`.
    void Consigner(ResultatClic resultat, const EtatPlateau& avant);
    void NouvelleHistoire();
    // A new history when the board was set for another problem than `affiche`.
    void NouvelleHistoireSiAutre(int affiche);

    Historique historique_;
    Glissement glissement_;
    int pieceChoisie_ = -1;
    bool differenceMontree_ = false;
    // The layer the piece chosen by the keyboard had before it was picked up.
    int choisieAvantPrise_ = -1;
    // The board as it was when the carried piece was picked up: the move its drop makes.
    std::optional<EtatPlateau> avantPrise_;
    Progres sansProgres_;
    Progres& progres_;
    bool premierChargement_ = true;
    // What the observers were last told of the overlay and the history.
    int choisieSignalee_ = -1;
    bool differenceSignalee_ = false;
    bool surimpressionPerimee_ = false; // the board changed under the overlay
    // The hint shown, and the board and selection it was found for: it goes when they change.
    std::optional<Placement> indice_;
    std::array<Tpiece, Plateau::maxPieces> piecesSousIndice_{};
    int selectionSousIndice_ = -1;
    std::optional<Placement> indiceSignale_;
    bool indiceUtilise_ = false;
    // The builds of the last figure a hint was asked for: the next hint on it needs no search.
    std::array<Placement, Plateau::maxPieces> figureResolue_{};
    std::optional<Resolution> constructions_;
    bool annulerSignale_ = false, refaireSignale_ = false;
};
