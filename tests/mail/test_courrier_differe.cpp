#include "mail/courrier_differe.h"
#include "problems/erreur_es.h"

#include <gtest/gtest.h>

#include <fstream>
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

TEST(CourrierDiffere, WithoutItsModuleTheSendFailsNamingWhy) {
    CourrierDiffere courrier("zadimo-absent.so");
    try {
        const Compte compte("moi", "secret");
        courrier.Envoyer(Message("/nulle/part"), "example.org", compte, {});
        FAIL() << "sent without an exchange";
    } catch (const ErreurCourrier& erreur) {
        EXPECT_NE(std::string(erreur.what()).find("zadimo-absent.so"), std::string::npos)
            << erreur.what();
    }
}

} // namespace
