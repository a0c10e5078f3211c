#include "mail/entetes.h"

#include <gtest/gtest.h>

namespace {

TEST(EncoderEnTete, LeavesPrintableAsciiAsItIs) {
    EXPECT_EQ(EncoderEnTete("puzzle pour Zadimo"), "puzzle pour Zadimo");
    EXPECT_EQ(EncoderEnTete(""), "");
}

TEST(EncoderEnTete, EncodesAccentsAsUtf8Words) {
    EXPECT_EQ(EncoderEnTete("Un problème pour Zadimo."),
              "=?UTF-8?B?VW4gcHJvYmzDqG1lIHBvdXIgWmFkaW1vLg==?=");
}

TEST(EncoderEnTete, EncodesALineBreakSoThatItCannotStartAHeader) {
    EXPECT_EQ(EncoderEnTete("a\r\nb"), "=?UTF-8?B?YQ0KYg==?=");
}

TEST(EncoderEnTete, SplitsLongTextsBetweenCharactersIntoShortWords) {
    // 60 bytes of two-byte letters: the cut at 45 would fall inside a letter, so it comes at 44.
    std::string texte;
    for (int i = 0; i < 30; ++i) texte += "é";
    const std::string code = EncoderEnTete(texte);
    EXPECT_EQ(code, "=?UTF-8?B?w6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6k=?= "
                    "=?UTF-8?B?w6nDqcOpw6nDqcOpw6nDqQ==?=");
    EXPECT_LE(code.find(' '), 75u);
}

struct CasExpediteur {
    const char* saisi;
    const char* enTete;
    const char* enveloppe;
};

class Expediteur : public testing::TestWithParam<CasExpediteur> {};

TEST_P(Expediteur, GivesTheHeaderAndTheEnvelopeAddress) {
    EXPECT_EQ(EnTeteExpediteur(GetParam().saisi), GetParam().enTete);
    EXPECT_EQ(AdresseEnveloppe(GetParam().saisi), GetParam().enveloppe);
}

INSTANTIATE_TEST_SUITE_P(
    FormesSaisies, Expediteur,
    testing::Values(CasExpediteur{"moi@exemple.fr", "moi@exemple.fr", "moi@exemple.fr"},
                    CasExpediteur{"", "", ""},
                    CasExpediteur{"Jean Dupont <jean@exemple.fr>", "Jean Dupont <jean@exemple.fr>",
                                  "jean@exemple.fr"},
                    CasExpediteur{"<jean@exemple.fr>", "<jean@exemple.fr>", "jean@exemple.fr"},
                    CasExpediteur{"Zoé <zoe@exemple.fr>", "=?UTF-8?B?Wm/DqQ==?= <zoe@exemple.fr>",
                                  "zoe@exemple.fr"},
                    CasExpediteur{"Dupont, Jean <jean@exemple.fr>",
                                  "\"Dupont, Jean\" <jean@exemple.fr>", "jean@exemple.fr"},
                    // A nickname alone goes as typed, and the server decides.
                    CasExpediteur{"Zoé", "=?UTF-8?B?Wm/DqQ==?=", "Zoé"},
                    // Brackets that do not close, or stray ones, stay out of the envelope.
                    CasExpediteur{"moi <moi@exemple.fr", "moi <moi@exemple.fr",
                                  "moi moi@exemple.fr"},
                    CasExpediteur{"moi>@exemple.fr", "moi>@exemple.fr", "moi@exemple.fr"}));

TEST(DispositionPieceJointe, QuotesAnAsciiNameAndEncodesAnyOther) {
    EXPECT_EQ(DispositionPieceJointe("Maison.zdp"), "attachment; filename=\"Maison.zdp\"");
    EXPECT_EQ(DispositionPieceJointe("Le \"grand\" \\ carré.zdp").find('\n'), std::string::npos);
    EXPECT_EQ(DispositionPieceJointe("Le \"grand\".zdp"),
              "attachment; filename=\"Le \\\"grand\\\".zdp\"");
    EXPECT_EQ(DispositionPieceJointe("Toi & moi é.zdp"),
              "attachment; filename=\"=?UTF-8?B?VG9pICYgbW9pIMOpLnpkcA==?=\"; "
              "filename*=UTF-8''Toi%20%26%20moi%20%C3%A9.zdp");
    // A file name may hold a line break; it must not become a header of its own.
    EXPECT_EQ(DispositionPieceJointe("a\r\nb"),
              "attachment; filename=\"=?UTF-8?B?YQ0KYg==?=\"; filename*=UTF-8''a%0D%0Ab");
}

TEST(DateCourrier, WritesEnglishNamesInUtc) {
    EXPECT_EQ(DateCourrier(0), "Thu, 01 Jan 1970 00:00:00 +0000");
    EXPECT_EQ(DateCourrier(1700000000), "Tue, 14 Nov 2023 22:13:20 +0000");
}

} // namespace
