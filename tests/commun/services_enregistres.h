#pragma once

#include "app/services.h"
#include "commun/boites_enregistrees.h"
#include "commun/liens_enregistres.h"
#include "mail/adresse_locale.h"
#include "mail/courriel.h"
#include "mail/smtp.h"
#include "services/sons.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

// Records what would have been played instead of playing it.
class SonsEnregistres : public Sons {
  public:
    struct Appel {
        bool demarrer; // false for a stop
        Son son;
        bool attendre;
        bool operator==(const Appel&) const = default;
    };

    void Demarrer(Son son, bool attendre) override { appels.push_back({true, son, attendre}); }
    void Arreter(Son son) override { appels.push_back({false, son, false}); }

    std::vector<Appel> appels;
};

// Records the messages instead of sending them. Called on the window's sending thread, so
// everything goes through a lock; a test may hold the sends back, or make them fail.
class CourrierEnregistre : public Courrier {
  public:
    struct Envoi {
        Courriel courriel;
        std::string fournisseur;
        std::string identifiant;
        std::string motDePasse;
    };

    Acheminement Envoyer(const Courriel& courriel, const std::string& fournisseur,
                         const Compte& compte, std::stop_token arret) override {
        std::unique_lock verrou(mutex_);
        envois_.push_back({courriel, fournisseur, compte.identifiant(), compte.motDePasse()});
        if (!condition_.wait(verrou, arret, [this] { return !retenus_; })) throw EnvoiArrete();
        if (!echec_.empty()) throw ErreurCourrier(echec_);
        return Acheminement::Chiffre;
    }

    // libcurl's own conversion, as the real exchange gives it: the form's checks are what the
    // window's tests look at, and it sends nothing.
    std::optional<std::string> NomInternational(std::string_view nom) override {
        return NomIdnCurl(nom);
    }

    // The sends to come fail with this text.
    void Echouer(std::string texte) {
        const std::scoped_lock verrou(mutex_);
        echec_ = std::move(texte);
    }
    // Sends wait until Relacher.
    void Retenir() {
        const std::scoped_lock verrou(mutex_);
        retenus_ = true;
    }
    void Relacher() {
        {
            const std::scoped_lock verrou(mutex_);
            retenus_ = false;
        }
        condition_.notify_all();
    }
    std::vector<Envoi> envois() const {
        const std::scoped_lock verrou(mutex_);
        return envois_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable_any condition_;
    std::vector<Envoi> envois_;
    std::string echec_;
    bool retenus_ = false;
};

// A machine on a network unless told otherwise; counts the queries.
class AdresseLocaleFixe : public AdresseLocale {
  public:
    std::string Lire() override {
        ++lectures;
        if (!echec.empty()) throw ErreurCourrier(echec);
        return adresse;
    }

    std::string adresse = "192.168.1.20";
    std::string echec; // when not empty, the query fails with it
    int lectures = 0;
};

// The services, recording, as one bundle that a window is given.
struct ServicesEnregistres {
    BoitesEnregistrees boites;
    SonsEnregistres sons;
    LiensEnregistres liens;
    CourrierEnregistre courrier;
    AdresseLocaleFixe adresseLocale;

    Services services() { return {boites, sons, liens, courrier, adresseLocale}; }
};
