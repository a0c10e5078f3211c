#pragma once

// The file format is described in doc/format-probleme.md.

#include "problems/erreur_es.h"
#include "problems/probleme.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Writes the problem as 26 scrambled lines ended by CR LF.  The new content replaces the file
// only once it is complete, so a failure leaves an older file of that name whole.
// Throws ErreurES.
void EcrireProbleme(const Tprobleme& probleme, const std::string& nomFichier);

// The most bytes the 26 lines of a problem may take.  A real problem file holds well under
// 1 KB; this leaves room for any honest one while a file from a stranger cannot fill the memory.
inline constexpr std::size_t tailleMaxProbleme = 64 * 1024;

// Assigns the fields one by one in line order: after an ErreurES the fields read before the
// failure hold the new values and the others keep theirs.  Missing lines read as empty.
// Only a regular file, or a link to one, is read, and never with a wait: any other kind of
// entry (a directory, a FIFO, a socket, a device) is refused as a file that cannot be read.
// Lines needing more than tailleMaxProbleme bytes throw ErreurFichierTropGrand.
void LireProbleme(Tprobleme& probleme, const std::string& nomFichier);

// The file's bytes as they stand, for sending it on: opened and bounded as LireProbleme does,
// so that no entry can hold the caller up or fill the memory.  Throws ErreurES.
std::string LireOctetsProbleme(const std::string& nomFichier);

// The number rule of problem files.  It never fails: on a bad byte the value is that of the
// digits before it, without sign.  Values beyond 32 bits wrap round modulo 2^32.
int32_t ConvertirNombre(std::string_view texte);
