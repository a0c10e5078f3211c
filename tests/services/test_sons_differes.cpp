#include "services/sons_differes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

// The sound output loaded apart from the program, through the real module on SDL's dummy
// driver. This program links nothing of SDL itself.
namespace {

using Horloge = std::chrono::steady_clock;

bool Charge(const std::string& bibliotheque) {
    std::ifstream cartes("/proc/self/maps");
    const std::string texte{std::istreambuf_iterator<char>(cartes), {}};
    return texte.find(bibliotheque) != std::string::npos;
}

double SecondesDepuis(Horloge::time_point debut) {
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

TEST(SonsDifferes, SdlLoadsOnlyOnceAskedForAndThenPlaysInRealTime) {
    SonsDifferes sons;
    EXPECT_FALSE(Charge("libSDL2"));
    sons.Preparer();
    const auto debut = Horloge::now();
    // The pick-up lasts 0.10 s: waiting for its end shows a real output under it.
    sons.Demarrer(Son::Prise, true);
    EXPECT_GE(SecondesDepuis(debut), 0.05);
    EXPECT_TRUE(Charge("libSDL2"));
    EXPECT_TRUE(Charge("zadimo-sons.so"));
}

TEST(SonsDifferes, WithoutItsModuleTheGameIsSilentAndNothingWaits) {
    SonsDifferes sons("zadimo-absent.so");
    const auto debut = Horloge::now();
    sons.Demarrer(Son::Depart, true);
    sons.Arreter(Son::Depart);
    EXPECT_LT(SecondesDepuis(debut), 0.5); // the leaving sound alone takes 0.99 s
}

} // namespace
