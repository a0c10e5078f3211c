#pragma once

#include "services/sons.h"

#include <array>
#include <memory>
#include <span>

// The recordings of the six items, by index, as WAV files.
using FichiersSons = std::array<std::span<const unsigned char>, nbSons>;

// The sound effects on SDL's own audio output, mixed by the game (services/mixeur.h). When no
// sound output can be opened, every call does nothing and nothing waits: the game then runs
// silently, without telling the player.
class SonsSdl : public Sons {
  public:
    // The files need not outlive the constructor: their samples are converted to the output's.
    explicit SonsSdl(const FichiersSons& fichiers);
    ~SonsSdl() override;
    SonsSdl(const SonsSdl&) = delete;
    SonsSdl& operator=(const SonsSdl&) = delete;

    void Demarrer(Son son, bool attendre = false) override;
    void Arreter(Son son) override;

    // False in the silent mode. Read by the tests and by the program's loader.
    bool actif() const { return sortie_ != nullptr; }
    // How many voices of the item are sounding now, a stopped one fading out not counted.
    // Read by the tests.
    int voix(Son son) const;

  private:
    class Sortie;
    std::unique_ptr<Sortie> sortie_;
};
