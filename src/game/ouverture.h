#pragma once

#include "game/partie.h"

#include <string>
#include <vector>

// The start of a game asked to open one problem file (a file manager's "open with"): the
// folder `partie` plays in, which is the file's own, is loaded, then the file is selected and
// shown, whatever problem the load would have started on. Returns, in the order they are to be
// told, what the player must know: why the file could not be shown (it cannot be read, its
// bytes are no problem's, its figure cannot be drawn), and what went wrong with the folder,
// each said once. Nothing is thrown for a file or a folder; anything else goes through.
//
// `chemin` is the file's path, absolute or from the working directory.
std::vector<std::string> ChargerEtOuvrir(Partie& partie, const std::string& chemin);
