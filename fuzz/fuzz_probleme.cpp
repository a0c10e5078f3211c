// The bytes as they come, as a problem file from a stranger.

#include "essai_fichier.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    EssayerFichier(std::string_view(reinterpret_cast<const char*>(donnees), taille));
    return 0;
}
