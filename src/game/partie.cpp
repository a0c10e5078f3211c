#include "game/partie.h"

#include "problems/editeur.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/solution.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <sys/stat.h>
#include <utility>

namespace {

bool FichierExiste(const std::string& chemin) {
    struct stat etat {};
    return ::stat(chemin.c_str(), &etat) == 0 && !S_ISDIR(etat.st_mode);
}

bool Enregistrables(const Saisies& s) {
    return TexteEnregistrable(s.titre) && TexteEnregistrable(s.auteur) &&
           TexteEnregistrable(s.passe);
}

} // namespace

Partie::Abonnement::Abonnement(Abonnement&& autre) noexcept
    : observateurs_(std::exchange(autre.observateurs_, {})),
      observateur_(std::exchange(autre.observateur_, nullptr)) {}

Partie::Abonnement& Partie::Abonnement::operator=(Abonnement&& autre) noexcept {
    if (this != &autre) {
        Resilier();
        observateurs_ = std::exchange(autre.observateurs_, {});
        observateur_ = std::exchange(autre.observateur_, nullptr);
    }
    return *this;
}

Partie::Abonnement::~Abonnement() {
    Resilier();
}

void Partie::Abonnement::Resilier() noexcept {
    if (const auto observateurs = observateurs_.lock()) {
        // Only this subscription's own entry goes: the same observer may hold two.
        const auto place = std::find(observateurs->begin(), observateurs->end(), observateur_);
        if (place != observateurs->end()) observateurs->erase(place);
    }
    observateurs_.reset();
    observateur_ = nullptr;
}

Partie::Partie(std::string repertoire) : repertoire_(std::move(repertoire)) {
    plateau_.presenter = [this](const Zone& zone) {
        Notifier(&Observateur::PlateauPresente, zone);
    };
    apercu_.presenter = [this] { Notifier(&Observateur::ApercuPresente); };
    apercu_.afficherAuteur = [this](const std::string& texte) {
        Notifier(&Observateur::AuteurAffiche, texte);
    };
}

template <typename... Parametres, typename... Arguments>
void Partie::Notifier(void (Observateur::*evenement)(Parametres...),
                      const Arguments&... arguments) {
    // Indexed: an observer may end its subscription while it is being told.
    for (std::size_t i = 0; i < observateurs_->size(); ++i)
        ((*observateurs_)[i]->*evenement)(arguments...);
}

Partie::Abonnement Partie::Abonner(Observateur& observateur) {
    observateurs_->push_back(&observateur);
    return {observateurs_, &observateur};
}

template <typename Operation> void Partie::MontrerListeApres(Operation&& operation) {
    // A load that a failure interrupted still shows what it read.
    try {
        std::forward<Operation>(operation)();
    } catch (...) {
        Notifier(&Observateur::ListeModifiee);
        throw;
    }
    Notifier(&Observateur::ListeModifiee);
}

std::optional<std::string> Partie::CheminSelectionne() const {
    if (!liste_.ProblemeSelectionne()) return std::nullopt;
    return repertoire_ + liste_.fichiers[static_cast<std::size_t>(liste_.selection)];
}

int Partie::IndexDuFichier(const std::string& fichier) const {
    const auto place = std::find(liste_.fichiers.begin(), liste_.fichiers.end(), fichier);
    return place == liste_.fichiers.end()
               ? -1
               : static_cast<int>(std::distance(liste_.fichiers.begin(), place));
}

void Partie::Demarrer() {
    ::PositionDepart(plateau_);
    ChargerListe();
}

void Partie::ChargerListe() {
    MontrerListeApres([this] {
        ++revisionListe_;
        auto erreur = ::ChargerListe(liste_, repertoire_);
        ::ListeChange(liste_, apercu_, plateau_);
        if (erreur) throw std::move(*erreur);
    });
}

void Partie::ListeChange(int index) {
    MontrerListeApres([this, index] {
        liste_.selection = index;
        ::ListeChange(liste_, apercu_, plateau_);
    });
}

bool Partie::ChoisirFichier(const std::string& fichier) {
    const auto trouve = std::find(liste_.fichiers.begin(), liste_.fichiers.end(), fichier);
    if (trouve == liste_.fichiers.end()) return false;
    ListeChange(static_cast<int>(trouve - liste_.fichiers.begin()));
    return true;
}

void Partie::ProblemeSuivant() {
    MontrerListeApres([this] { ::ProblemeSuivant(liste_, apercu_, plateau_); });
}

void Partie::TirageAleatoire() {
    MontrerListeApres([this] { ::TirageAleatoire(liste_, apercu_, plateau_); });
}

void Partie::PositionDepart() {
    ::PositionDepart(plateau_);
}

Curseur Partie::DXMouseMove(int x, int y) {
    return ::DXMouseMove(plateau_, x, y);
}

ResultatClic Partie::DXClick() {
    return ::DXClick(plateau_);
}

bool Partie::TournerPieceTenue() {
    return ::TournerPieceTenue(plateau_);
}

bool Partie::DeplacerTout(int dx, int dy) {
    return ::DeplacerTout(plateau_, dx, dy);
}

void Partie::MontrerSolution() {
    // A second button pressed during the peek would save the solution over the player's
    // pieces, and the release would then leave the solution on the board.
    const Tprobleme* probleme = liste_.ProblemeSelectionne();
    if (!probleme || solutionMontree_ || plateau_.pieceTenue >= 0) return;
    const PositionsSauvees sauvee = SauverPosition(plateau_);
    PlacerSolution(plateau_, *probleme);
    positionSauvee_ = sauvee;
    solutionMontree_ = true;
}

void Partie::CacherSolution() {
    if (!solutionMontree_) return;
    solutionMontree_ = false;
    RestaurerPosition(plateau_, positionSauvee_);
}

bool Partie::VerificationSolution() {
    const Tprobleme* modele = liste_.ProblemeSelectionne();
    if (!modele) return false;
    NormaliserPosition(plateau_, positionCourante_);
    return ComparerProblemes(positionCourante_, *modele, bitmapCourant_, bitmapModele_);
}

bool Partie::BasculerSon() {
    sonActif_ = !sonActif_;
    return sonActif_;
}

std::optional<Edition> Partie::OuvrirEdition(ModeEditeur mode) const {
    if (mode == ModeEditeur::Creation) return Edition{};
    const Tprobleme* probleme = liste_.ProblemeSelectionne();
    if (!probleme) return std::nullopt;
    return Edition{mode, liste_.fichiers[static_cast<std::size_t>(liste_.selection)],
                   probleme->titre, probleme->auteur};
}

Validation Partie::Valider(const Edition& edition, const Saisies& saisies) {
    if (edition.mode == ModeEditeur::Creation) return Creer(saisies);
    const int i = IndexDuFichier(edition.fichier);
    if (i < 0) return Validation::RienAFaire;
    if (edition.mode == ModeEditeur::Suppression) return Supprimer(i, saisies.passe);
    return Modifier(i, saisies);
}

Validation Partie::Creer(const Saisies& saisies) {
    if (!Enregistrables(saisies)) return Validation::TexteNonEnregistrable;
    if (!TitreUtilisableCommeNom(saisies.titre)) return Validation::TitreInutilisable;

    Tprobleme r;
    NormaliserPosition(plateau_, r);
    r.titre = saisies.titre;
    r.auteur = saisies.auteur;
    r.passe = saisies.passe;

    const std::string fichier = saisies.titre + ".zdp";
    if (FichierExiste(repertoire_ + fichier)) return Validation::FichierExistant;
    EcrireProbleme(r, repertoire_ + fichier);

    // Selected without showing it: the board keeps the figure just saved, which solves it.
    MontrerListeApres([&] {
        liste_.problemes.push_back(std::move(r));
        liste_.fichiers.push_back(fichier);
        liste_.selection = liste_.nbProblemes() - 1;
        ++revisionListe_;
        AfficherModele(apercu_, liste_.problemes.back());
    });
    return Validation::Faite;
}

Validation Partie::Modifier(int i, const Saisies& saisies) {
    if (!Enregistrables(saisies)) return Validation::TexteNonEnregistrable;
    const auto index = static_cast<std::size_t>(i);
    const Tprobleme& ancien = liste_.problemes[index];
    if (!MotsDePasseEgaux(saisies.passe, ancien.passe)) return Validation::MotDePasseIncorrect;

    // The file keeps its name and the problem its password, whatever the new title. The list
    // takes the new record only once its file holds it.
    Tprobleme nouveau = ancien;
    NormaliserPosition(plateau_, nouveau);
    nouveau.auteur = saisies.auteur;
    nouveau.titre = saisies.titre;
    EcrireProbleme(nouveau, repertoire_ + liste_.fichiers[index]);

    MontrerListeApres([&] {
        liste_.problemes[index] = std::move(nouveau);
        ++revisionListe_;
        liste_.selection = i;
        AfficherModele(apercu_, liste_.problemes[index]);
    });
    return Validation::Faite;
}

Validation Partie::Supprimer(int i, const std::string& passe) {
    const auto index = static_cast<std::size_t>(i);
    if (!MotsDePasseEgaux(passe, liste_.problemes[index].passe))
        return Validation::MotDePasseIncorrect;
    // A file that stays must not look deleted; one that is already gone is deleted enough.
    const std::string chemin = repertoire_ + liste_.fichiers[index];
    if (std::remove(chemin.c_str()) != 0 && errno != ENOENT) throw ErreurES(errno, chemin);

    // The preview and the board keep the deleted figure until the reload shows another.
    MontrerListeApres([&] {
        const auto decalage = static_cast<std::ptrdiff_t>(index);
        liste_.problemes.erase(liste_.problemes.begin() + decalage);
        liste_.fichiers.erase(liste_.fichiers.begin() + decalage);
        liste_.selection = -1;
        liste_.problemeAffiche = -1;
        ++revisionListe_;
    });
    return Validation::Faite;
}
