#include "services/texte.h"

#include <array>

namespace {

// Bytes 0x80 to 0x9F; the five bytes that Windows-1252 leaves undefined map to the C1
// control of the same value, so every byte survives a round trip.
constexpr std::array<char16_t, 32> plage80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> Octet(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < plage80.size(); ++i) {
        if (plage80[i] == c) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

QString VersQString(const std::string& octets) {
    QString texte;
    texte.reserve(static_cast<qsizetype>(octets.size()));
    for (const char octet : octets) {
        const auto b = static_cast<unsigned char>(octet);
        texte.append(QChar(b >= 0x80 && b < 0xA0 ? plage80[b - 0x80] : char16_t{b}));
    }
    return texte;
}

std::optional<std::string> DepuisQString(const QString& texte) {
    std::string octets;
    octets.reserve(static_cast<std::size_t>(texte.size()));
    for (const QChar c : texte) {
        const auto octet = Octet(c.unicode());
        if (!octet) return std::nullopt;
        octets.push_back(*octet);
    }
    return octets;
}
