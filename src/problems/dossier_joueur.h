#pragma once

#include <string>

// The player's own folder of problems, made from the problems bundled with the game.

// Makes `dossier` a complete folder of problems. The first time, it receives a copy of the
// bundled problems (the "*.zdp" files of `livres`), made in a hidden folder beside it and
// renamed into place once every file is there: it appears whole or not at all. Afterwards, a
// bundled problem whose copy was cut short on a full disk (smaller than the bundled file, and
// the start of it) is written again whole; a file the player changed, made or deleted stays as
// it is. A hidden folder that a copy killed half-way left behind is removed first.
// Copies of the game take turns on a lock of the folder above `dossier`, released when this
// returns. Throws ErreurES, naming the file or folder at fault, and leaves `dossier` as it was.
void PreparerDossierJoueur(const std::string& livres, const std::string& dossier);
