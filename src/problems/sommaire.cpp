#include "problems/sommaire.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view entete =
    "# Zadimo : familles et difficulté des problèmes de ce dossier.\n"
    "# famille<TAB>caché (dix-millièmes)<TAB>coins<TAB>fichier\n";

bool Entier(std::string_view texte, int& valeur) {
    const auto fin = texte.data() + texte.size();
    const auto [ptr, erreur] = std::from_chars(texte.data(), fin, valeur);
    return erreur == std::errc{} && ptr == fin && valeur >= 0;
}

// Splits at tabs into exactly `n` fields.
bool Champs(std::string_view ligne, std::string_view* champs, std::size_t n) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto tab = ligne.find('\t');
        if (tab == std::string_view::npos) return false;
        champs[i] = ligne.substr(0, tab);
        ligne.remove_prefix(tab + 1);
    }
    champs[n - 1] = ligne;
    return ligne.find('\t') == std::string_view::npos;
}

} // namespace

std::string EcrireSommaire(const std::vector<LigneSommaire>& lignes) {
    std::string texte(entete);
    for (const LigneSommaire& l : lignes) {
        texte += l.famille + '\t' + std::to_string(l.difficulte.cache) + '\t' +
                 std::to_string(l.difficulte.coins) + '\t' + l.fichier + '\n';
    }
    return texte;
}

Sommaire LireSommaire(std::string_view texte) {
    Sommaire sommaire;
    while (!texte.empty()) {
        const auto fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 1);
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        if (ligne.empty() || ligne.front() == '#') continue;
        std::string_view champs[4];
        Difficulte d;
        if (!Champs(ligne, champs, 4) || champs[0].empty() || champs[3].empty() ||
            !Entier(champs[1], d.cache) || !Entier(champs[2], d.coins))
            continue;
        if (sommaire.parFichier.count(champs[3]) > 0) continue;
        int famille = 0;
        while (famille < static_cast<int>(sommaire.familles.size()) &&
               sommaire.familles[static_cast<std::size_t>(famille)] != champs[0])
            ++famille;
        if (famille == static_cast<int>(sommaire.familles.size()))
            sommaire.familles.emplace_back(champs[0]);
        sommaire.parFichier.emplace(std::string(champs[3]), Sommaire::Entree{famille, d});
    }
    return sommaire;
}

Sommaire ChargerSommaire(const std::string& prefixe) {
    const std::string chemin = prefixe + std::string(nomSommaire);
    // Non-blocking and checked to be a regular file, as the problem files are: a FIFO of
    // that name must not hang the load.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string texte;
    struct stat etat {};
    if (::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) &&
        static_cast<std::size_t>(etat.st_size) <= tailleMaxSommaire) {
        texte.resize(static_cast<std::size_t>(etat.st_size));
        std::size_t lu = 0;
        while (lu < texte.size()) {
            const ssize_t n = ::read(fd, texte.data() + lu, texte.size() - lu);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            lu += static_cast<std::size_t>(n);
        }
        texte.resize(lu);
    }
    ::close(fd);
    return LireSommaire(texte);
}
