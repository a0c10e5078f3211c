#include "problems/forme_fichier.h"

#include "problems/codage.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int lignesProbleme = 26;
// Title, author and password are free text; every later line is a number.
constexpr std::size_t premiereLigneNombre = 3;
// Fewer lines than the header leave no number to tell a problem from any other text.
constexpr int lignesMinimales = 5;

bool Chiffres(std::string_view texte, bool videAdmis) {
    if (!texte.empty() && (texte.front() == '-' || texte.front() == '+')) texte.remove_prefix(1);
    if (texte.empty()) return videAdmis;
    return std::all_of(texte.begin(), texte.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

ExamenForme ExaminerForme(std::string_view octets) {
    // Cut as the reader cuts: CR ends a line and takes one LF along, Ctrl-Z ends the data.
    octets = octets.substr(0, octets.find('\x1a'));
    std::vector<std::string_view> completes;
    while (true) {
        const std::size_t cr = octets.find('\r');
        if (cr == std::string_view::npos) break;
        completes.push_back(octets.substr(0, cr));
        octets.remove_prefix(cr + 1);
        if (!octets.empty() && octets.front() == '\n') octets.remove_prefix(1);
    }
    const std::string_view reste = octets;
    const int lignes = static_cast<int>(completes.size()) + (reste.empty() ? 0 : 1);
    if (completes.empty()) return {FormeFichier::PasUnProbleme, lignes};

    // Lines past the last one are no part of the problem: the reader never looks at them.
    const std::size_t lues = std::min<std::size_t>(completes.size(), lignesProbleme);
    for (std::size_t i = premiereLigneNombre; i < lues; ++i)
        if (!Chiffres(Decoder(cleCodage, completes[i]), false))
            return {FormeFichier::PasUnProbleme, lignes};
    // A line cut short may have lost its digits, never gained other bytes.
    if (!reste.empty() && completes.size() >= premiereLigneNombre &&
        completes.size() < static_cast<std::size_t>(lignesProbleme) &&
        !Chiffres(Decoder(cleCodage, reste), true))
        return {FormeFichier::PasUnProbleme, lignes};
    if (lignes < lignesMinimales) return {FormeFichier::PasUnProbleme, lignes};
    if (lignes < lignesProbleme) return {FormeFichier::Tronque, lignes};
    return {FormeFichier::Probleme, lignes};
}

std::optional<std::string> MessageForme(const ExamenForme& examen) {
    switch (examen.forme) {
    case FormeFichier::Probleme:
        return std::nullopt;
    case FormeFichier::PasUnProbleme:
        return "Ce n'est pas un fichier de problème";
    case FormeFichier::Tronque:
        return "Fichier tronqué : " + std::to_string(examen.lignes) + " lignes sur " +
               std::to_string(lignesProbleme);
    }
    return std::nullopt;
}
