#include "game/progres.h"

#include "game/plateau_garde.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

namespace {

const std::string cleDernier = "dernier";
const std::string cleSon = "son";
// The board in progress, with what it was kept for.
const std::string cleFichierEnCours = "enCours/fichier";
const std::string cleFigureEnCours = "enCours/figure";
const std::string clePlateauEnCours = "enCours/plateau";

// Drops the kept board: the settings have no removal, and an empty file names no problem.
Reglages::Valeurs SansPartie() {
    return {{cleFichierEnCours, ""}, {cleFigureEnCours, ""}, {clePlateauEnCours, ""}};
}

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

void Progres::GarderPartie(const EntreeListe& entree, const std::optional<EtatPlateau>& plateau) {
    if (!reglages_ || reglages_->Endommages()) return;
    const std::string& empreinte = entree.empreinteFigure();
    const bool garder = plateau && !empreinte.empty();
    const auto gardePourLui = [&] { return reglages_->Lire(cleFichierEnCours) == entree.fichier; };
    if (!garder && !gardePourLui()) return;
    try {
        reglages_->Modifier([&]() -> Reglages::Valeurs {
            if (garder)
                return {{cleFichierEnCours, entree.fichier},
                        {cleFigureEnCours, empreinte},
                        {clePlateauEnCours, TexteDuPlateau(*plateau)},
                        {cleDernier, entree.fichier}};
            // Another copy of the game may have kept its own board since.
            if (!gardePourLui()) return {};
            return SansPartie();
        });
    } catch (const std::exception&) {
        // Only the unfinished board is lost, and there is no one left to tell.
    }
}

std::optional<EtatPlateau> Progres::PartieAReprendre(const EntreeListe& entree) {
    if (!reglages_) return std::nullopt;
    const auto garde = [this] {
        return std::array{reglages_->Lire(cleFichierEnCours), reglages_->Lire(cleFigureEnCours),
                          reglages_->Lire(clePlateauEnCours)};
    };
    const auto lu = garde();
    if (lu[0].value_or("").empty()) return std::nullopt;
    const std::string& empreinte = entree.empreinteFigure();
    if (lu[0] == entree.fichier && !empreinte.empty() && lu[1] == empreinte && lu[2])
        if (auto plateau = LirePlateau(*lu[2])) return plateau;
    if (reglages_->Endommages()) return std::nullopt;
    try {
        reglages_->Modifier([&]() -> Reglages::Valeurs {
            // Only what was read here: another copy may have kept a board since.
            if (garde() != lu) return {};
            return SansPartie();
        });
    } catch (const std::exception&) {
        // Read again at the next start, and dropped then.
    }
    return std::nullopt;
}

std::optional<std::string> Progres::PrendreAvertissement() {
    return std::exchange(avertissement_, std::nullopt);
}
