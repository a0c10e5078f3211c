#include "game/partie.h"

#include "problems/editeur.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/solution.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

class Partie::ListeAMontrer {
  public:
    explicit ListeAMontrer(const Partie& partie) : partie_(partie) {}
    ~ListeAMontrer() {
        if (partie_.listeModifiee) partie_.listeModifiee();
    }
    ListeAMontrer(const ListeAMontrer&) = delete;
    ListeAMontrer& operator=(const ListeAMontrer&) = delete;

  private:
    const Partie& partie_;
};

Partie::Partie(std::string repertoire) : repertoire_(std::move(repertoire)) {}

std::optional<ErreurES> Partie::Demarrer() {
    ::PositionDepart(plateau);
    return ChargerListe();
}

std::optional<ErreurES> Partie::ChargerListe() {
    const ListeAMontrer montrer(*this);
    ++revisionListe_;
    auto erreur = ::ChargerListe(liste, repertoire_);
    ::ListeChange(liste, apercu, plateau);
    return erreur;
}

void Partie::ListeChange(int index) {
    const ListeAMontrer montrer(*this);
    liste.selection = index;
    ::ListeChange(liste, apercu, plateau);
}

bool Partie::ChoisirFichier(const std::string& fichier) {
    const auto trouve = std::find(liste.fichiers.begin(), liste.fichiers.end(), fichier);
    if (trouve == liste.fichiers.end()) return false;
    ListeChange(static_cast<int>(trouve - liste.fichiers.begin()));
    return true;
}

void Partie::ProblemeSuivant() {
    const ListeAMontrer montrer(*this);
    ::ProblemeSuivant(liste, apercu, plateau);
}

void Partie::TirageAleatoire() {
    const ListeAMontrer montrer(*this);
    ::TirageAleatoire(liste, apercu, plateau);
}

void Partie::PositionDepart() {
    ::PositionDepart(plateau);
}

Curseur Partie::DXMouseMove(int x, int y) {
    return ::DXMouseMove(plateau, x, y);
}

Coup Partie::DXClick() {
    Coup coup;
    coup.clic = ::DXClick(plateau);
    if (coup.clic != ResultatClic::Depose) return coup;
    try {
        coup.resolu = VerificationSolution();
    } catch (...) {
        coup.erreurVerification = std::current_exception();
    }
    return coup;
}

bool Partie::TournerPieceTenue() {
    return ::TournerPieceTenue(plateau);
}

bool Partie::DeplacerTout(int dx, int dy) {
    return ::DeplacerTout(plateau, dx, dy);
}

void Partie::MontrerSolution() {
    // A second button pressed during the peek would save the solution over the player's
    // pieces, and the release would then leave the solution on the board.
    const Tprobleme* probleme = liste.ProblemeSelectionne();
    if (!probleme || solutionMontree_ || plateau.pieceTenue >= 0) return;
    const PositionsSauvees sauvee = SauverPosition(plateau);
    PlacerSolution(plateau, *probleme);
    positionSauvee_ = sauvee;
    solutionMontree_ = true;
}

void Partie::CacherSolution() {
    if (!solutionMontree_) return;
    solutionMontree_ = false;
    RestaurerPosition(plateau, positionSauvee_);
}

bool Partie::VerificationSolution() {
    const Tprobleme* modele = liste.ProblemeSelectionne();
    if (!modele) return false;
    NormaliserPosition(plateau, positionCourante);
    return ComparerProblemes(positionCourante, *modele, bitmapCourant, bitmapModele);
}

bool Partie::PreparerEditeur(ModeEditeur mode) {
    if (mode != ModeEditeur::Creation && !liste.ProblemeSelectionne()) return false;
    modeCreation = mode == ModeEditeur::Creation;
    modeSuppression = mode == ModeEditeur::Suppression;
    return true;
}

ResultatValidation Partie::Valider(const Saisies& saisies) {
    const ListeAMontrer montrer(*this);
    if (modeSuppression || !modeCreation) {
        if (!liste.ProblemeSelectionne()) return {};
        if (modeSuppression) return Supprimer(liste.selection, saisies.passe);
        return {Modifier(liste.selection, saisies), std::nullopt};
    }
    return {Creer(saisies), std::nullopt};
}

Validation Partie::Creer(const Saisies& saisies) {
    if (!Enregistrables(saisies)) return Validation::TexteNonEnregistrable;
    if (!TitreUtilisableCommeNom(saisies.titre)) return Validation::TitreInutilisable;

    Tprobleme r;
    NormaliserPosition(plateau, r);
    r.titre = saisies.titre;
    r.auteur = saisies.auteur;
    r.passe = saisies.passe;
    AfficherModele(apercu, r);

    const std::string fichier = saisies.titre + ".zdp";
    if (FichierExiste(Chemin(fichier))) return Validation::FichierExistant;
    EcrireProbleme(r, Chemin(fichier));

    // Selected without showing it: the board keeps the figure just saved, which solves it.
    liste.problemes.push_back(std::move(r));
    liste.fichiers.push_back(fichier);
    liste.selection = liste.nbProblemes() - 1;
    ++revisionListe_;
    modeCreation = false;
    return Validation::Faite;
}

Validation Partie::Modifier(int i, const Saisies& saisies) {
    if (!Enregistrables(saisies)) return Validation::TexteNonEnregistrable;
    const auto index = static_cast<std::size_t>(i);
    const Tprobleme& ancien = liste.problemes[index];
    if (!MotsDePasseEgaux(saisies.passe, ancien.passe)) return Validation::MotDePasseIncorrect;

    // The file keeps its name and the problem its password, whatever the new title. The list
    // takes the new record only once its file holds it.
    Tprobleme nouveau = ancien;
    NormaliserPosition(plateau, nouveau);
    nouveau.auteur = saisies.auteur;
    nouveau.titre = saisies.titre;
    EcrireProbleme(nouveau, Chemin(liste.fichiers[index]));

    liste.problemes[index] = std::move(nouveau);
    ++revisionListe_;
    liste.selection = i;
    AfficherModele(apercu, liste.problemes[index]);
    return Validation::Faite;
}

ResultatValidation Partie::Supprimer(int i, const std::string& passe) {
    const auto index = static_cast<std::size_t>(i);
    if (!MotsDePasseEgaux(passe, liste.problemes[index].passe))
        return {Validation::MotDePasseIncorrect, std::nullopt};
    // A file that stays must not look deleted; one that is already gone is deleted enough.
    const std::string chemin = Chemin(liste.fichiers[index]);
    if (std::remove(chemin.c_str()) != 0 && errno != ENOENT) throw ErreurES(errno, chemin);

    liste.problemeAffiche = -1;
    return {Validation::Faite, ChargerListe()};
}
