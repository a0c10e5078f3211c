#pragma once

#include "board/deplacement.h"
#include "board/plateau.h"
#include "board/raster.h"
#include "board/souris.h"
#include "problems/apercu.h"
#include "problems/erreur_es.h"
#include "problems/liste.h"
#include "problems/probleme.h"
#include "problems/verification.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>

// What a click on the board did, for the window to show and play.
struct Coup {
    ResultatClic clic = ResultatClic::Rien;
    // The drop solved the selected problem in plateau.coups moves.
    bool resolu = false;
    // The solved check failed after the drop (a problem the catalogue cannot draw): the drop
    // stands, and the failure is the player's to see once the drop is shown.
    std::exception_ptr erreurVerification;
};

enum class ModeEditeur { Creation, Modification, Suppression };

// The editor's texts as they would be stored, Windows-1252 bytes.
struct Saisies {
    std::string titre, auteur, passe;
};

// How a validation in the editor ended. Refusals leave the files, the list and the board as
// they were.
enum class Validation {
    Faite,
    RienAFaire, // modifying or deleting with nothing selected
    TexteNonEnregistrable,
    TitreInutilisable,
    FichierExistant,
    MotDePasseIncorrect,
};

struct ResultatValidation {
    Validation validation = Validation::RienAFaire;
    // A deletion reloads the folder: a file there it could not read, for the player to hear of
    // once the deletion is done and shown.
    std::optional<ErreurES> erreurListe;

    bool operator==(Validation v) const { return validation == v; }
};

// One game: the board, the problems of the folder and the one selected, the move count, the
// solution peek, the solved check and the editor's rules. The windows hand the player's actions
// in, then show and play what comes out; they hold no rule of their own.
class Partie {
  public:
    // `repertoire`: the problem folder, with its trailing "/", where files are listed, read,
    // written and deleted.
    explicit Partie(std::string repertoire);

    // The state the whole game shares, under its usual names.
    Plateau plateau;
    ListeProblemes liste;
    Apercu apercu;
    // The board as a problem record, rebuilt at every drop for the solved check.
    Tprobleme positionCourante;
    // The solved check's scratch rasters.
    Raster bitmapCourant{tailleBitmapVerification, tailleBitmapVerification};
    Raster bitmapModele{tailleBitmapVerification, tailleBitmapVerification};
    // What the editor was last opened for.
    bool modeCreation = false;
    bool modeSuppression = false;
    bool sonActif = true;

    // Shows the list again, its items and its selection, after anything that may have changed
    // them, a failure included: a load that an I/O error interrupted still shows what it read.
    // Empty when nothing shows the list.
    std::function<void()> listeModifiee;

    const std::string& repertoire() const { return repertoire_; }
    // Full path of a problem file of the folder.
    std::string Chemin(const std::string& fichier) const { return repertoire_ + fichier; }
    // Grows whenever the problems or their titles change, so that a window showing the list
    // knows when to fill it again; a new selection alone does not count.
    unsigned revisionListe() const { return revisionListe_; }

    // The start: the pieces in the start position, then the folder's problems, the first one
    // shown. Returns the first problem file that could not be read, as ChargerListe does.
    [[nodiscard]] std::optional<ErreurES> Demarrer();
    // Reads the folder again and shows its first problem. A file that cannot be read is left
    // out and the load goes on; the first such failure is returned for the caller to report
    // once the list is shown. A folder that cannot be read throws ErreurES.
    [[nodiscard]] std::optional<ErreurES> ChargerListe();

    // The player's choice in the list; choosing the problem on show changes nothing.
    void ListeChange(int index);
    void ProblemeSuivant();
    void TirageAleatoire();
    // Selects and shows the listed problem read from `fichier`, a name in the folder, as the
    // player's choice would; false, changing nothing, when no listed problem comes from it.
    bool ChoisirFichier(const std::string& fichier);

    // The start-position button: the pieces go back, the move count stays.
    void PositionDepart();
    Curseur DXMouseMove(int x, int y);
    // Picks up or drops; a drop counts a move and runs the solved check.
    Coup DXClick();
    // The right button: turns the carried piece; true when one was turned.
    bool TournerPieceTenue();
    // The arrow buttons: the whole figure by one grid step; false when refused.
    bool DeplacerTout(int dx, int dy);

    // The peek: the selected problem's solution on the board while the button is held. A
    // problem that cannot be shown changes nothing, so there is nothing to give back.
    void MontrerSolution();
    void CacherSolution();
    bool solutionMontree() const { return solutionMontree_; }

    // Whether the board shows the selected problem's figure.
    bool VerificationSolution();

    // Sets the editor's mode; false when there is nothing to open it for.
    bool PreparerEditeur(ModeEditeur mode);
    // VALIDER in the editor's current mode. File failures throw ErreurES.
    ResultatValidation Valider(const Saisies& saisies);

  private:
    class ListeAMontrer;

    Validation Creer(const Saisies& saisies);
    Validation Modifier(int i, const Saisies& saisies);
    ResultatValidation Supprimer(int i, const std::string& passe);

    std::string repertoire_;
    unsigned revisionListe_ = 0;
    PositionsSauvees positionSauvee_{};
    bool solutionMontree_ = false;
};
