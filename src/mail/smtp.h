#pragma once

#include "mail/courriel.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the real exchange waits and whom it trusts.
struct ReglagesCourrier {
    // The connection, the greeting, and on a submission service the encryption and the log-in
    // must all come within this time.
    long connexionMs = 5000;
    // A server that falls silent once connected: the longest wait for one reply.
    long reponseS = 30;
    // The certificate authorities that vouch for servers, as a PEM file; empty for the
    // system's trust store.
    std::string fichierAutorites;
    // For tests alone: a port of the provider's server reached on this port of 127.0.0.1
    // instead, under the server's own name (its certificate is still checked for that name).
    std::map<int, int> portsDeBoucle;
    // How the server's name is looked up: its addresses as text, none when the name is
    // unknown. The system's resolver when empty; tests give their own. Called once per send,
    // on a thread of its own, and waited for no longer than the connection time.
    std::function<std::vector<std::string>(const std::string& hote)> resoudre;
};

// The real exchange, through libcurl: a MIME message with the body as text and the file as its
// one attachment. The server's name is looked up once per send and its addresses serve every
// service tried, so that an unknown name is told as such after one look-up; the certificate is
// still checked for the name. The account goes only to a submission service whose certificate
// verifies for the server's name, over TLS; the plain server on port 25 never sees it. One object
// serves the whole program; each message goes on a connection of its own.
//
// No failure takes longer than the connection time plus one reply time to be reported: a
// connection that fails is cut at once, without waiting for the reply to QUIT, and the whole
// send, fallbacks included, ends by that time. A stop request cuts the connection at once.
class CourrierCurl : public Courrier {
  public:
    static constexpr long delaiConnexionMs = 5000;
    // The word the client names itself with when it greets the server.
    static constexpr const char* nomHelo = "zadimo";

    // Sets libcurl up for the whole program; made once, before any send starts.
    explicit CourrierCurl(ReglagesCourrier reglages = {});
    ~CourrierCurl() override;
    CourrierCurl(const CourrierCurl&) = delete;
    CourrierCurl& operator=(const CourrierCurl&) = delete;

    // Reads the whole file before connecting, as the game reads a problem file (never waiting,
    // within the same bound), so that a file that cannot be read fails with no connection
    // made. Safe to call from any thread.
    Acheminement Envoyer(const Courriel& courriel, const std::string& fournisseur,
                         const Compte& compte, std::stop_token arret) override;
    // libcurl's own conversion (NomIdnCurl).
    std::optional<std::string> NomInternational(std::string_view nom) override;

  private:
    ReglagesCourrier reglages_;
};

// An international name as libcurl sends it: converted to ASCII through libcurl's own URL
// parser, so that the checks and the send can never differ; nothing when libcurl refuses it.
// libcurl converts only under a UTF-8 locale, which the game always runs with (Qt sets it up).
std::optional<std::string> NomIdnCurl(std::string_view nom);
