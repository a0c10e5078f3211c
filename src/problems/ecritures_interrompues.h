#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What a write of the game leaves behind when the game is killed between writing a new
// content beside its file and renaming it into place. Only the game's own names are taken, and
// only from files that nobody has written to for a while: another copy of the game may be
// writing one of them right now, and it takes a few milliseconds.

// The name EcrireFichierEntier writes a problem under before the rename: "." and the problem's
// file name (ending in ".zdp", or cut at 200 bytes), then "." and six letters or digits.
bool NomProvisoireProbleme(std::string_view nom);

// The name Qt's settings take before the rename, beside `fichier` (a name, not a path): the
// file's name, then "." and six letters or digits.
bool NomProvisoireReglages(std::string_view nom, std::string_view fichier);

// The age past which no copy of the game is still writing such a file.
inline constexpr std::chrono::minutes ageDUnReste{10};

// Removes from `dossier` each regular file of this user whose name `provisoire` recognises and
// that was last written more than `age` ago; links and other entries stay. Returns the names
// removed. A folder that cannot be read gives nothing: no reste is worth a message.
std::vector<std::string>
SupprimerEcrituresInterrompues(const std::string& dossier,
                               const std::function<bool(std::string_view)>& provisoire,
                               std::chrono::seconds age = ageDUnReste);
