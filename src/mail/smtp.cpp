#include "mail/smtp.h"

#include "mail/entetes.h"
#include "mail/formulaire.h"
#include "problems/fichier_probleme.h"

#include <curl/curl.h>

#include <ctime>
#include <memory>

namespace {

// An address goes on one command line between angle brackets.
void VerifierAdresse(const std::string& adresse) {
    if (ContientControle(adresse)) {
        throw ErreurCourrier("Une adresse du message contient un caractère de contrôle");
    }
}

struct LibererFacile {
    void operator()(CURL* facile) const { curl_easy_cleanup(facile); }
};
struct LibererListe {
    void operator()(curl_slist* liste) const { curl_slist_free_all(liste); }
};
struct LibererMime {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using Liste = std::unique_ptr<curl_slist, LibererListe>;

void Ajouter(Liste& liste, const std::string& ligne) {
    curl_slist* tete = curl_slist_append(liste.get(), ligne.c_str());
    if (!tete) throw std::bad_alloc();
    if (!liste) liste.reset(tete);
}

// Called by libcurl while it waits on the network, too: a stop request ends the transfer.
int Progression(void* arret, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(arret)->stop_requested() ? 1 : 0;
}

void Verifier(CURLcode code) {
    if (code != CURLE_OK) throw ErreurCourrier(curl_easy_strerror(code));
}

template <typename Valeur> void Regler(CURL* facile, CURLoption option, Valeur valeur) {
    Verifier(curl_easy_setopt(facile, option, valeur));
}

void AjouterPartie(curl_mime* mime, const std::string& donnees, const char* type,
                   const char* codage, curl_slist* entetes) {
    curl_mimepart* partie = curl_mime_addpart(mime);
    if (!partie) throw std::bad_alloc();
    Verifier(curl_mime_data(partie, donnees.data(), donnees.size()));
    Verifier(curl_mime_type(partie, type));
    Verifier(curl_mime_encoder(partie, codage));
    if (entetes) Verifier(curl_mime_headers(partie, entetes, 0));
}

// Plain SMTP straight to the server, a bounded wait for the connection and the greeting, and
// an ear for a stop request.
void ReglerConnexion(CURL* f, const std::string& url, long silenceS, const std::stop_token& arret) {
    Regler(f, CURLOPT_URL, url.c_str());
    Regler(f, CURLOPT_PROTOCOLS_STR, "smtp");
    Regler(f, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
    // Whatever proxy the environment names for other programs.
    Regler(f, CURLOPT_PROXY, "");
    Regler(f, CURLOPT_CONNECTTIMEOUT_MS, CourrierCurl::delaiConnexionMs);
    // Silence after the greeting: a reply that never comes, or data that stop flowing.
    Regler(f, CURLOPT_SERVER_RESPONSE_TIMEOUT, silenceS);
    Regler(f, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Regler(f, CURLOPT_LOW_SPEED_TIME, silenceS);
    // This runs off the main thread, where a signal would reach the whole program.
    Regler(f, CURLOPT_NOSIGNAL, 1L);
    Regler(f, CURLOPT_NOPROGRESS, 0L);
    Regler(f, CURLOPT_XFERINFOFUNCTION, &Progression);
    Regler(f, CURLOPT_XFERINFODATA, &arret);
}

// The message's own headers; libcurl adds those of MIME.
Liste EnTetes(const Courriel& courriel) {
    Liste entetes;
    Ajouter(entetes, "Date: " + DateCourrier(std::time(nullptr)));
    if (!courriel.expediteur.empty()) {
        Ajouter(entetes, "From: " + EnTeteExpediteur(courriel.expediteur));
    }
    Ajouter(entetes, "To: " + courriel.destinataire);
    Ajouter(entetes, "Subject: " + EncoderEnTete(courriel.sujet));
    return entetes;
}

std::string MessageErreur(CURLcode code, const char* details, const std::string& hote) {
    std::string message = "Le message n'a pas pu être envoyé par " + hote + " : ";
    message += curl_easy_strerror(code);
    if (details[0] != '\0') message += std::string(" (") + details + ")";
    return message;
}

} // namespace

CourrierCurl::CourrierCurl(long silenceS) : silenceS_(silenceS) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        throw ErreurCourrier("La bibliothèque d'envoi du courrier n'a pas pu démarrer");
    }
}

CourrierCurl::~CourrierCurl() {
    curl_global_cleanup();
}

void CourrierCurl::Envoyer(const Courriel& courriel, const std::string& hote, int port,
                           std::stop_token arret) {
    if (!EstNomDHote(hote)) {
        throw ErreurCourrier("Le nom du serveur de courrier n'est pas valide : " + hote);
    }
    VerifierAdresse(courriel.expediteur);
    VerifierAdresse(courriel.destinataire);
    const std::string contenu = LireOctetsProbleme(courriel.pieceJointe.chemin);
    const std::string enveloppe = AdresseEnveloppe(courriel.expediteur);

    // libcurl reads these until the handle is cleaned up, so they are made first and go last.
    Liste destinataires;
    Ajouter(destinataires, courriel.destinataire);
    const Liste entetes = EnTetes(courriel);
    Liste disposition;
    Ajouter(disposition,
            "Content-Disposition: " + DispositionPieceJointe(courriel.pieceJointe.nom));
    std::unique_ptr<curl_mime, LibererMime> mime;
    char details[CURL_ERROR_SIZE] = {};

    const std::unique_ptr<CURL, LibererFacile> facile(curl_easy_init());
    if (!facile) throw ErreurCourrier("La connexion au serveur de courrier n'a pas pu être créée");
    CURL* f = facile.get();
    Regler(f, CURLOPT_ERRORBUFFER, details);
    // The URL's path is the name the client greets the server with.
    const std::string url =
        "smtp://" + hote + ":" + std::to_string(port) + "/" + std::string(nomHelo);
    ReglerConnexion(f, url, silenceS_, arret);
    Regler(f, CURLOPT_MAIL_FROM, enveloppe.c_str());
    Regler(f, CURLOPT_MAIL_RCPT, destinataires.get());
    Regler(f, CURLOPT_HTTPHEADER, entetes.get());

    mime.reset(curl_mime_init(f));
    if (!mime) throw std::bad_alloc();
    AjouterPartie(mime.get(), courriel.corps, "text/plain; charset=UTF-8", "quoted-printable",
                  nullptr);
    AjouterPartie(mime.get(), contenu, "application/octet-stream", "base64", disposition.get());
    Regler(f, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(f);
    if (code != CURLE_OK) throw ErreurCourrier(MessageErreur(code, details, hote));
}
