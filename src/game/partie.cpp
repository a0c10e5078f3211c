/*
 * Turns the player's actions into changes of the board, the problem list and the preview, and
 * tells the subscribed observers what changed. Actions that may touch the overlay or the history
 * open with a Suivi guard; when it goes out of scope, SignalerChangements compares the state with
 * what was last told and sends only the differences. List changes run inside MontrerListeApres,
 * which sends its own notice at once. Pick-ups and drops pass through Consigne, which keeps a
 * snapshot at the pick-up and hands it to the history at the drop. The peek, the difference view
 * and the hint are separate states that SignalerChangements and the undo tests take into account.
 */
#include "game/partie.h"

#include "game/plateau_garde.h"
#include "problems/difficulte.h"
#include "problems/erreur_es.h"
#include "problems/solution.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <utility>

// The source is left with an empty weak pointer and a null observer, so its destructor finds no
// entry to remove and the subscription has one owner.
Partie::Abonnement::Abonnement(Abonnement&& autre) noexcept
    : observateurs_(std::exchange(autre.observateurs_, {})),
      observateur_(std::exchange(autre.observateur_, nullptr)) {}

Partie::Abonnement& Partie::Abonnement::operator=(Abonnement&& autre) noexcept {
    // Without this test, assigning a subscription to itself would end it in Resilier before its
    // values were read back.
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
    // The lock fails once the game is gone, and only the two fields are then cleared. A second
    // call does the same, so the destructor may follow an explicit end.
    if (const auto observateurs = observateurs_.lock()) {
        // Only this subscription's own entry goes: the same observer may hold two.
        const auto place = std::find(observateurs->begin(), observateurs->end(), observateur_);
        if (place != observateurs->end()) observateurs->erase(place);
    }
    observateurs_.reset();
    observateur_ = nullptr;
}

// Ends a public action that may change the overlay or the history, a failure included.
class Partie::Suivi {
  public:
    explicit Suivi(Partie& partie) : partie_(partie) {}
    Suivi(const Suivi&) = delete;
    Suivi& operator=(const Suivi&) = delete;
    // A destructor does not let exceptions out by default: one thrown by an observer here would
    // end the program, hence the rule that the overlay and history notices throw nothing. Guards
    // may nest, as when Quitter calls CacherSolution: the inner one reports first and the outer
    // one sends only what changed since.
    ~Suivi() { partie_.SignalerChangements(); }

  private:
    Partie& partie_;
};

// The reference is bound before sansProgres_ is built, which holds because the other constructor
// only stores it. progres_ then refers to a member of this same object.
Partie::Partie(std::string repertoire) : Partie(std::move(repertoire), sansProgres_) {}

Partie::Partie(std::string repertoire, Progres& progres)
    : repertoire_(std::move(repertoire)), progres_(progres) {
    plateau_.presenter = [this](const Zone& zone) {
        Notifier(&Observateur::PlateauPresente, zone);
        // Only a mark is left here: an action may present several zones, and the overlay is
        // announced once, at its end. The hint needs no mark, since SignalerChangements drops it
        // when the pieces differ.
        if (pieceChoisie_ >= 0 || differenceMontree_) surimpressionPerimee_ = true;
    };
    apercu_.presenter = [this] { Notifier(&Observateur::ApercuPresente); };
    apercu_.afficherAuteur = [this](const std::string& texte) {
        Notifier(&Observateur::AuteurAffiche, texte);
    };
}

// The two parameter packs are deduced apart, so an argument need not have exactly the type the
// event declares. The size is read again at each turn: an observer that subscribes during a notice
// receives it too.
template <typename... Parametres, typename... Arguments>
void Partie::Notifier(void (Observateur::*evenement)(Parametres...),
                      const Arguments&... arguments) {
    // Indexed: an observer may end its subscription while it is being told.
    for (std::size_t i = 0; i < observateurs_->size(); ++i)
        ((*observateurs_)[i]->*evenement)(arguments...);
}

Partie::Abonnement Partie::Abonner(Observateur& observateur) {
    // An observer that subscribes twice has two entries and is told twice, until each subscription
    // ends.
    observateurs_->push_back(&observateur);
    return {observateurs_, &observateur};
}

template <typename Operation> void Partie::MontrerListeApres(Operation&& operation) {
    // The difference view is drawn against the selected problem.
    if (differenceMontree_) surimpressionPerimee_ = true;
    // A load that a failure interrupted still shows what it read.
    try {
        std::forward<Operation>(operation)();
    } catch (...) {
        Notifier(&Observateur::ListeModifiee);
        throw;
    }
    // Outside the try block, so an exception from an observer does not send the notice a second
    // time.
    Notifier(&Observateur::ListeModifiee);
}

void Partie::SignalerChangements() {
    // Whatever changed the board or the selection, the hint was for the board before it.
    if (indice_ && (plateau_.pieces != piecesSousIndice_ || plateau_.pieceTenue >= 0 ||
                    liste_.selection != selectionSousIndice_ || solutionMontree_))
        indice_.reset();
    // The exchange stands first so that the mark is cleared whatever the other tests give; further
    // along the condition it could be skipped and cause a needless notice later.
    if (std::exchange(surimpressionPerimee_, false) || pieceChoisie_ != choisieSignalee_ ||
        differenceMontree_ != differenceSignalee_ || indice_ != indiceSignale_) {
        // What was told is recorded before the notice goes out: an observer that calls back into
        // the game then finds no difference left and does not set off the same notice again.
        choisieSignalee_ = pieceChoisie_;
        differenceSignalee_ = differenceMontree_;
        indiceSignale_ = indice_;
        Notifier(&Observateur::SurimpressionModifiee);
    }
    const bool annuler = peutAnnuler(), refaire = peutRefaire();
    if (annuler != annulerSignale_ || refaire != refaireSignale_) {
        annulerSignale_ = annuler;
        refaireSignale_ = refaire;
        Notifier(&Observateur::HistoriqueModifie, annuler, refaire);
    }
}

std::optional<std::string> Partie::CheminSelectionne() const {
    const EntreeListe* entree = liste_.EntreeSelectionnee();
    if (!entree) return std::nullopt;
    return repertoire_ + entree->fichier;
}

// The board's own function is called, not the member, which would handle this as a player's move.
// ChargerListe then starts the history and reports.
void Partie::Demarrer() {
    ::PositionDepart(plateau_);
    ChargerListe();
}

void Partie::ChargerListe() {
    const Suivi suivi(*this);
    NouvelleHistoire();
    // Cleared before the load is tried: if it fails, the next load is an ordinary one and does not
    // resume.
    const bool reprendre = std::exchange(premierChargement_, false);
    MontrerListeApres([this, reprendre] {
        ++revisionListe_;
        // At the first load, the problem the player last had, or the first one left to solve.
        const auto choisir = [this, reprendre](ListeProblemes& liste) {
            if (reprendre && liste.nbProblemes() > 0)
                liste.selection = progres_.IndexDeReprise(liste);
        };
        // The error is returned, not thrown, so the shown problem is noted and the kept board laid
        // before it is raised below.
        auto erreur = ChargerEtMontrer(liste_, repertoire_, apercu_, plateau_, choisir);
        if (liste_.problemeAffiche >= 0) NoterAffiche();
        if (reprendre) ReprendrePartie();
        if (erreur) throw std::move(*erreur);
    });
}

void Partie::ReprendrePartie() {
    const EntreeListe* entree = liste_.EntreeSelectionnee();
    // The selected problem may not be the one shown; its kept board must not be laid under another
    // figure.
    if (!entree || liste_.problemeAffiche != liste_.selection) return;
    if (const auto plateau = progres_.PartieAReprendre(*entree)) Retablir(plateau_, *plateau);
}

void Partie::Quitter() {
    const Suivi suivi(*this);
    // The peek must end before the board is captured, or the solution would be kept as the
    // player's work. The carried piece is settled for the same reason, going down where it is only
    // when no pick-up was recorded.
    CacherDifference();
    CacherSolution();
    if (plateau_.pieceTenue >= 0 && !ReposerPieceTenue()) DeposerPieceTenue();
    const EntreeListe* entree = liste_.EntreeSelectionnee();
    if (!entree || plateau_.nbPieces == 0) return;
    const EtatPlateau etat = EtatDe(plateau_);
    // A figure that cannot be drawn is never kept, and cannot be compared.
    bool garder = !entree->empreinteFigure().empty() && !AuDepart(etat);
    if (garder) {
        // A local record is used because positionCourante_ holds what the last solved check built.
        Tprobleme position;
        NormaliserPosition(plateau_, position);
        garder = !ComparerFigures(position, entree->probleme());
    }
    progres_.GarderPartie(*entree, garder ? std::optional(etat) : std::nullopt);
}

void Partie::ListeChange(int index) {
    const Suivi suivi(*this);
    // Taken before the change, so that the comparison at the end can tell whether the board was
    // set for another problem. Choosing the one already shown keeps its history.
    const int affiche = liste_.problemeAffiche;
    MontrerListeApres([this, index] {
        liste_.selection = index;
        if (::ListeChange(liste_, apercu_, plateau_)) NoterAffiche();
    });
    NouvelleHistoireSiAutre(affiche);
}

bool Partie::ChoisirFichier(const std::string& fichier) {
    const int i = liste_.IndexDuFichier(fichier);
    if (i < 0) return false;
    ListeChange(i);
    return true;
}

void Partie::ProblemeSuivant() {
    const Suivi suivi(*this);
    const int affiche = liste_.problemeAffiche;
    MontrerListeApres([this, affiche] {
        ::ProblemeSuivant(liste_, apercu_, plateau_);
        if (liste_.problemeAffiche != affiche) NoterAffiche();
    });
    NouvelleHistoireSiAutre(affiche);
}

void Partie::TirageAleatoire() {
    const Suivi suivi(*this);
    const int affiche = liste_.problemeAffiche;
    MontrerListeApres([this, affiche] {
        ::TirageAleatoire(liste_, apercu_, plateau_);
        // A draw may land on the problem already shown: with 4 before and 4 after, nothing is
        // noted and the history and the hint flag stay.
        if (liste_.problemeAffiche != affiche) NoterAffiche();
    });
    NouvelleHistoireSiAutre(affiche);
}

// Requires a shown problem: an index of -1 would become a huge unsigned position in the list.
void Partie::NoterAffiche() {
    indiceUtilise_ = false;
    progres_.ProblemeAffiche(liste_.entrees[static_cast<std::size_t>(liste_.problemeAffiche)]);
}

void Partie::PositionDepart() {
    const Suivi suivi(*this);
    const bool premiere = plateau_.nbPieces == 0;
    const EtatPlateau avant = EtatDe(plateau_);
    ::PositionDepart(plateau_);
    if (plateau_.pieceTenue >= 0) {
        NouvelleHistoire(); // the carried piece's pick-up no longer says where it was
        return;
    }
    // A move like any other, so that one click cannot lose the board; the game's first
    // position and a board already in the square are none.
    if (!premiere && avant.pieces != plateau_.pieces) historique_.Noter(avant);
}

bool Partie::PoserConstruction(const std::vector<Placement>& construction) {
    const Suivi suivi(*this);
    if (plateau_.nbPieces == 0 || plateau_.pieceTenue >= 0 || solutionMontree_) return false;
    const EtatPlateau avant = EtatDe(plateau_);
    if (!::PoserConstruction(plateau_, construction)) return false;
    // A build laid over identical pieces still answers true, but adds no undo step that would
    // change nothing.
    if (avant.pieces != plateau_.pieces) historique_.Noter(avant);
    return true;
}

Curseur Partie::DXMouseMove(int x, int y) {
    const Suivi suivi(*this);
    return ::DXMouseMove(plateau_, x, y);
}

template <typename Action> ResultatClic Partie::Consigne(Action&& action) {
    // Taken before the action, since only its result tells whether the earlier board was needed.
    const EtatPlateau avant = EtatDe(plateau_);
    const ResultatClic resultat = std::forward<Action>(action)();
    Consigner(resultat, avant);
    return resultat;
}

ResultatClic Partie::DXClick() {
    const Suivi suivi(*this);
    // Ends the keyboard's choice even if the click takes nothing.
    pieceChoisie_ = -1;
    return Consigne([this] { return ::DXClick(plateau_); });
}

void Partie::ChoisirPiece(bool suivante) {
    const Suivi suivi(*this);
    if (plateau_.pieceTenue >= 0 || plateau_.nbPieces == 0) return;
    const int n = plateau_.nbPieces;
    // Going back adds n - 1 instead of subtracting 1, as a negative remainder stays negative in
    // C++. With 7 pieces, back from 0 gives 6 % 7 = 6, and forward from 6 gives 7 % 7 = 0. The
    // test above also rules out a division by zero.
    if (pieceChoisie_ < 0)
        pieceChoisie_ = suivante ? 0 : n - 1;
    else
        pieceChoisie_ = (pieceChoisie_ + (suivante ? 1 : n - 1)) % n;
}

ResultatClic Partie::PrendreChoisie() {
    const Suivi suivi(*this);
    if (plateau_.pieceTenue >= 0 || pieceChoisie_ < 0 || solutionMontree_)
        return ResultatClic::Rien;
    // Stands in for the mouse: the chosen piece is made the hovered one before the ordinary click
    // runs.
    plateau_.pieceSurvolee = pieceChoisie_;
    const ResultatClic resultat = Consigne([this] { return ::DXClick(plateau_); });
    if (resultat == ResultatClic::Prise) {
        // The piece may have another index once carried. The old one is kept for
        // ReposerPieceTenue, and the choice follows the piece.
        choisieAvantPrise_ = pieceChoisie_;
        pieceChoisie_ = plateau_.pieceTenue;
    }
    return resultat;
}

bool Partie::PorterPieceTenue(int dx, int dy) {
    const Suivi suivi(*this);
    return ::PorterPieceTenue(plateau_, dx, dy);
}

ResultatClic Partie::DeposerPieceTenue() {
    const Suivi suivi(*this);
    if (plateau_.pieceTenue < 0) return ResultatClic::Rien;
    glissement_ = {};
    return Consigne([this] { return ::DXClick(plateau_); });
}

bool Partie::ReposerPieceTenue() {
    const Suivi suivi(*this);
    // No pick-up is recorded when a new history began while the piece was carried; there is then
    // no place to return to.
    if (plateau_.pieceTenue < 0 || !avantPrise_) return false;
    // The whole board comes back, so turns made while carrying go too. Nothing is noted in the
    // history.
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
    const Suivi suivi(*this);
    const ResultatClic resultat = Consigne([&] { return Glisser(glissement_, plateau_, x, y); });
    // Only a drag that really picks a piece up ends the keyboard's choice.
    if (resultat == ResultatClic::Prise) pieceChoisie_ = -1;
    return resultat;
}

ResultatClic Partie::DXRelache() {
    const Suivi suivi(*this);
    return Consigne([this] { return RelacheGauche(glissement_, plateau_); });
}

// Adds nothing to the history: the snapshot from the pick-up predates the turn, so one undo takes
// back both turn and move.
bool Partie::TournerPieceTenue() {
    const Suivi suivi(*this);
    return ::TournerPieceTenue(plateau_);
}

bool Partie::DeplacerTout(int dx, int dy) {
    const Suivi suivi(*this);
    const EtatPlateau avant = EtatDe(plateau_);
    if (!::DeplacerTout(plateau_, dx, dy)) return false;
    historique_.Noter(avantPrise_.value_or(avant));
    return true;
}

void Partie::MontrerSolution() {
    const Suivi suivi(*this);
    // A second button pressed during the peek would save the solution over the player's
    // pieces, and the release would then leave the solution on the board.
    const Tprobleme* probleme = liste_.ProblemeSelectionne();
    if (!probleme || solutionMontree_ || plateau_.pieceTenue >= 0) return;
    // Held in a local until the solution is laid: if PlacerSolution throws, the peek is not marked
    // as shown and its release restores nothing.
    const PositionsSauvees sauvee = SauverPosition(plateau_);
    PlacerSolution(plateau_, *probleme);
    positionSauvee_ = sauvee;
    solutionMontree_ = true;
    // The history is kept: the release gives the board back as it was, and undo is off
    // until then.
}

void Partie::CacherSolution() {
    const Suivi suivi(*this);
    // A release without a peek must not lay an old saved position over the board.
    if (!solutionMontree_) return;
    solutionMontree_ = false;
    RestaurerPosition(plateau_, positionSauvee_);
}

void Partie::MontrerDifference() {
    const Suivi suivi(*this);
    if (!liste_.ProblemeSelectionne() || plateau_.pieceTenue >= 0 || solutionMontree_) return;
    differenceMontree_ = true;
}

void Partie::CacherDifference() {
    const Suivi suivi(*this);
    differenceMontree_ = false;
}

// Worked out afresh at each call, so an observer must ask again after SurimpressionModifiee.
std::optional<Difference> Partie::DifferenceAffichee() const {
    const Tprobleme* cible = liste_.ProblemeSelectionne();
    if (!differenceMontree_ || !cible) return std::nullopt;
    return CalculerDifference(plateau_, *cible);
}

std::optional<IndiceTrouve> Partie::BasculerIndice() {
    const Suivi suivi(*this);
    const Tprobleme* probleme = liste_.ProblemeSelectionne();
    // The exchange comes first, so a visible hint is removed and the call ends there: this is the
    // toggle. A refusal for another reason finds the hint already gone.
    if (std::exchange(indice_, std::nullopt) || !probleme || plateau_.pieceTenue >= 0 ||
        solutionMontree_)
        return std::nullopt;
    // Keyed by the placements, not the index: an edited figure is solved again, while another
    // problem with the same figure reuses the builds. The key is stored after the search, so a
    // search that throws leaves the old pair matched.
    if (!constructions_ || figureResolue_ != probleme->placements) {
        constructions_ = ResoudreProbleme(*probleme);
        figureResolue_ = probleme->placements;
    }
    const IndiceTrouve indice = ChercherIndice(plateau_, *constructions_);
    // The other two answers are returned without being drawn, and do not count as a hint used.
    if (indice.nature == NatureIndice::Piece) {
        indice_ = indice.piece;
        piecesSousIndice_ = plateau_.pieces;
        selectionSousIndice_ = liste_.selection;
        indiceUtilise_ = true;
    }
    return indice;
}

void Partie::CacherIndice() {
    const Suivi suivi(*this);
    indice_.reset();
}

bool Partie::VerificationSolution() {
    const Suivi suivi(*this);
    const Tprobleme* modele = liste_.ProblemeSelectionne();
    if (!modele) return false;
    // positionCourante_ is rewritten at each check, solved or not.
    NormaliserPosition(plateau_, positionCourante_);
    const bool resolu = ComparerFigures(positionCourante_, *modele);
    if (resolu) {
        progres_.ProblemeResolu(liste_.entrees[static_cast<std::size_t>(liste_.selection)],
                                plateau_.coups, indiceUtilise_);
        // Once solved, undo cannot go back to the moves before it.
        NouvelleHistoire();
    }
    return resolu;
}

// With board A at the pick-up, A is kept; turns and carrying add nothing; the drop notes A, and
// one undo returns to it. Any other result leaves the history alone.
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
    // A piece still in hand loses its way back, and its drop is then noted from the board just
    // before it.
    avantPrise_.reset();
}

void Partie::NouvelleHistoireSiAutre(int affiche) {
    if (liste_.problemeAffiche != affiche) NouvelleHistoire();
}

// These tests also shape the notice: picking a piece up reports undo as unavailable, and the drop
// makes it available again.
bool Partie::peutAnnuler() const {
    return plateau_.pieceTenue < 0 && !solutionMontree_ && historique_.peutAnnuler();
}

bool Partie::peutRefaire() const {
    return plateau_.pieceTenue < 0 && !solutionMontree_ && historique_.peutRefaire();
}

bool Partie::Annuler() {
    const Suivi suivi(*this);
    if (!peutAnnuler()) return false;
    // The present board is handed over in exchange so that redo can return to it. The result is
    // dereferenced unchecked because peutAnnuler has just passed.
    Retablir(plateau_, *historique_.Annuler(EtatDe(plateau_)));
    return true;
}

bool Partie::Refaire() {
    const Suivi suivi(*this);
    if (!peutRefaire()) return false;
    Retablir(plateau_, *historique_.Refaire(EtatDe(plateau_)));
    return true;
}

bool Partie::AjouterProbleme(Tprobleme probleme, const std::string& fichier) {
    const Suivi suivi(*this);
    // Selected without showing it: the board keeps the figure just saved, which solves it.
    bool ajoute = false;
    MontrerListeApres([&] {
        ajoute = ::AjouterProbleme(liste_, repertoire_, std::move(probleme), fichier);
        if (!ajoute) return;
        // Counted before the preview is drawn, so that if drawing fails the windows still learn
        // that the list has a new entry. A taken name leaves the count alone, though the list
        // notice is still sent.
        ++revisionListe_;
        AfficherModele(apercu_, liste_.entrees.back().probleme());
    });
    return ajoute;
}

void Partie::ModifierProbleme(int i, Tprobleme nouveau) {
    const Suivi suivi(*this);
    MontrerListeApres([&] {
        ::ModifierProbleme(liste_, repertoire_, i, std::move(nouveau));
        EntreeListe& entree = liste_.entrees[static_cast<std::size_t>(i)];
        // Measured again because the figure may have changed. It is read from the entry, as
        // `nouveau` has been moved from.
        entree.classement.difficulte = MesurerDifficulte(entree.probleme());
        ++revisionListe_;
        liste_.selection = i;
        AfficherModele(apercu_, entree.probleme());
    });
}

// `i` must be a valid index: nothing here checks it before the erase.
void Partie::RetirerProbleme(int i) {
    const Suivi suivi(*this);
    MontrerListeApres([&] {
        liste_.entrees.erase(liste_.entrees.begin() + static_cast<std::ptrdiff_t>(i));
        // Later entries move down by one: with problem 2 removed, the old 3 becomes 2, and a kept
        // index of 3 would name its neighbour. Clearing the selection also makes a hint on show go
        // when the action ends.
        liste_.selection = -1;
        liste_.problemeAffiche = -1;
        ++revisionListe_;
    });
}
