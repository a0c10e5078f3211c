#include "mail/courriel.h"

#include <cstring>

void Effacer(std::string& texte) noexcept {
    // explicit_bzero is never left out as a store to memory about to be freed.
    ::explicit_bzero(texte.data(), texte.capacity());
    texte.clear();
}
