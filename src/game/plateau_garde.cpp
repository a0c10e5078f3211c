/*
 * Turns a board in progress into one line of numbers and back, and tells whether a board still
 * matches the start. Reading goes through stages that can each refuse: Nombres splits the text
 * into exactly the expected count of numbers, the images are checked as a set, then each piece is
 * built and its position checked. One refusal discards the whole board, so a caller never gets
 * part of one.
 */
#include "game/plateau_garde.h"

#include "board/souris.h"
#include "problems/validation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>

namespace {

constexpr std::size_t nbNombres = 1 + 3 * Plateau::maxPieces;

// A whole number with an optional minus sign and at most nine digits: no sum over a piece's
// corner and size can then overflow.
std::optional<int> Nombre(std::string_view texte) {
    const bool negatif = !texte.empty() && texte.front() == '-';
    if (negatif) texte.remove_prefix(1);
    if (texte.empty() || texte.size() > 9) return std::nullopt;
    int n = 0;
    for (const char c : texte) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return negatif ? -n : n;
}

std::optional<std::array<int, nbNombres>> Nombres(std::string_view texte) {
    std::array<int, nbNombres> nombres{};
    for (std::size_t i = 0; i < nbNombres; ++i) {
        const std::size_t fin = texte.find(' ');
        // A space must follow each number but the last, so a missing number, an extra one or a
        // trailing space is refused. Two spaces in a row leave an empty text between them, which
        // Nombre refuses.
        if ((fin == std::string_view::npos) != (i + 1 == nbNombres)) return std::nullopt;
        const auto n = Nombre(texte.substr(0, fin));
        if (!n) return std::nullopt;
        nombres[i] = *n;
        if (fin != std::string_view::npos) texte.remove_prefix(fin + 1);
    }
    return nombres;
}

std::array<std::tuple<int, int, int>, Plateau::maxPieces> PiecesTriees(const EtatPlateau& etat) {
    std::array<std::tuple<int, int, int>, Plateau::maxPieces> pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        pieces[i] = {etat.pieces[i].image, etat.pieces[i].x, etat.pieces[i].y};
    // Sorting drops the layer order, so boards with the same pieces in the same places compare
    // equal however they are stacked.
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

} // namespace

std::string TexteDuPlateau(const EtatPlateau& etat) {
    std::string texte = std::to_string(etat.coups);
    for (const Tpiece& piece : etat.pieces)
        for (const int n : {piece.image, piece.x, piece.y}) texte += ' ' + std::to_string(n);
    return texte;
}

std::optional<EtatPlateau> LirePlateau(std::string_view texte) {
    const auto nombres = Nombres(texte);
    if (!nombres || (*nombres)[0] < 0) return std::nullopt;
    std::array<Placement, Plateau::maxPieces> placements;
    // Number 0 is the move count, so the piece at index 1 takes numbers 4, 5 and 6.
    for (std::size_t i = 0; i < placements.size(); ++i)
        placements[i] = {(*nombres)[1 + 3 * i], (*nombres)[2 + 3 * i], (*nombres)[3 + 3 * i]};
    // Every image known, before the catalogue is asked for one.
    if (!PiecesDuTangram(placements)) return std::nullopt;
    EtatPlateau etat;
    etat.coups = (*nombres)[0];
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        InitPiece(etat.pieces[i], p.x, p.y, GenreDeLImage(p.image), p.image);
        if (!PieceAimantee(etat.pieces[i])) return std::nullopt;
    }
    return etat;
}

bool AuDepart(const EtatPlateau& etat) {
    Plateau depart;
    PositionDepart(depart);
    return PiecesTriees(etat) == PiecesTriees(EtatDe(depart));
}
