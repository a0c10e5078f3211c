#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The player's settings, kept between runs: a few named byte strings. Plain C++, so that the
// game's rules use it without a display; the program hands in ReglagesQt, tests a fake.
class Reglages {
  public:
    using Valeurs = std::vector<std::pair<std::string, std::string>>;

    // True when the stored settings could not be read whole (damaged or unreadable). They then
    // read as empty, and nothing is written over them before the next Ecrire.
    virtual bool Endommages() const = 0;
    virtual std::optional<std::string> Lire(const std::string& cle) const = 0;
    // Stores the values and saves them at once, whole or nothing. Settings that were damaged
    // start again from these values alone. Throws std::runtime_error, with a French message,
    // when they cannot be saved.
    virtual void Ecrire(const Valeurs& valeurs) = 0;

  protected:
    ~Reglages() = default;
};
