// Takes the bytes as the command line of `zadimo-outil creer`, its words separated by NUL
// bytes, and runs everything creer does with them short of writing: the options, the seven
// pieces, the texts, the figure. A bad command line must end in the tool's own error, never
// in anything else.
#include "outil/commandes.h"
#include "outil/commun.h"

#include "problems/validation.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    std::vector<std::string> mots;
    std::size_t debut = 0;
    while (debut <= texte.size()) {
        const std::size_t fin = std::min(texte.find('\0', debut), texte.size());
        mots.emplace_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    try {
        outil::Arguments arguments(mots);
        const auto titre = arguments.Valeur("--titre");
        const auto auteur = arguments.Valeur("--auteur");
        const auto pieces = arguments.Valeur("--pieces");
        arguments.Valeur("-o");
        arguments.Drapeau("--passe-stdin");
        arguments.Operandes();
        if (titre) outil::Vers1252(*titre);
        if (auteur) outil::Vers1252(*auteur);
        if (pieces) {
            Tprobleme probleme;
            probleme.placements = outil::LirePieces(*pieces);
            ValiderFigure(probleme);
        }
    } catch (const outil::Erreur&) {
    }
    return 0;
}
