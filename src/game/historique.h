#pragma once

#include "board/plateau.h"

#include <array>
#include <optional>
#include <vector>

// What a move changes and taking it back gives back: the seven layers, in their order, and
// the move count.
struct EtatPlateau {
    std::array<Tpiece, Plateau::maxPieces> pieces{};
    int coups = 0;

    bool operator==(const EtatPlateau&) const = default;
};

EtatPlateau EtatDe(const Plateau& plateau);

// Puts the board back as `etat` and redraws what changed. Nothing is carried or hovered
// afterwards: the hover is found again at the next pointer move, as after a drop.
void Retablir(Plateau& plateau, const EtatPlateau& etat);

// The moves made since the history began, each kept as the board before it (a drop, with the
// turns made while the piece was carried, or a shift of the figure), and the moves taken back
// that can be made again. Whole states rather than differences: seven pieces are smaller than
// any description of what changed, and giving them back cannot drift.
class Historique {
  public:
    // A move is about to be made from `avant`; what was taken back can no longer be redone.
    void Noter(const EtatPlateau& avant);
    // The state before the last move, `actuel` kept for redoing it; none when there is none.
    std::optional<EtatPlateau> Annuler(const EtatPlateau& actuel);
    // The state after the last move taken back, `actuel` kept for undoing it again.
    std::optional<EtatPlateau> Refaire(const EtatPlateau& actuel);
    void Effacer();

    bool peutAnnuler() const { return !passe_.empty(); }
    bool peutRefaire() const { return !avenir_.empty(); }

  private:
    std::vector<EtatPlateau> passe_;
    std::vector<EtatPlateau> avenir_;
};
