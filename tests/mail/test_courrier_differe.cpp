#include "mail/courrier_differe.h"
#include "problems/erreur_es.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

// The SMTP exchange loaded apart from the program, through the real module.
namespace {

bool Charge(const std::string& bibliotheque) {
    std::ifstream cartes("/proc/self/maps");
    const std::string texte{std::istreambuf_iterator<char>(cartes), {}};
    return texte.find(bibliotheque) != std::string::npos;
}

Courriel Message(const std::string& chemin) {
    return {"", "ami@example.org", "Un problème", "Bonjour", {chemin, "Chat.zdp"}};
}

TEST(CourrierDiffere, TheExchangeLoadsOnlyOnTheFirstSendWhichGoesThroughIt) {
    CourrierDiffere courrier;
    EXPECT_FALSE(Charge("zadimo-smtp.so"));
    // A file that cannot be read: only the real exchange reads it, before any network.
    const Compte compte("moi", "secret");
    EXPECT_THROW(courrier.Envoyer(Message("/nulle/part/Chat.zdp"), "example.org", compte, {}),
                 ErreurES);
    EXPECT_TRUE(Charge("zadimo-smtp.so"));
}

// The form's checks ask the exchange how it sends an international name: the first such name
// loads it, and libcurl with it, and the answer is libcurl's own.
TEST(CourrierDiffere, AnInternationalNameLoadsTheExchangeWhichConvertsItAsLibcurlDoes) {
    // libcurl converts names under a UTF-8 locale alone, as the game runs.
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    CourrierDiffere courrier;
    EXPECT_FALSE(Charge("libcurl"));
    EXPECT_EQ(courrier.NomInternational("café.fr"), "xn--caf-dma.fr");
    EXPECT_TRUE(Charge("zadimo-smtp.so"));
    EXPECT_TRUE(Charge("libcurl"));
    // Full-width signs become the ASCII ones, as they would go on the wire.
    EXPECT_EQ(courrier.NomInternational("exemple.org＜x"), "exemple.org<x");
}

TEST(CourrierDiffere, WithoutItsModuleTheSendAndTheCheckFailNamingWhy) {
    CourrierDiffere courrier("zadimo-absent.so");
    const std::function<void()> operations[] = {
        [&] {
            const Compte compte("moi", "secret");
            courrier.Envoyer(Message("/nulle/part"), "example.org", compte, {});
        },
        [&] { courrier.NomInternational("café.fr"); },
    };
    for (const auto& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "went on without an exchange";
        } catch (const ErreurCourrier& erreur) {
            EXPECT_NE(std::string(erreur.what()).find("zadimo-absent.so"), std::string::npos)
                << erreur.what();
        }
    }
}

} // namespace
