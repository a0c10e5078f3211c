/*
 * Three independent yes-or-no tests on byte strings, keeping no state: password match, text that
 * can be stored, title usable as file name.
 */
#include "problems/editeur.h"

#include "problems/codage.h"

#include <algorithm>

namespace {

char MajusculeAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

} // namespace

bool MotsDePasseEgaux(const std::string& saisi, const std::string& attendu) {
    // Giving both ends makes different lengths unequal.
    return std::equal(saisi.begin(), saisi.end(), attendu.begin(), attendu.end(),
                      [](char a, char b) { return MajusculeAscii(a) == MajusculeAscii(b); });
}

bool TexteEnregistrable(const std::string& texte) {
    const std::string code = Coder(cleCodage, texte);
    // LF may pass: the reader ends lines at CR and keeps a lone LF.
    return code.find('\r') == std::string::npos && code.find('\x1a') == std::string::npos;
}

bool TitreUtilisableCommeNom(const std::string& titre) {
    if (titre.empty() || titre == "." || titre == "..") return false;
    return std::none_of(titre.begin(), titre.end(), [](char c) {
        // Where char is signed, an accented byte would be negative and fail as below 32.
        const auto b = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || b < 32 || b == 127;
    });
}
