#pragma once

#include "problems/difficulte.h"
#include "problems/sommaire.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ListeProblemes;

// Where a problem stands in the pack: its family and how hard it is.
struct Classement {
    std::string famille; // Windows-1252, as the game's other texts
    int rangFamille = 0; // the family's place in the list
    // None outside the pack, where it is measured only when a chooser shows the problem
    // (MesurerDifficulte), and for a figure that cannot be drawn.
    std::optional<Difficulte> difficulte;
    bool horsPaquet = false; // not described by the folder's summary
    // How many builds its figure has, as the summary counted them; none outside the pack, where
    // the chooser counts them when it first needs them, and where the summary did not count.
    std::optional<int> solutions;
};

// The family of the problems the summary does not describe: the player's own and those
// received by mail, in Windows-1252. It comes after the pack's families.
inline constexpr std::string_view familleHorsPaquet = "Autres probl\xE8mes";

// A sort key for a Windows-1252 title in natural French order: letters compared without
// case or accents ("Éléphant" among the E's, "œ" as "oe"), and runs of digits by their value
// ("Symétrie 2" before "Symétrie 10").
std::string CleTitre(std::string_view titre);

// A Windows-1252 text with its letters as CleTitre compares them (no case, no accents, "œ" as
// "oe") and everything else as it is: what a player's typed start of a title is matched on.
std::string Replier(std::string_view texte);

// True when title `a` comes before title `b`: by CleTitre, then byte by byte, so that titles
// that differ only in accents or case still take a fixed order.
bool TitreAvant(std::string_view a, std::string_view b);

// Sets each problem's place in the pack by the summary; a problem the summary does not name
// goes to familleHorsPaquet, its difficulty left unmeasured.
void Classer(ListeProblemes& liste, const Sommaire& sommaire);

// Puts the list in its shown order by each problem's place: families in the summary's order,
// then the problems outside the pack; within a family the easiest first, then by title, then
// by file name, so that two files with the same title are both listed, always in the same
// order. The selection is cleared.
void OrdonnerListe(ListeProblemes& liste);
