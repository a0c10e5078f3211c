#pragma once

#include "game/historique.h"
#include "problems/liste.h"
#include "services/reglages.h"

#include <optional>
#include <string>

// The player's progress, kept in the settings between runs: the fewest moves each problem was
// solved in, and whether only with hints, the problem last shown, where the next start opens,
// and the sound switch. A problem is known by its figure (EntreeListe::empreinteFigure): a
// renamed or mailed copy shares its record, and so do two files that show the same figure.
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

    // How the player solved a problem: the fewest moves of the solves made without a hint or,
    // as long as there is none, of those made with hints.
    struct Reussite {
        int coups = 0;
        bool avecIndice = false; // every solve so far used a hint
        bool operator==(const Reussite&) const = default;
    };
    // On any run; none while the problem is not solved.
    std::optional<Reussite> MeilleureReussite(const EntreeListe& entree) const;
    // MeilleureReussite's moves.
    std::optional<int> MeilleursCoups(const EntreeListe& entree) const;

    // Where the first load of a run opens in `liste`: the problem last shown if its file is
    // still listed, else the first one not solved, else the first.
    int IndexDeReprise(const ListeProblemes& liste) const;

    // The problem now shown, for the next start. A failure to save it is not reported: only
    // where the next start opens would be lost.
    void ProblemeAffiche(const EntreeListe& entree);
    // A solve in `coups` moves, `avecIndice` when a hint was shown on the way: the record keeps
    // the fewest of each kind, compared with the stored one at the moment of saving (another
    // copy of the game may have bettered it), saved at once with the problem as the last shown.
    // A failure to save is kept for PrendreAvertissement.
    void ProblemeResolu(const EntreeListe& entree, int coups, bool avecIndice = false);

    // The sound switch as the player last left it; on at the first start.
    bool SonActif() const;
    // The switch turned over, for the next start. A failure to save it is not reported.
    void SonChange(bool actif);

    // The board in progress, kept when the player leaves and given back at the next start on
    // the same problem. It is known by its file and its figure: a file changed or replaced
    // meanwhile gets none. Keeps `plateau` for the problem of `entree`, which the next start
    // then opens; none drops what is kept for that problem. A failure to save it is not
    // reported: the game is closing.
    void GarderPartie(const EntreeListe& entree, const std::optional<EtatPlateau>& plateau);
    // The board kept for the problem of `entree`, when it is one the player could have left
    // (LirePlateau). Anything else kept, for another problem, for what the file held before, or
    // damaged, is dropped, never to come back.
    std::optional<EtatPlateau> PartieAReprendre(const EntreeListe& entree);

    // What went wrong since the last call, once: settings that could not be read whole at the
    // start (and where they were set aside), or a solve that could not be recorded.
    std::optional<std::string> PrendreAvertissement();

  private:
    Reglages* reglages_ = nullptr;
    std::optional<std::string> avertissement_;
};
