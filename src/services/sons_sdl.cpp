#include "services/sons_sdl.h"

#include "services/mixeur.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <stop_token>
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
// While open, the output is looked at this often, and closed when nothing sounds; a sound
// opens it again.
constexpr auto delaiSilence = std::chrono::seconds(2);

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

// The output and the mixer it pulls from. SDL's audio thread wakes at every buffer, sound or
// silence, as long as its device is open: the device is closed once nothing has sounded for a
// while, and opened again by the next sound, so that an idle game is not woken a hundred times
// a second. The mixer is reached under `mutex_`, and under the device's lock while it is open.
class SonsSdl::Sortie {
  public:
    explicit Sortie(const FichiersSons& fichiers)
        : mixeur_(ConvertirTout(fichiers, FormatVoulu(nullptr, nullptr)), frequenceSortie) {
        Ouvrir();
        veilleur_ = std::jthread([this](std::stop_token arret) { Veiller(std::move(arret)); });
    }
    ~Sortie() {
        veilleur_.request_stop();
        veilleur_.join();
        Fermer();
    }
    Sortie(const Sortie&) = delete;
    Sortie& operator=(const Sortie&) = delete;

    void Demarrer(Son son, bool attendre) {
        Mixeur::Voix voix = 0;
        {
            std::unique_lock verrou(mutex_);
            if (!peripherique_) {
                // A device still closing may be the only one the driver allows.
                reveil_.wait(verrou, [this] { return !fermeture_; });
                try {
                    Ouvrir();
                } catch (const EchecAudio&) {
                    return; // the device went away: silent from now on, as at start
                }
                reveil_.notify_all();
            }
            const Verrou verrouSdl(peripherique_);
            voix = mixeur_.Demarrer(son);
        }
        if (!attendre || son == Son::Apropos) return;
        while (Sonne(voix)) std::this_thread::sleep_for(intervalleAttente);
    }

    void Arreter(Son son) {
        const std::scoped_lock verrou(mutex_);
        if (!peripherique_) return; // closed: nothing sounds
        const Verrou verrouSdl(peripherique_);
        mixeur_.Arreter(son);
    }

    int Voix(Son son) const {
        const std::scoped_lock verrou(mutex_);
        if (!peripherique_) return 0;
        const Verrou verrouSdl(peripherique_);
        return mixeur_.NombreDeVoix(son);
    }

    bool Ouverte() const {
        const std::scoped_lock verrou(mutex_);
        return peripherique_ != 0;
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

    // Under `mutex_`, or before the watcher starts.
    void Ouvrir() {
        const SDL_AudioSpec voulu = FormatVoulu(&Sortie::Rappel, &mixeur_);
        // The output takes the format asked for: SDL converts behind it if the device differs.
        peripherique_ = SDL_OpenAudioDevice(nullptr, 0, &voulu, nullptr, 0);
        if (peripherique_ == 0) throw EchecAudio{};
        SDL_PauseAudioDevice(peripherique_, 0);
    }

    // Once the watcher has ended. Waits for SDL's audio thread to end.
    void Fermer() {
        if (peripherique_ != 0) SDL_CloseAudioDevice(peripherique_);
        peripherique_ = 0;
    }

    // Closes the device when a look finds nothing sounding, looks again after a while as long
    // as it is open, and sleeps without a time-out while it is closed.
    void Veiller(std::stop_token arret) {
        std::unique_lock verrou(mutex_);
        while (!arret.stop_requested()) {
            if (!peripherique_) {
                reveil_.wait(verrou, arret, [this] { return peripherique_ != 0; });
                continue;
            }
            if (reveil_.wait_for(verrou, arret, delaiSilence, [] { return false; }) ||
                arret.stop_requested() || !peripherique_)
                continue;
            bool silencieux = false;
            {
                const Verrou verrouSdl(peripherique_);
                silencieux = mixeur_.Silencieux();
            }
            if (!silencieux) continue;
            // Closing waits for SDL's thread, which may take a buffer's time or more: not under
            // `mutex_`, which a sound may be waiting for. Paused first, the old device calls
            // the mixer no more, and the next sound may open a new one meanwhile.
            const SDL_AudioDeviceID ancien = std::exchange(peripherique_, 0);
            SDL_PauseAudioDevice(ancien, 1);
            fermeture_ = true;
            verrou.unlock();
            SDL_CloseAudioDevice(ancien);
            verrou.lock();
            fermeture_ = false;
            reveil_.notify_all();
        }
    }

    bool Sonne(Mixeur::Voix voix) const {
        const std::scoped_lock verrou(mutex_);
        if (!peripherique_) return false;
        const Verrou verrouSdl(peripherique_);
        return mixeur_.Sonne(voix);
    }

    mutable std::mutex mutex_;
    std::condition_variable_any reveil_;
    SousSystemeAudio audio_;
    Mixeur mixeur_;
    SDL_AudioDeviceID peripherique_ = 0;
    bool fermeture_ = false; // the watcher is closing a device, away from `mutex_`
    std::jthread veilleur_;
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

bool SonsSdl::ouverte() const {
    return sortie_ && sortie_->Ouverte();
}
