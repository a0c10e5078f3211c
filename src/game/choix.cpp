/*
 * Gathers what a problem chooser shows and answers its layout, keyboard and search questions. The
 * constructor walks the list once, copying titles and best results, grouping problems into
 * families and taking the levels and solution counts already known. Those left unknown are worked
 * out by Niveau and Solutions on first request, then kept. Disposer lays the visible problems out
 * in rows, and Voisin moves within rows so made; they must be laid out again after the filter
 * changes.
 */
#include "game/choix.h"

#include "board/catalogue.h"
#include "problems/difficulte.h"
#include "problems/ordre.h"
#include "problems/solveur.h"

#include <algorithm>
#include <cstddef>

namespace {

// A negative number becomes a huge index, which the at() calls refuse by throwing.
std::size_t Indice(int i) {
    return static_cast<std::size_t>(i);
}

} // namespace

Choix::Choix(const Partie& partie, const Progres& progres)
    : partie_(partie), revision_(partie.revisionListe()) {
    const ListeProblemes& liste = partie.liste();
    const int n = liste.nbProblemes();
    titres_.reserve(Indice(n));
    reussites_.reserve(Indice(n));
    niveaux_.assign(Indice(n), -1);
    solutions_.assign(Indice(n), nonCompte);
    for (int i = 0; i < n; ++i) {
        const EntreeListe& entree = liste.entrees[Indice(i)];
        titres_.push_back(entree.probleme().titre);
        reussites_.push_back(progres.MeilleureReussite(entree));
        const Classement& classement = entree.classement;
        const std::string& nom = classement.famille;
        // The list keeps each family's problems together, in the order the chooser shows.
        if (familles_.empty() || familles_.back().nom != nom) familles_.push_back({nom, {}, 0});
        // Only the last family is compared, so a name that came back after another family would
        // open a second entry.
        familles_.back().problemes.push_back(i);
        if (reussites_.back()) {
            ++familles_.back().resolus;
            ++resolus_;
        }
        // A problem with no stored difficulty gets level 0 at once, unless it is marked
        // horsPaquet: it then keeps -1, which makes Niveau measure it.
        if (classement.difficulte)
            niveaux_[Indice(i)] = NiveauDifficulte(*classement.difficulte);
        else if (!classement.horsPaquet)
            niveaux_[Indice(i)] = 0;
        if (classement.solutions) solutions_[Indice(i)] = *classement.solutions;
    }
}

const std::string& Choix::titre(int probleme) const {
    return titres_.at(Indice(probleme));
}

const Tprobleme& Choix::probleme(int probleme) const {
    return partie_.liste().entrees.at(Indice(probleme)).probleme();
}

std::optional<int> Choix::meilleursCoups(int probleme) const {
    const auto& reussite = reussites_.at(Indice(probleme));
    return reussite ? std::optional<int>(reussite->coups) : std::nullopt;
}

bool Choix::resoluAvecIndice(int probleme) const {
    const auto& reussite = reussites_.at(Indice(probleme));
    return reussite && reussite->avecIndice;
}

int Choix::Niveau(int probleme) {
    int& niveau = niveaux_.at(Indice(probleme));
    if (niveau < 0) {
        // Written before measuring, so that 0 remains when memeListe() is false or no difficulty
        // comes back, and later calls return it without trying again.
        niveau = 0;
        if (memeListe()) {
            if (const auto difficulte = MesurerDifficulte(partie_.liste().probleme(probleme)))
                niveau = NiveauDifficulte(*difficulte);
        }
    }
    return niveau;
}

std::optional<int> Choix::Solutions(int probleme) {
    int& solutions = solutions_.at(Indice(probleme));
    if (solutions == nonCompte) {
        // Stands for no count, and stays when the search ends other than Complete or throws; the
        // return below turns it into nullopt. A complete search that finds nothing gives 0, a real
        // count.
        solutions = -1;
        if (memeListe()) {
            try {
                const Resolution r = ResoudreProbleme(partie_.liste().probleme(probleme));
                if (r.issue == Issue::Complete)
                    solutions = static_cast<int>(r.constructions.size());
            } catch (const ErreurIndice&) {
                // A piece the catalogue does not hold: a figure that nothing builds, uncounted.
            }
        }
    }
    return solutions >= 0 ? std::optional<int>(solutions) : std::nullopt;
}

void Choix::SeulementNonResolus(bool seulement) {
    seulementNonResolus_ = seulement;
}

bool Choix::Visible(int probleme) const {
    return !seulementNonResolus_ || !reussites_.at(Indice(probleme));
}

std::vector<Choix::Rangee> Choix::Disposer(int colonnes) const {
    colonnes = std::max(1, colonnes);
    std::vector<Rangee> rangees;
    for (std::size_t f = 0; f < familles_.size(); ++f) {
        bool entete = false;
        for (const int p : familles_[f].problemes) {
            if (!Visible(p)) continue;
            // The heading waits for the family's first visible problem, so a family with none gets
            // no row.
            if (!entete) {
                rangees.push_back({static_cast<int>(f), {}});
                entete = true;
            }
            // A heading row holds no problems, so the first problem after it opens a row with
            // famille -1. Five visible problems in 2 columns give the heading, then rows of 2, 2
            // and 1.
            if (rangees.back().famille >= 0 ||
                static_cast<int>(rangees.back().problemes.size()) == colonnes)
                rangees.push_back({-1, {}});
            rangees.back().problemes.push_back(p);
        }
    }
    return rangees;
}

int Choix::Voisin(const std::vector<Rangee>& rangees, int probleme, Direction direction) {
    // The rows of problems only, and where `probleme` stands among them.
    std::vector<const std::vector<int>*> lignes;
    int ligne = -1, colonne = -1;
    for (const Rangee& r : rangees) {
        // Skipping the headings lets a move cross from one family to the next, and ensures that
        // front() and back() below have something to read.
        if (r.problemes.empty()) continue;
        const auto trouve = std::find(r.problemes.begin(), r.problemes.end(), probleme);
        if (trouve != r.problemes.end()) {
            ligne = static_cast<int>(lignes.size());
            colonne = static_cast<int>(trouve - r.problemes.begin());
        }
        lignes.push_back(&r.problemes);
    }
    if (lignes.empty()) return -1;
    const int premier = lignes.front()->front(), dernier = lignes.back()->back();
    // A problem hidden by the filter is in no row, so any direction leads to the first one shown.
    if (ligne < 0) return premier;

    const auto& ici = *lignes[Indice(ligne)];
    switch (direction) {
    case Direction::Debut:
        return premier;
    case Direction::Fin:
        return dernier;
    case Direction::Gauche:
        if (colonne > 0) return ici[Indice(colonne - 1)];
        // Past the left end the move goes on to the end of the row above; the very first problem
        // stays put.
        return ligne > 0 ? lignes[Indice(ligne - 1)]->back() : probleme;
    case Direction::Droite:
        if (colonne + 1 < static_cast<int>(ici.size())) return ici[Indice(colonne + 1)];
        return ligne + 1 < static_cast<int>(lignes.size()) ? lignes[Indice(ligne + 1)]->front()
                                                           : probleme;
    case Direction::Haut:
    case Direction::Bas: {
        const int autre = direction == Direction::Haut ? ligne - 1 : ligne + 1;
        if (autre < 0 || autre >= static_cast<int>(lignes.size())) return probleme;
        const auto& la = *lignes[Indice(autre)];
        // A shorter row takes its last problem: from column 3 to a row of 2, the move lands on
        // column 1.
        return la[std::min(Indice(colonne), la.size() - 1)];
    }
    }
    return probleme;
}

int Choix::Chercher(std::string_view debut, int depuis) const {
    const int n = total();
    if (n == 0 || debut.empty()) return -1;
    const std::string cherche = Replier(debut);
    depuis = std::clamp(depuis, 0, n - 1);
    for (int k = 0; k < n; ++k) {
        // Starts at depuis itself and wraps round: with 5 problems and depuis 3 the order is 3, 4,
        // 0, 1, 2.
        const int p = (depuis + k) % n;
        if (Visible(p) && Replier(titres_[Indice(p)]).starts_with(cherche)) return p;
    }
    return -1;
}
