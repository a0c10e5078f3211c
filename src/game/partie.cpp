#include "game/partie.h"

#include "problems/editeur.h"
#include "problems/empreinte.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/solution.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <exception>
#include <sys/stat.h>
#include <utility>

namespace {

bool FichierExiste(const std::string& chemin) {
    struct stat etat {};
    return ::stat(chemin.c_str(), &etat) == 0 && !S_ISDIR(etat.st_mode);
}

const std::string cleDernier = "dernier";

std::string CleProgres(const std::string& empreinte) {
    return "progres/" + empreinte;
}

std::optional<int> Coups(const std::optional<std::string>& texte) {
    if (!texte || texte->empty() || texte->size() > 9) return std::nullopt;
    int coups = 0;
    for (const char c : *texte) {
        if (c < '0' || c > '9') return std::nullopt;
        coups = coups * 10 + (c - '0');
    }
    return coups;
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

Partie::Partie(std::string repertoire, Reglages& reglages) : Partie(std::move(repertoire)) {
    reglages_ = &reglages;
    if (reglages.Endommages())
        avertissement_ = "Tes progrès n'ont pas pu être lus : le jeu repart sans eux, et les "
                         "remplacera à ta prochaine réussite";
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
    NouvelleHistoire();
    const bool reprendre = std::exchange(premierChargement_, false);
    MontrerListeApres([this, reprendre] {
        ++revisionListe_;
        // At the first load, the problem the player last had, or the first one left to solve.
        const auto choisir = [this, reprendre](ListeProblemes& liste) {
            if (reprendre && liste.nbProblemes() > 0) liste.selection = IndexDeReprise();
        };
        auto erreur = ChargerEtMontrer(liste_, repertoire_, apercu_, plateau_, choisir);
        if (liste_.problemeAffiche >= 0) NoterAffiche();
        if (erreur) throw std::move(*erreur);
    });
}

void Partie::ListeChange(int index) {
    const int affiche = liste_.problemeAffiche;
    MontrerListeApres([this, index] {
        liste_.selection = index;
        if (::ListeChange(liste_, apercu_, plateau_)) NoterAffiche();
    });
    NouvelleHistoireSiAutre(affiche);
}

bool Partie::ChoisirFichier(const std::string& fichier) {
    const auto trouve = std::find(liste_.fichiers.begin(), liste_.fichiers.end(), fichier);
    if (trouve == liste_.fichiers.end()) return false;
    ListeChange(static_cast<int>(trouve - liste_.fichiers.begin()));
    return true;
}

void Partie::ProblemeSuivant() {
    const int affiche = liste_.problemeAffiche;
    MontrerListeApres([this, affiche] {
        ::ProblemeSuivant(liste_, apercu_, plateau_);
        if (liste_.problemeAffiche != affiche) NoterAffiche();
    });
    NouvelleHistoireSiAutre(affiche);
}

void Partie::TirageAleatoire() {
    const int affiche = liste_.problemeAffiche;
    MontrerListeApres([this, affiche] {
        ::TirageAleatoire(liste_, apercu_, plateau_);
        if (liste_.problemeAffiche != affiche) NoterAffiche();
    });
    NouvelleHistoireSiAutre(affiche);
}

const Classement* Partie::classement(int index) const {
    if (index < 0 || index >= static_cast<int>(liste_.classements.size())) return nullptr;
    return &liste_.classements[static_cast<std::size_t>(index)];
}

const std::string& Partie::Empreinte(int index) const {
    if (revisionEmpreintes_ != revisionListe_ || empreintes_.size() != liste_.problemes.size()) {
        empreintes_.assign(liste_.problemes.size(), std::string());
        revisionEmpreintes_ = revisionListe_;
    }
    std::string& empreinte = empreintes_[static_cast<std::size_t>(index)];
    if (empreinte.empty())
        empreinte = EmpreinteFigure(liste_.problemes[static_cast<std::size_t>(index)]);
    return empreinte;
}

std::optional<int> Partie::MeilleursCoups(int index) const {
    if (!reglages_ || index < 0 || index >= liste_.nbProblemes()) return std::nullopt;
    const std::string& empreinte = Empreinte(index);
    if (empreinte.empty()) return std::nullopt;
    return Coups(reglages_->Lire(CleProgres(empreinte)));
}

std::optional<std::string> Partie::PrendreAvertissement() {
    return std::exchange(avertissement_, std::nullopt);
}

int Partie::IndexDeReprise() const {
    if (reglages_) {
        if (const auto dernier = reglages_->Lire(cleDernier)) {
            const int i = IndexDuFichier(*dernier);
            if (i >= 0) return i;
        }
        for (int i = 0; i < liste_.nbProblemes(); ++i)
            if (!MeilleursCoups(i)) return i;
    }
    return 0;
}

void Partie::NoterAffiche() {
    // Damaged settings stay as they are until a solve replaces them.
    if (!reglages_ || reglages_->Endommages()) return;
    try {
        reglages_->Ecrire(
            {{cleDernier, liste_.fichiers[static_cast<std::size_t>(liste_.problemeAffiche)]}});
    } catch (const std::exception&) {
        // Only where the next start opens is lost: not worth a message at every choice.
    }
}

void Partie::EnregistrerSolution() {
    if (!reglages_) return;
    const int i = liste_.selection;
    const std::string& empreinte = Empreinte(i);
    if (empreinte.empty()) return;
    const auto meilleurs = MeilleursCoups(i);
    const int coups = meilleurs ? std::min(*meilleurs, plateau_.coups) : plateau_.coups;
    try {
        reglages_->Ecrire({{CleProgres(empreinte), std::to_string(coups)},
                           {cleDernier, liste_.fichiers[static_cast<std::size_t>(i)]}});
    } catch (const std::exception& e) {
        avertissement_ = e.what();
    }
}

void Partie::PositionDepart() {
    NouvelleHistoire();
    ::PositionDepart(plateau_);
}

Curseur Partie::DXMouseMove(int x, int y) {
    return ::DXMouseMove(plateau_, x, y);
}

template <typename Action> ResultatClic Partie::Consigne(Action&& action) {
    const EtatPlateau avant = EtatDe(plateau_);
    const ResultatClic resultat = std::forward<Action>(action)();
    Consigner(resultat, avant);
    return resultat;
}

ResultatClic Partie::DXClick() {
    pieceChoisie_ = -1;
    return Consigne([this] { return ::DXClick(plateau_); });
}

void Partie::ChoisirPiece(bool suivante) {
    if (plateau_.pieceTenue >= 0 || plateau_.nbPieces == 0) return;
    const int n = plateau_.nbPieces;
    if (pieceChoisie_ < 0)
        pieceChoisie_ = suivante ? 0 : n - 1;
    else
        pieceChoisie_ = (pieceChoisie_ + (suivante ? 1 : n - 1)) % n;
}

ResultatClic Partie::PrendreChoisie() {
    if (plateau_.pieceTenue >= 0 || pieceChoisie_ < 0 || solutionMontree_)
        return ResultatClic::Rien;
    plateau_.pieceSurvolee = pieceChoisie_;
    const ResultatClic resultat = Consigne([this] { return ::DXClick(plateau_); });
    if (resultat == ResultatClic::Prise) {
        choisieAvantPrise_ = pieceChoisie_;
        pieceChoisie_ = plateau_.pieceTenue;
    }
    return resultat;
}

bool Partie::PorterPieceTenue(int dx, int dy) {
    return ::PorterPieceTenue(plateau_, dx, dy);
}

ResultatClic Partie::DeposerPieceTenue() {
    if (plateau_.pieceTenue < 0) return ResultatClic::Rien;
    glissement_ = {};
    return Consigne([this] { return ::DXClick(plateau_); });
}

bool Partie::ReposerPieceTenue() {
    if (plateau_.pieceTenue < 0 || !avantPrise_) return false;
    Retablir(plateau_, *avantPrise_);
    avantPrise_.reset();
    glissement_ = {};
    if (pieceChoisie_ >= 0) pieceChoisie_ = choisieAvantPrise_;
    return true;
}

void Partie::DXAppuiGauche(int x, int y) {
    AppuiGauche(glissement_, plateau_, x, y);
}

ResultatClic Partie::DXGlisser(int x, int y) {
    const ResultatClic resultat = Consigne([&] { return Glisser(glissement_, plateau_, x, y); });
    if (resultat == ResultatClic::Prise) pieceChoisie_ = -1;
    return resultat;
}

ResultatClic Partie::DXRelache() {
    return Consigne([this] { return RelacheGauche(glissement_, plateau_); });
}

bool Partie::TournerPieceTenue() {
    return ::TournerPieceTenue(plateau_);
}

bool Partie::DeplacerTout(int dx, int dy) {
    const EtatPlateau avant = EtatDe(plateau_);
    if (!::DeplacerTout(plateau_, dx, dy)) return false;
    historique_.Noter(avantPrise_.value_or(avant));
    return true;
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
    NouvelleHistoire();
}

void Partie::CacherSolution() {
    if (!solutionMontree_) return;
    solutionMontree_ = false;
    RestaurerPosition(plateau_, positionSauvee_);
}

void Partie::MontrerDifference() {
    if (!liste_.ProblemeSelectionne() || plateau_.pieceTenue >= 0 || solutionMontree_) return;
    differenceMontree_ = true;
    Notifier(&Observateur::PlateauPresente, plateau_.surface.zone());
}

void Partie::CacherDifference() {
    if (!differenceMontree_) return;
    differenceMontree_ = false;
    Notifier(&Observateur::PlateauPresente, plateau_.surface.zone());
}

std::optional<Difference> Partie::DifferenceAffichee() const {
    const Tprobleme* cible = liste_.ProblemeSelectionne();
    if (!differenceMontree_ || !cible) return std::nullopt;
    return CalculerDifference(plateau_, *cible);
}

bool Partie::VerificationSolution() {
    const Tprobleme* modele = liste_.ProblemeSelectionne();
    if (!modele) return false;
    NormaliserPosition(plateau_, positionCourante_);
    const bool resolu =
        ComparerProblemes(positionCourante_, *modele, bitmapCourant_, bitmapModele_);
    if (resolu) {
        EnregistrerSolution();
        NouvelleHistoire();
    }
    return resolu;
}

void Partie::Consigner(ResultatClic resultat, const EtatPlateau& avant) {
    if (resultat == ResultatClic::Prise) {
        avantPrise_ = avant;
    } else if (resultat == ResultatClic::Depose) {
        // A piece still carried across a change of problem has no pick-up of this history:
        // its drop alone is the move.
        historique_.Noter(avantPrise_.value_or(avant));
        avantPrise_.reset();
    }
}

void Partie::NouvelleHistoire() {
    historique_.Effacer();
    avantPrise_.reset();
}

void Partie::NouvelleHistoireSiAutre(int affiche) {
    if (liste_.problemeAffiche != affiche) NouvelleHistoire();
}

bool Partie::peutAnnuler() const {
    return plateau_.pieceTenue < 0 && !solutionMontree_ && historique_.peutAnnuler();
}

bool Partie::peutRefaire() const {
    return plateau_.pieceTenue < 0 && !solutionMontree_ && historique_.peutRefaire();
}

bool Partie::Annuler() {
    if (!peutAnnuler()) return false;
    Retablir(plateau_, *historique_.Annuler(EtatDe(plateau_)));
    return true;
}

bool Partie::Refaire() {
    if (!peutRefaire()) return false;
    Retablir(plateau_, *historique_.Refaire(EtatDe(plateau_)));
    return true;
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

    // Selected without showing it: the board keeps the figure just saved, which solves it. The
    // write refuses a file that appeared since the check.
    bool ajoute = false;
    MontrerListeApres([&] {
        ajoute = AjouterProbleme(liste_, repertoire_, std::move(r), fichier);
        if (!ajoute) return;
        liste_.classements.resize(liste_.problemes.size() - 1);
        liste_.classements.push_back({std::string(familleHorsPaquet), INT_MAX, std::nullopt, true});
        ++revisionListe_;
        AfficherModele(apercu_, liste_.problemes.back());
    });
    if (!ajoute) return Validation::FichierExistant;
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
    MontrerListeApres([&] {
        ModifierProbleme(liste_, repertoire_, i, std::move(nouveau));
        // Measured again, but kept in its place: the list is not reordered under the player.
        if (index < liste_.classements.size())
            liste_.classements[index].difficulte = MesurerDifficulte(liste_.problemes[index]);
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
    SupprimerFichierProbleme(chemin);

    // The preview and the board keep the deleted figure until the reload shows another.
    MontrerListeApres([&] {
        const auto decalage = static_cast<std::ptrdiff_t>(index);
        liste_.problemes.erase(liste_.problemes.begin() + decalage);
        liste_.fichiers.erase(liste_.fichiers.begin() + decalage);
        if (index < liste_.empreintes.size())
            liste_.empreintes.erase(liste_.empreintes.begin() + decalage);
        if (index < liste_.classements.size())
            liste_.classements.erase(liste_.classements.begin() + decalage);
        liste_.selection = -1;
        liste_.problemeAffiche = -1;
        ++revisionListe_;
    });
    return Validation::Faite;
}
