#include "mail/entetes.h"

#include "mail/formulaire.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Bytes of text per encoded word: 45 bytes make 60 base64 characters, and with its 12
// characters of frame the word stays within the 75 that mail standards allow.
constexpr std::size_t octetsParMot = 45;

bool EstAsciiImprimable(std::string_view texte) {
    return std::all_of(texte.begin(), texte.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

bool EstSuiteUtf8(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string Base64(std::string_view octets) {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string code;
    for (std::size_t i = 0; i < octets.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, octets.size() - i);
        unsigned bloc = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            bloc <<= 8;
            if (j < n) bloc |= static_cast<unsigned char>(octets[i + j]);
        }
        for (std::size_t j = 0; j < 4; ++j) {
            code += j <= n ? alphabet[(bloc >> (18 - 6 * j)) & 0x3F] : '=';
        }
    }
    return code;
}

std::string_view SansEspacesAutour(std::string_view texte) {
    const auto debut = texte.find_first_not_of(' ');
    if (debut == std::string_view::npos) return {};
    return texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
}

// A quoted string of mail syntax.
std::string Citee(std::string_view texte) {
    std::string cite = "\"";
    for (const char c : texte) {
        if (c == '"' || c == '\\') cite += '\\';
        cite += c;
    }
    return cite + '"';
}

// A display name that mail syntax would read as more than a name goes in quotes.
std::string NomAffiche(std::string_view nom) {
    if (!EstAsciiImprimable(nom)) return EncoderEnTete(nom);
    if (nom.find_first_of("()<>[]:;@\\,.\"") == std::string_view::npos) return std::string(nom);
    return Citee(nom);
}

// The sender's address in angle brackets, when it is written so: where they open and close.
std::pair<std::size_t, std::size_t> Chevrons(std::string_view expediteur) {
    const auto ouvre = expediteur.rfind('<');
    if (ouvre == std::string_view::npos) return {std::string_view::npos, std::string_view::npos};
    return {ouvre, expediteur.find('>', ouvre)};
}

} // namespace

std::string EncoderEnTete(std::string_view texte) {
    if (EstAsciiImprimable(texte)) return std::string(texte);
    std::string code;
    while (!texte.empty()) {
        std::size_t n = std::min(octetsParMot, texte.size());
        while (n < texte.size() && n > 1 && EstSuiteUtf8(texte[n])) --n;
        if (!code.empty()) code += ' ';
        code += "=?UTF-8?B?" + Base64(texte.substr(0, n)) + "?=";
        texte.remove_prefix(n);
    }
    return code;
}

std::string EnTeteExpediteur(std::string_view expediteur) {
    const auto [ouvre, ferme] = Chevrons(expediteur);
    if (ferme == std::string_view::npos) return EncoderEnTete(expediteur);
    const std::string adresse = std::string("<").append(AdresseEnveloppe(expediteur)).append(">");
    const std::string_view nom = SansEspacesAutour(expediteur.substr(0, ouvre));
    return nom.empty() ? adresse : NomAffiche(nom) + " " + adresse;
}

std::string AdresseEnveloppe(std::string_view expediteur) {
    const auto [ouvre, ferme] = Chevrons(expediteur);
    std::string adresse(ferme == std::string_view::npos
                            ? expediteur
                            : expediteur.substr(ouvre + 1, ferme - ouvre - 1));
    std::erase_if(adresse, [](char c) { return c == '<' || c == '>'; });
    return adresse;
}

std::string DispositionPieceJointe(std::string_view nom) {
    if (EstAsciiImprimable(nom)) return "attachment; filename=" + Citee(nom);
    return "attachment; filename=\"" + EncoderEnTete(nom) + "\"; filename*=UTF-8''" +
           EncoderPourcent(nom);
}

std::string DateCourrier(std::time_t instant) {
    static constexpr std::array<const char*, 7> jours = {"Sun", "Mon", "Tue", "Wed",
                                                         "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> mois = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    gmtime_r(&instant, &t);
    std::array<char, 40> texte{};
    std::snprintf(texte.data(), texte.size(), "%s, %02d %s %04d %02d:%02d:%02d +0000",
                  jours[static_cast<std::size_t>(t.tm_wday)], t.tm_mday,
                  mois[static_cast<std::size_t>(t.tm_mon)], t.tm_year + 1900, t.tm_hour, t.tm_min,
                  t.tm_sec);
    return texte.data();
}
