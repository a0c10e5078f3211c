#pragma once

#include <QString>

#include <optional>
#include <string>

class Boites;

// The option the menu entry starts the game with: it plays in the player's own folder of
// problems, which it first makes or repairs from the problems bundled with the game.
inline constexpr char optionDossierJoueur[] = "--dossier-du-joueur";

// What the command line asks of the game: the option, which comes first, then the problem
// file to open, its path as given ("--" before it lets it start with a dash). Every argument
// is the game's own: none is left for Qt, which would otherwise take a file named "-reverse"
// or "-stylesheet=F" as its option and act on it.
struct ArgumentsJeu {
    bool dossierJoueur = false;
    std::optional<std::string> fichier;
};
ArgumentsJeu LireArguments(int argc, const char* const* argv);

// Prepares the player's folder ($XDG_DATA_HOME/zadimo/problemes) and makes it the working
// directory. On a failure, tells the player why in a box, with no lock held while it shows,
// and returns false: the game is not to start on a folder that would show missing problems.
bool EntrerDansDossierJoueur(Boites& boites);

// Removes what writes of the game that were killed half-way left in the settings' folder and
// in the folder of problems: the game's own temporary names only, and only old ones.
void NettoyerEcrituresInterrompues(const QString& fichierReglages,
                                   const std::string& dossierProblemes);
