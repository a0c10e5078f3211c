#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The player's settings, kept between runs: a few named byte strings. Plain C++, so that the
// game's rules use it without a display; the program hands in ReglagesQt, tests a fake.
//
// Several copies of the game may run at once on the same settings: each change re-reads what
// the others saved, so that none of them writes back a value it read before another's save.
class Reglages {
  public:
    using Valeurs = std::vector<std::pair<std::string, std::string>>;
    // Returns the values to store, having read the current ones through Lire.
    using Changement = std::function<Valeurs()>;

    // What went wrong when the stored settings were read, once, as a French sentence that says
    // where the original file was set aside; none when they read whole.
    virtual std::optional<std::string> ProblemeDeLecture() const = 0;
    // True when the stored settings could be neither read whole nor set aside: nothing is ever
    // written over them, and Modifier throws.
    virtual bool Endommages() const = 0;
    virtual std::optional<std::string> Lire(const std::string& cle) const = 0;
    // Re-reads the stored values under a lock that every copy of the game takes, calls
    // `changer`, and saves the values it returns, whole or nothing, before letting the lock go.
    // Throws std::runtime_error, with a French message, when they cannot be saved.
    virtual void Modifier(const Changement& changer) = 0;

    // Modifier, with values that do not depend on the stored ones.
    void Ecrire(const Valeurs& valeurs) {
        Modifier([&valeurs] { return valeurs; });
    }

  protected:
    ~Reglages() = default;
};
