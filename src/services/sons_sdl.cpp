#include "services/sons_sdl.h"

#include "services/mixeur.h"

#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>
#include <utility>

namespace {

// Raised while the output is being opened; caught once, where it makes the service silent.
struct EchecAudio {};

constexpr int frequenceSortie = 44100;
constexpr int canauxSortie = 2;
// About 12 ms at 44.1 kHz: the pick-up is heard with the click.
constexpr int trameSortie = 512;
constexpr auto intervalleAttente = std::chrono::milliseconds(10);

class SousSystemeAudio {
  public:
    SousSystemeAudio() {
        // Otherwise SDL catches SIGINT and SIGTERM, and the game could no longer be stopped
        // by them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw EchecAudio{};
    }
    ~SousSystemeAudio() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    SousSystemeAudio(const SousSystemeAudio&) = delete;
    SousSystemeAudio& operator=(const SousSystemeAudio&) = delete;
};

// A WAV file's samples converted to the output's rate and sample type, on one channel.
Mixeur::Enregistrement Convertir(std::span<const unsigned char> fichier,
                                 const SDL_AudioSpec& sortie) {
    SDL_AudioSpec format;
    Uint8* octets = nullptr;
    Uint32 taille = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(fichier.data(), static_cast<int>(fichier.size())), 1,
                        &format, &octets, &taille))
        throw EchecAudio{};
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, sortie.format,
                          1, sortie.freq) < 0) {
        SDL_FreeWAV(octets);
        throw EchecAudio{};
    }
    std::vector<Uint8> tampon(static_cast<std::size_t>(taille) *
                              static_cast<std::size_t>(conversion.len_mult));
    std::memcpy(tampon.data(), octets, taille);
    SDL_FreeWAV(octets);
    conversion.buf = tampon.data();
    conversion.len = static_cast<int>(taille);
    if (conversion.needed && SDL_ConvertAudio(&conversion) != 0) throw EchecAudio{};
    const std::size_t converti = conversion.needed ? static_cast<std::size_t>(conversion.len_cvt)
                                                   : static_cast<std::size_t>(taille);
    Mixeur::Enregistrement echantillons(converti / sizeof(float));
    std::memcpy(echantillons.data(), tampon.data(), echantillons.size() * sizeof(float));
    return echantillons;
}

std::array<Mixeur::Enregistrement, nbSons> ConvertirTout(const FichiersSons& fichiers,
                                                         const SDL_AudioSpec& sortie) {
    std::array<Mixeur::Enregistrement, nbSons> enregistrements;
    for (std::size_t i = 0; i < fichiers.size(); ++i)
        enregistrements[i] = Convertir(fichiers[i], sortie);
    return enregistrements;
}

SDL_AudioSpec FormatVoulu(SDL_AudioCallback rappel, void* donnees) {
    SDL_AudioSpec voulu{};
    voulu.freq = frequenceSortie;
    voulu.format = AUDIO_F32SYS;
    voulu.channels = canauxSortie;
    voulu.samples = trameSortie;
    voulu.callback = rappel;
    voulu.userdata = donnees;
    return voulu;
}

} // namespace

// The open output and the mixer it pulls from. The device is closed before the mixer goes.
class SonsSdl::Sortie {
  public:
    explicit Sortie(const FichiersSons& fichiers)
        : mixeur_(ConvertirTout(fichiers, FormatVoulu(nullptr, nullptr)), frequenceSortie) {
        const SDL_AudioSpec voulu = FormatVoulu(&Sortie::Rappel, &mixeur_);
        // The output takes the format asked for: SDL converts behind it if the device differs.
        peripherique_ = SDL_OpenAudioDevice(nullptr, 0, &voulu, nullptr, 0);
        if (peripherique_ == 0) throw EchecAudio{};
        SDL_PauseAudioDevice(peripherique_, 0);
    }
    ~Sortie() { SDL_CloseAudioDevice(peripherique_); }
    Sortie(const Sortie&) = delete;
    Sortie& operator=(const Sortie&) = delete;

    void Demarrer(Son son, bool attendre) {
        Mixeur::Voix voix = 0;
        {
            const Verrou verrou(peripherique_);
            voix = mixeur_.Demarrer(son);
        }
        if (!attendre || son == Son::Apropos) return;
        while (Sonne(voix)) std::this_thread::sleep_for(intervalleAttente);
    }

    void Arreter(Son son) {
        const Verrou verrou(peripherique_);
        mixeur_.Arreter(son);
    }

    int Voix(Son son) const {
        const Verrou verrou(peripherique_);
        return mixeur_.NombreDeVoix(son);
    }

  private:
    class Verrou {
      public:
        explicit Verrou(SDL_AudioDeviceID p) : p_(p) { SDL_LockAudioDevice(p_); }
        ~Verrou() { SDL_UnlockAudioDevice(p_); }
        Verrou(const Verrou&) = delete;
        Verrou& operator=(const Verrou&) = delete;

      private:
        SDL_AudioDeviceID p_;
    };

    static void Rappel(void* donnees, Uint8* flux, int octets) {
        static_cast<Mixeur*>(donnees)->Melanger(reinterpret_cast<float*>(flux),
                                                static_cast<std::size_t>(octets) /
                                                    (sizeof(float) * canauxSortie));
    }

    bool Sonne(Mixeur::Voix voix) const {
        const Verrou verrou(peripherique_);
        return mixeur_.Sonne(voix);
    }

    SousSystemeAudio audio_;
    Mixeur mixeur_;
    SDL_AudioDeviceID peripherique_ = 0;
};

SonsSdl::SonsSdl(const FichiersSons& fichiers) {
    try {
        sortie_ = std::make_unique<Sortie>(fichiers);
    } catch (const EchecAudio&) {
        // No usable output: the game goes on without sound, and says nothing of it.
    }
}

SonsSdl::~SonsSdl() = default;

void SonsSdl::Demarrer(Son son, bool attendre) {
    if (sortie_) sortie_->Demarrer(son, attendre);
}

void SonsSdl::Arreter(Son son) {
    if (sortie_) sortie_->Arreter(son);
}

int SonsSdl::voix(Son son) const {
    return sortie_ ? sortie_->Voix(son) : 0;
}
