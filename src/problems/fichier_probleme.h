#pragma once

// The file format is described in doc/format-probleme.md.

#include "problems/erreur_es.h"
#include "problems/probleme.h"

#include <cstdint>
#include <string>
#include <string_view>

// Writes the problem as 26 scrambled lines ended by CR LF.  The new content replaces the file
// only once it is complete, so a failure leaves an older file of that name whole.
// Throws ErreurES.
void EcrireProbleme(const Tprobleme& probleme, const std::string& nomFichier);

// Assigns the fields one by one in line order: after an ErreurES the fields read before the
// failure hold the new values and the others keep theirs.  Missing lines read as empty.
void LireProbleme(Tprobleme& probleme, const std::string& nomFichier);

// The number rule of problem files.  It never fails: on a bad byte the value is that of the
// digits before it, without sign.  Values beyond 32 bits wrap round modulo 2^32.
int32_t ConvertirNombre(std::string_view texte);
