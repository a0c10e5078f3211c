#pragma once

#include "mail/courriel.h"

#include <memory>
#include <mutex>
#include <string>

// The SMTP exchange (mail/smtp.h), loaded apart from the program on the first send: libcurl and
// the network libraries behind it stay out of the game's start. Safe to call from any thread.
class CourrierDiffere : public Courrier {
  public:
    // `fichier`: the module's file name (services/module.h).
    explicit CourrierDiffere(const char* fichier = "zadimo-smtp.so");
    ~CourrierDiffere() override;

    // Throws ErreurCourrier, naming the cause, when the exchange cannot be loaded.
    Acheminement Envoyer(const Courriel& courriel, const std::string& fournisseur,
                         const Compte& compte, std::stop_token arret) override;
    // The loaded exchange's conversion: the module loads on the first international name
    // checked, if no send has loaded it before. Throws ErreurCourrier as Envoyer does.
    std::optional<std::string> NomInternational(std::string_view nom) override;

  private:
    Courrier& Charger();

    const char* fichier_;
    std::once_flag charge_;
    std::unique_ptr<Courrier> courrier_;
    std::string erreur_;
};
