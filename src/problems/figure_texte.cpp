/*
 * Converts figures between text and lists of triangles. Reading turns each character into four
 * bits and adds one triangle per set bit; writing merges the triangles of a cell back into one
 * digit. Both directions pass through DansLeCoin, so the result starts at column and row 0.
 */
#include "problems/figure_texte.h"

#include <algorithm>
#include <cstddef>

namespace {

int Valeur(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A character as the author sees it: printable ASCII as itself, anything else by its code, since
// a stray byte of a multi-byte letter or a tab would print as nothing readable.
std::string Montrer(char c) {
    // Where char is signed, a byte such as 0xC3 would be negative and index outside the digits
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7f) return std::string("« ") + c + " »";
    constexpr char chiffres[] = "0123456789ABCDEF";
    return std::string("l'octet 0x") + chiffres[u >> 4] + chiffres[u & 15];
}

} // namespace

Triangles LireFigure(std::string_view texte) {
    Triangles triangles;
    int ligne = 0;
    while (!texte.empty()) {
        const std::size_t fin = std::min(texte.find('\n'), texte.size());
        std::string_view contenu = texte.substr(0, fin);
        // A last line without a newline has fin equal to the size, so fin + 1 would remove more
        // than is left.
        texte.remove_prefix(std::min(fin + 1, texte.size()));
        if (!contenu.empty() && contenu.back() == '\r') contenu.remove_suffix(1);
        for (std::size_t colonne = 0; colonne < contenu.size(); ++colonne) {
            const char c = contenu[colonne];
            if (c == '.') continue;
            const int bits = Valeur(c);
            if (bits < 0) {
                throw ErreurFigure("ligne " + std::to_string(ligne + 1) + ", colonne " +
                                   std::to_string(colonne + 1) + " : " + Montrer(c) +
                                   " n'est ni un chiffre hexadécimal (0 à 9, a à f) ni « . »");
            }
            // The digit a is 1010 in binary and gives Droite and Gauche; 0 gives nothing, like a
            // dot.
            for (const Quart q : quarts)
                if (bits >> static_cast<int>(q) & 1)
                    triangles.push_back({static_cast<int>(colonne), ligne, q});
        }
        ++ligne;
    }
    return DansLeCoin(std::move(triangles));
}

std::string EcrireFigure(const Triangles& figure) {
    // Once in the corner, columns and rows are non-negative, as their use as indices below
    // requires.
    const Triangles triangles = DansLeCoin(figure);
    std::string texte;
    std::vector<std::string> lignes;
    for (const Triangle& t : triangles) {
        if (static_cast<std::size_t>(t.ligne) >= lignes.size())
            lignes.resize(static_cast<std::size_t>(t.ligne) + 1);
        std::string& l = lignes[static_cast<std::size_t>(t.ligne)];
        if (static_cast<std::size_t>(t.colonne) >= l.size())
            l.resize(static_cast<std::size_t>(t.colonne) + 1, '.');
        char& c = l[static_cast<std::size_t>(t.colonne)];
        // A dot has to count as 0, since Valeur gives it -1, which has all bits set. Haut then
        // Gauche in one cell make 1, then 1 | 8 = 9.
        const int bits = (c == '.' ? 0 : Valeur(c)) | 1 << static_cast<int>(t.quart);
        c = "0123456789abcdef"[bits];
    }
    for (const std::string& l : lignes) texte += l + '\n';
    return texte;
}
