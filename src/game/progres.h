#pragma once

#include "problems/liste.h"
#include "services/reglages.h"

#include <optional>
#include <string>

// The player's progress, kept in the settings between runs: the fewest moves each problem was
// solved in, and the problem last shown, where the next start opens. A problem is known by its
// figure (EntreeListe::empreinteFigure): a renamed or mailed copy shares its record, and so do
// two files that show the same figure.
//
// The game tells it of each problem shown and each solve; the chooser reads it. Without
// settings it keeps nothing and knows of no solve.
class Progres {
  public:
    Progres() = default;
    // `reglages` must outlive this object.
    explicit Progres(Reglages& reglages);
    Progres(const Progres&) = delete;
    Progres& operator=(const Progres&) = delete;

    // The fewest moves the player has solved this problem in, on any run; none while it is
    // not solved.
    std::optional<int> MeilleursCoups(const EntreeListe& entree) const;

    // Where the first load of a run opens in `liste`: the problem last shown if its file is
    // still listed, else the first one not solved, else the first.
    int IndexDeReprise(const ListeProblemes& liste) const;

    // The problem now shown, for the next start. A failure to save it is not reported: only
    // where the next start opens would be lost.
    void ProblemeAffiche(const EntreeListe& entree);
    // A solve in `coups` moves: the record keeps the fewest, saved at once with the problem as
    // the last shown. A failure to save is kept for PrendreAvertissement.
    void ProblemeResolu(const EntreeListe& entree, int coups);

    // What went wrong since the last call, once: settings that could not be read at the start,
    // or a solve that could not be recorded.
    std::optional<std::string> PrendreAvertissement();

  private:
    Reglages* reglages_ = nullptr;
    std::optional<std::string> avertissement_;
};
