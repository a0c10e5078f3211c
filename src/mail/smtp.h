#pragma once

#include "mail/courriel.h"

// The real SMTP exchange, through libcurl: a MIME message with the body as text and the file
// as its one attachment. Neither an account nor a password is ever given to libcurl, which
// would otherwise log in when the server offers it. One object serves the whole program; each
// message goes on a connection of its own.
class CourrierCurl : public Courrier {
  public:
    // The connection and the server's greeting must both come within this time.
    static constexpr long delaiConnexionMs = 5000;
    // The word the client names itself with when it greets the server.
    static constexpr const char* nomHelo = "zadimo";
    // A server that falls silent once connected ends the send after this many seconds, rather
    // than leaving the window waiting for good.
    static constexpr long delaiSilenceS = 30;

    // Sets libcurl up for the whole program; made once, before any send starts.
    explicit CourrierCurl(long silenceS = delaiSilenceS);
    ~CourrierCurl() override;
    CourrierCurl(const CourrierCurl&) = delete;
    CourrierCurl& operator=(const CourrierCurl&) = delete;

    // Reads the whole file before connecting, as the game reads a problem file (never waiting,
    // within the same bound), so that a file that cannot be read fails with no connection
    // made. Safe to call from any thread.
    void Envoyer(const Courriel& courriel, const std::string& hote, int port,
                 std::stop_token arret) override;

  private:
    long silenceS_;
};
