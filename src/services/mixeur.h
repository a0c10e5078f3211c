#pragma once

#include "services/sons.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Mixes the game's voices into interleaved stereo frames of 32-bit floats. Knows nothing of the
// device: the sound output calls Melanger from its own thread, under its lock, and every other
// call comes under the same lock.
class Mixeur {
  public:
    // One recording, already in the output's rate, one channel: every voice sounds the same
    // on both sides.
    using Enregistrement = std::vector<float>;
    using Voix = std::uint64_t;

    // A stopped voice fades out over this time rather than being cut mid-wave, which the player
    // would hear as a click; short enough not to be heard as a fade.
    static constexpr double secondesFondu = 0.008;

    // `frequence`: the output's frames per second.
    Mixeur(std::array<Enregistrement, nbSons> enregistrements, int frequence);

    // Starts a voice of the item from its beginning; the looped item keeps one voice, whose
    // earlier instance fades out. Returns the new voice's number.
    Voix Demarrer(Son son);
    // Fades out every voice of the item.
    void Arreter(Son son);
    // Whether the voice is still sounding (fading out included).
    bool Sonne(Voix voix) const;
    // How many voices of the item are sounding and not fading out.
    int NombreDeVoix(Son son) const;
    // Whether anything at all is sounding.
    bool Silencieux() const { return voix_.empty(); }

    // Writes `trames` frames (2 * trames floats), the sum of the voices, held within [-1, 1],
    // and lets the voices move on.
    void Melanger(float* sortie, std::size_t trames);

  private:
    struct VoixEnCours {
        Voix numero;
        Son son;
        std::size_t position; // in frames
        int fondu;            // frames left before silence, or -1 while not fading
    };

    std::array<Enregistrement, nbSons> enregistrements_;
    int tramesFondu_;
    std::vector<VoixEnCours> voix_;
    Voix prochaine_ = 1;
};
