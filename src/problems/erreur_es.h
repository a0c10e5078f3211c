#pragma once

#include <stdexcept>
#include <string>

// A failed file operation, worded for the player: the general error handler shows what() as it
// is.  The system's error number stays available for whoever needs more than the message.
class ErreurES : public std::runtime_error {
  public:
    // The file name is needed because the system reports a missing file and a missing folder
    // with the same number, and the player is told which one it was.
    ErreurES(int numero, const std::string& nomFichier);

    int numero() const noexcept { return numero_; }

  private:
    int numero_;
};
