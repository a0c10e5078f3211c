#include "mail/smtp.h"

#include "mail/entetes.h"
#include "mail/formulaire.h"
#include "mail/idn.h"
#include "problems/fichier_probleme.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Horloge = std::chrono::steady_clock;

struct LibererFacile {
    void operator()(CURL* facile) const { curl_easy_cleanup(facile); }
};
struct LibererListe {
    void operator()(curl_slist* liste) const { curl_slist_free_all(liste); }
};
struct LibererMime {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct LibererUrl {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct LibererTexte {
    void operator()(char* texte) const { curl_free(texte); }
};
using Liste = std::unique_ptr<curl_slist, LibererListe>;

void Ajouter(Liste& liste, const std::string& ligne) {
    curl_slist* tete = curl_slist_append(liste.get(), ligne.c_str());
    if (!tete) throw std::bad_alloc();
    if (!liste) liste.reset(tete);
}

void Verifier(CURLcode code) {
    if (code != CURLE_OK)
        throw ErreurCourrier("La bibliothèque d'envoi du courrier a refusé un réglage.");
}

template <typename Valeur> void Regler(CURL* facile, CURLoption option, Valeur valeur) {
    Verifier(curl_easy_setopt(facile, option, valeur));
}

// The sockets of one connection attempt. A stop, or a failure, shuts them down, so that
// whatever libcurl still waits for (a reply, the reply to QUIT) ends at once; once cut, no new
// socket is opened.
class Prises {
  public:
    static curl_socket_t Ouvrir(void* prises, curlsocktype, curl_sockaddr* adresse) {
        auto& p = *static_cast<Prises*>(prises);
        const std::scoped_lock verrou(p.mutex_);
        if (p.coupees_) return CURL_SOCKET_BAD;
        const curl_socket_t prise =
            ::socket(adresse->family, adresse->socktype | SOCK_CLOEXEC, adresse->protocol);
        if (prise != CURL_SOCKET_BAD) p.ouvertes_.push_back(prise);
        return prise;
    }
    static int Fermer(void* prises, curl_socket_t prise) {
        auto& p = *static_cast<Prises*>(prises);
        const std::scoped_lock verrou(p.mutex_);
        std::erase(p.ouvertes_, prise);
        return ::close(prise);
    }
    void Couper() {
        const std::scoped_lock verrou(mutex_);
        coupees_ = true;
        for (const curl_socket_t prise : ouvertes_) ::shutdown(prise, SHUT_RDWR);
    }

  private:
    std::mutex mutex_;
    std::vector<curl_socket_t> ouvertes_;
    bool coupees_ = false;
};

// What the server said, as far as the player's message needs it: whether it spoke at all, its
// last reply line, and the command that reply answered. Of what the client sends, only the
// command's name is kept, never its argument: the log-in's lines carry the account.
//
// libcurl ends every exchange with QUIT and waits for its reply, even after a reply that never
// came: when QUIT follows a failure, the connection is cut at once instead, so that a silent
// server holds the send for one reply time, not two.
struct Echange {
    explicit Echange(Prises& p) : prises(p) {}

    Prises& prises;
    bool repondu = false;
    bool enAttente = false; // a line was sent and its final reply has not come
    bool quitte = false;
    std::string reponse;
    std::string commande;

    static int Noter(CURL*, curl_infotype type, char* donnees, std::size_t taille, void* echange) {
        auto& e = *static_cast<Echange*>(echange);
        const std::string_view texte(donnees, taille);
        if (e.quitte) return 0;
        if (type == CURLINFO_HEADER_IN) {
            e.repondu = true;
            // "250-" goes on, "250 " ends the reply.
            if (texte.size() < 4 || texte[3] != '-') e.enAttente = false;
            std::string ligne(texte.substr(0, std::min<std::size_t>(texte.size(), 200)));
            std::erase_if(ligne, [](char c) {
                const auto octet = static_cast<unsigned char>(c);
                return octet < 0x20 || octet == 0x7F;
            });
            if (!ligne.empty()) e.reponse = std::move(ligne);
        } else if (type == CURLINFO_HEADER_OUT) {
            static constexpr std::string_view commandes[] = {"EHLO", "HELO", "STARTTLS", "AUTH",
                                                             "MAIL", "RCPT", "DATA"};
            const std::string_view nom = texte.substr(0, texte.find_first_of(" \r\n"));
            const auto estNom = [nom](std::string_view commande) {
                return nom.size() == commande.size() &&
                       std::equal(nom.begin(), nom.end(), commande.begin(),
                                  [](char a, char b) { return (a & ~0x20) == b; });
            };
            if (estNom("QUIT")) {
                e.quitte = true;
                if (e.enAttente || e.reponse.empty() || e.reponse[0] >= '4') e.prises.Couper();
                return 0;
            }
            e.enAttente = true;
            for (const std::string_view commande : commandes)
                if (estNom(commande)) e.commande = commande;
        }
        return 0;
    }
};

// Called by libcurl while it waits on the network, too: a stop request, or the end of the
// time the whole send may take, ends the transfer.
struct Veille {
    std::stop_token arret;
    Horloge::time_point echeance;
    bool echue = false;

    static int Progression(void* veille, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto& v = *static_cast<Veille*>(veille);
        if (v.arret.stop_requested()) return 1;
        if (Horloge::now() >= v.echeance) v.echue = true;
        return v.echue ? 1 : 0;
    }
};

void AjouterPartie(curl_mime* mime, const std::string& donnees, const char* type,
                   const char* codage, curl_slist* entetes) {
    curl_mimepart* partie = curl_mime_addpart(mime);
    if (!partie) throw std::bad_alloc();
    Verifier(curl_mime_data(partie, donnees.data(), donnees.size()));
    Verifier(curl_mime_type(partie, type));
    Verifier(curl_mime_encoder(partie, codage));
    if (entetes) Verifier(curl_mime_headers(partie, entetes, 0));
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

// How one attempt ended when it did not fail for good.
enum class Issue { Envoye, Injoignable, Muet };

std::string Secondes(Horloge::duration duree) {
    const auto n =
        std::max<long long>(1, std::llround(std::chrono::duration<double>(duree).count()));
    return std::to_string(n) + (n > 1 ? " secondes" : " seconde");
}

std::string SansReponse(const std::string& hote, Horloge::time_point debut) {
    return "Le serveur " + hote + " n'a pas répondu en " + Secondes(Horloge::now() - debut) + ".";
}

// The player's sentence for a failed attempt, and the server's own reply when it refused.
std::string Phrase(CURLcode code, long reponse, const Echange& echange, const std::string& hote) {
    const bool refus = reponse >= 400;
    std::string phrase;
    switch (code) {
    case CURLE_LOGIN_DENIED:
        phrase = "Ton identifiant ou ton mot de passe a été refusé.";
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        phrase = "La connexion sécurisée avec " + hote +
                 " est impossible : son certificat n'a pas pu être vérifié.";
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
        phrase = "La connexion sécurisée avec " + hote + " est impossible.";
        break;
    default:
        if (!refus) {
            phrase = "La connexion avec " + hote + " a été coupée.";
        } else if (echange.commande == "RCPT") {
            phrase = "L'adresse du destinataire a été refusée par le serveur.";
        } else if (echange.commande == "MAIL") {
            phrase = "L'adresse de l'expéditeur a été refusée par le serveur.";
        } else if (echange.commande == "DATA") {
            phrase = "Le message a été refusé par le serveur.";
        } else if (echange.commande == "AUTH") {
            phrase = "Ton identifiant ou ton mot de passe a été refusé.";
        } else if (echange.commande == "STARTTLS") {
            phrase = "La connexion sécurisée avec " + hote + " est impossible.";
        } else {
            phrase = "Le serveur " + hote + " a refusé l'envoi.";
        }
    }
    if (refus && !echange.reponse.empty()) phrase += " Réponse du serveur : " + echange.reponse;
    return phrase;
}

// What one attempt needs beyond the service it tries.
struct Envoi {
    const Courriel& courriel;
    const std::string& contenu;
    const Compte& compte;
    const ReglagesCourrier& reglages;
    std::stop_token arret;
    Horloge::time_point debut;
    Horloge::time_point echeance;
    // The server's name as libcurl looks it up (an international one in ASCII), and its
    // addresses, looked up once for every service: "a,b,[c]".
    std::string nomReseau;
    std::string adresses;
};

// The server's addresses as the system's resolver gives them, none when the name is unknown.
std::vector<std::string> ResoudreParLeSysteme(const std::string& hote) {
    addrinfo indications{};
    indications.ai_family = AF_UNSPEC;
    indications.ai_socktype = SOCK_STREAM;
    indications.ai_flags = AI_ADDRCONFIG;
    addrinfo* liste = nullptr;
    if (::getaddrinfo(hote.c_str(), nullptr, &indications, &liste) != 0) return {};
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> tenue(liste, ::freeaddrinfo);
    std::vector<std::string> adresses;
    for (const addrinfo* a = liste; a; a = a->ai_next) {
        char texte[NI_MAXHOST];
        if (::getnameinfo(a->ai_addr, a->ai_addrlen, texte, sizeof texte, nullptr, 0,
                          NI_NUMERICHOST) != 0)
            continue;
        std::string adresse;
        if (a->ai_family == AF_INET6) adresse += '[';
        adresse += texte;
        if (a->ai_family == AF_INET6) adresse += ']';
        if (std::find(adresses.begin(), adresses.end(), adresse) == adresses.end())
            adresses.push_back(std::move(adresse));
    }
    return adresses;
}

// The one look-up of a send. The resolver cannot be interrupted: a look-up that takes longer
// than the connection time, or outlives a stop request, is left to end on its own thread.
std::string Resoudre(const std::string& hote, const std::string& nomReseau,
                     const ReglagesCourrier& reglages, std::stop_token arret) {
    struct Etat {
        std::mutex mutex;
        std::condition_variable_any fini;
        std::optional<std::vector<std::string>> adresses;
    };
    const auto etat = std::make_shared<Etat>();
    auto resoudre = reglages.resoudre ? reglages.resoudre : ResoudreParLeSysteme;
    std::thread([etat, nomReseau, resoudre = std::move(resoudre)] {
        std::vector<std::string> adresses;
        try {
            adresses = resoudre(nomReseau);
        } catch (...) {
            // A resolver that fails finds nothing.
        }
        const std::scoped_lock verrou(etat->mutex);
        etat->adresses = std::move(adresses);
        etat->fini.notify_all();
    }).detach();
    std::unique_lock verrou(etat->mutex);
    const bool fini = etat->fini.wait_until(
        verrou, arret, Horloge::now() + std::chrono::milliseconds(reglages.connexionMs),
        [&etat] { return etat->adresses.has_value(); });
    if (arret.stop_requested()) throw EnvoiArrete();
    if (!fini || etat->adresses->empty())
        throw ErreurCourrier("Le nom du serveur " + hote +
                             " de ton fournisseur d'accès est introuvable.");
    std::string liste;
    for (const std::string& adresse : *etat->adresses)
        liste += (liste.empty() ? "" : ",") + adresse;
    return liste;
}

Issue Tenter(const Service& service, const Envoi& envoi) {
    const Courriel& courriel = envoi.courriel;
    const std::string enveloppe = AdresseEnveloppe(courriel.expediteur);

    // libcurl reads these until the handle is cleaned up, so they are made first and go last.
    Prises prises;
    Echange echange{prises};
    Veille veille{envoi.arret, envoi.echeance};
    Liste destinataires;
    Ajouter(destinataires, courriel.destinataire);
    const Liste entetes = EnTetes(courriel);
    Liste disposition;
    Ajouter(disposition,
            "Content-Disposition: " + DispositionPieceJointe(courriel.pieceJointe.nom));
    // The service's port, or the loopback port a test sends it to, under the server's own
    // name; the name goes to the addresses looked up already, never to the resolver again.
    Liste redirection;
    int portAtteint = service.port;
    if (const auto port = envoi.reglages.portsDeBoucle.find(service.port);
        port != envoi.reglages.portsDeBoucle.end()) {
        portAtteint = port->second;
        Ajouter(redirection, envoi.nomReseau + ":" + std::to_string(service.port) +
                                 "::" + std::to_string(portAtteint));
    }
    Liste adresses;
    Ajouter(adresses, envoi.nomReseau + ":" + std::to_string(portAtteint) + ":" + envoi.adresses);
    std::unique_ptr<curl_mime, LibererMime> mime;

    const std::unique_ptr<CURL, LibererFacile> facile(curl_easy_init());
    if (!facile) throw ErreurCourrier("La connexion au serveur de courrier n'a pas pu être créée.");
    CURL* f = facile.get();
    const bool chiffre = service.chiffrement != Chiffrement::Aucun;
    // The URL's path is the name the client greets the server with.
    const std::string url =
        std::string(service.chiffrement == Chiffrement::Implicite ? "smtps://" : "smtp://") +
        service.hote + ":" + std::to_string(service.port) + "/" + CourrierCurl::nomHelo;
    Regler(f, CURLOPT_URL, url.c_str());
    Regler(f, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (redirection) Regler(f, CURLOPT_CONNECT_TO, redirection.get());
    Regler(f, CURLOPT_RESOLVE, adresses.get());
    // Whatever proxy the environment names for other programs.
    Regler(f, CURLOPT_PROXY, "");
    if (chiffre) {
        Regler(f, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        Regler(f, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        Regler(f, CURLOPT_SSL_VERIFYPEER, 1L);
        Regler(f, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!envoi.reglages.fichierAutorites.empty()) {
            Regler(f, CURLOPT_CAINFO, envoi.reglages.fichierAutorites.c_str());
            Regler(f, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        }
        // Given only here: libcurl logs in after TLS is up and the certificate verified.
        Regler(f, CURLOPT_USERNAME, envoi.compte.identifiant().c_str());
        Regler(f, CURLOPT_PASSWORD, envoi.compte.motDePasse().c_str());
    } else {
        Regler(f, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
    }
    const auto reste =
        std::chrono::duration_cast<std::chrono::milliseconds>(envoi.echeance - Horloge::now());
    Regler(f, CURLOPT_CONNECTTIMEOUT_MS,
           std::clamp<long>(static_cast<long>(reste.count()), 1L, envoi.reglages.connexionMs));
    Regler(f, CURLOPT_SERVER_RESPONSE_TIMEOUT, envoi.reglages.reponseS);
    Regler(f, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Regler(f, CURLOPT_LOW_SPEED_TIME, envoi.reglages.reponseS);
    // This runs off the main thread, where a signal would reach the whole program.
    Regler(f, CURLOPT_NOSIGNAL, 1L);
    // A name lookup that never ends is left behind rather than waited for.
    Regler(f, CURLOPT_QUICK_EXIT, 1L);
    Regler(f, CURLOPT_NOPROGRESS, 0L);
    Regler(f, CURLOPT_XFERINFOFUNCTION, &Veille::Progression);
    Regler(f, CURLOPT_XFERINFODATA, &veille);
    Regler(f, CURLOPT_OPENSOCKETFUNCTION, &Prises::Ouvrir);
    Regler(f, CURLOPT_OPENSOCKETDATA, &prises);
    Regler(f, CURLOPT_CLOSESOCKETFUNCTION, &Prises::Fermer);
    Regler(f, CURLOPT_CLOSESOCKETDATA, &prises);
    Regler(f, CURLOPT_DEBUGFUNCTION, &Echange::Noter);
    Regler(f, CURLOPT_DEBUGDATA, &echange);
    Regler(f, CURLOPT_VERBOSE, 1L);
    Regler(f, CURLOPT_MAIL_FROM, enveloppe.c_str());
    Regler(f, CURLOPT_MAIL_RCPT, destinataires.get());
    Regler(f, CURLOPT_HTTPHEADER, entetes.get());

    mime.reset(curl_mime_init(f));
    if (!mime) throw std::bad_alloc();
    AjouterPartie(mime.get(), courriel.corps, "text/plain; charset=UTF-8", "quoted-printable",
                  nullptr);
    AjouterPartie(mime.get(), envoi.contenu, "application/octet-stream", "base64",
                  disposition.get());
    Regler(f, CURLOPT_MIMEPOST, mime.get());

    CURLcode code = CURLE_OK;
    {
        const std::stop_callback coupure(envoi.arret, [&prises] { prises.Couper(); });
        code = curl_easy_perform(f);
    }
    if (code == CURLE_OK) return Issue::Envoye;
    // Whatever failed, nothing more is waited for: libcurl would otherwise wait for the reply
    // to QUIT when it hangs up.
    prises.Couper();
    if (envoi.arret.stop_requested()) throw EnvoiArrete();
    if (veille.echue) throw ErreurCourrier(SansReponse(service.hote, envoi.debut));
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        throw ErreurCourrier("Le serveur " + service.hote + " est introuvable.");
    case CURLE_COULDNT_CONNECT:
        return Issue::Injoignable;
    case CURLE_OPERATION_TIMEDOUT:
        if (!echange.repondu) return Issue::Muet;
        throw ErreurCourrier(SansReponse(service.hote, envoi.debut));
    default:
        break;
    }
    long reponse = 0;
    curl_easy_getinfo(f, CURLINFO_RESPONSE_CODE, &reponse);
    throw ErreurCourrier(Phrase(code, reponse, echange, service.hote));
}

} // namespace

CourrierCurl::CourrierCurl(ReglagesCourrier reglages) : reglages_(std::move(reglages)) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        throw ErreurCourrier("La bibliothèque d'envoi du courrier n'a pas pu démarrer.");
    }
}

CourrierCurl::~CourrierCurl() {
    curl_global_cleanup();
}

Acheminement CourrierCurl::Envoyer(const Courriel& courriel, const std::string& fournisseur,
                                   const Compte& compte, std::stop_token arret) {
    const Horloge::time_point debut = Horloge::now();
    if (!EstNomDHote(fournisseur)) {
        throw ErreurCourrier("Le nom du fournisseur d'accès n'est pas valide.");
    }
    if (ContientControle(courriel.expediteur) ||
        !EstAdresseSure(AdresseSurLeReseau(AdresseEnveloppe(courriel.expediteur), NomIdnCurl))) {
        throw ErreurCourrier("L'adresse de l'expéditeur n'est pas valide.");
    }
    if (!EstAdresseSure(courriel.destinataire) ||
        !EstAdresseSure(AdresseSurLeReseau(courriel.destinataire, NomIdnCurl))) {
        throw ErreurCourrier("L'adresse du destinataire n'est pas valide.");
    }
    const std::string contenu = LireOctetsProbleme(courriel.pieceJointe.chemin);
    const std::vector<Service> services = ServicesFournisseur(fournisseur);
    // Every service is on one server.
    const std::string& serveur = services.front().hote;
    const std::string nomReseau = NomIdnCurl(serveur).value_or(serveur);

    const Envoi envoi{courriel,
                      contenu,
                      compte,
                      reglages_,
                      arret,
                      debut,
                      debut + std::chrono::milliseconds(reglages_.connexionMs) +
                          std::chrono::seconds(reglages_.reponseS),
                      nomReseau,
                      Resoudre(serveur, nomReseau, reglages_, arret)};
    // Only a service that does not answer at all makes the next one worth trying.
    bool muet = false;
    std::string hote;
    for (const Service& service : services) {
        if (arret.stop_requested()) throw EnvoiArrete();
        hote = service.hote;
        switch (Tenter(service, envoi)) {
        case Issue::Envoye:
            return service.chiffrement == Chiffrement::Aucun ? Acheminement::EnClair
                                                             : Acheminement::Chiffre;
        case Issue::Muet:
            muet = true;
            break;
        case Issue::Injoignable:
            break;
        }
    }
    if (muet) throw ErreurCourrier(SansReponse(hote, debut));
    throw ErreurCourrier("Le serveur " + hote + " est injoignable.");
}

std::optional<std::string> CourrierCurl::NomInternational(std::string_view nom) {
    return NomIdnCurl(nom);
}

std::optional<std::string> NomIdnCurl(std::string_view nom) {
    const std::unique_ptr<CURLU, LibererUrl> url(curl_url());
    if (!url) throw std::bad_alloc();
    const std::string texte = "smtp://" + std::string(nom) + "/";
    if (curl_url_set(url.get(), CURLUPART_URL, texte.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK)
        return std::nullopt;
    char* hote = nullptr;
    const CURLUcode code = curl_url_get(url.get(), CURLUPART_HOST, &hote, CURLU_PUNYCODE);
    const std::unique_ptr<char, LibererTexte> converti(hote);
    if (code != CURLUE_OK || !converti) return std::nullopt;
    return std::string(converti.get());
}
