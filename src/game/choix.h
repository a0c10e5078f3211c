#pragma once

#include "game/partie.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the problem chooser shows of a game's list, without a window: the problems under their
// families in the list's order, which ones the player has solved, in how few moves and whether
// only with hints, how hard each one is, how many solutions it has, and which ones the filter
// leaves. It reads the game's list and the player's progress once, when made: a chooser shows
// the list as it was when opened. The game must outlive it.
class Choix {
  public:
    struct Famille {
        std::string nom;            // Windows-1252
        std::vector<int> problemes; // indexes in the game's list, in its order
        int resolus = 0;
    };

    Choix(const Partie& partie, const Progres& progres);

    const std::vector<Famille>& familles() const { return familles_; }
    int total() const { return static_cast<int>(titres_.size()); }
    int resolus() const { return resolus_; }
    const std::string& titre(int probleme) const;
    // Whether the game's list is still the one this was made from: only then is probleme()
    // the problem the chooser shows.
    bool memeListe() const { return partie_.revisionListe() == revision_; }
    const Tprobleme& probleme(int probleme) const;
    std::optional<int> meilleursCoups(int probleme) const;
    // Solved, but so far only with a hint shown on the way.
    bool resoluAvecIndice(int probleme) const;
    // From 1 to 5 (NiveauDifficulte), 0 for a figure that cannot be measured. A problem
    // outside the pack is measured here, at the first call.
    int Niveau(int probleme);
    // How many builds the figure has (ResoudreProbleme): the summary's count, or, for a problem
    // it does not count, one made here at the first call, which takes a few milliseconds. None
    // when the search gave up or the figure cannot be drawn.
    std::optional<int> Solutions(int probleme);

    // Only the problems not yet solved, or all of them.
    void SeulementNonResolus(bool seulement);
    bool Visible(int probleme) const;

    // The shown problems laid out on a grid of `colonnes` columns (at least 1): each family
    // that has a shown problem takes a heading row, then its problems, row after row.
    struct Rangee {
        int famille = -1;           // the heading's family, -1 for a row of problems
        std::vector<int> problemes; // from left to right
    };
    std::vector<Rangee> Disposer(int colonnes) const;

    // Where the keys lead from `probleme` on a layout of `rangees`: the next or previous shown
    // problem (the arrows to the side, across families), the one in the same column a row of
    // problems above or below (the last of a shorter row), the first or last. -1 when the
    // layout holds no problem; `probleme` itself at an edge; the first shown problem when
    // `probleme` is not shown.
    enum class Direction { Gauche, Droite, Haut, Bas, Debut, Fin };
    static int Voisin(const std::vector<Rangee>& rangees, int probleme, Direction direction);

    // The first shown problem, from `depuis` on and round to the start, whose title begins with
    // `debut` letters compared as the list orders them (Replier); -1 when none does.
    int Chercher(std::string_view debut, int depuis) const;

  private:
    const Partie& partie_;
    unsigned revision_;
    std::vector<Famille> familles_;
    std::vector<std::string> titres_;
    std::vector<std::optional<Progres::Reussite>> reussites_;
    std::vector<int> niveaux_; // -1 until measured
    static constexpr int nonCompte = -2;
    std::vector<int> solutions_; // nonCompte until counted, -1 for none
    int resolus_ = 0;
    bool seulementNonResolus_ = false;
};
