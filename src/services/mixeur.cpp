/*
 * Keeps a list of sounding voices, each a position in a shared recording, and sums them into
 * stereo on each call of Melanger. Starting and stopping only edit that list; voices advance, fade
 * and leave it in Melanger alone, so a stopped voice still counts as sounding until enough frames
 * have been mixed.
 */
#include "services/mixeur.h"

#include <algorithm>
#include <utility>

namespace {

constexpr Son sonEnBoucle = Son::Apropos;

std::size_t Indice(Son son) {
    return static_cast<std::size_t>(son);
}

} // namespace

Mixeur::Mixeur(std::array<Enregistrement, nbSons> enregistrements, int frequence)
    : enregistrements_(std::move(enregistrements)),
      tramesFondu_(std::max(static_cast<int>(frequence * secondesFondu), 1)) {}

Mixeur::Voix Mixeur::Demarrer(Son son) {
    // Comes before the push, or the new voice would fade out too.
    if (son == sonEnBoucle) Arreter(son);
    voix_.push_back({prochaine_, son, 0, -1});
    return prochaine_++;
}

void Mixeur::Arreter(Son son) {
    for (VoixEnCours& v : voix_)
        if (v.son == son && v.fondu < 0) v.fondu = tramesFondu_;
}

bool Mixeur::Sonne(Voix voix) const {
    return std::any_of(voix_.begin(), voix_.end(),
                       [voix](const VoixEnCours& v) { return v.numero == voix; });
}

int Mixeur::NombreDeVoix(Son son) const {
    return static_cast<int>(std::count_if(voix_.begin(), voix_.end(), [son](const VoixEnCours& v) {
        return v.son == son && v.fondu < 0;
    }));
}

void Mixeur::Melanger(float* sortie, std::size_t trames) {
    std::fill(sortie, sortie + 2 * trames, 0.0f);
    for (VoixEnCours& v : voix_) {
        const Enregistrement& e = enregistrements_[Indice(v.son)];
        const std::size_t longueur = e.size();
        if (longueur == 0) {
            // Zero marks the voice for removal below; a looped one would otherwise read past the
            // empty recording.
            v.fondu = 0;
            continue;
        }
        for (std::size_t t = 0; t < trames; ++t) {
            if (v.position >= longueur) {
                if (v.son != sonEnBoucle) break;
                v.position = 0;
            }
            float gain = 1.0f;
            if (v.fondu >= 0) {
                if (v.fondu == 0) break;
                // With 352 fade frames the gain runs from 352/353 down to 1/353, without a jump at
                // either end.
                gain = static_cast<float>(v.fondu) / static_cast<float>(tramesFondu_ + 1);
                --v.fondu;
            }
            const float echantillon = gain * e[v.position];
            sortie[2 * t] += echantillon;
            sortie[2 * t + 1] += echantillon;
            ++v.position;
        }
    }
    std::erase_if(voix_, [this](const VoixEnCours& v) {
        return v.fondu == 0 ||
               (v.son != sonEnBoucle && v.position >= enregistrements_[Indice(v.son)].size());
    });
    // Clamped once all voices are in: 0.8 + 0.7 gives 1.
    for (std::size_t i = 0; i < 2 * trames; ++i) sortie[i] = std::clamp(sortie[i], -1.0f, 1.0f);
}
