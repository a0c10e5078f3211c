#include "services/mixeur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

// The mixing on its own, with no device: a loud 1 kHz tone stands for every recording, so
// that a voice cut mid-wave shows as a step far larger than any the tone makes.
namespace {

constexpr int frequence = 44100;
constexpr double ton = 1000;
constexpr float amplitude = 0.8f;

Mixeur::Enregistrement Ton(double secondes) {
    const auto trames = static_cast<std::size_t>(secondes * frequence);
    Mixeur::Enregistrement e(trames);
    for (std::size_t t = 0; t < trames; ++t)
        e[t] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * ton * t / frequence));
    return e;
}

Mixeur MixeurDeTons() {
    std::array<Mixeur::Enregistrement, nbSons> enregistrements;
    for (auto& e : enregistrements) e = Ton(0.5);
    return Mixeur(std::move(enregistrements), frequence);
}

// The left channel of the next `trames` frames.
std::vector<float> Gauche(Mixeur& mixeur, std::size_t trames) {
    std::vector<float> stereo(2 * trames);
    mixeur.Melanger(stereo.data(), trames);
    std::vector<float> gauche(trames);
    for (std::size_t t = 0; t < trames; ++t) gauche[t] = stereo[2 * t];
    return gauche;
}

// The largest step from one sample to the next.
float PlusGrandPas(const std::vector<float>& x) {
    float pas = 0;
    for (std::size_t i = 1; i < x.size(); ++i) pas = std::max(pas, std::abs(x[i] - x[i - 1]));
    return pas;
}

const float pasDuTon = amplitude * static_cast<float>(2 * std::numbers::pi * ton / frequence);

// Stopped mid-wave, the tone neither jumps to silence, which the player hears as a click, nor
// lingers: it is gone between 5 and 10 ms later.
TEST(Mixeur, AStoppedVoiceFadesOutWithinTenMillisecondsWithoutAStep) {
    for (const Son son : {Son::Bravo, Son::Apropos}) {
        Mixeur mixeur = MixeurDeTons();
        mixeur.Demarrer(son);
        std::vector<float> x = Gauche(mixeur, 1003); // stopped away from a zero crossing
        ASSERT_GT(std::abs(x.back()), amplitude / 2);
        mixeur.Arreter(son);
        EXPECT_EQ(mixeur.NombreDeVoix(son), 0);
        const std::vector<float> apres = Gauche(mixeur, frequence / 50);
        x.insert(x.end(), apres.begin(), apres.end());
        EXPECT_LE(PlusGrandPas(x), pasDuTon * 1.01f);

        const auto fin = std::find_if(apres.rbegin(), apres.rend(), [](float v) { return v != 0; });
        const double dureeMs = 1000.0 * static_cast<double>(apres.rend() - fin) / frequence;
        EXPECT_GE(dureeMs, 5.0);
        EXPECT_LE(dureeMs, 10.0);
        EXPECT_TRUE(mixeur.Silencieux());
    }
}

// Started again, the loop has one voice; the one it replaces fades out rather than stopping dead.
TEST(Mixeur, RestartingTheLoopKeepsOneVoiceWithoutAStep) {
    Mixeur mixeur = MixeurDeTons();
    mixeur.Demarrer(Son::Apropos);
    std::vector<float> x = Gauche(mixeur, 1003);
    mixeur.Demarrer(Son::Apropos);
    EXPECT_EQ(mixeur.NombreDeVoix(Son::Apropos), 1);
    const std::vector<float> apres = Gauche(mixeur, 2000);
    x.insert(x.end(), apres.begin(), apres.end());
    // The old voice fading out and the new one starting add up to at most two tones' steps.
    EXPECT_LE(PlusGrandPas(x), 2 * pasDuTon * 1.01f);
}

TEST(Mixeur, ThePlainVoiceEndsAndTheLoopPlaysOn) {
    Mixeur mixeur = MixeurDeTons();
    const Mixeur::Voix ponctuelle = mixeur.Demarrer(Son::Prise);
    const Mixeur::Voix boucle = mixeur.Demarrer(Son::Apropos);
    Gauche(mixeur, frequence); // twice the recordings' length
    EXPECT_FALSE(mixeur.Sonne(ponctuelle));
    EXPECT_TRUE(mixeur.Sonne(boucle));
    EXPECT_EQ(mixeur.NombreDeVoix(Son::Apropos), 1);
}

TEST(Mixeur, VoicesAddUpAndTheSumIsHeldWithinFullScale) {
    Mixeur mixeur = MixeurDeTons();
    mixeur.Demarrer(Son::Prise);
    const float un = PlusGrandPas(Gauche(mixeur, 100));
    Mixeur deux = MixeurDeTons();
    deux.Demarrer(Son::Prise);
    deux.Demarrer(Son::Depose);
    const std::vector<float> somme = Gauche(deux, 100);
    EXPECT_NEAR(PlusGrandPas(somme), 2 * un, 1e-4);
    Mixeur trois = MixeurDeTons();
    for (int i = 0; i < 3; ++i) trois.Demarrer(Son::Bravo);
    const std::vector<float> sature = Gauche(trois, frequence / 100);
    EXPECT_EQ(*std::max_element(sature.begin(), sature.end()), 1.0f);
    EXPECT_EQ(*std::min_element(sature.begin(), sature.end()), -1.0f);
}

} // namespace
