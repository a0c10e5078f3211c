#include "problems/fichier_probleme.h"

#include "problems/codage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <fcntl.h>
#include <optional>
#include <random>
#include <span>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr char cr = 13;
constexpr char lf = 10;
constexpr char ctrlZ = 26;

// The one place that fixes the order of the 26 lines, shared by the reader and the writer.
template <typename Probleme, typename Visiteur>
void PourChaqueLigne(Probleme& probleme, Visiteur&& visiter) {
    visiter(probleme.titre);
    visiter(probleme.auteur);
    visiter(probleme.passe);
    visiter(probleme.largeur);
    visiter(probleme.hauteur);
    for (auto& placement : probleme.placements) {
        visiter(placement.image);
        visiter(placement.x);
        visiter(placement.y);
    }
}

template <typename... Fonctions> struct Surcharges : Fonctions... {
    using Fonctions::operator()...;
};
template <typename... Fonctions> Surcharges(Fonctions...) -> Surcharges<Fonctions...>;

class Descripteur {
  public:
    Descripteur() = default;
    explicit Descripteur(int fd) noexcept : fd_(fd) {}
    Descripteur(Descripteur&& autre) noexcept : fd_(std::exchange(autre.fd_, -1)) {}
    Descripteur& operator=(Descripteur&& autre) noexcept {
        std::swap(fd_, autre.fd_);
        return *this;
    }
    ~Descripteur() {
        if (fd_ >= 0) ::close(fd_);
    }

    int fd() const noexcept { return fd_; }

    // Linux releases the descriptor even when close fails, so it is never closed twice; EINTR
    // loses nothing since every byte has already been handed over.
    void Fermer(const std::string& nomFichier) {
        if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) {
            throw ErreurES(errno, nomFichier);
        }
    }

  private:
    int fd_ = -1;
};

EmpreinteFichier Empreinte(const struct stat& etat) {
    return {static_cast<std::uint64_t>(etat.st_dev), static_cast<std::uint64_t>(etat.st_ino),
            static_cast<std::int64_t>(etat.st_size),
            static_cast<std::int64_t>(etat.st_mtim.tv_sec) * 1'000'000'000 + etat.st_mtim.tv_nsec};
}

// One read into `tampon`, asking for no more than takes the file one byte past
// tailleMaxProbleme: that byte tells a file that ends at the bound from a longer one, which is
// refused.  `total` counts the bytes read so far; 0 is the end of the file.
std::size_t LireMorceau(int fd, std::span<char> tampon, std::size_t& total,
                        const std::string& nomFichier) {
    const std::size_t demande = std::min(tampon.size(), tailleMaxProbleme + 1 - total);
    for (;;) {
        const ssize_t lus = ::read(fd, tampon.data(), demande);
        if (lus >= 0) {
            total += static_cast<std::size_t>(lus);
            if (total > tailleMaxProbleme) throw ErreurFichierTropGrand(tailleMaxProbleme);
            return static_cast<std::size_t>(lus);
        }
        if (errno != EINTR) throw ErreurES(errno, nomFichier);
    }
}

// Reads in chunks, and only when the line being read needs more bytes, so that a read failure
// interrupts the line it happens in and the fields before it are already assigned.
class LecteurLignes {
  public:
    LecteurLignes(int fd, const std::string& nomFichier) : fd_(fd), nomFichier_(nomFichier) {}

    // A CR ends the line and takes one LF right after it along; a lone LF is part of the line.
    // Ctrl-Z, which is never consumed, or the end of the file ends the data for good: every
    // later line reads as empty.  Bytes past `garder` are read and dropped.
    std::string LireLigne(std::size_t garder) {
        std::string ligne;
        while (const auto octet = Regarder()) {
            if (*octet == ctrlZ) {
                finDonnees_ = true;
                break;
            }
            ++debut_;
            if (*octet == cr) {
                if (Regarder() == lf) ++debut_;
                break;
            }
            if (ligne.size() < garder) ligne.push_back(*octet);
        }
        return ligne;
    }

  private:
    std::optional<char> Regarder() {
        if (finDonnees_) return std::nullopt;
        if (debut_ == fin_ && !Remplir()) {
            finDonnees_ = true;
            return std::nullopt;
        }
        return tampon_[debut_];
    }

    bool Remplir() {
        debut_ = 0;
        fin_ = LireMorceau(fd_, tampon_, total_, nomFichier_);
        return fin_ > 0;
    }

    int fd_;
    const std::string& nomFichier_;
    std::array<char, 4096> tampon_{};
    std::size_t debut_ = 0, fin_ = 0;
    std::size_t total_ = 0; // bytes read from the file so far
    bool finDonnees_ = false;
};

std::string Contenu(const Tprobleme& probleme) {
    std::string contenu;
    const auto ajouter = [&contenu](std::string_view texte) {
        contenu += Coder(cleCodage, texte);
        contenu += "\r\n";
    };
    PourChaqueLigne(probleme, Surcharges{[&](const std::string& texte) { ajouter(texte); },
                                         [&](int32_t nombre) { ajouter(std::to_string(nombre)); }});
    return contenu;
}

// rename() replaces a file whatever its own permission bits say, so a file that could not be
// written in place is refused here, as the player expects from a read-only problem.  Returns
// the mode to give the new content, or nothing when there is no file to replace.
std::optional<mode_t> ModeDuFichierRemplace(const std::string& nomFichier) {
    struct stat etat {};
    if (::stat(nomFichier.c_str(), &etat) != 0) {
        // A missing folder is reported when the temporary file cannot be created in it.
        if (errno == ENOENT) return std::nullopt;
        throw ErreurES(errno, nomFichier);
    }
    if (S_ISDIR(etat.st_mode)) throw ErreurES(EISDIR, nomFichier);
    if (::faccessat(AT_FDCWD, nomFichier.c_str(), W_OK, AT_EACCESS) != 0) {
        throw ErreurES(errno, nomFichier);
    }
    return etat.st_mode & 07777;
}

// Uniqueness is what matters here, not secrecy: O_EXCL already guarantees that no existing file
// is ever taken over.
std::string SuffixeAuHasard(unsigned essai) {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const auto instant = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::mt19937_64 generateur(static_cast<uint64_t>(instant) ^
                               (static_cast<uint64_t>(::getpid()) << 32) ^ essai);
    std::uniform_int_distribution<std::size_t> tirage(0, alphabet.size() - 1);
    std::string suffixe(6, ' ');
    for (auto& lettre : suffixe) lettre = alphabet[tirage(generateur)];
    return suffixe;
}

// The new content is written beside the target, in the same folder so that the final rename
// stays on one file system.  The name is hidden and does not end in ".zdp", so the problem list
// never mistakes an unfinished file for a problem.  Until Remplacer succeeds the destructor
// removes it.
class FichierTemporaire {
  public:
    explicit FichierTemporaire(const std::string& nomFichier) : cible_(nomFichier) {
        const auto barre = nomFichier.rfind('/');
        const auto dossier =
            barre == std::string::npos ? std::string{} : nomFichier.substr(0, barre + 1);
        // Keeps the temporary name within the file system's limit on a name's length.
        const auto base = nomFichier.substr(dossier.size(), 200);
        constexpr unsigned essais = 100;
        for (unsigned essai = 0; essai < essais; ++essai) {
            auto nom = dossier + "." + base + "." + SuffixeAuHasard(essai);
            // Created with 0666 so that the umask and the folder's default ACL apply exactly as
            // they would to a brand new file.
            const int fd = ::open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                nom_ = std::move(nom);
                descripteur_ = Descripteur(fd);
                return;
            }
            if (errno != EEXIST) throw ErreurES(errno, cible_);
        }
        throw ErreurES(EEXIST, cible_);
    }
    FichierTemporaire(const FichierTemporaire&) = delete;
    FichierTemporaire& operator=(const FichierTemporaire&) = delete;
    ~FichierTemporaire() {
        if (!nom_.empty()) ::unlink(nom_.c_str());
    }

    void Ecrire(std::string_view octets) {
        while (!octets.empty()) {
            const ssize_t ecrits = ::write(descripteur_.fd(), octets.data(), octets.size());
            if (ecrits < 0) {
                if (errno == EINTR) continue;
                Echouer();
            }
            octets.remove_prefix(static_cast<std::size_t>(ecrits));
        }
    }

    // The content must be on disk before the rename, or a crash could leave an empty problem
    // where the old one was.  Returns the stamp the file keeps under its final name.
    EmpreinteFichier Preparer(std::optional<mode_t> mode) {
        if (mode && ::fchmod(descripteur_.fd(), *mode) != 0) Echouer();
        if (::fsync(descripteur_.fd()) != 0) Echouer();
        struct stat etat {};
        if (::fstat(descripteur_.fd(), &etat) != 0) Echouer();
        descripteur_.Fermer(cible_);
        return Empreinte(etat);
    }

    void Remplacer() {
        if (::rename(nom_.c_str(), cible_.c_str()) != 0) Echouer();
        nom_.clear();
    }

    // Takes the target's name only while no entry holds it.  A file system that cannot rename
    // without replacing still makes a hard link only to a free name.
    void Ajouter() {
        if (::renameat2(AT_FDCWD, nom_.c_str(), AT_FDCWD, cible_.c_str(), RENAME_NOREPLACE) == 0) {
            nom_.clear();
            return;
        }
        if (errno == EEXIST) throw ErreurFichierExistant();
        if (errno != EINVAL && errno != ENOSYS) Echouer();
        if (::link(nom_.c_str(), cible_.c_str()) != 0) {
            if (errno == EEXIST) throw ErreurFichierExistant();
            Echouer();
        }
        // The destructor removes the temporary name; the new file keeps its content.
    }

  private:
    [[noreturn]] void Echouer() const { throw ErreurES(errno, cible_); }

    const std::string& cible_;
    std::string nom_;
    Descripteur descripteur_;
};

// Anything but a regular file is refused as the player is told of a directory: a file that
// cannot be read.  A FIFO or a character device would never end, or never start.
void RefuserSiPasFichier(const struct stat& etat, const std::string& nomFichier) {
    if (S_ISREG(etat.st_mode)) return;
    throw ErreurES(S_ISDIR(etat.st_mode) ? EISDIR : EACCES, nomFichier);
}

// O_NONBLOCK keeps open from waiting for a writer when the entry is a FIFO; it changes nothing
// for a regular file, so the descriptor is read as it is.  What was opened is then checked, not
// the name, which may have changed in between.
Descripteur OuvrirProbleme(const std::string& nomFichier, EmpreinteFichier* empreinte = nullptr) {
    Descripteur fichier(::open(nomFichier.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fichier.fd() < 0) throw ErreurES(errno, nomFichier);
    struct stat etat {};
    if (::fstat(fichier.fd(), &etat) != 0) throw ErreurES(errno, nomFichier);
    RefuserSiPasFichier(etat, nomFichier);
    if (empreinte) *empreinte = Empreinte(etat);
    return fichier;
}

// Holds the lock that writers of one problem file take in turn, on the version the name holds
// now, and tells whether that is still the version `lue`.  flock is advisory: it orders the
// copies of the game, which all take it; the stamp catches any other program.
class VerrouVersion {
  public:
    VerrouVersion(const std::string& nomFichier, const EmpreinteFichier& lue) {
        Descripteur fichier(
            ::open(nomFichier.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (fichier.fd() < 0) {
            if (errno == ENOENT) throw ErreurProblemeChange();
            throw ErreurES(errno, nomFichier);
        }
        while (::flock(fichier.fd(), LOCK_EX) != 0) {
            if (errno != EINTR) throw ErreurES(errno, nomFichier);
        }
        // A writer that held the lock before may have put a new file under the name meanwhile:
        // then the descriptor holds the version it replaced.
        struct stat ouvert {
        }, nomme{};
        if (::fstat(fichier.fd(), &ouvert) != 0) throw ErreurES(errno, nomFichier);
        if (::stat(nomFichier.c_str(), &nomme) != 0) {
            if (errno == ENOENT) throw ErreurProblemeChange();
            throw ErreurES(errno, nomFichier);
        }
        if (Empreinte(ouvert) != lue || Empreinte(nomme) != lue) throw ErreurProblemeChange();
        fichier_ = std::move(fichier);
    }

  private:
    Descripteur fichier_; // the lock lasts as long as the descriptor
};

unsigned ValeurChiffre(char octet) {
    if (octet >= '0' && octet <= '9') return static_cast<unsigned>(octet - '0');
    if (octet >= 'A' && octet <= 'F') return static_cast<unsigned>(octet - 'A' + 10);
    if (octet >= 'a' && octet <= 'f') return static_cast<unsigned>(octet - 'a' + 10);
    return 16;
}

} // namespace

void EcrireProbleme(const Tprobleme& probleme, const std::string& nomFichier) {
    const auto mode = ModeDuFichierRemplace(nomFichier);
    FichierTemporaire temporaire(nomFichier);
    temporaire.Ecrire(Contenu(probleme));
    temporaire.Preparer(mode);
    temporaire.Remplacer();
}

void EcrireFichierEntier(std::string_view octets, const std::string& nomFichier) {
    FichierTemporaire temporaire(nomFichier);
    temporaire.Ecrire(octets);
    temporaire.Preparer(std::nullopt);
    temporaire.Remplacer();
}

EmpreinteFichier CreerProbleme(const Tprobleme& probleme, const std::string& nomFichier) {
    FichierTemporaire temporaire(nomFichier);
    temporaire.Ecrire(Contenu(probleme));
    const EmpreinteFichier empreinte = temporaire.Preparer(std::nullopt);
    temporaire.Ajouter();
    return empreinte;
}

EmpreinteFichier RemplacerProbleme(const Tprobleme& probleme, const std::string& nomFichier,
                                   const EmpreinteFichier& lue) {
    // Held until the new file has taken the name: whatever this version became is reported as
    // a change before anything else about it.
    const VerrouVersion verrou(nomFichier, lue);
    const auto mode = ModeDuFichierRemplace(nomFichier);
    FichierTemporaire temporaire(nomFichier);
    temporaire.Ecrire(Contenu(probleme));
    const EmpreinteFichier empreinte = temporaire.Preparer(mode);
    temporaire.Remplacer();
    return empreinte;
}

void SupprimerFichierProbleme(const std::string& nomFichier) {
    // unlink, unlike remove, never takes a directory away, even an empty one.
    if (::unlink(nomFichier.c_str()) == 0 || errno == ENOENT) return;
    if (errno == EISDIR) throw ErreurDossierNonSupprime();
    throw ErreurES(errno, nomFichier);
}

EmpreinteFichier LireProbleme(Tprobleme& probleme, const std::string& nomFichier,
                              std::size_t texteMax) {
    EmpreinteFichier empreinte;
    Descripteur fichier = OuvrirProbleme(nomFichier, &empreinte);
    LecteurLignes lecteur(fichier.fd(), nomFichier);
    const auto ligne = [&lecteur](std::size_t garder) {
        return Decoder(cleCodage, lecteur.LireLigne(garder));
    };
    // A password cut one byte past the bound is still longer than any the editor lets the
    // player type, so that cutting it never makes it easier to match.
    const std::size_t passeMax = texteMax == std::string::npos ? texteMax : texteMax + 1;
    PourChaqueLigne(
        probleme,
        Surcharges{[&](std::string& texte) {
                       texte = ligne(&texte == &probleme.passe ? passeMax : texteMax);
                   },
                   [&](int32_t& nombre) { nombre = ConvertirNombre(ligne(std::string::npos)); }});
    fichier.Fermer(nomFichier);
    return empreinte;
}

std::string LireOctetsProbleme(const std::string& nomFichier) {
    Descripteur fichier = OuvrirProbleme(nomFichier);
    std::string contenu;
    std::array<char, 4096> tampon{};
    std::size_t total = 0;
    while (const std::size_t lus = LireMorceau(fichier.fd(), tampon, total, nomFichier)) {
        contenu.append(tampon.data(), lus);
    }
    fichier.Fermer(nomFichier);
    return contenu;
}

std::string LireDebutProbleme(const std::string& nomFichier, std::size_t plafond) {
    Descripteur fichier = OuvrirProbleme(nomFichier);
    std::string contenu;
    std::array<char, 4096> tampon{};
    while (contenu.size() < plafond) {
        const ssize_t lus =
            ::read(fichier.fd(), tampon.data(), std::min(tampon.size(), plafond - contenu.size()));
        if (lus == 0) break;
        if (lus < 0) {
            if (errno == EINTR) continue;
            throw ErreurES(errno, nomFichier);
        }
        contenu.append(tampon.data(), static_cast<std::size_t>(lus));
    }
    fichier.Fermer(nomFichier);
    return contenu;
}

int32_t ConvertirNombre(std::string_view texte) {
    std::size_t i = 0;
    const auto suivant = [&](auto... attendus) {
        return i < texte.size() && ((texte[i] == attendus) || ...);
    };
    while (suivant(' ')) ++i;
    const bool negatif = suivant('-');
    if (suivant('-', '+')) ++i;
    unsigned base = 10;
    if (suivant('$', 'x', 'X')) {
        base = 16;
        ++i;
    } else if (suivant('0') && i + 1 < texte.size() &&
               (texte[i + 1] == 'x' || texte[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Unsigned arithmetic wraps round instead of overflowing: out-of-range digits give a value
    // modulo 2^32, never undefined behaviour.
    uint32_t valeur = 0;
    for (; i < texte.size(); ++i) {
        const unsigned chiffre = ValeurChiffre(texte[i]);
        if (chiffre >= base) return static_cast<int32_t>(valeur);
        valeur = valeur * base + chiffre;
    }
    // Only a decimal number takes the sign; a hexadecimal one is read as a bit pattern.
    if (negatif && base == 10) valeur = 0u - valeur;
    return static_cast<int32_t>(valeur);
}
