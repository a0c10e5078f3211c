#pragma once

#include "services/sons.h"

#include <memory>

// The sound effects on SDL's mixer. The six recordings are compiled into the program.
// When no sound output can be opened, every call does nothing and nothing waits: the game
// then runs silently, without telling the player.
class SonsSdl : public Sons {
  public:
    SonsSdl();
    ~SonsSdl() override;
    SonsSdl(const SonsSdl&) = delete;
    SonsSdl& operator=(const SonsSdl&) = delete;

    void Demarrer(Son son, bool attendre = false) override;
    void Arreter(Son son) override;

    // False in the silent mode.
    bool actif() const { return sortie_ != nullptr; }
    // How many voices of the item are sounding now.
    int voix(Son son) const;

  private:
    class Sortie;
    std::unique_ptr<Sortie> sortie_;
};
