#pragma once

#include "services/sons.h"

#include <array>
#include <memory>
#include <span>

// The recordings of the six items, by index, as WAV files.
using FichiersSons = std::array<std::span<const unsigned char>, nbSons>;

// The sound effects on SDL's own audio output, mixed by the game (services/mixeur.h). When no
// sound output can be opened, every call does nothing and nothing waits: the game then runs
// silently, without telling the player. The output is open only while sounds play and for a
// short while after, so that a silent game keeps no audio thread awake.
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
    // Whether the device is open now: it closes within two seconds once nothing sounds, and
    // the next sound opens it again. Read by the tests.
    bool ouverte() const;

  private:
    class Sortie;
    std::unique_ptr<Sortie> sortie_;
};
