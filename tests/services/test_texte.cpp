#include "services/texte.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(TexteDesWidgets, EveryByteComesBackFromItsQString) {
    std::string tous;
    for (int octet = 0; octet < 256; ++octet) tous.push_back(static_cast<char>(octet));
    EXPECT_EQ(DepuisQString(VersQString(tous)), tous);
    EXPECT_EQ(VersQString("Fl\xE8"
                          "che \x80"),
              QStringLiteral("Flèche €"));
}

// What a player types or pastes may hold any character; the game stores only those its code
// page holds, and a character outside it is one character, however many UTF-16 units it takes.
TEST(TexteDesWidgets, ATextWithACharacterWindows1252CannotHoldGivesNothing) {
    const QString cas[] = {
        QStringLiteral("a → b"),
        QString::fromUtf8("\xF0\x9F\x98\x80"),        // outside the basic plane: a surrogate pair
        QString(QChar(0xD83D)) + QStringLiteral("a"), // a lone surrogate
        QString(QChar(0xDE00)),
        QString(QChar(0x80)),
    };
    for (const QString& texte : cas) EXPECT_EQ(DepuisQString(texte), std::nullopt) << texte.size();
    EXPECT_EQ(DepuisQString(QStringLiteral("Œuvre ½")), "\x8C"
                                                        "uvre \xBD");
}

} // namespace
