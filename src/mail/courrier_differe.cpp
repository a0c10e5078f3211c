/*
 * Puts off loading a mail module until the first send or name conversion, then forwards both calls
 * to the object the module creates.
 */
#include "mail/courrier_differe.h"

#include "services/module.h"

CourrierDiffere::CourrierDiffere(const char* fichier) : fichier_(fichier) {}

CourrierDiffere::~CourrierDiffere() = default;

Courrier& CourrierDiffere::Charger() {
    // Threads arriving together wait for one load. A failed lookup counts as done: it is not tried
    // again, and each later call throws with the same erreur_.
    std::call_once(charge_, [this] {
        Module module(fichier_);
        if (auto* const creer = module.Trouver<Courrier*()>("zadimo_courrier_creer"))
            courrier_.reset(creer());
        else
            erreur_ = module.erreur();
    });
    if (!courrier_) throw ErreurCourrier("L'envoi est impossible : " + erreur_);
    return *courrier_;
}

Acheminement CourrierDiffere::Envoyer(const Courriel& courriel, const std::string& fournisseur,
                                      const Compte& compte, std::stop_token arret) {
    return Charger().Envoyer(courriel, fournisseur, compte, std::move(arret));
}

std::optional<std::string> CourrierDiffere::NomInternational(std::string_view nom) {
    return Charger().NomInternational(nom);
}
