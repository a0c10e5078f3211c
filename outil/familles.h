#pragma once

#include <optional>
#include <string_view>

namespace outil {

// The family of a figure drawn for the pack, by its title (UTF-8); none for a title that no
// family names yet, which the pack refuses so that every bundled problem has one.
std::optional<std::string_view> FamilleDessinee(std::string_view titre);

// The pack's families in the order the chooser lists them, the order a player browses: the
// drawn figures from people to shapes, then the generated "Symétrie" and "Reflet" figures,
// which are many and alike.
inline constexpr std::string_view ordreDesFamilles[] = {
    "Personnages", "Animaux",  "Oiseaux", "Bateaux",   "Bâtiments", "Objets",
    "Lettres",     "Chiffres", "Formes",  "Symétries", "Reflets",
};

// The family's place in ordreDesFamilles; none for a family it does not list.
std::optional<int> RangFamille(std::string_view famille);

} // namespace outil
