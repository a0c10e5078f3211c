#pragma once

#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>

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

// A mail that did not go, worded for the player: one short sentence, then the server's own
// reply when there is one.
class ErreurCourrier : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A send ended because it was asked to stop: the player knows, nothing is to be shown.
class EnvoiArrete : public ErreurCourrier {
  public:
    EnvoiArrete() : ErreurCourrier("L'envoi a été arrêté.") {}
};

// Overwrites a text's whole buffer before it is released, so that a secret leaves no copy in
// memory that is given back to the system.
void Effacer(std::string& texte) noexcept;

// The player's mail account for one send. The password is wiped when the account goes, and
// the account cannot be copied, so that no copy outlives the send.
class Compte {
  public:
    // Copied straight from the caller's texts, with no copy in between.
    Compte(const std::string& identifiant, const std::string& motDePasse)
        : identifiant_(identifiant), motDePasse_(motDePasse) {}
    ~Compte() {
        Effacer(identifiant_);
        Effacer(motDePasse_);
    }
    Compte(const Compte&) = delete;
    Compte& operator=(const Compte&) = delete;

    const std::string& identifiant() const { return identifiant_; }
    const std::string& motDePasse() const { return motDePasse_; }

  private:
    std::string identifiant_;
    std::string motDePasse_;
};

// How a message went: to a submission service, encrypted and logged in to, or, when none
// answered, in clear to the provider's plain server on port 25, where anyone on the way may
// read it.
enum class Acheminement { Chiffre, EnClair };

// Sends one message through the player's provider.
class Courrier {
  public:
    virtual ~Courrier() = default;
    // Sends through the provider named by its domain (`orange.fr`): its submission service,
    // encrypted and logged in to with `compte`, or else, when none answers, its plain server
    // without any log-in. Blocks until done, so it runs off the user-interface thread; a stop
    // request ends it at once with EnvoiArrete. Throws ErreurCourrier, or ErreurES when the
    // file cannot be read.
    virtual Acheminement Envoyer(const Courriel& courriel, const std::string& fournisseur,
                                 const Compte& compte, std::stop_token arret) = 0;
    // The ASCII form in which this exchange sends a name that is not ASCII (an international
    // domain), or nothing when it cannot convert it: the form's checks judge the names as they
    // will go on the wire. May load what the exchange needs, so it runs where Envoyer does,
    // off the user-interface thread; throws ErreurCourrier when the exchange cannot be had.
    virtual std::optional<std::string> NomInternational(std::string_view nom) = 0;
};
