#pragma once

#include "problems/grille.h"
#include "problems/probleme.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class ErreurES;

// What the sub-commands of zadimo-outil share: how they fail, how they read their arguments and
// problem files, and how they turn the game's Windows-1252 texts into the terminal's UTF-8.

namespace outil {

inline constexpr int codeSucces = 0;
inline constexpr int codeEchec = 1;
inline constexpr int codeUsage = 2;

// A failure told to the user as it is, in French, on standard error, with the exit status it
// ends the tool with.
class Erreur : public std::runtime_error {
  public:
    explicit Erreur(const std::string& message, int code = codeEchec)
        : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

// A file that is read but holds no problem, or half of one: said as it is, never as a file
// that cannot be read, and nothing else is said of it.
class ErreurContenu : public Erreur {
  public:
    using Erreur::Erreur;
};

// A command line the tool does not understand: told with a pointer to --help.
class ErreurUsage : public Erreur {
  public:
    explicit ErreurUsage(const std::string& message) : Erreur(message, codeUsage) {}
};

// The arguments of one sub-command. Options are taken out by name, "--nom VALEUR" or
// "--nom=VALEUR"; what is left must be plain operands.
class Arguments {
  public:
    explicit Arguments(std::vector<std::string> liste) : liste_(std::move(liste)) {}

    bool Drapeau(std::string_view nom);
    std::optional<std::string> Valeur(std::string_view nom);
    // The operands once every option has been taken; an unknown option is refused.
    std::vector<std::string> Operandes() const;

  private:
    std::vector<std::string> liste_;
};

// A whole number written in decimal within [minimum, maximum], or an ErreurUsage naming `quoi`.
std::int32_t Entier(std::string_view texte, std::int32_t minimum, std::int32_t maximum,
                    std::string_view quoi);

// The reason a file operation on `chemin` failed, in the game's words, but for a folder on the
// way that does not exist: the game says "Nom de fichier incorrect", an author wants to hear
// which part is wrong.
std::string RaisonES(const ::ErreurES& erreur, const std::string& chemin);

// Windows-1252 bytes as UTF-8, character for character.
std::string Utf8Depuis1252(std::string_view octets1252);
// Windows-1252 bytes as UTF-8, control characters written \xNN so that no file can drive the
// terminal it is shown on.
std::string Montrable(std::string_view octets1252);
// A path as the user typed it: shown as UTF-8 when it is, as Windows-1252 otherwise (the game
// names its files with the bytes of their titles).
std::string NomMontrable(std::string_view chemin);
// UTF-8 text as Windows-1252 bytes; nothing when it is not UTF-8 or holds a character the code
// page cannot hold.
std::optional<std::string> Vers1252(std::string_view utf8);
// A JSON string, quotes included.
std::string ChaineJson(std::string_view utf8);

// A problem file read as the game reads it, once the tool has made sure it is a regular file of
// a problem's size: a device or a pipe would block the reader, a huge file fill the memory.
// Fails with "chemin : raison"; a file that is no problem, or only its beginning, fails with
// ErreurContenu.
Tprobleme LireFichier(const std::string& chemin);
// At most the first `plafond` bytes of a file checked the same way.
std::string LireDebut(const std::string& chemin, std::size_t plafond);

// A figure written as text (problems/figure_texte.h) in a file checked as LireDebut does, or on
// the standard input for "-". Fails with Erreur, status codeUsage, naming the file: a wrong
// input, as a wrong command line is.
Triangles LireFichierFigure(const std::string& chemin);

// Seven pieces written "image,x,y;image,x,y;…", a separator after the last one allowed.
// Throws ErreurUsage naming the piece at fault.
std::array<Placement, 7> LirePieces(std::string_view texte);

// The problem a board holding these seven pieces (image, and x, y in board pixels, in layer
// order) gives, pulled into the corner as the game pulls a board before checking it.
Tprobleme ProblemeDuPlateau(const std::array<Placement, 7>& pieces);

// The name of a piece kind, from an image index.
std::string_view NomGenre(int image);

} // namespace outil
