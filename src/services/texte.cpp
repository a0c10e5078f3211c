#include "services/texte.h"

#include "texte/windows1252.h"

QString VersQString(const std::string& octets) {
    QString texte;
    texte.reserve(static_cast<qsizetype>(octets.size()));
    for (const char octet : octets) texte.append(QChar(windows1252::Caractere(octet)));
    return texte;
}

std::optional<std::string> DepuisQString(const QString& texte) {
    std::string octets;
    octets.reserve(static_cast<std::size_t>(texte.size()));
    for (const QChar c : texte) {
        const auto octet = windows1252::Octet(c.unicode());
        if (!octet) return std::nullopt;
        octets.push_back(*octet);
    }
    return octets;
}
