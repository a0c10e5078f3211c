#include "problems/codage.h"

#include <cstddef>

namespace {

// Lowercase letters (97 to 122) are what keep every ASCII and every accented byte clear of CR
// and Ctrl-Z once scrambled, so that such a line always reads back whole.
constexpr bool CleSure(std::string_view cle) {
    if (cle.size() != 9) return false;
    for (const char lettre : cle) {
        if (lettre < 'a' || lettre > 'z') return false;
    }
    return true;
}
static_assert(CleSure(cleCodage));

enum class Sens { coder, decoder };

// Unsigned arithmetic keeps the wrap round 256 well defined whatever the signedness of char.
std::string Decaler(std::string_view key, std::string_view text, Sens sens) {
    if (key.empty()) return std::string(text);
    std::string result(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned octet = static_cast<unsigned char>(text[i]);
        const unsigned lettre = static_cast<unsigned char>(key[i % key.size()]);
        const unsigned decale = sens == Sens::coder ? octet + lettre : octet + 256u - lettre;
        result[i] = static_cast<char>(static_cast<unsigned char>(decale));
    }
    return result;
}

} // namespace

std::string Coder(std::string_view key, std::string_view text) {
    return Decaler(key, text, Sens::coder);
}

std::string Decoder(std::string_view key, std::string_view text) {
    return Decaler(key, text, Sens::decoder);
}
