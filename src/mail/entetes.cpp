#include "mail/entetes.h"

#include "mail/formulaire.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Bytes of text per encoded word: 45 bytes make 60 base64 characters, and with its 12
// characters of frame the word stays within the 75 that mail standards allow.
constexpr std::size_t octetsParMot = 45;
// A header line that stays this short is left on one line; a longer one is folded.
constexpr std::size_t ligneCourte = 76;
// The longest text that goes on a header line unencoded, with room for the header's name under
// the 998 characters that mail allows a line.
constexpr std::size_t texteMax = 900;
// Where a header goes on to its next line: the break, then the space that marks it as the
// same header.
constexpr std::string_view pli = "\r\n ";
// Characters of a percent-encoded value on one continuation line (RFC 2231), below the short
// line with the parameter's name and its punctuation.
constexpr std::size_t caracteresParSection = 60;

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

// Encoded words, one a line, whatever the text holds: each line stays short.
std::string EnMots(std::string_view texte) {
    std::string code;
    while (!texte.empty()) {
        std::size_t n = std::min(octetsParMot, texte.size());
        while (n < texte.size() && n > 1 && EstSuiteUtf8(texte[n])) --n;
        if (!code.empty()) code += pli;
        code += "=?UTF-8?B?" + Base64(texte.substr(0, n)) + "?=";
        texte.remove_prefix(n);
    }
    return code;
}

// A text that can go on a header line as it is: printable ASCII within `taille`.
bool PeutRester(std::string_view texte, std::size_t taille) {
    return EstAsciiImprimable(texte) && texte.size() <= taille;
}

// A display name that mail syntax would read as more than a name goes in quotes.
std::string NomAffiche(std::string_view nom) {
    if (!PeutRester(nom, ligneCourte)) return EnMots(nom);
    if (nom.find_first_of("()<>[]:;@\\,.\"") == std::string_view::npos) return std::string(nom);
    return Citee(nom);
}

// The RFC 2231 form of a parameter, split into numbered sections when it is long; a section
// never cuts a %XX escape in two.
std::string ParametreEtendu(std::string_view nom, std::string_view valeur) {
    const std::string code = EncoderPourcent(valeur);
    if (code.size() <= caracteresParSection) {
        return std::string(nom) + "*=UTF-8''" + code;
    }
    std::string parametre;
    std::size_t debut = 0;
    for (int section = 0; debut < code.size(); ++section) {
        std::size_t n = std::min(caracteresParSection, code.size() - debut);
        while (debut + n < code.size() && n > 2 &&
               (code[debut + n - 1] == '%' || code[debut + n - 2] == '%'))
            --n;
        if (section > 0) parametre += std::string(";").append(pli);
        parametre += std::string(nom) + "*" + std::to_string(section) +
                     "*=" + (section == 0 ? "UTF-8''" : "") + code.substr(debut, n);
        debut += n;
    }
    return parametre;
}

// The sender's address in angle brackets, when it is written so: where they open and close.
std::pair<std::size_t, std::size_t> Chevrons(std::string_view expediteur) {
    const auto ouvre = expediteur.rfind('<');
    if (ouvre == std::string_view::npos) return {std::string_view::npos, std::string_view::npos};
    return {ouvre, expediteur.find('>', ouvre)};
}

} // namespace

std::string EncoderEnTete(std::string_view texte) {
    return PeutRester(texte, texteMax) ? std::string(texte) : EnMots(texte);
}

std::string EnTeteExpediteur(std::string_view expediteur) {
    const auto [ouvre, ferme] = Chevrons(expediteur);
    if (ferme == std::string_view::npos) return EncoderEnTete(expediteur);
    const std::string adresse = std::string("<").append(AdresseEnveloppe(expediteur)).append(">");
    const std::string_view nom = SansEspacesAutour(expediteur.substr(0, ouvre));
    if (nom.empty()) return adresse;
    const std::string affiche = NomAffiche(nom);
    const bool court = affiche.size() + 1 + adresse.size() <= ligneCourte &&
                       affiche.find('\n') == std::string::npos;
    return affiche + (court ? std::string(" ") : std::string(pli)) + adresse;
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
    const std::string simple = "attachment; filename=" + Citee(nom);
    if (EstAsciiImprimable(nom) && simple.size() <= ligneCourte) return simple;
    return std::string("attachment;").append(pli).append("filename=\"") + EnMots(nom) + "\";" +
           std::string(pli) + ParametreEtendu("filename", nom);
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
