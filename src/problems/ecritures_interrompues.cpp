#include "problems/ecritures_interrompues.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>

namespace {

// "." then six letters or digits, the random ending both writers give their names.
bool FinAuHasard(std::string_view nom, std::size_t debut) {
    if (nom.size() != debut + 7 || nom[debut] != '.') return false;
    return std::all_of(nom.begin() + static_cast<std::ptrdiff_t>(debut) + 1, nom.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool FinitEnZdp(std::string_view nom) {
    if (nom.size() < 4) return false;
    std::string fin(nom.substr(nom.size() - 4));
    std::transform(fin.begin(), fin.end(), fin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return fin == ".zdp";
}

} // namespace

bool NomProvisoireProbleme(std::string_view nom) {
    if (nom.size() < 9 || nom.front() != '.' || !FinAuHasard(nom, nom.size() - 7)) return false;
    const std::string_view base = nom.substr(1, nom.size() - 8);
    // The writer cuts a long name at 200 bytes, whatever it ended with.
    return FinitEnZdp(base) || base.size() == 200;
}

bool NomProvisoireReglages(std::string_view nom, std::string_view fichier) {
    return !fichier.empty() && nom.substr(0, fichier.size()) == fichier &&
           FinAuHasard(nom, fichier.size());
}

std::vector<std::string>
SupprimerEcrituresInterrompues(const std::string& dossier,
                               const std::function<bool(std::string_view)>& provisoire,
                               std::chrono::seconds age) {
    std::vector<std::string> supprimes;
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return supprimes;
    const std::unique_ptr<DIR, int (*)(DIR*)> lecture(::fdopendir(fd), ::closedir);
    if (!lecture) {
        ::close(fd);
        return supprimes;
    }
    const std::time_t limite = std::time(nullptr) - age.count();
    while (const dirent* entree = ::readdir(lecture.get())) {
        const std::string_view nom = entree->d_name;
        if (!provisoire(nom)) continue;
        // The entry itself, never what a link points to; by the folder's descriptor, so that a
        // folder renamed meanwhile is still the one read.
        struct stat etat {};
        if (::fstatat(fd, entree->d_name, &etat, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(etat.st_mode) || etat.st_uid != ::geteuid()) continue;
        if (etat.st_mtime > limite) continue;
        if (::unlinkat(fd, entree->d_name, 0) == 0) supprimes.emplace_back(nom);
    }
    return supprimes;
}
