/*
 * Gives names and addresses the form they take on the wire and tests whether an address would
 * break out of its brackets or its line; the conversion itself is the caller's `idn`.
 */
#include "mail/idn.h"

#include "mail/formulaire.h"

#include <algorithm>

namespace {

bool EstAscii(std::string_view texte) {
    return std::all_of(texte.begin(), texte.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::optional<std::string> NomSurLeReseau(std::string_view nom, const ConversionIdn& idn) {
    // An ASCII name never needs the exchange, so that checking one loads nothing.
    if (EstAscii(nom)) return std::string(nom);
    return idn(nom);
}

std::string AdresseSurLeReseau(std::string_view adresse, const ConversionIdn& idn) {
    const auto arobase = adresse.find('@');
    if (arobase == std::string_view::npos) return std::string(adresse);
    const auto domaine = NomSurLeReseau(adresse.substr(arobase + 1), idn);
    // A failed conversion is no refusal here: the caller gets the address back unchanged, and
    // EstAdresseSure then judges it in that form.
    if (!domaine) return std::string(adresse);
    return std::string(adresse.substr(0, arobase + 1)) + *domaine;
}

bool EstAdresseSure(std::string_view adresse) {
    return !ContientControle(adresse) && adresse.find_first_of("<>") == std::string_view::npos;
}
