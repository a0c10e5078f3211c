/*
 * Turns the texts typed in the mail form into a refusal, a message, a mailto: link or a list of
 * services to try. VerifierFormulaire tests the texts in a fixed order and stops at the first
 * failure; Composer joins the recipient's halves without testing them, so it counts on that check
 * having passed. The check and the service list build the server's name with the same function, so
 * the name examined is the name contacted.
 */
#include "mail/formulaire.h"

#include "mail/idn.h"

#include <algorithm>

namespace {

bool Contient(std::string_view texte, char c) {
    return texte.find(c) != std::string_view::npos;
}

bool EstControle(char c) {
    // Without the cast, a platform with signed char would see the bytes of accented UTF-8 letters
    // as negative, hence below 0x20, and SansControles would strip them.
    const auto octet = static_cast<unsigned char>(c);
    return octet < 0x20 || octet == 0x7F;
}

// A half of the recipient's address goes between angle brackets on one command line: it may
// end neither the brackets nor the line.
bool EstPartieAdresseSure(std::string_view partie, const ConversionIdn& idn) {
    if (!EstAdresseSure(partie)) return false;
    // AdresseSurLeReseau converts only what follows the first "@", so the one put in front makes
    // it treat the whole part as a domain. A full-width bracket, which the first test lets
    // through, is thus caught once the conversion has made it ASCII.
    std::string adresse(1, '@');
    adresse.append(partie);
    return EstAdresseSure(AdresseSurLeReseau(adresse, idn));
}

// A provider whose server's name, as it goes on the wire, is a host name and nothing more.
bool EstFournisseurSur(std::string_view fournisseur, const ConversionIdn& idn) {
    if (!EstNomDHote(fournisseur)) return false;
    const auto hote = NomSurLeReseau(HoteSmtp(fournisseur), idn);
    // A name that cannot be converted is refused here. EstNomDHote lets bytes from 0x80 up
    // through, so the ASCII test is needed as well.
    return hote && EstNomDHote(*hote) && std::all_of(hote->begin(), hote->end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x80;
           });
}

Refus Incomplet(const char* texte, Champ focus) {
    return {texte, "Formulaire incomplet.", IconeRefus::Aucune, focus};
}

Refus Incorrect(const char* texte, Champ focus) {
    return {texte, "Donnée incorrecte.", IconeRefus::Aucune, focus};
}

std::string SansControles(std::string texte) {
    std::erase_if(texte, EstControle);
    return texte;
}

} // namespace

std::optional<Refus> VerifierFormulaire(std::string_view adresseLocale, const Formulaire& f,
                                        const ConversionIdn& idn) {
    if (adresseLocale == adresseBoucle) {
        return Refus{"pas connecté", "", IconeRefus::Information, Champ::Aucun};
    }
    if (f.Ldest.empty() || f.Ldest2.empty()) {
        return Incomplet("Entrez l'adresse électronique du destinataire !", Champ::Ldest);
    }
    const char* adresseInvalide = "L'adresse du destinataire n'est pas valide !";
    // The dot is asked of the domain half alone: "joueur" passes before the "@", "exemple" after
    // it does not.
    if (!Contient(f.Ldest2, '.')) return Incorrect(adresseInvalide, Champ::Ldest2);
    if (!EstPartieAdresseSure(f.Ldest, idn)) return Incorrect(adresseInvalide, Champ::Ldest);
    if (!EstPartieAdresseSure(f.Ldest2, idn)) return Incorrect(adresseInvalide, Champ::Ldest2);
    if (!Contient(f.Lfour, '.') || !EstFournisseurSur(f.Lfour, idn)) {
        return Incorrect("Le nom du fournisseur d'accès n'est pas valide !", Champ::Lfour);
    }
    if (f.Lid.empty()) return Incomplet("Entrez votre identifiant de messagerie !", Champ::Lid);
    if (f.Lpasse.empty()) {
        return Incomplet("Entrez votre mot de passe de messagerie !", Champ::Lpasse);
    }
    return std::nullopt;
}

bool ContientControle(std::string_view texte) {
    return std::any_of(texte.begin(), texte.end(), EstControle);
}

bool EstNomDHote(std::string_view hote) {
    const auto permis = [](char c) {
        const auto octet = static_cast<unsigned char>(c);
        return octet >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    };
    return !hote.empty() && std::all_of(hote.begin(), hote.end(), permis);
}

std::string HoteSmtp(std::string_view fournisseur) {
    return "smtp." + std::string(fournisseur);
}

std::vector<Service> ServicesFournisseur(std::string_view fournisseur) {
    const std::string hote = HoteSmtp(fournisseur);
    // Each provider's own documented submission service.
    static constexpr struct {
        std::string_view domaine;
        // A 0 fills the unused slot and is skipped below. The listed order is the order of trial:
        // free.fr gives 465, 587, then 25.
        int ports[2];
    } documentes[] = {
        {"orange.fr", {portSoumissionTls, 0}},
        {"free.fr", {portSoumissionTls, portSoumission}},
        {"sfr.fr", {portSoumissionTls, 0}},
        {"laposte.net", {portSoumissionTls, 0}},
    };
    std::vector<Service> services;
    const auto ajouter = [&](int port) {
        services.push_back({hote, port,
                            port == portSoumissionTls ? Chiffrement::Implicite
                            : port == portSmtp        ? Chiffrement::Aucun
                                                      : Chiffrement::StartTls});
    };
    // The match is exact, case included: "Orange.fr" counts as a name typed by hand and gets 587,
    // 465, then 25.
    const auto connu = std::find_if(std::begin(documentes), std::end(documentes),
                                    [&](const auto& d) { return d.domaine == fournisseur; });
    if (connu != std::end(documentes)) {
        for (const int port : connu->ports)
            if (port != 0) ajouter(port);
    } else {
        ajouter(portSoumission);
        ajouter(portSoumissionTls);
    }
    // Added whatever the provider, so the list is never empty and Envoyer can take its first
    // entry.
    ajouter(portSmtp);
    return services;
}

std::string Corps(const std::vector<std::string>& lignes) {
    std::string corps;
    for (const std::string& ligne : lignes) {
        // The separator depends on the text so far, not on the line's rank: the lines "", "a", "",
        // "b" give "a", two CR LF, then "b".
        if (!corps.empty()) corps += "\r\n";
        corps += ligne;
    }
    return corps;
}

Courriel Composer(const Formulaire& f, const std::vector<std::string>& lignesMemo,
                  PieceJointe pieceJointe) {
    return {SansControles(f.Lexp), f.Ldest + "@" + f.Ldest2, std::string(sujetCourriel),
            Corps(lignesMemo), std::move(pieceJointe)};
}

std::string EncoderPourcent(std::string_view texte) {
    static constexpr char chiffres[] = "0123456789ABCDEF";
    std::string code;
    for (const char c : texte) {
        const auto octet = static_cast<unsigned char>(c);
        const bool nonReserve = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (nonReserve) {
            code += c;
        } else {
            code += '%';
            // High half first: "é" is the bytes C3 A9 and becomes "%C3%A9". The unsigned byte
            // keeps both indexes between 0 and 15.
            code += chiffres[octet >> 4];
            code += chiffres[octet & 0x0F];
        }
    }
    return code;
}

std::string LienMailto(std::string_view ldest, std::string_view ldest2, std::string_view chemin) {
    std::string lien = "mailto:";
    if (!ldest.empty() && !ldest2.empty()) {
        // The halves are encoded apart, so the "@" between them stays literal while one typed
        // inside a half becomes %40. With a half missing, the link starts "mailto:?subject=".
        lien += EncoderPourcent(ldest) + "@" + EncoderPourcent(ldest2);
    }
    lien += "?subject=" + EncoderPourcent("puzzle pour Zadimo");
    const std::string corps = "Ci-joint un problème pour Zadimo.(n'oubliez pas d'attacher le "
                              "fichier " +
                              std::string(chemin) + ")";
    lien += "&body=" + EncoderPourcent(corps);
    return lien;
}
