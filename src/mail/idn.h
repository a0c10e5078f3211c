#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the exchange puts on the wire for the names the player types. It turns an international
// domain into its ASCII form, and that conversion folds look-alike characters into ASCII ones:
// a full-width "＞" becomes ">", an ideographic space a space. The checks look at this form.

// The exchange's own conversion of a name that is not ASCII (Courrier::NomInternational):
// its ASCII form, or nothing when it cannot be converted.
using ConversionIdn = std::function<std::optional<std::string>(std::string_view)>;

// The name as the exchange sends it: as it is when ASCII, else as `idn` converts it; nothing
// when it cannot be converted. `idn` is called for international names alone.
std::optional<std::string> NomSurLeReseau(std::string_view nom, const ConversionIdn& idn);

// The address as the exchange sends it in MAIL FROM or RCPT TO: its domain (after the first
// "@") converted when it is international, the address as it is when it cannot be.
std::string AdresseSurLeReseau(std::string_view adresse, const ConversionIdn& idn);

// Whether an address as sent stays within its angle brackets on its one command line: no
// control character, no bracket.
bool EstAdresseSure(std::string_view adresse);
