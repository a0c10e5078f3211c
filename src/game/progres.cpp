#include "game/progres.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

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

} // namespace

Progres::Progres(Reglages& reglages) : reglages_(&reglages) {
    if (reglages.Endommages())
        avertissement_ = "Tes progrès n'ont pas pu être lus : le jeu repart sans eux, et les "
                         "remplacera à ta prochaine réussite";
}

std::optional<int> Progres::MeilleursCoups(const EntreeListe& entree) const {
    if (!reglages_) return std::nullopt;
    const std::string& empreinte = entree.empreinteFigure();
    if (empreinte.empty()) return std::nullopt;
    return Coups(reglages_->Lire(CleProgres(empreinte)));
}

int Progres::IndexDeReprise(const ListeProblemes& liste) const {
    if (!reglages_) return 0;
    if (const auto dernier = reglages_->Lire(cleDernier)) {
        const int i = liste.IndexDuFichier(*dernier);
        if (i >= 0) return i;
    }
    const auto place =
        std::find_if(liste.entrees.begin(), liste.entrees.end(),
                     [this](const EntreeListe& entree) { return !MeilleursCoups(entree); });
    return place == liste.entrees.end() ? 0 : static_cast<int>(place - liste.entrees.begin());
}

void Progres::ProblemeAffiche(const EntreeListe& entree) {
    // Damaged settings stay as they are until a solve replaces them.
    if (!reglages_ || reglages_->Endommages()) return;
    try {
        reglages_->Ecrire({{cleDernier, entree.fichier}});
    } catch (const std::exception&) {
        // Only where the next start opens is lost: not worth a message at every choice.
    }
}

void Progres::ProblemeResolu(const EntreeListe& entree, int coups) {
    if (!reglages_) return;
    const std::string& empreinte = entree.empreinteFigure();
    if (empreinte.empty()) return;
    if (const auto meilleurs = MeilleursCoups(entree)) coups = std::min(*meilleurs, coups);
    try {
        reglages_->Ecrire(
            {{CleProgres(empreinte), std::to_string(coups)}, {cleDernier, entree.fichier}});
    } catch (const std::exception& e) {
        avertissement_ = e.what();
    }
}

std::optional<std::string> Progres::PrendreAvertissement() {
    return std::exchange(avertissement_, std::nullopt);
}
