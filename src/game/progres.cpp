#include "game/progres.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

const std::string cleDernier = "dernier";
const std::string cleSon = "son";

// The solves without a hint keep the key they always had, so that settings written before
// hints existed read as they did; those with hints have a key of their own, which a copy of the
// game that knows nothing of hints leaves alone.
std::string CleProgres(const std::string& empreinte, bool avecIndice) {
    return (avecIndice ? "indices/" : "progres/") + empreinte;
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

Progres::Progres(Reglages& reglages)
    : reglages_(&reglages), avertissement_(reglages.ProblemeDeLecture()) {}

std::optional<Progres::Reussite> Progres::MeilleureReussite(const EntreeListe& entree) const {
    if (!reglages_) return std::nullopt;
    const std::string& empreinte = entree.empreinteFigure();
    if (empreinte.empty()) return std::nullopt;
    for (const bool avecIndice : {false, true})
        if (const auto coups = Coups(reglages_->Lire(CleProgres(empreinte, avecIndice))))
            return Reussite{*coups, avecIndice};
    return std::nullopt;
}

std::optional<int> Progres::MeilleursCoups(const EntreeListe& entree) const {
    const auto reussite = MeilleureReussite(entree);
    return reussite ? std::optional<int>(reussite->coups) : std::nullopt;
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
    if (!reglages_ || reglages_->Endommages()) return;
    try {
        reglages_->Ecrire({{cleDernier, entree.fichier}});
    } catch (const std::exception&) {
        // Only where the next start opens is lost: not worth a message at every choice.
    }
}

void Progres::ProblemeResolu(const EntreeListe& entree, int coups, bool avecIndice) {
    if (!reglages_) return;
    const std::string& empreinte = entree.empreinteFigure();
    if (empreinte.empty()) return;
    try {
        // Another copy of the game may have saved a better solve since this one started.
        reglages_->Modifier([&]() -> Reglages::Valeurs {
            const std::string cle = CleProgres(empreinte, avecIndice);
            const auto meilleurs = Coups(reglages_->Lire(cle));
            return {{cle, std::to_string(meilleurs ? std::min(*meilleurs, coups) : coups)},
                    {cleDernier, entree.fichier}};
        });
    } catch (const std::exception& e) {
        avertissement_ = e.what();
    }
}

bool Progres::SonActif() const {
    return !reglages_ || reglages_->Lire(cleSon) != "0";
}

void Progres::SonChange(bool actif) {
    if (!reglages_ || reglages_->Endommages()) return;
    try {
        reglages_->Ecrire({{cleSon, actif ? "1" : "0"}});
    } catch (const std::exception&) {
        // The switch still works for this run; only the next start would not know of it.
    }
}

std::optional<std::string> Progres::PrendreAvertissement() {
    return std::exchange(avertissement_, std::nullopt);
}
