// Takes the bytes as what a player may type in the mail form: the fields, the memo's lines and
// the attached file's name, separated by NUL bytes. Whatever the form lets through must leave
// every header one header (a break only to fold, followed by a space) with no line past 998
// characters, every envelope address without a break or a bracket, the host a bare host name,
// and the mailto: link with exactly its own two parameters.
#include "mail/entetes.h"
#include "mail/formulaire.h"
#include "mail/idn.h"
#include "mail/smtp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> Morceaux(std::string_view texte, char separateur) {
    std::vector<std::string> morceaux;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = texte.find(separateur, debut);
        morceaux.emplace_back(texte.substr(debut, fin - debut));
        if (fin == std::string_view::npos) return morceaux;
        debut = fin + 1;
    }
}

void Exiger(bool condition) {
    if (!condition) std::abort();
}

bool UneLigne(std::string_view texte) {
    return texte.find_first_of("\r\n") == std::string_view::npos;
}

// One header's value: lines of at most 998 characters, each break CR LF and then a space.
bool UnEnTete(std::string_view texte) {
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = texte.find_first_of("\r\n", debut);
        if (fin == std::string_view::npos) return texte.size() - debut <= 998 - 30;
        if (fin - debut > 998 - 30 || texte.substr(fin, 3) != "\r\n ") return false;
        debut = fin + 3;
    }
}

// The link's bytes outside its percent escapes: only what the link itself writes.
void VerifierLien(std::string_view lien) {
    Exiger(lien.substr(0, 7) == "mailto:");
    int interrogations = 0, etperluettes = 0;
    for (const char c : lien) {
        const auto b = static_cast<unsigned char>(c);
        Exiger(b > 0x20 && b < 0x7F && c != '#' && c != ' ');
        interrogations += c == '?';
        etperluettes += c == '&';
    }
    Exiger(interrogations == 1 && etperluettes == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    auto champs = Morceaux(texte, '\0');
    champs.resize(6);
    const Formulaire f{champs[0], champs[1], champs[2], champs[3], "compte", "secret"};
    const auto lignes = Morceaux(champs[4], '\n');
    const std::string& nom = champs[5];

    VerifierLien(LienMailto(f.Ldest, f.Ldest2, nom));
    if (VerifierFormulaire("192.168.1.20", f, NomIdnCurl)) return 0;

    const Courriel courriel = Composer(f, lignes, {"/nulle-part/" + nom, nom});
    Exiger(UneLigne(courriel.expediteur) && UneLigne(courriel.destinataire));
    Exiger(courriel.destinataire.find_first_of("<>") == std::string::npos);
    // As libcurl sends it, international domain converted.
    Exiger(EstAdresseSure(AdresseSurLeReseau(courriel.destinataire, NomIdnCurl)));
    Exiger(UnEnTete(EncoderEnTete(courriel.sujet)));
    Exiger(UnEnTete(EnTeteExpediteur(courriel.expediteur)));
    const std::string enveloppe = AdresseEnveloppe(courriel.expediteur);
    Exiger(UneLigne(enveloppe));
    Exiger(UnEnTete(DispositionPieceJointe(nom)));
    const std::string hote = HoteSmtp(f.Lfour);
    Exiger(UneLigne(hote) && EstNomDHote(hote));
    // The account never reaches the message.
    Exiger(courriel.corps.find("secret") == std::string::npos ||
           champs[4].find("secret") != std::string::npos);
    return 0;
}
