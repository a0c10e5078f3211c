#pragma once

// The file format is described in doc/format-probleme.md.

#include "problems/erreur_es.h"

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

// Whether a file's bytes have the shape of a problem file, judged before its fields are taken:
// the reader takes any bytes (missing lines read as empty, a bad number reads as its leading
// digits), so a text file or half a problem would otherwise show as a figure of large triangles
// in the corner.
enum class FormeFichier {
    Probleme,
    // No line ended by CR, a number line that holds no number, or too few lines to tell.
    PasUnProbleme,
    // The lines of a problem up to some point, then nothing.
    Tronque,
};

struct ExamenForme {
    FormeFichier forme = FormeFichier::Probleme;
    int lignes = 0; // lines found, the last one counted even without its CR LF
};

ExamenForme ExaminerForme(std::string_view octets);

// What is wrong with the file's shape, worded for the player; nothing for a problem file.
std::optional<std::string> MessageForme(const ExamenForme& examen);

// A file refused for its shape, worded by MessageForme, for callers that report file failures
// as ErreurES.
class ErreurForme : public ErreurES {
  public:
    explicit ErreurForme(const std::string& message) : ErreurES(EINVAL, Libelle{message}) {}
};
