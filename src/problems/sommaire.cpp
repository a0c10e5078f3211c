/*
 * Turns the pack's summary into text and back: one tab-separated line per problem, under header
 * lines that start with "#" and that the reader skips. Loading reads the file whole into memory
 * and hands it to the parser, so the parsing itself does no file access. The parser rebuilds the
 * family list from the lines it keeps, and an entry then holds only an index into that list.
 */
#include "problems/sommaire.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view entete =
    "# Zadimo : familles et difficulté des problèmes de ce dossier.\n"
    "# famille<TAB>caché (dix-millièmes)<TAB>coins<TAB>solutions<TAB>fichier\n";

// Takes the whole field or nothing: "12a" stops short of the end, an empty field holds no digit,
// and "-3" parses but fails the sign test. valeur may have been written even when the answer is
// false.
bool Entier(std::string_view texte, int& valeur) {
    const auto fin = texte.data() + texte.size();
    const auto [ptr, erreur] = std::from_chars(texte.data(), fin, valeur);
    return erreur == std::errc{} && ptr == fin && valeur >= 0;
}

// Splits at tabs into at most `n` fields; how many there were, or 0 for more than `n`.
std::size_t Champs(std::string_view ligne, std::string_view* champs, std::size_t n) {
    std::size_t i = 0;
    for (; i < n; ++i) {
        const auto tab = ligne.find('\t');
        // With no tab left, substr(0, npos) takes the rest, so a line that ends in a tab gives one
        // last empty field.
        champs[i] = ligne.substr(0, tab);
        if (tab == std::string_view::npos) return i + 1;
        ligne.remove_prefix(tab + 1);
    }
    return 0;
}

} // namespace

std::string EcrireSommaire(const std::vector<LigneSommaire>& lignes) {
    std::string texte(entete);
    for (const LigneSommaire& l : lignes) {
        texte += l.famille + '\t' + std::to_string(l.difficulte.cache) + '\t' +
                 std::to_string(l.difficulte.coins) + '\t';
        if (l.solutions) texte += std::to_string(*l.solutions) + '\t';
        texte += l.fichier + '\n';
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
        // Four fields in the summaries written before the solutions were counted.
        std::string_view champs[5];
        const std::size_t n = Champs(ligne, champs, 5);
        Difficulte d;
        std::optional<int> solutions;
        if (n == 5) {
            int s = 0;
            if (!Entier(champs[3], s)) continue;
            solutions = s;
        } else if (n != 4) {
            continue;
        }
        // The file name comes last in both forms, so it is champs[3] or champs[4] by the count.
        const std::string_view fichier = champs[n - 1];
        if (champs[0].empty() || fichier.empty() || !Entier(champs[1], d.cache) ||
            !Entier(champs[2], d.coins))
            continue;
        // Tested before the family is looked up, so a repeated line cannot add a family that no
        // problem belongs to.
        if (sommaire.parFichier.count(fichier) > 0) continue;
        int famille = 0;
        while (famille < static_cast<int>(sommaire.familles.size()) &&
               sommaire.familles[static_cast<std::size_t>(famille)] != champs[0])
            ++famille;
        if (famille == static_cast<int>(sommaire.familles.size()))
            sommaire.familles.emplace_back(champs[0]);
        sommaire.parFichier.emplace(std::string(fichier), Sommaire::Entree{famille, d, solutions});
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
        // A read may give fewer bytes than asked, so the loop resumes at lu; an early end of file
        // or an error ends it, and the resize below keeps only what was read.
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
