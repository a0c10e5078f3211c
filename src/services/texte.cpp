#include "services/texte.h"

#include "services/windows1252.h"

namespace {

std::optional<char> Octet(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < windows1252::plage80.size(); ++i) {
        if (windows1252::plage80[i] == c) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

QString VersQString(const std::string& octets) {
    QString texte;
    texte.reserve(static_cast<qsizetype>(octets.size()));
    for (const char octet : octets) {
        texte.append(QChar(windows1252::Caractere(static_cast<unsigned char>(octet))));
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
