// Plain lines, one per LF, each scrambled with the game's key and ended by CR LF as the game
// writes them: mutations of the plain text reach the numbers and the figure directly, which
// through the scrambling they would only by chance.

#include "essai_fichier.h"

#include "problems/codage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    std::string_view clair(reinterpret_cast<const char*>(donnees), taille);
    std::string fichier;
    while (!clair.empty()) {
        const auto fin = clair.find('\n');
        fichier += Coder(cleCodage, clair.substr(0, fin));
        fichier += "\r\n";
        if (fin == std::string_view::npos) break;
        clair.remove_prefix(fin + 1);
    }
    EssayerFichier(fichier);
    return 0;
}
