#pragma once

#include "problems/probleme.h"

#include <string>

// A figure's fingerprint as the solved check sees it: what the check reads at its sample
// points once the figure is pulled to the top-left corner as the board is before a check.
// Two problems that the check cannot tell apart share it, whatever their files, titles or
// pieces; it is how the player's progress knows a problem. Sixteen hexadecimal digits, or ""
// for a figure that cannot be drawn.
std::string EmpreinteFigure(const Tprobleme& probleme);
