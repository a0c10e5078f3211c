#pragma once

#include <span>
#include <string_view>

namespace outil {

// A figure drawn by hand for the bundled pack: its title (UTF-8) and its seven pieces, "image,x,y"
// separated by ";", x and y the image's top-left corner in grid steps.
struct FigureDessinee {
    std::string_view titre;
    std::string_view pieces;
};

std::span<const FigureDessinee> FiguresDessinees();

} // namespace outil
