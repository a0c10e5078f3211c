#pragma once

#include "texte/utf8.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Windows-1252, the code page of every text the game stores, as plain tables: the windows
// convert with them at the widgets, the logic layers and the tools when they name, print or
// take a text.
namespace windows1252 {

// Bytes 0x80 to 0x9F; the five bytes that Windows-1252 leaves undefined map to the C1
// control of the same value, so every byte survives a round trip.
inline constexpr std::array<char16_t, 32> plage80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The character that one byte stands for.
constexpr char16_t Caractere(char octet) {
    const auto b = static_cast<unsigned char>(octet);
    return b >= 0x80 && b < 0xA0 ? plage80[b - 0x80u] : char16_t{b};
}

// The byte that stands for a character, or nothing when Windows-1252 cannot hold it.
constexpr std::optional<char> Octet(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < plage80.size(); ++i) {
        if (plage80[i] == c) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

// The Windows-1252 bytes of a text's characters. A character that Windows-1252 cannot hold
// becomes `remplacement`, or leaves nothing when there is none.
inline std::optional<std::string> DepuisCaracteres(std::u32string_view caracteres,
                                                   std::optional<char> remplacement = {}) {
    std::string octets;
    octets.reserve(caracteres.size());
    for (const char32_t c : caracteres) {
        const auto octet = Octet(c);
        if (!octet && !remplacement) return std::nullopt;
        octets.push_back(octet ? *octet : *remplacement);
    }
    return octets;
}

// The same from UTF-8; a text that is not well-formed UTF-8 leaves nothing, whatever the
// replacement, since its characters are unknown.
inline std::optional<std::string> DepuisUtf8(std::string_view texte,
                                             std::optional<char> remplacement = {}) {
    const auto caracteres = utf8::Decoder(texte);
    if (!caracteres) return std::nullopt;
    return DepuisCaracteres(*caracteres, remplacement);
}

// The bytes' UTF-8 form, for names that other programs show and store.
inline std::string VersUtf8(std::string_view octets) {
    std::string texte;
    for (const char octet : octets) utf8::Ajouter(texte, Caractere(octet));
    return texte;
}

} // namespace windows1252
