#pragma once

#include <optional>
#include <string_view>

namespace outil {

// The family of a figure drawn for the pack, by its title (UTF-8); none for a title that no
// family names yet, which the pack refuses so that every bundled problem has one.
std::optional<std::string_view> FamilleDessinee(std::string_view titre);

} // namespace outil
