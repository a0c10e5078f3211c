#include "texte/windows1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Cas {
    const char* utf8;
    std::optional<std::string> octets;
};

// Latin-1's upper half stands for itself; bytes 0x80 to 0x9F stand for the typographic
// characters Windows-1252 puts there, and the five it leaves undefined for their C1 control.
TEST(DepuisUtf8, GivesTheByteOfEveryCharacterWindows1252Holds) {
    const Cas cas[] = {
        {"", ""},
        {"Le tangram", "Le tangram"},
        {"Flèche à l'œil", "Fl\xE8"
                           "che \xE0 l'\x9C"
                           "il"},
        {"\u00A0\u00FF", "\xA0\xFF"},
        {"€‚ƒ„…†‡", "\x80\x82\x83\x84\x85\x86\x87"},
        {"Ÿž™—", "\x9F\x9E\x99\x97"},
        {"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"},
    };
    for (const auto& [utf8, octets] : cas) EXPECT_EQ(windows1252::DepuisUtf8(utf8), octets) << utf8;
}

// A C1 control whose byte Windows-1252 gives to another character has no byte of its own.
TEST(DepuisUtf8, RefusesEveryCharacterWindows1252CannotHoldOrPutsTheReplacementInItsPlace) {
    const struct {
        const char* utf8;
        std::string remplace;
    } cas[] = {
        {"\u0080", "?"},     {"\u009F", "?"},        {"\u0100", "?"},
        {"a → b", "a ? b"},  {"\uFFFD", "?"},        {"été 😀 !", "\xE9t\xE9 ? !"},
        {"\U0010FFFF", "?"}, {"\u4E2D\u6587", "??"},
    };
    for (const auto& [utf8, remplace] : cas) {
        EXPECT_EQ(windows1252::DepuisUtf8(utf8), std::nullopt) << utf8;
        EXPECT_EQ(windows1252::DepuisUtf8(utf8, '?'), remplace) << utf8;
    }
}

// The characters of a text that is not UTF-8 are unknown: no replacement stands for them.
TEST(DepuisUtf8, RefusesATextThatIsNotWellFormedUtf8EvenWithAReplacement) {
    for (const char* faux :
         {"Fl\xE8"
          "che",
          "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xFF"}) {
        EXPECT_EQ(windows1252::DepuisUtf8(faux), std::nullopt);
        EXPECT_EQ(windows1252::DepuisUtf8(faux, '?'), std::nullopt);
    }
}

TEST(Windows1252, EveryByteComesBackFromItsUtf8Form) {
    std::string tous;
    for (int octet = 0; octet < 256; ++octet) tous.push_back(static_cast<char>(octet));
    const std::string utf8 = windows1252::VersUtf8(tous);
    EXPECT_EQ(windows1252::DepuisUtf8(utf8), tous);
    EXPECT_EQ(windows1252::VersUtf8("\x80\x9F\xE9"), "€Ÿé");
}

} // namespace
