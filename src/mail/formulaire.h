#pragma once

#include "mail/courriel.h"
#include "mail/idn.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The mail form's rules, the message it makes and the mailto: link, as plain functions of the
// texts the player typed. Every text here is UTF-8, as mail and links carry it.

// What the form offers for the access provider: four provider domains, then the item that
// asks the player to type one (and is no domain itself).
inline constexpr std::array<std::string_view, 5> choixFournisseurs = {
    "orange.fr", "free.fr", "sfr.fr", "laposte.net", "(saisie manuelle)"};

// What opening the window puts in the message.
inline constexpr std::string_view texteMemo = "Ci-joint un problème pour Zadimo.";
inline constexpr std::string_view sujetCourriel = "Un problème pour Zadimo.";
// The local address a machine without a network gives.
inline constexpr std::string_view adresseBoucle = "127.0.0.1";
inline constexpr int portSmtp = 25;
// The submission ports: encrypted from the first byte, or encrypted after STARTTLS.
inline constexpr int portSoumissionTls = 465;
inline constexpr int portSoumission = 587;

enum class Chiffrement {
    Implicite, // TLS from the first byte
    StartTls,  // plain greeting, then TLS before anything else
    Aucun,     // plain SMTP, never with the account
};

// One way to reach a provider's mail server.
struct Service {
    std::string hote;
    int port;
    Chiffrement chiffrement;
    bool operator==(const Service&) const = default;
};

// The form's texts exactly as typed: nothing is trimmed. The password is wiped from memory
// with each copy of the form.
struct Formulaire {
    std::string Lexp, Ldest, Ldest2, Lfour, Lid, Lpasse;
    ~Formulaire() { Effacer(Lpasse); }
};

// The control a refusal sends the player back to.
enum class Champ { Aucun, Ldest, Ldest2, Lfour, Lid, Lpasse };
enum class IconeRefus { Aucune, Information };

// A refused form: the box to show and where the focus goes.
struct Refus {
    std::string texte;
    std::string titre;
    IconeRefus icone;
    Champ focus;
    bool operator==(const Refus&) const = default;
};

// ENVOYER's checks in their order; the first that fails, or nothing when the form may go.
// `adresseLocale` is the machine's local address, which must not be the loopback one.
// Besides the "." rules, an address part holding a control character or an angle bracket, and
// a provider that is not a host name, are refused as invalid: either would let the player's
// text add commands to the SMTP exchange or lines to the message. Both are checked as they go
// on the wire, after the exchange has turned an international domain into ASCII with `idn`.
std::optional<Refus> VerifierFormulaire(std::string_view adresseLocale, const Formulaire& f,
                                        const ConversionIdn& idn);

// Whether `hote` can only name a host: letters, digits, "-", "_", "." and non-ASCII letters
// (which the resolver turns into their ASCII form), nothing that a URL or a command would read.
bool EstNomDHote(std::string_view hote);

// Whether the text holds a control character, a line break among them.
bool ContientControle(std::string_view texte);

// The server of the player's provider.
std::string HoteSmtp(std::string_view fournisseur);

// The services a send tries for a provider, in their order: the submission services the
// provider documents (587 with STARTTLS, then 465, for a provider typed by hand), then its
// plain server on port 25, which is only tried when no submission service answers.
std::vector<Service> ServicesFournisseur(std::string_view fournisseur);

// The memo's lines joined by CR LF; leading empty lines add nothing, later ones stay.
std::string Corps(const std::vector<std::string>& lignes);

// The message ENVOYER sends. The sender loses any control character, so that it cannot add a
// line to the message or a command to the exchange; the account texts take no part.
Courriel Composer(const Formulaire& f, const std::vector<std::string>& lignesMemo,
                  PieceJointe pieceJointe);

// The link for the player's usual mail program: the recipient when both halves are given, the
// subject and a body that asks to attach the file at `chemin`. Each part is percent-encoded,
// so that no character of theirs can end a part or add a parameter; decoded, the link reads
// "mailto:a@b?subject=puzzle pour Zadimo&body=Ci-joint un problème pour Zadimo.(n'oubliez pas
// d'attacher le fichier <chemin>)".
std::string LienMailto(std::string_view ldest, std::string_view ldest2, std::string_view chemin);

// Every byte but the unreserved characters of URIs as %XX.
std::string EncoderPourcent(std::string_view texte);
