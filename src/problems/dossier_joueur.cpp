#include "problems/dossier_joueur.h"

#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Echouer(int numero, const std::string& chemin) {
    throw ErreurES(numero, chemin).Nommee(chemin);
}

// The lock every copy of the game takes on the folder above the player's before looking at it:
// a second copy waits rather than taking the first one's copy in progress for a leftover.
class Verrou {
  public:
    explicit Verrou(const std::string& dossier)
        : fd_(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) Echouer(errno, dossier);
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int numero = errno;
                ::close(fd_);
                Echouer(numero, dossier);
            }
        }
    }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;
    ~Verrou() { ::close(fd_); }

  private:
    int fd_;
};

// The bundled problems' file names, sorted.
std::vector<std::string> NomsLivres(const std::string& livres) {
    std::vector<std::string> noms;
    std::error_code erreur;
    for (fs::directory_iterator it(livres, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        const std::string nom = it->path().filename().string();
        if (nom.size() > 4 && nom.ends_with(".zdp") && it->is_regular_file(erreur))
            noms.push_back(nom);
    }
    if (erreur) Echouer(erreur.value(), livres);
    std::sort(noms.begin(), noms.end());
    return noms;
}

// Removes, however this ends, the hidden folder it names until Garder() is called.
class DossierProvisoire {
  public:
    explicit DossierProvisoire(const std::string& parent) : chemin_(parent + "/.problemes.XXXXXX") {
        if (!::mkdtemp(chemin_.data())) {
            const int numero = errno;
            chemin_.clear();
            Echouer(numero, parent);
        }
    }
    DossierProvisoire(const DossierProvisoire&) = delete;
    DossierProvisoire& operator=(const DossierProvisoire&) = delete;
    ~DossierProvisoire() {
        std::error_code ignoree;
        if (!chemin_.empty()) fs::remove_all(chemin_, ignoree);
    }
    const std::string& chemin() const { return chemin_; }
    void Garder() { chemin_.clear(); }

  private:
    std::string chemin_;
};

// The file's bytes, or an ErreurES that names it.
std::string Lire(const std::string& chemin) {
    try {
        return LireOctetsProbleme(chemin);
    } catch (const ErreurES& erreur) {
        throw erreur.Nommee(chemin);
    }
}

// The file written whole or not at all, or an ErreurES that names it as the player will see it.
void Ecrire(const std::string& octets, const std::string& chemin, const std::string& nomDit) {
    try {
        EcrireFichierEntier(octets, chemin);
    } catch (const ErreurES& erreur) {
        throw erreur.Nommee(nomDit);
    }
}

void Synchroniser(const std::string& dossier) {
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Echouer(errno, dossier);
    const int resultat = ::fsync(fd);
    const int numero = errno;
    ::close(fd);
    if (resultat != 0) Echouer(numero, dossier);
}

void Copier(const std::string& livres, const std::string& parent, const std::string& dossier) {
    DossierProvisoire provisoire(parent);
    for (const auto& nom : NomsLivres(livres)) {
        Ecrire(Lire(livres + "/" + nom), provisoire.chemin() + "/" + nom, dossier + "/" + nom);
    }
    // mkdtemp makes a folder for its owner alone; the player's folder is like any other.
    if (::chmod(provisoire.chemin().c_str(), 0755) != 0) Echouer(errno, provisoire.chemin());
    Synchroniser(provisoire.chemin());
    if (::renameat2(AT_FDCWD, provisoire.chemin().c_str(), AT_FDCWD, dossier.c_str(),
                    RENAME_NOREPLACE) != 0)
        Echouer(errno, dossier);
    provisoire.Garder();
    Synchroniser(parent);
}

// Only a copy smaller than its bundled file, and its start, can be one cut short.
void Reparer(const std::string& livres, const std::string& dossier) {
    for (const auto& nom : NomsLivres(livres)) {
        const std::string copie = dossier + "/" + nom;
        struct stat etat {};
        if (::lstat(copie.c_str(), &etat) != 0 || !S_ISREG(etat.st_mode)) continue;
        const std::string livre = Lire(livres + "/" + nom);
        if (static_cast<std::size_t>(etat.st_size) >= livre.size()) continue;
        if (livre.starts_with(Lire(copie))) Ecrire(livre, copie, copie);
    }
}

} // namespace

void PreparerDossierJoueur(const std::string& livres, const std::string& dossier) {
    const std::string parent = fs::path(dossier).parent_path().string();
    std::error_code erreur;
    fs::create_directories(parent, erreur);
    if (erreur) Echouer(erreur.value(), parent);
    const Verrou verrou(parent);
    // Only a copy killed half-way leaves these; while the lock is held no other copy is at work.
    for (fs::directory_iterator it(parent, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        const std::string nom = it->path().filename().string();
        std::error_code ignoree;
        if (nom.size() == 17 && nom.starts_with(".problemes.") && !it->is_symlink(ignoree) &&
            it->is_directory(ignoree))
            fs::remove_all(it->path(), ignoree);
    }
    struct stat etat {};
    if (::lstat(dossier.c_str(), &etat) != 0) {
        if (errno != ENOENT) Echouer(errno, dossier);
        Copier(livres, parent, dossier);
    } else if (S_ISDIR(etat.st_mode)) {
        Reparer(livres, dossier);
    } else if (S_ISLNK(etat.st_mode) && ::stat(dossier.c_str(), &etat) == 0 &&
               S_ISDIR(etat.st_mode)) {
        Reparer(livres, dossier);
    } else if (S_ISLNK(etat.st_mode)) {
        throw ErreurES(
            ENOENT, ErreurES::Libelle{dossier + " est un lien vers un dossier qui n'existe pas"});
    } else {
        throw ErreurES(EEXIST,
                       ErreurES::Libelle{dossier + " existe déjà, mais ce n'est pas un dossier"});
    }
}
