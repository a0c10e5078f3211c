#pragma once

// The game's six sound effects, by index: 0 pick-up, 1 drop, 2 success, 3 turn, 4 leaving,
// 5 the about window's loop.
enum class Son { Prise = 0, Depose = 1, Bravo = 2, Rotation = 3, Depart = 4, Apropos = 5 };

inline constexpr int nbSons = 6;

// Plays the sound effects. Every call comes from the user-interface thread.
class Sons {
  public:
    virtual ~Sons() = default;

    // Plays the item from its beginning. A plain item starts a new voice that mixes with those
    // already sounding; the looped item has one voice, which restarts. With `attendre`, returns
    // only once that voice has finished (never for the looped item).
    virtual void Demarrer(Son son, bool attendre = false) = 0;

    // Silences every voice of the item that is sounding.
    virtual void Arreter(Son son) = 0;

    // The player's switch for the sound effects, on until turned over. It silences only what Jouer
    // plays: Demarrer plays whatever it says.
    bool sonActif() const { return sonActif_; }
    // Turns the switch over; returns its new state.
    bool BasculerSon() {
        sonActif_ = !sonActif_;
        return sonActif_;
    }
    // Demarrer, without waiting, while the switch is on.
    void Jouer(Son son) {
        if (sonActif_) Demarrer(son);
    }

  private:
    bool sonActif_ = true;
};

// What plays when no sound output can be opened: nothing, and without waiting.
class SonsMuets : public Sons {
  public:
    void Demarrer(Son, bool) override {}
    void Arreter(Son) override {}
};
