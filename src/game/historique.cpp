/*
 * Saves and restores whole board states for undo and redo. A state leaves one of the two stacks as
 * the current one enters the other, so Annuler and Refaire are the same exchange with the stacks
 * swapped, and Noter empties the redo side.
 */
#include "game/historique.h"

#include <utility>

EtatPlateau EtatDe(const Plateau& plateau) {
    return {plateau.pieces, plateau.coups};
}

void Retablir(Plateau& plateau, const EtatPlateau& etat) {
    // Measured before the pieces change: the redraw must also cover the places they leave.
    const Zone avant = ZoneDesPieces(plateau);
    plateau.pieces = etat.pieces;
    plateau.coups = etat.coups;
    plateau.pieceTenue = -1;
    plateau.pieceSurvolee = -1;
    DessinerZone(plateau, Union(avant, ZoneDesPieces(plateau)));
}

void Historique::Noter(const EtatPlateau& avant) {
    passe_.push_back(avant);
    avenir_.clear();
}

namespace {

std::optional<EtatPlateau> Echanger(std::vector<EtatPlateau>& depuis,
                                    std::vector<EtatPlateau>& vers, const EtatPlateau& actuel) {
    if (depuis.empty()) return std::nullopt;
    EtatPlateau etat = std::move(depuis.back());
    depuis.pop_back();
    vers.push_back(actuel);
    return etat;
}

} // namespace

std::optional<EtatPlateau> Historique::Annuler(const EtatPlateau& actuel) {
    return Echanger(passe_, avenir_, actuel);
}

std::optional<EtatPlateau> Historique::Refaire(const EtatPlateau& actuel) {
    return Echanger(avenir_, passe_, actuel);
}

void Historique::Effacer() {
    passe_.clear();
    avenir_.clear();
}
