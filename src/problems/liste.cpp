#include "problems/liste.h"

#include "board/catalogue.h"
#include "problems/empreinte.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/forme_fichier.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <dirent.h>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct FermerDossier {
    void operator()(DIR* dossier) const { ::closedir(dossier); }
};
using Dossier = std::unique_ptr<DIR, FermerDossier>;

// Problem files travel between systems that ignore letter case, so "CYGNE.ZDP" is one too.
bool EstFichierProbleme(std::string_view nom) {
    constexpr std::string_view extension = ".zdp";
    if (nom.size() < extension.size()) return false;
    const auto fin = nom.substr(nom.size() - extension.size());
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const char octet = fin[i];
        const char minuscule = octet >= 'A' && octet <= 'Z' ? static_cast<char>(octet + 32) : octet;
        if (minuscule != extension[i]) return false;
    }
    return true;
}

// How many failures a report names before it only counts the rest.
constexpr std::size_t echecsNommes = 3;

// The load's failures as one message: the first ones by name, the rest by their count.
class RapportChargement {
  public:
    void Ajouter(const ErreurES& erreur, std::string_view nom) {
        if (nommes_.size() < echecsNommes) nommes_.push_back(erreur.Nommee(nom));
        ++nombre_;
    }

    std::optional<ErreurES> Erreur() const {
        if (nombre_ == 0) return std::nullopt;
        if (nombre_ == 1) return nommes_.front();
        std::string texte = std::to_string(nombre_) + " fichiers n'ont pas pu être lus : ";
        for (std::size_t i = 0; i < nommes_.size(); ++i) {
            texte += (i > 0 ? " ; " : "") + std::string(nommes_[i].what());
        }
        if (const std::size_t reste = nombre_ - nommes_.size(); reste > 0) {
            texte += " ; et " + std::to_string(reste) + (reste > 1 ? " autres" : " autre");
        }
        return ErreurES(nommes_.front().numero(), ErreurES::Libelle{texte});
    }

  private:
    std::vector<ErreurES> nommes_;
    std::size_t nombre_ = 0;
};

// The folder's name as a prefix for its entries: "" stays the working directory.
std::string Prefixe(const std::string& dossier) {
    if (dossier.empty() || dossier.back() == '/') return dossier;
    return dossier + '/';
}

} // namespace

EntreeListe::EntreeListe(Tprobleme probleme, std::string fichier, EmpreinteFichier version,
                         Classement classement)
    : fichier(std::move(fichier)), version(version), classement(std::move(classement)),
      probleme_(std::move(probleme)) {}

const std::string& EntreeListe::empreinteFigure() const {
    if (!empreinteFigure_) empreinteFigure_ = EmpreinteFigure(probleme_);
    return *empreinteFigure_;
}

void EntreeListe::Remplacer(Tprobleme probleme, EmpreinteFichier version) {
    probleme_ = std::move(probleme);
    this->version = version;
    empreinteFigure_.reset();
}

int ListeProblemes::IndexDuFichier(const std::string& fichier) const {
    const auto place = std::find_if(entrees.begin(), entrees.end(),
                                    [&](const EntreeListe& e) { return e.fichier == fichier; });
    return place == entrees.end() ? -1 : static_cast<int>(place - entrees.begin());
}

bool FigureDessinable(const Tprobleme& probleme) {
    return std::all_of(probleme.placements.begin(), probleme.placements.end(),
                       [](const Placement& p) { return p.image >= 0 && p.image < nbImages; });
}

int Random(std::uint32_t& graine, int n) {
    graine = graine * 134775813u + 1u;
    const std::uint64_t produit =
        std::uint64_t{graine} * std::uint64_t{static_cast<std::uint32_t>(n)};
    return static_cast<int>(produit >> 32);
}

std::optional<ErreurES> ChargerListe(ListeProblemes& liste, const std::string& dossier) {
    liste.entrees.clear();
    liste.selection = -1;

    const std::string prefixe = Prefixe(dossier);
    // Named with its slash, the error tells a missing folder from a missing file.
    const std::string nomDossier = prefixe.empty() ? "./" : prefixe;
    const Dossier flux(::opendir(nomDossier.c_str()));
    if (!flux) throw ErreurListeDossier(errno, nomDossier);

    // Entries of every kind are taken, a directory too: reading it fails like any unreadable
    // file, and the player is told, rather than the entry being skipped in silence.
    RapportChargement rapport;
    for (;;) {
        errno = 0;
        const dirent* entree = ::readdir(flux.get());
        if (entree == nullptr) {
            if (errno != 0) throw ErreurListeDossier(errno, nomDossier);
            break;
        }
        const std::string_view nom = entree->d_name;
        if (!EstFichierProbleme(nom)) continue;
        Tprobleme probleme;
        EmpreinteFichier empreinte;
        try {
            empreinte = LireProbleme(probleme, prefixe + std::string(nom), texteMaxListe);
        } catch (const ErreurES& erreur) {
            rapport.Ajouter(erreur, nom);
            continue;
        }
        // Listed, it would fail at every drawing: once now, by its name, is enough.
        if (!FigureDessinable(probleme)) {
            rapport.Ajouter(ErreurForme(messageFigureIndessinable), nom);
            continue;
        }
        liste.entrees.emplace_back(std::move(probleme), std::string(nom), empreinte);
    }
    // The folder's own order is arbitrary (a hash order on most file systems): the list is
    // shown in the pack's order instead.
    Classer(liste, ChargerSommaire(prefixe));
    OrdonnerListe(liste);
    if (liste.nbProblemes() > 0) liste.selection = 0;
    return rapport.Erreur();
}

std::optional<ErreurES> ChargerEtMontrer(ListeProblemes& liste, const std::string& dossier,
                                         Apercu& apercu, Plateau& plateau,
                                         const std::function<void(ListeProblemes&)>& choisir) {
    auto erreur = ChargerListe(liste, dossier);
    if (choisir) choisir(liste);
    try {
        ListeChange(liste, apercu, plateau);
    } catch (const ErreurIndice& indice) {
        if (!erreur) throw;
        return ErreurES(erreur->numero(),
                        ErreurES::Libelle{std::string(indice.what()) + " ; et " + erreur->what()});
    }
    return erreur;
}

bool AjouterProbleme(ListeProblemes& liste, const std::string& dossier, Tprobleme probleme,
                     const std::string& fichier) {
    EmpreinteFichier empreinte;
    try {
        empreinte = CreerProbleme(probleme, dossier + fichier);
    } catch (const ErreurFichierExistant&) {
        return false;
    }
    liste.entrees.emplace_back(
        std::move(probleme), fichier, empreinte,
        Classement{std::string(familleHorsPaquet), INT_MAX, std::nullopt, true, std::nullopt});
    liste.selection = liste.nbProblemes() - 1;
    return true;
}

void ModifierProbleme(ListeProblemes& liste, const std::string& dossier, int i, Tprobleme nouveau) {
    EntreeListe& entree = liste.entrees[static_cast<std::size_t>(i)];
    const EmpreinteFichier version =
        RemplacerProbleme(nouveau, dossier + entree.fichier, entree.version);
    entree.Remplacer(std::move(nouveau), version);
}

bool ListeChange(ListeProblemes& liste, Apercu& apercu, Plateau& plateau) {
    const int i = liste.selection;
    // The list raises both its click and its change event for one choice; the second one, and
    // any choice of the problem already shown, must not wipe the player's work.
    if (i < 0 || i >= liste.nbProblemes() || i == liste.problemeAffiche) return false;
    const Tprobleme& probleme = liste.probleme(i);
    // Set before drawing, so that a figure that cannot be drawn still names its author.
    AfficherAuteur(apercu, probleme.auteur);
    AfficherModele(apercu, probleme);
    PositionDepart(plateau);
    plateau.coups = 0;
    liste.problemeAffiche = i;
    return true;
}

void ProblemeSuivant(ListeProblemes& liste, Apercu& apercu, Plateau& plateau) {
    const int n = liste.nbProblemes();
    if (n == 0) return;
    const int suivant = liste.selection + 1;
    liste.selection = suivant > 0 && suivant < n ? suivant : 0;
    ListeChange(liste, apercu, plateau);
}

void TirageAleatoire(ListeProblemes& liste, Apercu& apercu, Plateau& plateau) {
    const int n = liste.nbProblemes();
    if (n == 0) return;
    // A lone problem already on show leaves nothing else to draw: the draw would never end.
    if (n == 1 && liste.problemeAffiche == 0) return;
    int tirage = 0;
    do {
        tirage = Random(liste.graine, n);
    } while (tirage == liste.problemeAffiche);
    liste.selection = tirage;
    ListeChange(liste, apercu, plateau);
}
