#include "services/sons_sdl.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

namespace {

// Raised while the output is being opened; caught once, where it makes the service silent.
struct EchecAudio {};

// The embedded recordings, by the items' indices.
constexpr std::array<const char*, nbSons> nomsFichiers = {"prise",    "depose", "bravo",
                                                          "rotation", "depart", "apropos"};

constexpr Son sonEnBoucle = Son::Apropos;
// The looped item owns this channel: a new voice of another item never takes it over.
constexpr int canalBoucle = 0;
constexpr int canauxAuDepart = 16;
constexpr int frequenceSortie = MIX_DEFAULT_FREQUENCY;
constexpr int canauxSortie = 2;
// About 23 ms at 44.1 kHz: short enough that a click is heard with the pick-up.
constexpr int trameSortie = 1024;
constexpr auto intervalleAttente = std::chrono::milliseconds(10);

std::size_t Indice(Son son) {
    return static_cast<std::size_t>(son);
}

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

class Mixeur {
  public:
    Mixeur() {
        if (Mix_OpenAudio(frequenceSortie, MIX_DEFAULT_FORMAT, canauxSortie, trameSortie) != 0)
            throw EchecAudio{};
    }
    ~Mixeur() { Mix_CloseAudio(); }
    Mixeur(const Mixeur&) = delete;
    Mixeur& operator=(const Mixeur&) = delete;
};

struct LibererEnregistrement {
    void operator()(Mix_Chunk* enregistrement) const { Mix_FreeChunk(enregistrement); }
};
using Enregistrement = std::unique_ptr<Mix_Chunk, LibererEnregistrement>;

Enregistrement Charger(const char* nom) {
    QFile fichier(QStringLiteral(":/sons/%1.wav").arg(QString::fromLatin1(nom)));
    if (!fichier.open(QIODevice::ReadOnly)) throw EchecAudio{};
    const QByteArray octets = fichier.readAll();
    // The mixer converts the samples into a buffer of its own: the bytes need not outlive
    // the call, and the stream is closed by it (the final 1).
    Enregistrement enregistrement(
        Mix_LoadWAV_RW(SDL_RWFromConstMem(octets.constData(), static_cast<int>(octets.size())), 1));
    if (!enregistrement) throw EchecAudio{};
    return enregistrement;
}

std::array<Enregistrement, nbSons> ChargerTout() {
    std::array<Enregistrement, nbSons> enregistrements;
    for (std::size_t i = 0; i < enregistrements.size(); ++i)
        enregistrements[i] = Charger(nomsFichiers[i]);
    return enregistrements;
}

bool Sonne(int canal, const Mix_Chunk* enregistrement) {
    return Mix_Playing(canal) != 0 && Mix_GetChunk(canal) == enregistrement;
}

} // namespace

// The open output with its recordings. Members are released in reverse order: the
// recordings (which silences their voices), then the output, then SDL's audio.
class SonsSdl::Sortie {
  public:
    Sortie() : enregistrements_(ChargerTout()) {
        Mix_AllocateChannels(canauxAuDepart);
        Mix_ReserveChannels(canalBoucle + 1);
    }

    void Demarrer(Son son, bool attendre) {
        Mix_Chunk* const enregistrement = enregistrements_[Indice(son)].get();
        if (son == sonEnBoucle) {
            Mix_PlayChannel(canalBoucle, enregistrement, -1);
            return;
        }
        int canal = Mix_PlayChannel(-1, enregistrement, 0);
        if (canal < 0) {
            // Every channel is busy: voices are never refused, so make room for more.
            Mix_AllocateChannels(2 * Mix_AllocateChannels(-1));
            canal = Mix_PlayChannel(-1, enregistrement, 0);
        }
        if (!attendre || canal < 0) return;
        while (Sonne(canal, enregistrement)) std::this_thread::sleep_for(intervalleAttente);
    }

    void Arreter(Son son) {
        for (const int canal : CanauxDe(son)) Mix_HaltChannel(canal);
    }

    int Voix(Son son) const { return static_cast<int>(CanauxDe(son).size()); }

  private:
    // The channels where a voice of the item is sounding.
    std::vector<int> CanauxDe(Son son) const {
        const Mix_Chunk* const enregistrement = enregistrements_[Indice(son)].get();
        std::vector<int> canaux;
        for (int canal = 0; canal < Mix_AllocateChannels(-1); ++canal)
            if (Sonne(canal, enregistrement)) canaux.push_back(canal);
        return canaux;
    }

    SousSystemeAudio audio_;
    Mixeur mixeur_;
    std::array<Enregistrement, nbSons> enregistrements_;
};

SonsSdl::SonsSdl() {
    try {
        sortie_ = std::make_unique<Sortie>();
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
