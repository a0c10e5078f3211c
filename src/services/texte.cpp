#include "services/texte.h"

#include "texte/windows1252.h"

#include <QList>

#include <string>

QString VersQString(const std::string& octets) {
    QString texte;
    texte.reserve(static_cast<qsizetype>(octets.size()));
    for (const char octet : octets) texte.append(QChar(windows1252::Caractere(octet)));
    return texte;
}

std::optional<std::string> DepuisQString(const QString& texte) {
    // By whole characters: a pair of surrogates is one character, which Windows-1252 cannot
    // hold, and neither can a lone surrogate.
    const QList<uint> ucs4 = texte.toUcs4();
    return windows1252::DepuisCaracteres(std::u32string(ucs4.begin(), ucs4.end()));
}
