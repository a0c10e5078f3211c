#include "problems/editeur.h"

#include <gtest/gtest.h>

namespace {

TEST(MotsDePasseEgaux, IgnoresTheCaseOfAsciiLettersOnly) {
    const struct {
        const char* saisi;
        const char* attendu;
        bool egaux;
    } cas[] = {
        {"secret", "SECRET", true},
        {"SeCrEt", "sEcReT", true},
        {"", "", true},
        {"a", "", false},
        {"secret", "secrets", false},
        {"\xe9t\xe9", "\xc9T\xc9", false}, // é is not É
        {"\xe9t\xe9", "\xe9T\xe9", true},
        {"[@]", "{`}", false}, // neighbours of the letters
    };
    for (const auto& c : cas)
        EXPECT_EQ(MotsDePasseEgaux(c.saisi, c.attendu), c.egaux) << c.saisi << " / " << c.attendu;
}

TEST(TexteEnregistrable, RefusesBytesThatWouldScrambleToCrOrCtrlZ) {
    // The key starts with "t" (116): 269 - 116 = 153 becomes CR, 282 - 116 = 166 Ctrl-Z.
    EXPECT_FALSE(TexteEnregistrable("\x99"));
    EXPECT_FALSE(TexteEnregistrable("\xa6"));
    EXPECT_TRUE(TexteEnregistrable("\x9a"));
    EXPECT_TRUE(TexteEnregistrable("Maison \xe9t\xe9 \xc0 l'\xeele"));
    EXPECT_TRUE(TexteEnregistrable(""));
    // The same byte is harmless under another key letter: "a" (97) at the second place.
    EXPECT_TRUE(TexteEnregistrable("x\x99"));
}

TEST(TitreUtilisableCommeNom, KeepsFilesInsideTheProblemFolder) {
    for (const char* bon : {"Maison", "Le chat", "..x", ".cach\xe9", "a.b"})
        EXPECT_TRUE(TitreUtilisableCommeNom(bon)) << bon;
    for (const char* mauvais : {"", ".", "..", "../x", "a/b", "a\\b", "tab\there", "\x7f"})
        EXPECT_FALSE(TitreUtilisableCommeNom(mauvais)) << mauvais;
}

} // namespace
