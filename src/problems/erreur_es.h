#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// A failed file operation, worded for the player: the general error handler shows what() as it
// is.  The system's error number stays available for whoever needs more than the message.
class ErreurES : public std::runtime_error {
  public:
    // The file name is needed because the system reports a missing file and a missing folder
    // with the same number, and the player is told which one it was.
    ErreurES(int numero, const std::string& nomFichier);

    // The same failure with the file's name in front of its message, for a player who is told
    // of one file among many.  The name is the game's byte string: one that is not UTF-8 is
    // read as Windows-1252, the code page the game names its own files in.
    ErreurES Nommee(std::string_view nomFichier) const;

    int numero() const noexcept { return numero_; }

    // A failure that the system's number alone does not word.
    struct Libelle {
        std::string texte;
    };
    ErreurES(int numero, const Libelle& message);

  private:
    int numero_;
};

// A file with more bytes than any problem needs.  It is refused before it is read whole, since a
// huge file, or an endless one such as a link to /dev/zero, would otherwise fill the memory.
class ErreurFichierTropGrand : public ErreurES {
  public:
    explicit ErreurFichierTropGrand(std::size_t tailleMax);
};

// A new problem whose name an entry of the folder already holds, whether it was there before or
// appeared while the problem was being written: nothing is replaced.
class ErreurFichierExistant : public ErreurES {
  public:
    ErreurFichierExistant();
};

// A problem file that another program, or another copy of the game, changed or removed since it
// was read: writing over it would silently undo that change.
class ErreurProblemeChange : public ErreurES {
  public:
    ErreurProblemeChange();
};

// A directory where a problem file was to be deleted: it is never removed.
class ErreurDossierNonSupprime : public ErreurES {
  public:
    ErreurDossierNonSupprime();
};
