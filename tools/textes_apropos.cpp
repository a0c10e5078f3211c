// Writes the source file that holds the about window's credits and link, scrambled with the
// game's key, from their plain wording in credits_en_clair.h:
//
//   textes_apropos > src/windows/textes_apropos.cpp
//
// A test keeps the committed file equal to this program's output.

#include "problems/codage.h"
#include "services/texte.h"
#include "tools/credits_en_clair.h"

#include <QString>

#include <cstddef>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Bytes per piece of a literal: 20 escapes keep a line within the column limit.
constexpr std::size_t octetsParMorceau = 20;

// Every byte as a hexadecimal escape: the scrambled bytes are unreadable anyway, and a
// printable byte after an escape could be taken as one more hex digit of it.
std::string Echappe(std::string_view octets) {
    std::string texte;
    for (const char octet : octets) {
        char echappement[5];
        std::snprintf(echappement, sizeof echappement, "\\x%02X",
                      static_cast<unsigned char>(octet));
        texte += echappement;
    }
    return texte;
}

// A string_view literal split over lines; the suffix keeps any byte 0 inside the view.
std::string Litteral(std::string_view octets, std::string_view retrait) {
    std::string texte;
    for (std::size_t debut = 0; debut < octets.size() || debut == 0; debut += octetsParMorceau) {
        if (debut > 0) {
            texte += '\n';
            texte += retrait;
        }
        texte += '"';
        texte += Echappe(octets.substr(debut, octetsParMorceau));
        texte += '"';
    }
    return texte + "sv";
}

std::optional<std::string> Brouille(std::string_view clair) {
    const auto octets = DepuisQString(QString::fromUtf8(clair.data(), clair.size()));
    if (!octets) {
        std::cerr << "Pas en Windows-1252 : " << clair << '\n';
        return std::nullopt;
    }
    return Coder(cleCodage, *octets);
}

} // namespace

int main() {
    std::string source =
        "// Made by tools/textes_apropos.cpp from tools/credits_en_clair.h: change the wording\n"
        "// there, never here, then run  build/tools/textes_apropos > "
        "src/windows/textes_apropos.cpp\n"
        "\n"
        "#include \"windows/textes_apropos.h\"\n"
        "\n"
        "using namespace std::string_view_literals;\n"
        "\n"
        "// clang-format off\n"
        "const std::array<std::string_view, 8> textesApropos = {\n";
    for (const std::string_view credit : creditsEnClair) {
        const auto brouille = Brouille(credit);
        if (!brouille) return 1;
        source += "    " + Litteral(*brouille, "    ") + ",\n";
    }
    const auto lien = Brouille(lienEnClair);
    if (!lien) return 1;
    source += "};\n\nconst std::string_view lienAuteur =\n    " + Litteral(*lien, "    ") +
              ";\n// clang-format on\n";
    std::cout << source;
    return 0;
}
