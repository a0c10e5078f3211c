#include "mail/adresse_locale.h"
#include "mail/courriel.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace {

TEST(AdresseLocale, GivesTheFirstIPv4AddressOfAName) {
    EXPECT_EQ(PremiereAdresseIPv4("192.0.2.7"), "192.0.2.7");
    EXPECT_EQ(PremiereAdresseIPv4("localhost"), "127.0.0.1");
}

TEST(AdresseLocale, ANameThatResolvesToNothingIsAnErrorForThePlayer) {
    try {
        PremiereAdresseIPv4("");
        FAIL() << "no error";
    } catch (const ErreurCourrier& e) {
        EXPECT_EQ(std::string(e.what()).rfind("L'adresse de l'ordinateur  est introuvable : ", 0),
                  0u)
            << e.what();
    }
}

TEST(AdresseLocale, TheMachineHasADottedIPv4Address) {
    // Many machines answer 127.0.0.1 here, which the form reads as "no network".
    const std::string adresse = AdresseLocaleSysteme().Lire();
    in_addr lue{};
    EXPECT_EQ(inet_pton(AF_INET, adresse.c_str(), &lue), 1) << adresse;
}

} // namespace
