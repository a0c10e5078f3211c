#include "outil/commandes.h"
#include "outil/generateur.h"

#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/validation.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <unordered_map>

namespace outil {

namespace {

std::string Piece(int i) {
    return "pièce " + std::to_string(i + 1);
}

// A folder of our own for writing a problem back, removed with what it holds. In memory when the
// system offers it: the writer syncs every file to disk, which on a disk takes longer than all
// the checks of the file together.
std::string Racine() {
    if (::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

class DossierDeTravail {
  public:
    DossierDeTravail() {
        std::string modele = Racine() + "/zadimo-outil-XXXXXX";
        if (::mkdtemp(modele.data()) == nullptr)
            throw Erreur(std::string("pas de dossier temporaire : ") +
                         ErreurES(errno, modele).what());
        chemin_ = modele;
    }
    DossierDeTravail(const DossierDeTravail&) = delete;
    DossierDeTravail& operator=(const DossierDeTravail&) = delete;
    ~DossierDeTravail() {
        std::error_code ignoree;
        std::filesystem::remove_all(chemin_, ignoree);
    }
    const std::string& chemin() const { return chemin_; }

  private:
    std::string chemin_;
};

// The line (from 1) of the first byte where two contents part.
std::size_t LigneDeDifference(const std::string& lu, const std::string& attendu) {
    const auto [a, b] = std::mismatch(lu.begin(), lu.end(), attendu.begin(), attendu.end());
    return static_cast<std::size_t>(std::count(attendu.begin(), b, '\n')) + 1;
}

// Whether the game would write the file as it is: a file that holds more, less or other bytes
// for the same record reads differently from what its author meant, or stops doing so once the
// game writes it again.
std::optional<std::string> Relecture(const std::string& chemin, const Tprobleme& probleme,
                                     const DossierDeTravail& travail) {
    const std::string copie = travail.chemin() + "/relu.zdp";
    EcrireProbleme(probleme, copie);
    const std::string attendu = LireDebut(copie, tailleMaxProbleme);
    // One byte more than expected is enough to tell a longer file.
    const std::string lu = LireDebut(chemin, attendu.size() + 1);
    if (lu == attendu) return std::nullopt;
    return "le fichier n'est pas tel que le jeu l'écrirait (ligne " +
           std::to_string(LigneDeDifference(lu, attendu)) +
           ") : il ne se relirait pas tel quel une fois réenregistré";
}

bool NomDeProbleme(const std::string& nom) {
    if (nom.size() < 4) return false;
    std::string fin = nom.substr(nom.size() - 4);
    std::transform(fin.begin(), fin.end(), fin.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return fin == ".zdp";
}

// The problem files of a folder, as the game lists them (every entry named *.zdp in any case,
// hidden ones and those that are no regular file included), sorted so the report reads the
// same everywhere.
std::vector<std::string> FichiersDuDossier(const std::string& dossier) {
    const std::unique_ptr<DIR, int (*)(DIR*)> flux(::opendir(dossier.c_str()), ::closedir);
    if (!flux)
        throw Erreur(NomMontrable(dossier) + " : " +
                     RaisonES(ErreurES(errno, dossier), dossier + "/"));
    std::vector<std::string> noms;
    while (const dirent* entree = ::readdir(flux.get()))
        if (NomDeProbleme(entree->d_name)) noms.emplace_back(entree->d_name);
    std::sort(noms.begin(), noms.end());
    const std::string prefixe = dossier.back() == '/' ? dossier : dossier + "/";
    for (std::string& nom : noms) nom = prefixe + nom;
    return noms;
}

struct Fiche {
    std::string chemin;
    std::vector<std::string> fautes;
    // Told but no fault: a figure that is another one turned or mirrored is a problem of its
    // own for the game.
    std::vector<std::string> remarques = {};
};

// The path is in front of every line of the report already.
std::string SansChemin(const std::string& message, const std::string& chemin) {
    const std::string prefixe = NomMontrable(chemin) + " : ";
    return message.rfind(prefixe, 0) == 0 ? message.substr(prefixe.size()) : message;
}

// Shows how far the reading has gone, on a terminal only: a report sent to a file or a pipe
// holds nothing but the report. Redrawn at most a few times a second, since a folder may hold
// tens of thousands of problems.
class Avancement {
  public:
    explicit Avancement(std::size_t total)
        : total_(total), actif_(total > 1 && ::isatty(STDERR_FILENO) == 1) {}
    Avancement(const Avancement&) = delete;
    Avancement& operator=(const Avancement&) = delete;
    ~Avancement() {
        if (montre_) std::cerr << "\r\x1b[K" << std::flush;
    }

    void Fait(std::size_t faits) {
        if (!actif_) return;
        const auto maintenant = std::chrono::steady_clock::now();
        if (montre_ && maintenant - dernier_ < std::chrono::milliseconds(200) && faits < total_)
            return;
        dernier_ = maintenant;
        montre_ = true;
        std::cerr << "\rzadimo-outil verifier : " << faits << " / " << total_ << " fichiers lus"
                  << std::flush;
    }

  private:
    std::size_t total_;
    bool actif_;
    bool montre_ = false;
    std::chrono::steady_clock::time_point dernier_{};
};

struct HachageTriangles {
    std::size_t operator()(const Triangles& triangles) const {
        std::uint64_t h = 14695981039346656037ull;
        for (const Triangle& t : triangles) {
            for (const auto valeur :
                 {static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.colonne)),
                  static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.ligne)),
                  static_cast<std::uint64_t>(t.quart)}) {
                h ^= valeur;
                h *= 1099511628211ull;
            }
        }
        return static_cast<std::size_t>(h);
    }
};

} // namespace

std::vector<std::tuple<std::size_t, std::size_t, Parente>>
FiguresParentes(const std::vector<std::optional<Triangles>>& formes) {
    // Figures that are one another turned or mirrored share their canonical form, and no others
    // do: each figure is compared only with those of its own form. Within one form there are
    // at most eight ways a figure stands; the first figure seen in each way stands for all that
    // stand so, since a figure the same as an earlier one is related to the others as that one
    // is. The earliest of another way is the earliest figure it is turned or mirrored from.
    std::unordered_map<Triangles, std::vector<std::size_t>, HachageTriangles> premiersParForme;
    std::vector<std::tuple<std::size_t, std::size_t, Parente>> parentes;
    for (std::size_t j = 0; j < formes.size(); ++j) {
        if (!formes[j]) continue;
        std::vector<std::size_t>& premiers = premiersParForme[FormeCanonique(*formes[j])];
        bool nouvelle = true;
        bool trouvee = false;
        for (const std::size_t i : premiers) {
            const Parente parente = ParenteDesFigures(*formes[i], *formes[j]);
            if (parente == Parente::Meme) {
                nouvelle = false;
            } else if (!trouvee && (parente == Parente::Tournee || parente == Parente::Miroir)) {
                parentes.emplace_back(j, i, parente);
                trouvee = true;
            }
        }
        if (nouvelle) premiers.push_back(j);
    }
    return parentes;
}

namespace {} // namespace

std::string MessageDefaut(const Constat& c) {
    switch (c.defaut) {
    case Defaut::ImageInconnue:
        return Piece(c.piece) + " : l'image " + std::to_string(c.valeur) +
               " n'existe pas (les images vont de 0 à 33)";
    case Defaut::PiecesIncorrectes:
        return "les pièces ne sont pas les sept du tangram (deux grands triangles, un moyen, "
               "deux petits, un carré et un parallélogramme)";
    case Defaut::HorsGrille:
        return Piece(c.piece) + " : n'est pas sur la grille de 15 pixels";
    case Defaut::HorsPlateau:
        return "la figure ne tient pas sur le plateau : " + std::to_string(c.valeur) + " × " +
               std::to_string(c.attendu) + " cases, pour 20 × 20";
    case Defaut::NonCalee:
        return "la figure n'est pas calée en haut à gauche (x " + std::to_string(c.valeur) +
               ", y " + std::to_string(c.attendu) +
               " au plus près) : aucune position du plateau ne la résout";
    case Defaut::Chevauchement:
        return Piece(c.piece) + " : posée sur la " + Piece(c.autre);
    case Defaut::Detachee:
        return Piece(c.piece) + " : ne tient pas au reste de la figure";
    case Defaut::Largeur:
        return "largeur " + std::to_string(c.valeur) + " enregistrée, les pièces en font " +
               std::to_string(c.attendu);
    case Defaut::Hauteur:
        return "hauteur " + std::to_string(c.valeur) + " enregistrée, les pièces en font " +
               std::to_string(c.attendu);
    case Defaut::Couture:
        return "l'aperçu montre une fente de " + std::to_string(c.valeur) +
               " pixels entre deux pièces, qui semble faire partie de la figure";
    case Defaut::Depart:
        return "la figure est le carré du départ : le premier coup la résout";
    }
    return "défaut inconnu";
}

std::optional<Triangles> TrianglesSurLaGrille(const Tprobleme& probleme) {
    for (const Constat& c : ValiderFigure(probleme))
        if (c.defaut == Defaut::ImageInconnue || c.defaut == Defaut::HorsGrille)
            return std::nullopt;
    return TrianglesDeLaFigure(probleme);
}

std::string MessageParente(Parente parente, const std::string& autre) {
    return "même figure que " + autre +
           (parente == Parente::Miroir ? ", vue dans un miroir" : ", tournée") +
           " : un autre problème pour le jeu";
}

int Verifier(Arguments& arguments) {
    const auto operandes = arguments.Operandes();
    if (operandes.empty()) throw ErreurUsage("il faut au moins un dossier ou un fichier");

    std::vector<Fiche> fiches;
    for (const std::string& operande : operandes) {
        struct stat etat {};
        if (!operande.empty() && ::stat(operande.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode)) {
            const auto fichiers = FichiersDuDossier(operande);
            if (fichiers.empty())
                fiches.push_back({operande, {"aucun fichier de problème (*.zdp) dans ce dossier"}});
            for (const std::string& f : fichiers) fiches.push_back({f, {}});
        } else {
            fiches.push_back({operande, {}});
        }
    }

    const DossierDeTravail travail;
    std::vector<Tprobleme> lus;
    std::vector<std::size_t> ficheDuLu;
    Avancement avancement(fiches.size());
    for (std::size_t i = 0; i < fiches.size(); ++i) {
        avancement.Fait(i);
        Fiche& fiche = fiches[i];
        if (!fiche.fautes.empty()) continue;
        try {
            const Tprobleme probleme = LireFichier(fiche.chemin);
            for (const Constat& c : ConstatsDeLaFigure(probleme))
                fiche.fautes.push_back(MessageDefaut(c));
            if (auto faute = Relecture(fiche.chemin, probleme, travail))
                fiche.fautes.push_back(std::move(*faute));
            lus.push_back(probleme);
            ficheDuLu.push_back(i);
        } catch (const ErreurContenu& e) {
            // Nothing else is said of a file that holds no problem: its pieces mean nothing.
            fiche.fautes.push_back(SansChemin(e.what(), fiche.chemin));
        } catch (const Erreur& e) {
            fiche.fautes.push_back("illisible : " + SansChemin(e.what(), fiche.chemin));
        } catch (const ErreurES& e) {
            throw Erreur(std::string("le dossier de travail : ") + e.what());
        }
    }
    avancement.Fait(fiches.size());
    for (const auto& groupe : FiguresEnDouble(lus)) {
        const std::string premier = NomMontrable(fiches[ficheDuLu[groupe.front()]].chemin);
        for (std::size_t k = 1; k < groupe.size(); ++k)
            fiches[ficheDuLu[groupe[k]]].fautes.push_back("même figure que " + premier);
    }
    std::vector<std::optional<Triangles>> formes;
    formes.reserve(lus.size());
    for (const Tprobleme& p : lus) formes.push_back(TrianglesSurLaGrille(p));
    for (const auto& [j, i, parente] : FiguresParentes(formes)) {
        Fiche& fiche = fiches[ficheDuLu[j]];
        fiche.remarques.push_back(
            NomMontrable(fiche.chemin) +
            " : remarque : " + MessageParente(parente, NomMontrable(fiches[ficheDuLu[i]].chemin)));
    }

    std::size_t fautifs = 0;
    for (const Fiche& fiche : fiches) {
        for (const std::string& remarque : fiche.remarques) std::cout << remarque << '\n';
        if (fiche.fautes.empty()) continue;
        ++fautifs;
        for (const std::string& faute : fiche.fautes)
            std::cout << NomMontrable(fiche.chemin) << " : " << faute << '\n';
    }
    std::cout << fiches.size()
              << (fiches.size() > 1 ? " fichiers vérifiés, " : " fichier vérifié, ")
              << (fautifs == 0 ? std::string("aucun défaut")
                               : std::to_string(fautifs) +
                                     (fautifs > 1 ? " avec des défauts" : " avec un défaut"))
              << ".\n";
    return fautifs == 0 ? codeSucces : codeEchec;
}

} // namespace outil
