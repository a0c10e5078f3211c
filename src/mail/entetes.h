#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The header lines of a message. Mail headers are ASCII lines of at most 998 characters:
// whatever else a text holds is encoded, and a long value is folded (a line break followed by
// a space), so that no text can break a line, add one, or make one too long.

// The text as it is when it is printable ASCII short enough for a line; otherwise as UTF-8
// encoded words (RFC 2047), one a folded line, never cutting a character in two.
std::string EncoderEnTete(std::string_view texte);

// The From header's value for a sender typed as a bare address or as a name followed by the
// address in angle brackets; the name is quoted or encoded as it needs, and a long one goes on
// lines of its own before the address.
std::string EnTeteExpediteur(std::string_view expediteur);

// The sender's address for the envelope: what stands in angle brackets, or else the whole text,
// without brackets of its own ("" for an empty sender).
std::string AdresseEnveloppe(std::string_view expediteur);

// The Content-Disposition header's value for an attachment named `nom`: a plain quoted name
// when it is short printable ASCII, else both encoded words and the RFC 2231 form, split into
// numbered sections when long, for mail programs that read either.
std::string DispositionPieceJointe(std::string_view nom);

// The Date header's value for a moment, in UTC; day and month names never follow the locale.
std::string DateCourrier(std::time_t instant);
