#pragma once

#include "board/plateau.h"
#include "problems/apercu.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/ordre.h"
#include "problems/probleme.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One problem of the list: its record, the file it was read from, the version of that file
// read or written last, and its place in the pack. The record changes only through Remplacer,
// so that the figure's fingerprint, measured at its first use, never outlives the figure.
class EntreeListe {
  public:
    EntreeListe() = default;
    EntreeListe(Tprobleme probleme, std::string fichier, EmpreinteFichier version = {},
                Classement classement = {});

    const Tprobleme& probleme() const { return probleme_; }
    // The figure's fingerprint (EmpreinteFigure), "" for one that cannot be drawn. Measured at
    // the first call: a load reads every file of the folder, and only the progress needs it.
    const std::string& empreinteFigure() const;
    // The problem's new record, as its file holds it since it was written at `version`.
    void Remplacer(Tprobleme probleme, EmpreinteFichier version);

    std::string fichier; // relative to the folder
    // A modification is refused once the file has changed since this version; the default
    // one, of an entry made by hand, matches no file.
    EmpreinteFichier version;
    Classement classement;

  private:
    Tprobleme probleme_;
    mutable std::optional<std::string> empreinteFigure_;
};

// The problems of the working directory in list order, and which one is chosen. The item
// selected in the drop-down list is the current problem for the whole game: the solved check,
// the peek, the editor and the mail window all use it.
struct ListeProblemes {
    std::vector<EntreeListe> entrees;
    int problemeAffiche = -1; // shown in the preview, board reset for it
    int selection = -1;       // the selected item, -1 for none
    // The random button's generator. It starts at 0 every time and never from the clock, so
    // the button visits the same list in the same order at every start.
    std::uint32_t graine = 0;

    int nbProblemes() const { return static_cast<int>(entrees.size()); }
    // Problem `i`, which must be in the list.
    const Tprobleme& probleme(int i) const {
        return entrees[static_cast<std::size_t>(i)].probleme();
    }
    // The selected entry, or null when nothing is selected.
    const EntreeListe* EntreeSelectionnee() const {
        return selection >= 0 && selection < nbProblemes()
                   ? &entrees[static_cast<std::size_t>(selection)]
                   : nullptr;
    }
    const Tprobleme* ProblemeSelectionne() const {
        const EntreeListe* entree = EntreeSelectionnee();
        return entree ? &entree->probleme() : nullptr;
    }
    // The index of the entry read from `fichier`, -1 when none is.
    int IndexDuFichier(const std::string& fichier) const;
};

// A folder whose entries cannot be listed (opened or read), as told apart from the files it
// holds: then there is no list at all.
class ErreurListeDossier : public ErreurES {
  public:
    using ErreurES::ErreurES;
};

// Whether every piece of the figure names an image of the catalogue: a damaged or foreign file
// may name any number, and such a figure can be neither drawn nor played.
bool FigureDessinable(const Tprobleme& probleme);
// What the player is told of a file whose figure is not.
inline constexpr char messageFigureIndessinable[] =
    "Ce problème demande une pièce que le jeu n'a pas, il ne peut pas être montré";

// Advances the seed and returns a number from 0 to n - 1 (n above 0), always the same sequence
// from the same seed.
int Random(std::uint32_t& graine, int n);

// Replaces the list with the problem files of `dossier` ("" for the working directory), in the
// order OrdonnerListe gives them by the folder's summary, and selects the first one; the caller
// then shows it with ListeChange. The shown problem is left to the caller.
//
// A file that cannot be read (a directory, a dangling link, a FIFO, a file too big, one the
// player may not read...), or whose figure cannot be drawn, is left out and the load goes on with
// the next entry: the folder's order is arbitrary, so stopping there would hide every problem that
// happens to come after it, and problem files come from strangers. The failures are returned as one
// report, for the caller to show once after the list: the first few by name, the rest by their
// count, since one box per bad file would bury the game. A folder that cannot be opened or read
// throws ErreurListeDossier: then there is no list to show.
//
// Each problem keeps at most texteMaxListe bytes of its title and author, whatever its file
// holds, so that the list's memory follows the number of problems and not their files' sizes.
[[nodiscard]] std::optional<ErreurES> ChargerListe(ListeProblemes& liste,
                                                   const std::string& dossier);

// ChargerListe, then ListeChange for the first problem, or for the one `choisir` selects in
// the list just read.  A first problem that cannot be drawn throws ErreurIndice as ListeChange
// does when every file was read; when some were not, its failure joins the report instead, so
// that neither hides the other.
[[nodiscard]] std::optional<ErreurES>
ChargerEtMontrer(ListeProblemes& liste, const std::string& dossier, Apercu& apercu,
                 Plateau& plateau, const std::function<void(ListeProblemes&)>& choisir = {});

// Writes `probleme` to the new file `fichier` of `dossier` (with its trailing "/"), never over
// an entry that is there or appears meanwhile, then appends it to the list among the problems
// outside the pack, its difficulty unmeasured, and selects it, without showing it.  False, changing
// nothing, when the name is taken.  Throws ErreurES.
bool AjouterProbleme(ListeProblemes& liste, const std::string& dossier, Tprobleme probleme,
                     const std::string& fichier);

// Writes the new record of problem i over its file and takes it into the list, only if the file
// is still the one the list read or wrote: otherwise throws ErreurProblemeChange, and neither
// the file nor the list changes.
void ModifierProbleme(ListeProblemes& liste, const std::string& dossier, int i, Tprobleme nouveau);

// Shows the selected problem in the preview and resets the board and the move count for it.
// Returns false, changing nothing, when nothing valid is selected or it is already shown.
// Throws ErreurIndice from the drawing, after the author label is set but before the board
// is touched.
bool ListeChange(ListeProblemes& liste, Apercu& apercu, Plateau& plateau);

// The "Problème suivant" button: the item after the selected one, round to the first.
void ProblemeSuivant(ListeProblemes& liste, Apercu& apercu, Plateau& plateau);

// The "Tirage aléatoire" button: a random problem other than the one shown.
void TirageAleatoire(ListeProblemes& liste, Apercu& apercu, Plateau& plateau);
