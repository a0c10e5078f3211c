#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-8, the encoding file names and every text outside the game are read and written in. Plain
// C++, so that the logic layers and the tools share it.
namespace utf8 {

// Appends the character's UTF-8 form.
inline void Ajouter(std::string& sortie, char32_t c) {
    if (c < 0x80) {
        sortie.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        sortie.push_back(static_cast<char>(0xC0 | (c >> 6)));
        sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        sortie.push_back(static_cast<char>(0xE0 | (c >> 12)));
        sortie.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        sortie.push_back(static_cast<char>(0xF0 | (c >> 18)));
        sortie.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        sortie.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The characters of a UTF-8 text, or nothing when it is not well formed: no overlong forms, no
// surrogates, nothing past U+10FFFF.
inline std::optional<std::u32string> Decoder(std::string_view texte) {
    std::u32string caracteres;
    for (std::size_t i = 0; i < texte.size();) {
        const auto premier = static_cast<unsigned char>(texte[i]);
        int suite = 0;
        char32_t c = 0, minimum = 0;
        if (premier < 0x80) {
            c = premier;
        } else if ((premier & 0xE0) == 0xC0) {
            suite = 1, c = premier & 0x1F, minimum = 0x80;
        } else if ((premier & 0xF0) == 0xE0) {
            suite = 2, c = premier & 0x0F, minimum = 0x800;
        } else if ((premier & 0xF8) == 0xF0) {
            suite = 3, c = premier & 0x07, minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(suite) >= texte.size() - i) return std::nullopt;
        for (int k = 1; k <= suite; ++k) {
            const auto octet = static_cast<unsigned char>(texte[i + static_cast<std::size_t>(k)]);
            if ((octet & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (octet & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        caracteres.push_back(c);
        i += static_cast<std::size_t>(suite) + 1;
    }
    return caracteres;
}

} // namespace utf8
