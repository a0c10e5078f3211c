#pragma once

#include <stdexcept>
#include <stop_token>
#include <string>

// The file a message carries.
struct PieceJointe {
    std::string chemin; // as the system names it, to read the file
    std::string nom;    // its file name as text (UTF-8), as the message names it
    bool operator==(const PieceJointe&) const = default;
};

// One message with its file, texts in UTF-8.
struct Courriel {
    // Empty, a bare address, or a name followed by the address in angle brackets.
    std::string expediteur;
    std::string destinataire;
    std::string sujet;
    std::string corps; // lines ended by CR LF but the last
    PieceJointe pieceJointe;
    bool operator==(const Courriel&) const = default;
};

// A mail that did not go, worded for the player with the network's own text.
class ErreurCourrier : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Sends one message over plain SMTP: no log-in, no encryption.
class Courrier {
  public:
    virtual ~Courrier() = default;
    // Connects to `hote` on `port`, sends, disconnects; the connection is closed however it
    // ends. Blocks until then, so it runs off the user-interface thread; a stop request ends it
    // early with an error. Throws ErreurCourrier, or ErreurES when the file cannot be read.
    virtual void Envoyer(const Courriel& courriel, const std::string& hote, int port,
                         std::stop_token arret) = 0;
};
