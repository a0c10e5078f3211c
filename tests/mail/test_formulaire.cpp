#include "mail/formulaire.h"
#include "mail/smtp.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>
#include <vector>

// Found by argument lookup, next to Refus.
static void PrintTo(const Refus& r, std::ostream* flux) {
    *flux << "[" << r.texte << "] [" << r.titre << "] icone " << static_cast<int>(r.icone)
          << " focus " << static_cast<int>(r.focus);
}

namespace {

// libcurl converts international names only under a UTF-8 locale, which the game always runs
// with (Qt sets it up). The checks go through libcurl's conversion, as the real exchange gives it.
const bool localeUtf8 = std::setlocale(LC_ALL, "C.UTF-8") != nullptr;

// A form that passes every check; each case changes what it names.
Formulaire Complet() {
    // The values go by position: sender, the recipient's two halves, provider, identifier,
    // password. All are strings, so a change in the order of the fields would still compile and
    // put them in the wrong boxes.
    return {"moi@exemple.fr", "ami", "exemple.fr", "orange.fr", "moi", "secret"};
}

// The one refusal here that has an icon, no title and no field to focus.
const Refus pasConnecte{"pas connecté", "", IconeRefus::Information, Champ::Aucun};
const Refus sansDestinataire{"Entrez l'adresse électronique du destinataire !",
                             "Formulaire incomplet.", IconeRefus::Aucune, Champ::Ldest};
// A function and not a constant, because the focus depends on which half of the address is at
// fault.
Refus AdresseInvalide(Champ focus) {
    return {"L'adresse du destinataire n'est pas valide !", "Donnée incorrecte.",
            IconeRefus::Aucune, focus};
}
// Serves for an empty provider, the manual entry label left in place, and a text that is not a
// host name.
const Refus fournisseurInvalide{"Le nom du fournisseur d'accès n'est pas valide !",
                                "Donnée incorrecte.", IconeRefus::Aucune, Champ::Lfour};
const Refus sansIdentifiant{"Entrez votre identifiant de messagerie !", "Formulaire incomplet.",
                            IconeRefus::Aucune, Champ::Lid};
const Refus sansPasse{"Entrez votre mot de passe de messagerie !", "Formulaire incomplet.",
                      IconeRefus::Aucune, Champ::Lpasse};

// One run of the checks: the machine's local address and the form go in, and attendu is the
// refusal, or nullopt when the form passes. The name becomes part of the test's name, so it must
// be unique within its suite and hold only letters, digits or underscores.
struct Cas {
    const char* nom;
    const char* adresseLocale;
    Formulaire formulaire;
    std::optional<Refus> attendu;
};

void PrintTo(const Cas& cas, std::ostream* flux) {
    *flux << cas.nom;
}

// Holds no state of its own; both lists of cases below run through it.
class Verification : public testing::TestWithParam<Cas> {};

TEST_P(Verification, GivesTheFirstFailingCheckWithItsBoxAndFocus) {
    const Cas& cas = GetParam();
    EXPECT_EQ(VerifierFormulaire(cas.adresseLocale, cas.formulaire, NomIdnCurl), cas.attendu);
}

// The pointer to member lets one helper change whichever field a case names. It works on a fresh
// copy, so no case affects another: with Ldest2 and "exemple", the form is complete but for a
// domain without a dot.
Formulaire Avec(std::string Formulaire::*champ, std::string valeur) {
    Formulaire f = Complet();
    f.*champ = std::move(valeur);
    return f;
}

// The cases also mark how little each check asks. A domain needs a dot somewhere, so "." passes
// and "exemple" does not, and spaces count as text. In DeuxFautes the identifier and password are
// empty too, yet only the domain is reported.
INSTANTIATE_TEST_SUITE_P(
    LesSixEtapes, Verification,
    testing::Values(
        Cas{"FormulaireComplet", "192.168.1.20", Complet(), std::nullopt},
        // Only the loopback address itself means no network; even a form left empty hears of
        // nothing else.
        Cas{"BoucleLocaleSeule", "127.0.0.1", Formulaire{}, pasConnecte},
        Cas{"BoucleLocaleFormulaireComplet", "127.0.0.1", Complet(), pasConnecte},
        Cas{"AutreAdresseDeBoucle", "127.0.1.1", Complet(), std::nullopt},
        Cas{"AdresseDuReseauLocal", "10.0.0.5", Complet(), std::nullopt},
        Cas{"DestinataireVide", "10.0.0.5", Avec(&Formulaire::Ldest, ""), sansDestinataire},
        // The focus goes to the first half even when only the second one is missing.
        Cas{"DomaineVide", "10.0.0.5", Avec(&Formulaire::Ldest2, ""), sansDestinataire},
        Cas{"DomaineSansPoint", "10.0.0.5", Avec(&Formulaire::Ldest2, "exemple"),
            AdresseInvalide(Champ::Ldest2)},
        Cas{"DomaineFaitDUnPointSeul", "10.0.0.5", Avec(&Formulaire::Ldest2, "."), std::nullopt},
        Cas{"DomaineDEspaces", "10.0.0.5", Avec(&Formulaire::Ldest2, " . "), std::nullopt},
        Cas{"DestinataireDEspaces", "10.0.0.5", Avec(&Formulaire::Ldest, "  "), std::nullopt},
        Cas{"SaisieManuelle", "10.0.0.5", Avec(&Formulaire::Lfour, "(saisie manuelle)"),
            fournisseurInvalide},
        Cas{"FournisseurVide", "10.0.0.5", Avec(&Formulaire::Lfour, ""), fournisseurInvalide},
        Cas{"FournisseurAPointFinal", "10.0.0.5", Avec(&Formulaire::Lfour, "orange."),
            std::nullopt},
        Cas{"IdentifiantVide", "10.0.0.5", Avec(&Formulaire::Lid, ""), sansIdentifiant},
        Cas{"IdentifiantDEspaces", "10.0.0.5", Avec(&Formulaire::Lid, " "), std::nullopt},
        Cas{"MotDePasseVide", "10.0.0.5", Avec(&Formulaire::Lpasse, ""), sansPasse},
        Cas{"ExpediteurVide", "10.0.0.5", Avec(&Formulaire::Lexp, ""), std::nullopt},
        Cas{"ExpediteurPseudo", "10.0.0.5", Avec(&Formulaire::Lexp, "Zoé"), std::nullopt},
        // Only the first failure is told.
        Cas{"DeuxFautes", "10.0.0.5", Formulaire{"", "ami", "exemple", "x", "", ""},
            AdresseInvalide(Champ::Ldest2)}),
    [](const testing::TestParamInfo<Cas>& info) { return info.param.nom; });

// A text that could end the address's brackets or its command line is refused as an invalid
// address, with the focus on the half that holds it; the provider must be a host name.
INSTANTIATE_TEST_SUITE_P(
    CeQuiAjouteraitDesCommandes, Verification,
    testing::Values(
        Cas{"SautDeLigneDansLeDestinataire", "10.0.0.5",
            Avec(&Formulaire::Ldest, "ami\r\nRCPT TO:<autre"), AdresseInvalide(Champ::Ldest)},
        Cas{"SautDeLigneDansLeDomaine", "10.0.0.5", Avec(&Formulaire::Ldest2, "exemple.fr\nDATA"),
            AdresseInvalide(Champ::Ldest2)},
        Cas{"ChevronDansLeDestinataire", "10.0.0.5", Avec(&Formulaire::Ldest, "ami>"),
            AdresseInvalide(Champ::Ldest)},
        Cas{"ChevronDansLeDomaine", "10.0.0.5", Avec(&Formulaire::Ldest2, "<exemple.fr"),
            AdresseInvalide(Champ::Ldest2)},
        // The Part's own rule comes first when the domain has no dot either.
        Cas{"DomaineSansPointEtDestinataireCoupe", "10.0.0.5",
            Formulaire{"", "a\nb", "exemple", "orange.fr", "moi", "x"},
            AdresseInvalide(Champ::Ldest2)},
        Cas{"SautDeLigneDansLeFournisseur", "10.0.0.5",
            Avec(&Formulaire::Lfour, "orange.fr\r\nQUIT"), fournisseurInvalide},
        Cas{"PortDansLeFournisseur", "10.0.0.5", Avec(&Formulaire::Lfour, "orange.fr:2525"),
            fournisseurInvalide},
        Cas{"CompteDansLeFournisseur", "10.0.0.5", Avec(&Formulaire::Lfour, "moi@orange.fr"),
            fournisseurInvalide},
        Cas{"CheminDansLeFournisseur", "10.0.0.5", Avec(&Formulaire::Lfour, "orange.fr/x"),
            fournisseurInvalide},
        Cas{"EspaceDansLeFournisseur", "10.0.0.5", Avec(&Formulaire::Lfour, "orange .fr"),
            fournisseurInvalide},
        Cas{"FournisseurAccentue", "10.0.0.5", Avec(&Formulaire::Lfour, "café.fr"), std::nullopt},
        // Full-width characters that libcurl turns into ">", a space, "=" or "/": the text is
        // judged as it would go on the wire.
        Cas{"PleineChasseDansLeDomaine", "10.0.0.5",
            Avec(&Formulaire::Ldest2, "exemple.org＞　NOTIFY＝SUCCESS"),
            AdresseInvalide(Champ::Ldest2)},
        Cas{"ChevronPleineChasseDansLeDomaine", "10.0.0.5",
            Avec(&Formulaire::Ldest2, "exemple.org＜x"), AdresseInvalide(Champ::Ldest2)},
        Cas{"DomaineAccentue", "10.0.0.5", Avec(&Formulaire::Ldest2, "café.fr"), std::nullopt},
        Cas{"CheminPleineChasseDansLeFournisseur", "10.0.0.5",
            Avec(&Formulaire::Lfour, "orange.fr／x"), fournisseurInvalide},
        Cas{"PortPleineChasseDansLeFournisseur", "10.0.0.5",
            Avec(&Formulaire::Lfour, "orange.fr：2525"), fournisseurInvalide},
        // The sender has no check: its control characters are dropped instead.
        Cas{"SautDeLigneDansLExpediteur", "10.0.0.5", Avec(&Formulaire::Lexp, "moi\r\nBcc: x@y.fr"),
            std::nullopt}),
    [](const testing::TestParamInfo<Cas>& info) { return info.param.nom; });

// The checks judge an international name as the exchange they are given converts it, and ask
// it nothing about ASCII names: checking those loads no exchange.
TEST(Verification, AsksTheExchangeToConvertInternationalNamesAlone) {
    // Keeps each name the checks ask about, in order, while reponse holds the answer to give;
    // nullopt stands for a conversion that fails.
    std::vector<std::string> demandes;
    std::optional<std::string> reponse;
    // Both variables are captured by reference, so a new reponse changes the answer without
    // building another function. The name is copied, since a string_view does not keep its text
    // alive.
    const ConversionIdn echange = [&](std::string_view nom) {
        demandes.emplace_back(nom);
        return reponse;
    };
    EXPECT_EQ(VerifierFormulaire("10.0.0.5", Complet(), echange), std::nullopt);
    // The complete form is all ASCII, so it passes without a single request.
    EXPECT_TRUE(demandes.empty());

    // Each row gives the field, the text typed, the converted answer, the expected verdict and the
    // name that must have been asked. The verdict follows the answer and not the text: "café.fr"
    // passes as "xn--caf-dma.fr" but is refused when the answer is "x>y.fr". The provider is asked
    // about with "smtp." in front, and is refused when there is no answer.
    const struct {
        std::string Formulaire::*champ;
        const char* texte;
        std::optional<std::string> converti;
        std::optional<Refus> attendu;
        const char* demande;
    } casDeFigure[] = {
        {&Formulaire::Ldest2, "café.fr", "xn--caf-dma.fr", std::nullopt, "café.fr"},
        {&Formulaire::Ldest2, "café.fr", "x>y.fr", AdresseInvalide(Champ::Ldest2), "café.fr"},
        // The recipient's first half is checked as the domain it could be read as.
        {&Formulaire::Ldest, "zoé", "zoe", std::nullopt, "zoé"},
        {&Formulaire::Lfour, "café.fr", "smtp.xn--caf-dma.fr", std::nullopt, "smtp.café.fr"},
        {&Formulaire::Lfour, "café.fr", std::nullopt, fournisseurInvalide, "smtp.café.fr"},
        {&Formulaire::Lfour, "café.fr", "smtp.x/y.fr", fournisseurInvalide, "smtp.café.fr"},
    };
    for (const auto& cas : casDeFigure) {
        // Without this, requests from earlier rows would still be in the list compared below.
        demandes.clear();
        reponse = cas.converti;
        EXPECT_EQ(VerifierFormulaire("10.0.0.5", Avec(cas.champ, cas.texte), echange), cas.attendu)
            << cas.texte << " -> " << cas.converti.value_or("(rien)");
        // Expects exactly one request, so asking twice about the same name, or about one of the
        // ASCII fields, fails too.
        EXPECT_EQ(demandes, std::vector<std::string>{cas.demande}) << cas.texte;
    }
}

TEST(Fournisseurs, OfferFourDomainsThenManualEntry) {
    // Stops the test if the count is wrong, since the lines below index entries 0 to 4.
    ASSERT_EQ(choixFournisseurs.size(), 5u);
    // The fifth entry is left out because it is no domain: the SaisieManuelle case shows that the
    // form is refused while it stands there.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string domaine(choixFournisseurs[i]);
        EXPECT_EQ(VerifierFormulaire("10.0.0.5", Avec(&Formulaire::Lfour, domaine), NomIdnCurl),
                  std::nullopt)
            << domaine;
    }
    EXPECT_EQ(choixFournisseurs[4], "(saisie manuelle)");
    EXPECT_EQ(HoteSmtp("orange.fr"), "smtp.orange.fr");
}

TEST(ServicesFournisseur, AreEachProvidersDocumentedSubmissionServiceThenPort25) {
    // Reports a machine where the C.UTF-8 locale could not be set, and stops this test there.
    ASSERT_TRUE(localeUtf8);
    using enum Chiffrement;
    // Vectors compare in order, so each row fixes the sequence of services as well as their
    // content. Every row ends with port 25 without encryption. The first four rows must keep the
    // order of choixFournisseurs, which the last loop relies on.
    const struct {
        const char* fournisseur;
        std::vector<Service> services;
    } casDeFigure[] = {
        {"orange.fr", {{"smtp.orange.fr", 465, Implicite}, {"smtp.orange.fr", 25, Aucun}}},
        {"free.fr",
         {{"smtp.free.fr", 465, Implicite},
          {"smtp.free.fr", 587, StartTls},
          {"smtp.free.fr", 25, Aucun}}},
        {"sfr.fr", {{"smtp.sfr.fr", 465, Implicite}, {"smtp.sfr.fr", 25, Aucun}}},
        {"laposte.net", {{"smtp.laposte.net", 465, Implicite}, {"smtp.laposte.net", 25, Aucun}}},
        // Typed by hand: the submission port with STARTTLS first, then implicit TLS.
        {"mon-fai.net",
         {{"smtp.mon-fai.net", 587, StartTls},
          {"smtp.mon-fai.net", 465, Implicite},
          {"smtp.mon-fai.net", 25, Aucun}}},
    };
    for (const auto& [fournisseur, services] : casDeFigure)
        EXPECT_EQ(ServicesFournisseur(fournisseur), services) << fournisseur;
    // Ties the choices offered to the table above by position. An offered domain that got the
    // hand-typed sequence, starting at port 587, would fail here.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ServicesFournisseur(choixFournisseurs[i]), casDeFigure[i].services);
}

TEST(Effacer, OverwritesTheWholeBufferThatTheTextKeeps) {
    // Common standard libraries keep 8 characters inside the string object and put 40 on the heap,
    // so both kinds of storage are tried.
    for (const std::size_t taille : {std::size_t{8}, std::size_t{40}}) {
        std::string secret(taille, 's');
        // Pointer and capacity are taken before the wipe, to compare the same buffer afterwards.
        const char* octets = secret.data();
        const std::size_t capacite = secret.capacity();
        Effacer(secret);
        EXPECT_TRUE(secret.empty());
        // The buffer is still the text's own, now all zeros.
        EXPECT_EQ(secret.data(), octets);
        // Goes by the old capacity and not the length, which is now 0, so the spare bytes past the
        // text are covered too.
        EXPECT_EQ(std::string(octets, capacite), std::string(capacite, '\0')) << taille;
    }
}

TEST(Corps, JoinsLinesWithCrLfAndDropsOnlyLeadingEmptyLines) {
    // The two empty lines in front go, while the one between A and B stays and shows as two CRLFs
    // in a row.
    EXPECT_EQ(Corps({"", "", "A", "", "B"}), "A\r\n\r\nB");
    EXPECT_EQ(Corps({}), "");
    EXPECT_EQ(Corps({""}), "");
    // CRLF stands between lines and not after the last, so the two empty lines at the end give two
    // breaks.
    EXPECT_EQ(Corps({"A", "", ""}), "A\r\n\r\n");
    EXPECT_EQ(Corps({"Ci-joint un problème pour Zadimo."}), "Ci-joint un problème pour Zadimo.");
}

TEST(Composer, FillsTheMessageFromTheFormAndNothingFromTheAccount) {
    // Each field has its own distinct value, so a mix-up between the recipient, the provider and
    // the account would show in the message.
    Formulaire f{"Moi <moi@exemple.fr>", "ami", "exemple.fr", "orange.fr", "compte", "passe"};
    const Courriel c = Composer(f, {"", "Salut", "", "Bye"}, {"/d/Maison.zdp", "Maison.zdp"});
    EXPECT_EQ(c.expediteur, "Moi <moi@exemple.fr>");
    EXPECT_EQ(c.destinataire, "ami@exemple.fr");
    EXPECT_EQ(c.sujet, "Un problème pour Zadimo.");
    // The body follows the same rule as Corps: the empty first line is gone and the inner one is
    // kept.
    EXPECT_EQ(c.corps, "Salut\r\n\r\nBye");
    EXPECT_EQ(c.pieceJointe, (PieceJointe{"/d/Maison.zdp", "Maison.zdp"}));
}

TEST(Composer, DropsControlCharactersFromTheSender) {
    const Formulaire f{"moi@exemple.fr\r\nBcc: espion@x.fr\t", "a", "b.c", "d.e", "i", "p"};
    // CR, LF and tab are removed and not replaced, so "fr" and "Bcc" run together. The text stays
    // on one line, where "Bcc:" cannot begin a header.
    EXPECT_EQ(Composer(f, {}, {}).expediteur, "moi@exemple.frBcc: espion@x.fr");
    EXPECT_EQ(Composer(Avec(&Formulaire::Lexp, ""), {}, {}).expediteur, "");
}

// Undoes percent-encoding, so that the links can be compared as readable text.
std::string Decoder(std::string_view lien) {
    std::string texte;
    for (std::size_t i = 0; i < lien.size(); ++i) {
        // Two digits must follow the sign; a percent sign among the last two characters is copied
        // as it is.
        if (lien[i] == '%' && i + 2 < lien.size()) {
            // Gives back one byte at a time: %C3 and %A8 become the two UTF-8 bytes of "è". If
            // what follows is not hexadecimal, std::stoi throws and the test fails.
            texte += static_cast<char>(std::stoi(std::string(lien.substr(i + 1, 2)), nullptr, 16));
            // Skips the two digits; the loop's own step then moves past the last of them.
            i += 2;
        } else {
            texte += lien[i];
        }
    }
    return texte;
}

TEST(LienMailto, NamesTheRecipientOnlyWhenBothHalvesAreGiven) {
    const std::string corps = "&body=Ci-joint un problème pour Zadimo.(n'oubliez pas d'attacher "
                              "le fichier /jeu/Maison.zdp)";
    EXPECT_EQ(Decoder(LienMailto("ami", "exemple.fr", "/jeu/Maison.zdp")),
              "mailto:ami@exemple.fr?subject=puzzle pour Zadimo" + corps);
    // With one half missing, the other is left out as well, so the link never carries an
    // incomplete address such as "@exemple.fr". The subject and body stay the same.
    EXPECT_EQ(Decoder(LienMailto("", "exemple.fr", "/jeu/Maison.zdp")),
              "mailto:?subject=puzzle pour Zadimo" + corps);
    EXPECT_EQ(Decoder(LienMailto("ami", "", "/jeu/Maison.zdp")),
              "mailto:?subject=puzzle pour Zadimo" + corps);
}

TEST(LienMailto, EncodesEveryCharacterThatCouldEndAPartOrAddAParameter) {
    const std::string lien = LienMailto("a&b", "x?y.fr", "/jeu/Toi & moi #1 50%?.zdp");
    // The percent sign typed in the file name becomes %25; left bare, it could be read as the
    // start of an escape. The "@" between the two halves is the link's own and stays.
    EXPECT_EQ(lien, "mailto:a%26b@x%3Fy.fr?subject=puzzle%20pour%20Zadimo&body=Ci-joint%20un%20"
                    "probl%C3%A8me%20pour%20Zadimo.%28n%27oubliez%20pas%20d%27attacher%20le%20"
                    "fichier%20%2Fjeu%2FToi%20%26%20moi%20%231%2050%25%3F.zdp%29");
    // Only the link's own separators stand as they are.
    EXPECT_EQ(lien.find('&'), lien.find("&body="));
    // The first question mark must be the one that opens the subject, so the one typed in the
    // domain cannot start the parameters early.
    EXPECT_EQ(lien.find('?'), lien.find("?subject="));
    EXPECT_EQ(lien.find('#'), std::string::npos);
    EXPECT_EQ(lien.find(' '), std::string::npos);
    // Decoding gives back each character typed, so the encoding loses nothing.
    EXPECT_EQ(Decoder(lien), "mailto:a&b@x?y.fr?subject=puzzle pour Zadimo&body=Ci-joint un "
                             "problème pour Zadimo.(n'oubliez pas d'attacher le fichier "
                             "/jeu/Toi & moi #1 50%?.zdp)");
}

TEST(EstNomDHote, AcceptsHostNamesAndAddressesOnly) {
    // The check is on characters, so an IPv4 address passes as digits and dots, and underscores
    // and accented letters are accepted.
    for (const char* hote : {"smtp.orange.fr", "127.0.0.1", "smtp.mon-fai_2.net", "smtp.café.fr"})
        EXPECT_TRUE(EstNomDHote(hote)) << hote;
    // In a URL most of these would add something to the host: a port, an account, a path, a query
    // or a fragment. The percent sign is refused as well, since %2e would decode to a dot, and so
    // is an IPv6 address in brackets.
    for (const char* hote : {"", "smtp.x.fr:25", "a@smtp.x.fr", "smtp.x.fr/", "smtp.x.fr\n",
                             "[::1]", "smtp x.fr", "smtp.x.fr?", "smtp.x.fr#", "smtp%2ex.fr"})
        EXPECT_FALSE(EstNomDHote(hote)) << hote;
}

} // namespace
