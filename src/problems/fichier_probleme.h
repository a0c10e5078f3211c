#pragma once

// The file format is described in doc/format-probleme.md.

#include "problems/erreur_es.h"
#include "problems/probleme.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One version of a file: the game's own writes give a file a new inode, and a program writing in
// place changes its size or its modification time.
struct EmpreinteFichier {
    std::uint64_t peripherique = 0, inode = 0;
    std::int64_t taille = -1, modification = 0; // modification in nanoseconds

    bool operator==(const EmpreinteFichier&) const = default;
};

// Writes the problem as 26 scrambled lines ended by CR LF.  The new content replaces the file
// only once it is complete, so a failure leaves an older file of that name whole.
// Throws ErreurES.
void EcrireProbleme(const Tprobleme& probleme, const std::string& nomFichier);

// Writes a new problem file, complete or not at all, and never over an entry of that name, even
// one that appears while the content is being written: that throws ErreurFichierExistant.
// Returns the new file's stamp.  Other failures throw ErreurES.
EmpreinteFichier CreerProbleme(const Tprobleme& probleme, const std::string& nomFichier);

// Replaces the file as EcrireProbleme does, only if it still is the version read with the stamp
// `lue`: a file changed or removed since throws ErreurProblemeChange and is left alone.  Two
// copies of the game replacing the same file take turns, so one of them always sees the other's
// change.  Returns the new file's stamp.
EmpreinteFichier RemplacerProbleme(const Tprobleme& probleme, const std::string& nomFichier,
                                   const EmpreinteFichier& lue);

// Writes `octets` as the whole new content of `nomFichier`, beside it and then renamed over it:
// the name holds the old content or the new one, never a part, and a link at that name is
// replaced, never followed.  Throws ErreurES.
void EcrireFichierEntier(std::string_view octets, const std::string& nomFichier);

// Deletes a problem file; one already gone is deleted enough.  A directory of that name, even an
// empty one, throws ErreurDossierNonSupprime and stays.  Other failures throw ErreurES.
void SupprimerFichierProbleme(const std::string& nomFichier);

// The most bytes the 26 lines of a problem may take.  A real problem file holds well under
// 1 KB; this leaves room for any honest one while a file from a stranger cannot fill the memory.
inline constexpr std::size_t tailleMaxProbleme = 64 * 1024;

// Assigns the fields one by one in line order: after an ErreurES the fields read before the
// failure hold the new values and the others keep theirs.  Missing lines read as empty.
// Only a regular file, or a link to one, is read, and never with a wait: any other kind of
// entry (a directory, a FIFO, a socket, a device) is refused as a file that cannot be read.
// Lines needing more than tailleMaxProbleme bytes throw ErreurFichierTropGrand; whatever follows
// line 26 is not read.  This is the one size rule of problem files, for every reader.
// The title, the author and the password keep at most `texteMax` bytes; the lines are still read
// whole.  Returns the stamp of the file read.
EmpreinteFichier LireProbleme(Tprobleme& probleme, const std::string& nomFichier,
                              std::size_t texteMax = std::string::npos);

// The longest title or author a list keeps: four times the longest file name a title could give
// (255 bytes), far more than a label shows, and little enough that a folder of any size loads in
// memory that follows its number of problems, not the size of its files.
inline constexpr std::size_t texteMaxListe = 1024;

// The file's bytes as they stand, for sending it on: opened and bounded as LireProbleme does,
// so that no entry can hold the caller up or fill the memory.  Throws ErreurES.
std::string LireOctetsProbleme(const std::string& nomFichier);

// At most the first `plafond` bytes of the file, opened and checked as LireProbleme does, for a
// reader that compares them with what they should be and needs no more.  Throws ErreurES.
std::string LireDebutProbleme(const std::string& nomFichier, std::size_t plafond);

// The number rule of problem files.  It never fails: on a bad byte the value is that of the
// digits before it, without sign.  Values beyond 32 bits wrap round modulo 2^32.
int32_t ConvertirNombre(std::string_view texte);
