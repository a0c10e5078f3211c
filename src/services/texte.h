#pragma once

#include <QString>

#include <optional>
#include <string>

// The game keeps its texts as Windows-1252 bytes, exactly as stored in problem files; these
// convert them at the widgets and nowhere else.
QString VersQString(const std::string& octets);

// Empty when the text holds a character that Windows-1252 cannot hold.
std::optional<std::string> DepuisQString(const QString& texte);
