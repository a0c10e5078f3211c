/*
 * Pins down the text that goes into mail headers: encoded words, folded long values, the
 * attachment's disposition, the sender in its header and envelope forms, and the date. Short
 * results are compared in full with the expected text. For long ones LigneLaPlusLongue rebuilds
 * the header, measures its longest line and checks that each CRLF is followed by a space, while
 * Repete supplies the long input. The tests share no state, so they can run in any order.
 */
#include "mail/entetes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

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
    // The first word holds 22 letters, 44 bytes, and the second the other 8. The 44 bytes make 60
    // base64 characters, and the 12 around them bring the word to 72, within the 75 that RFC 2047
    // allows an encoded word.
    EXPECT_EQ(code, "=?UTF-8?B?w6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6k=?=\r\n "
                    "=?UTF-8?B?w6nDqcOpw6nDqcOpw6nDqQ==?=");
    EXPECT_LE(code.find('\r'), 75u);
}

// The longest line of a header value, its name included, and whether every break folds.
std::size_t LigneLaPlusLongue(std::string_view nom, std::string_view valeur) {
    // The name and its colon share the first line with the value, so they count towards its
    // length.
    const std::string entete = std::string(nom) + ": " + std::string(valeur);
    std::size_t plusLongue = 0;
    std::size_t debut = 0;
    // A line runs from debut to the CR, so the break itself is not counted, but the space that
    // opens a continuation line is.
    for (std::size_t fin; (fin = entete.find("\r\n", debut)) != std::string::npos;
         debut = fin + 2) {
        plusLongue = std::max(plusLongue, fin - debut);
        // If the value ended in a break, this index would be the string's size, which reads as a
        // null character and fails the check.
        EXPECT_EQ(entete[fin + 2], ' ') << "a break that does not fold starts a header";
    }
    EXPECT_EQ(entete.find_first_of("\r\n", debut), std::string::npos);
    // The last line has no break after it, so the loop has not measured it; a value without a
    // break is measured here alone.
    return std::max(plusLongue, entete.size() - debut);
}

std::string Repete(std::string_view motif, int fois) {
    std::string texte;
    for (int i = 0; i < fois; ++i) texte += motif;
    return texte;
}

// Mail allows 998 characters a line; these stay far below, near the 78 it recommends.
constexpr std::size_t ligneMax = 90;

TEST(EnTetes, LongValuesFoldIntoLinesMailAllows) {
    // A 33,000-character accented sender used to make one line of that length.
    const std::string nom = Repete("é", 11000);
    EXPECT_LE(LigneLaPlusLongue("From", EnTeteExpediteur(nom + " <zoe@exemple.fr>")), ligneMax);
    EXPECT_LE(LigneLaPlusLongue("From", EnTeteExpediteur(Repete("a", 5000) + " <z@e.fr>")),
              ligneMax);
    EXPECT_LE(LigneLaPlusLongue("From", EnTeteExpediteur(nom)), ligneMax);
    // Plain ASCII is not enough to leave a text as it is: this run has no space to fold at, and
    // would make one line of over 2,000 characters.
    EXPECT_LE(LigneLaPlusLongue("Subject", EncoderEnTete(Repete("x", 2000))), ligneMax);
    // 100 Cyrillic letters used to make a 1,011-character line.
    EXPECT_LE(
        LigneLaPlusLongue("Content-Disposition", DispositionPieceJointe(Repete("д", 100) + ".zdp")),
        ligneMax);
    EXPECT_LE(
        LigneLaPlusLongue("Content-Disposition", DispositionPieceJointe(Repete("a", 250) + ".zdp")),
        ligneMax);
}

TEST(DispositionPieceJointe, SplitsALongNameIntoNumberedSectionsThatNeverCutAnEscape) {
    const std::string valeur = DispositionPieceJointe(Repete("é", 30));
    EXPECT_NE(valeur.find("filename*0*=UTF-8''%C3%A9"), std::string::npos) << valeur;
    EXPECT_NE(valeur.find(";\r\n filename*1*=%C3%A9"), std::string::npos) << valeur;
    // Joined back, the sections give the whole name.
    std::string code;
    // Each turn takes what stands between a section's equals sign and the next semicolon, or the
    // end of the value for the last section, then moves to the next name. Starting at section 0
    // skips any plain filename before it.
    for (std::size_t i = valeur.find("filename*0*=UTF-8''"); i != std::string::npos;) {
        const std::size_t debut = valeur.find('=', i) + 1;
        const std::size_t fin = valeur.find(';', debut);
        code += valeur.substr(debut, fin == std::string::npos ? fin : fin - debut);
        i = valeur.find(" filename*", debut);
    }
    // The charset prefix appears once, as only section 0 carries it.
    EXPECT_EQ(code, "UTF-8''" + Repete("%C3%A9", 30));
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

// A comma separates addresses in a header, so a name holding one is quoted. Accents change the
// name alone, and the address stays readable in its brackets. Without a closed pair the envelope
// keeps the whole text less its brackets.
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
    EXPECT_LE(LigneLaPlusLongue("Content-Disposition",
                                DispositionPieceJointe("Le \"grand\" \\ carré.zdp")),
              998u);
    EXPECT_EQ(DispositionPieceJointe("Le \"grand\".zdp"),
              "attachment; filename=\"Le \\\"grand\\\".zdp\"");
    // A name outside ASCII goes in twice: as an encoded word in filename, and percent-encoded in
    // filename*, where the space becomes %20 and the ampersand %26.
    EXPECT_EQ(DispositionPieceJointe("Toi & moi é.zdp"),
              "attachment;\r\n filename=\"=?UTF-8?B?VG9pICYgbW9pIMOpLnpkcA==?=\";\r\n "
              "filename*=UTF-8''Toi%20%26%20moi%20%C3%A9.zdp");
    // A file name may hold a line break; it must not become a header of its own.
    EXPECT_EQ(DispositionPieceJointe("a\r\nb"),
              "attachment;\r\n filename=\"=?UTF-8?B?YQ0KYg==?=\";\r\n filename*=UTF-8''a%0D%0Ab");
}

TEST(DateCourrier, WritesEnglishNamesInUtc) {
    EXPECT_EQ(DateCourrier(0), "Thu, 01 Jan 1970 00:00:00 +0000");
    // This is 19,675 days and 80,000 seconds after the epoch: five weekdays past Thursday, at
    // 22:13:20.
    EXPECT_EQ(DateCourrier(1700000000), "Tue, 14 Nov 2023 22:13:20 +0000");
}

} // namespace
