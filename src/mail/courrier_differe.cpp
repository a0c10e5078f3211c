#include "mail/courrier_differe.h"

#include "services/module.h"

CourrierDiffere::CourrierDiffere(const char* fichier) : fichier_(fichier) {}

CourrierDiffere::~CourrierDiffere() = default;

void CourrierDiffere::Envoyer(const Courriel& courriel, const std::string& hote, int port,
                              std::stop_token arret) {
    std::call_once(charge_, [this] {
        Module module(fichier_);
        if (auto* const creer = module.Trouver<Courrier*()>("zadimo_courrier_creer"))
            courrier_.reset(creer());
        else
            erreur_ = module.erreur();
    });
    if (!courrier_) throw ErreurCourrier("L'envoi est impossible : " + erreur_);
    courrier_->Envoyer(courriel, hote, port, std::move(arret));
}
