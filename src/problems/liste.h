#pragma once

#include "problems/probleme.h"

#include <string>
#include <vector>

// The problems of the working directory in list order, and which one is chosen. The item
// selected in the drop-down list is the current problem for the whole game: the solved check,
// the peek, the editor and the mail window all use it.
struct ListeProblemes {
    std::vector<Tprobleme> problemes;
    std::vector<std::string> fichiers; // file name of each problem, relative to the folder
    int problemeAffiche = -1;          // shown in the preview, board reset for it
    int selection = -1;                // the selected item, -1 for none

    int nbProblemes() const { return static_cast<int>(problemes.size()); }
    // The selected problem, or null when nothing is selected.
    const Tprobleme* ProblemeSelectionne() const {
        return selection >= 0 && selection < nbProblemes()
                   ? &problemes[static_cast<std::size_t>(selection)]
                   : nullptr;
    }
};
