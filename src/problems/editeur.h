#pragma once

#include "problems/probleme.h"

#include <string>

// The rules of the problem editor that need no window.

// Passwords match when equal once "a" to "z" are upper-cased; accented letters must match in
// case as they are.
bool MotsDePasseEgaux(const std::string& saisi, const std::string& attendu);

// Whether a text survives a problem file: a byte that scrambles to CR or Ctrl-Z would end its
// line or the file early and shift every later field.
bool TexteEnregistrable(const std::string& texte);

// Whether a title can name a file in the problem folder and nowhere else.
bool TitreUtilisableCommeNom(const std::string& titre);
