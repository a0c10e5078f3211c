#include "problems/ordre.h"

#include "problems/liste.h"
#include "texte/windows1252.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <tuple>

namespace {

// The letters of Windows-1252 without their accents, lower case; "" for a byte kept as is.
std::string_view SansAccent(unsigned char b) {
    if (b >= 'A' && b <= 'Z') return {};
    switch (b) {
    case 0x8A:
    case 0x9A:
        return "s";
    case 0x8C:
    case 0x9C:
        return "oe";
    case 0x8E:
    case 0x9E:
        return "z";
    case 0x9F:
    case 0xDD:
    case 0xFD:
    case 0xFF:
        return "y";
    case 0xC6:
    case 0xE6:
        return "ae";
    case 0xC7:
    case 0xE7:
        return "c";
    case 0xD0:
    case 0xF0:
        return "d";
    case 0xD1:
    case 0xF1:
        return "n";
    case 0xD8:
    case 0xF8:
        return "o";
    case 0xDE:
    case 0xFE:
        return "th";
    case 0xDF:
        return "ss";
    default:
        break;
    }
    if ((b >= 0xC0 && b <= 0xC5) || (b >= 0xE0 && b <= 0xE5)) return "a";
    if ((b >= 0xC8 && b <= 0xCB) || (b >= 0xE8 && b <= 0xEB)) return "e";
    if ((b >= 0xCC && b <= 0xCF) || (b >= 0xEC && b <= 0xEF)) return "i";
    if ((b >= 0xD2 && b <= 0xD6) || (b >= 0xF2 && b <= 0xF6)) return "o";
    if ((b >= 0xD9 && b <= 0xDC) || (b >= 0xF9 && b <= 0xFC)) return "u";
    return {};
}

// A family's name from the summary, in the game's code page; what it cannot hold shows as "?".
std::string En1252(std::string_view utf8Texte) {
    return windows1252::DepuisUtf8(utf8Texte, '?').value_or(std::string(utf8Texte));
}

bool Chiffre(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

namespace {

// A letter without its case or accent; any other byte as it is.
void ReplierOctet(std::string& sortie, unsigned char b) {
    const std::string_view lettre = SansAccent(b);
    if (!lettre.empty())
        sortie.append(lettre);
    else
        sortie += b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : static_cast<char>(b);
}

} // namespace

std::string CleTitre(std::string_view titre) {
    std::string cle;
    for (std::size_t i = 0; i < titre.size();) {
        if (Chiffre(titre[i])) {
            std::size_t fin = i;
            while (fin < titre.size() && Chiffre(titre[fin])) ++fin;
            std::size_t debut = i;
            while (debut + 1 < fin && titre[debut] == '0') ++debut;
            // A number sorts among the digits, then by its length, then digit by digit.
            cle += '0';
            cle += static_cast<char>(std::min<std::size_t>(fin - debut, 0xFF));
            cle.append(titre.substr(debut, fin - debut));
            i = fin;
            continue;
        }
        ReplierOctet(cle, static_cast<unsigned char>(titre[i]));
        ++i;
    }
    return cle;
}

std::string Replier(std::string_view texte) {
    std::string replie;
    for (const char c : texte) ReplierOctet(replie, static_cast<unsigned char>(c));
    return replie;
}

bool TitreAvant(std::string_view a, std::string_view b) {
    const std::string ca = CleTitre(a), cb = CleTitre(b);
    if (ca != cb) return ca < cb;
    return a < b;
}

void Classer(ListeProblemes& liste, const Sommaire& sommaire) {
    const std::string horsPaquet(familleHorsPaquet);
    for (EntreeListe& e : liste.entrees) {
        const auto entree = sommaire.parFichier.find(e.fichier);
        if (entree == sommaire.parFichier.end()) {
            // Not measured here: a folder of the player's own problems would load several
            // times slower than its files are read.
            e.classement = {horsPaquet, INT_MAX, std::nullopt, true, std::nullopt};
            continue;
        }
        const auto& famille = sommaire.familles[static_cast<std::size_t>(entree->second.famille)];
        e.classement = {En1252(famille), entree->second.famille, entree->second.difficulte, false,
                        entree->second.solutions};
    }
}

void OrdonnerListe(ListeProblemes& liste) {
    auto& entrees = liste.entrees;
    const std::size_t n = entrees.size();
    std::vector<std::string> cles(n);
    for (std::size_t i = 0; i < n; ++i) cles[i] = CleTitre(entrees[i].probleme().titre);
    std::vector<std::size_t> ordre(n);
    std::iota(ordre.begin(), ordre.end(), std::size_t{0});
    const auto avant = [&](std::size_t a, std::size_t b) {
        const Classement& ca = entrees[a].classement;
        const Classement& cb = entrees[b].classement;
        if (ca.rangFamille != cb.rangFamille) return ca.rangFamille < cb.rangFamille;
        // Within the problems outside the pack, families are told apart by name.
        if (ca.famille != cb.famille) return ca.famille < cb.famille;
        // A figure that cannot be measured comes after those that can.
        if (ca.difficulte.has_value() != cb.difficulte.has_value())
            return ca.difficulte.has_value();
        if (ca.difficulte && *ca.difficulte != *cb.difficulte)
            return PlusFacile(*ca.difficulte, *cb.difficulte);
        return std::tie(cles[a], entrees[a].probleme().titre, entrees[a].fichier) <
               std::tie(cles[b], entrees[b].probleme().titre, entrees[b].fichier);
    };
    std::sort(ordre.begin(), ordre.end(), avant);

    std::vector<EntreeListe> triees;
    triees.reserve(n);
    for (const std::size_t i : ordre) triees.push_back(std::move(entrees[i]));
    entrees = std::move(triees);
    liste.selection = -1;
}
