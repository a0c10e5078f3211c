#pragma once

#include <string>
#include <string_view>

// Problem files are mailed between players, so every copy of the game must scramble with this
// same key: changing it makes every existing problem file unreadable.
inline constexpr std::string_view cleCodage = "tanzadimo";

// Adds the key to the text byte by byte modulo 256, the key starting again from its first letter
// at every call.  An empty key leaves the text as it is.
std::string Coder(std::string_view key, std::string_view text);

// Undoes Coder with the same key.
std::string Decoder(std::string_view key, std::string_view text);
