#include "board/glisser.h"

#include <cstdlib>

void AppuiGauche(Glissement& glissement, const Plateau& plateau, int x, int y) {
    glissement = {};
    if (plateau.pieceTenue >= 0 || plateau.pieceSurvolee < 0) return;
    glissement = {true, false, x, y, plateau.pieceSurvolee};
}

ResultatClic Glisser(Glissement& glissement, Plateau& plateau, int x, int y) {
    if (!glissement.arme || glissement.enCours) return ResultatClic::Rien;
    if (std::abs(x - glissement.x) + std::abs(y - glissement.y) < seuilGlisser)
        return ResultatClic::Rien;
    // Something else took the board meanwhile (a piece carried by other means).
    if (plateau.pieceTenue >= 0) {
        glissement = {};
        return ResultatClic::Rien;
    }
    // Picked up where the button went down, so the piece does not jump by the threshold.
    plateau.sourisX = glissement.x;
    plateau.sourisY = glissement.y;
    plateau.pieceSurvolee = glissement.piece;
    const ResultatClic resultat = DXClick(plateau);
    glissement.enCours = resultat == ResultatClic::Prise;
    if (!glissement.enCours) glissement = {};
    return resultat;
}

ResultatClic RelacheGauche(Glissement& glissement, Plateau& plateau) {
    const bool enCours = glissement.enCours;
    glissement = {};
    if (!enCours || plateau.pieceTenue < 0) return ResultatClic::Rien;
    return DXClick(plateau);
}
