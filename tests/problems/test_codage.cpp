/*
 * Checks that Coder adds a repeating key to a text byte by byte, modulo 256, and that Decoder
 * subtracts it again, so that one undoes the other and the length stays the same.
 */
#include "problems/codage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string TousLesOctets() {
    std::string octets;
    // The counter is an int because an 8-bit one could not reach 256 to end the loop.
    for (int valeur = 0; valeur < 256; ++valeur) octets.push_back(static_cast<char>(valeur));
    return octets;
}

TEST(Codage, RoundTripsEveryByteValueWithAKeyShorterThanTheText) {
    const std::string texte = TousLesOctets();
    for (const std::string_view cle : {cleCodage, std::string_view("a"), std::string_view("zz")}) {
        SCOPED_TRACE(std::string(cle));
        const std::string brouille = Coder(cle, texte);
        EXPECT_EQ(brouille.size(), texte.size());
        EXPECT_NE(brouille, texte);
        EXPECT_EQ(Decoder(cle, brouille), texte);
    }
}

TEST(Codage, AddsTheKeyModulo256StartingAgainFromItsFirstLetterAtTheTenthByte) {
    // Zero bytes show the key itself; the tenth byte takes the first letter again.
    EXPECT_EQ(Coder(cleCodage, std::string(10, '\0')), "tanzadimot");
    EXPECT_EQ(Coder(cleCodage, "0"), std::string(1, static_cast<char>('0' + 't')));
    // 0xFF + 0x61 is 0x160, of which the byte keeps 0x60; going back, 0 - 0x61 wraps round to
    // 0x9F.
    EXPECT_EQ(Coder("a", "\xFF"), "\x60");
    EXPECT_EQ(Decoder("a", std::string(1, '\0')), "\x9F");
}

TEST(Codage, LeavesTheTextUnchangedWithAnEmptyKey) {
    const std::string texte = TousLesOctets();
    EXPECT_EQ(Coder("", texte), texte);
    EXPECT_EQ(Decoder("", texte), texte);
}

TEST(Codage, GivesAnEmptyResultForAnEmptyText) {
    EXPECT_EQ(Coder(cleCodage, ""), "");
    EXPECT_EQ(Decoder(cleCodage, ""), "");
}

} // namespace
