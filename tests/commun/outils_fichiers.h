/*
 * Gives tests a disposable folder, raw byte access to files, and readable values for comparing
 * results. A test builds paths with the folder's `/`, writes and reads through them, and the
 * folder goes when its object does. Errors thrown by the code under test become plain values, and
 * the PrintTo overloads let GoogleTest show them and problems in its failure messages.
 */
#pragma once

#include "problems/codage.h"
#include "problems/erreur_es.h"
#include "problems/probleme.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <stdlib.h>

// A fresh folder for one test, removed with everything in it afterwards.
class DossierTemporaire {
  public:
    DossierTemporaire() {
        // mkdtemp replaces the six X in place with a unique suffix, so the template must be a
        // modifiable string.
        auto modele = (std::filesystem::temp_directory_path() / "zadimo-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        chemin_ = modele;
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;
    ~DossierTemporaire() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignoree;
        std::filesystem::remove_all(chemin_, ignoree);
    }

    const std::filesystem::path& chemin() const { return chemin_; }
    std::string operator/(std::string_view nom) const { return (chemin_ / nom).string(); }

    // Sorted, so that a leftover temporary file shows up as a difference.
    std::vector<std::string> Entrees() const {
        std::vector<std::string> noms;
        for (const auto& entree : std::filesystem::directory_iterator(chemin_)) {
            noms.push_back(entree.path().filename().string());
        }
        std::sort(noms.begin(), noms.end());
        return noms;
    }

  private:
    std::filesystem::path chemin_;
};

inline void EcrireOctets(const std::string& nomFichier, std::string_view octets) {
    // Binary mode keeps line ends and non-ASCII bytes exactly as given; an existing file is
    // replaced.
    std::ofstream flux(nomFichier, std::ios::binary | std::ios::trunc);
    flux.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (!flux) throw std::runtime_error("cannot write " + nomFichier);
}

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string LireOctets(const std::string& nomFichier) {
    std::ifstream flux(nomFichier, std::ios::binary);
    return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

// Each text scrambled with the game's key, followed by the given line end.
inline std::string LignesBrouillees(const std::vector<std::string>& textes,
                                    std::string_view fin = "\r\n") {
    std::string octets;
    // The line end is added after coding, so it stays in clear: two texts give code, CR LF, code,
    // CR LF.
    for (const auto& texte : textes) octets += Coder(cleCodage, texte) + std::string(fin);
    return octets;
}

struct ErreurVue {
    int numero;
    std::string message;
    bool operator==(const ErreurVue&) const = default;
    friend void PrintTo(const ErreurVue& erreur, std::ostream* flux) {
        *flux << erreur.numero << " \"" << erreur.message << '"';
    }
};

// Only ErreurES is turned into a value; other exceptions pass through to the test, and nullopt
// means the operation finished.
template <typename Operation> std::optional<ErreurVue> ErreurDe(Operation&& operation) {
    try {
        operation();
    } catch (const ErreurES& erreur) {
        return ErreurVue{erreur.numero(), erreur.what()};
    }
    return std::nullopt;
}

// An unexpected failure shows its message.
inline void PrintTo(const ErreurES& erreur, std::ostream* flux) {
    *flux << erreur.numero() << " \"" << erreur.what() << '"';
}

// Readable failures: strings in brackets so that empty ones and spaces show.
inline void PrintTo(const Tprobleme& probleme, std::ostream* flux) {
    *flux << "[" << probleme.titre << "] [" << probleme.auteur << "] [" << probleme.passe << "] "
          << probleme.largeur << "x" << probleme.hauteur;
    for (const auto& placement : probleme.placements) {
        *flux << " (" << placement.image << " " << placement.x << " " << placement.y << ")";
    }
}
