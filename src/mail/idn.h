#pragma once

#include <optional>
#include <string>
#include <string_view>

// What libcurl puts on the wire for the names the player types. libcurl turns an international
// domain into its ASCII form, and that conversion folds look-alike characters into ASCII ones:
// a full-width "＞" becomes ">", an ideographic space a space. The checks look at this form.

// The name as libcurl sends it: as it is when ASCII, else its ASCII form; nothing when it
// cannot be converted.
std::optional<std::string> NomSurLeReseau(std::string_view nom);

// The address as libcurl sends it in MAIL FROM or RCPT TO: its domain (after the first "@")
// converted when it is international, the address as it is when it cannot be.
std::string AdresseSurLeReseau(std::string_view adresse);

// Whether an address as sent stays within its angle brackets on its one command line: no
// control character, no bracket.
bool EstAdresseSure(std::string_view adresse);
