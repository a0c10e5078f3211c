#include "services/fichiers_embarques.h"
#include "services/sons_livres.h"
#include "services/sons_sdl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <signal.h>
#include <string>
#include <thread>

// These tests play through SDL's dummy driver, which consumes the sound in real time.
namespace {

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

double SecondesDepuis(Horloge::time_point debut) {
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

class MixeurReel : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(sons.actif()) << "no output on SDL's dummy driver"; }
    SonsSdl sons{FichiersEmbarques().fichiers()};
};

TEST_F(MixeurReel, VoicesOfOneItemOverlapWithoutLimit) {
    sons.Demarrer(Son::Bravo);
    sons.Demarrer(Son::Bravo);
    EXPECT_EQ(sons.voix(Son::Bravo), 2);
    // More than the mixer's first channels: none is refused.
    for (int i = 2; i < 40; ++i) sons.Demarrer(Son::Bravo);
    EXPECT_EQ(sons.voix(Son::Bravo), 40);
}

TEST_F(MixeurReel, StopSilencesEveryVoiceOfTheItemAndNoOther) {
    for (int i = 0; i < 3; ++i) sons.Demarrer(Son::Bravo);
    sons.Demarrer(Son::Depart);
    sons.Demarrer(Son::Apropos);
    sons.Arreter(Son::Bravo);
    EXPECT_EQ(sons.voix(Son::Bravo), 0);
    EXPECT_EQ(sons.voix(Son::Depart), 1);
    EXPECT_EQ(sons.voix(Son::Apropos), 1);
}

// Waiting for the loop's end would be waiting for good. That it plays on past its length is the
// mixer's, checked without a clock.
TEST_F(MixeurReel, TheLoopIsNeverWaitedForAndPlaysUntilStopped) {
    const auto debut = Horloge::now();
    sons.Demarrer(Son::Apropos, true);
    EXPECT_LT(SecondesDepuis(debut), 1.0);
    EXPECT_EQ(sons.voix(Son::Apropos), 1);
    sons.Arreter(Son::Apropos);
    EXPECT_EQ(sons.voix(Son::Apropos), 0);
}

TEST_F(MixeurReel, TheLoopNeverCutsAPlainVoiceShort) {
    sons.Demarrer(Son::Bravo);
    sons.Demarrer(Son::Apropos);
    sons.Demarrer(Son::Apropos);
    EXPECT_EQ(sons.voix(Son::Bravo), 1);
    EXPECT_EQ(sons.voix(Son::Apropos), 1);
}

// Whether SDL's audio thread, which wakes at every buffer, is running in this process (known
// by the name it gives itself once started).
bool FilAudio() {
    for (const auto& fil : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream nom(fil.path() / "comm");
        std::string texte;
        std::getline(nom, texte);
        if (texte.starts_with("SDLAudio")) return true;
    }
    return false;
}

bool AttendreQue(const std::function<bool()>& condition) {
    const auto limite = Horloge::now() + 10s;
    while (!condition()) {
        if (Horloge::now() > limite) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Silent, the game keeps no audio thread awake; the next sound opens the output again and
// sounds at once.
TEST_F(MixeurReel, TheOutputClosesOnceSilentAndTheNextSoundOpensItAgain) {
    sons.Demarrer(Son::Prise);
    EXPECT_TRUE(sons.ouverte());
    EXPECT_TRUE(AttendreQue(FilAudio));
    ASSERT_TRUE(AttendreQue([&] { return !sons.ouverte(); }));
    EXPECT_TRUE(AttendreQue([] { return !FilAudio(); }));

    sons.Demarrer(Son::Prise);
    EXPECT_TRUE(sons.ouverte());
    EXPECT_TRUE(AttendreQue(FilAudio));
    EXPECT_EQ(sons.voix(Son::Prise), 1);

    // A sound while the device is still closing (its thread takes a buffer's time to end)
    // sounds all the same, though the driver allows one device alone.
    ASSERT_TRUE(AttendreQue([&] { return !sons.ouverte(); }));
    sons.Demarrer(Son::Prise);
    EXPECT_EQ(sons.voix(Son::Prise), 1);
}

// Otherwise a terminate signal would be swallowed and the game could not be stopped by it.
TEST_F(MixeurReel, LeavesTheTerminationSignalsToTheProgram) {
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction action = {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

class AttenteDeLaFin : public MixeurReel, public testing::WithParamInterface<SonLivre> {};

TEST_P(AttenteDeLaFin, ReturnsOnlyOnceTheVoiceHasFinished) {
    const SonLivre& son = GetParam();
    const auto debut = Horloge::now();
    sons.Demarrer(son.son, true);
    const double attente = SecondesDepuis(debut);
    // SDL's dummy driver plays each 512-frame buffer of 11.6 ms in a whole 11 ms, a little
    // faster than time; and the mixer may take the last samples one buffer ahead of the device.
    constexpr double tempsParTampon = 11.0 / (512 * 1000.0 / 44100);
    EXPECT_GE(attente, son.secondes * tempsParTampon - 0.05);
    EXPECT_EQ(sons.voix(son.son), 0);
}

INSTANTIATE_TEST_SUITE_P(EffetsPonctuels, AttenteDeLaFin, testing::ValuesIn(sonsPonctuels));

// Sets an environment variable for one test's span, putting back what was there.
class VariableTemporaire {
  public:
    VariableTemporaire(const char* nom, const char* valeur) : nom_(nom) {
        if (const char* avant = std::getenv(nom)) avant_ = avant;
        setenv(nom, valeur, 1);
    }
    ~VariableTemporaire() {
        if (avant_)
            setenv(nom_, avant_->c_str(), 1);
        else
            unsetenv(nom_);
    }
    VariableTemporaire(const VariableTemporaire&) = delete;
    VariableTemporaire& operator=(const VariableTemporaire&) = delete;

  private:
    const char* nom_;
    std::optional<std::string> avant_;
};

struct SansSortie {
    const char* nom;
    const char* pilote;
    const char* peripherique;
};

std::ostream& operator<<(std::ostream& flux, const SansSortie& cas) {
    return flux << cas.nom;
}

class ModeMuet : public testing::TestWithParam<SansSortie> {};

TEST_P(ModeMuet, EverythingIsSilentAndNothingWaits) {
    const VariableTemporaire pilote("SDL_AUDIODRIVER", GetParam().pilote);
    const VariableTemporaire peripherique("AUDIODEV", GetParam().peripherique);
    SonsSdl sons(FichiersEmbarques().fichiers());
    EXPECT_FALSE(sons.actif());

    const auto debut = Horloge::now();
    for (const Son son :
         {Son::Prise, Son::Depose, Son::Bravo, Son::Rotation, Son::Depart, Son::Apropos}) {
        sons.Demarrer(son, true);
        EXPECT_EQ(sons.voix(son), 0);
        sons.Arreter(son);
    }
    // Far less than the leaving sound alone would take.
    EXPECT_LT(SecondesDepuis(debut), 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ModeMuet,
    testing::Values(SansSortie{"PiloteInconnu", "aucun", ""}, // SDL's audio cannot start
                    SansSortie{"PeripheriqueInconnu", "alsa", "aucun"})); // nor open a device

} // namespace
