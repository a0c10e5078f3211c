// Problem files travel by mail, so the folder may hold whatever a stranger put there. Each
// entry below sits among good problems; the load must neither wait nor fill the memory, must list
// every good problem, and must name the entry it could not read.
#include "problems/fichier_probleme.h"
#include "problems/liste.h"

#include "commun/enfant.h"
#include "commun/liste_entrees.h"
#include "commun/outils_fichiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string hostile = "hostile.zdp";
const std::string accesRefuse = "« hostile.zdp » : Accès au fichier refusé";

Tprobleme Probleme(const std::string& titre, const std::string& auteur = "moi") {
    Tprobleme probleme{titre, auteur, {}, 45, 45, ""};
    for (auto& placement : probleme.placements) placement = {32, 0, 0};
    return probleme;
}

// Twenty nested tables: laid out as rich text, the author alone takes tens of seconds.
std::string AuteurHtml() {
    std::string auteur;
    for (int i = 0; i < 20; ++i) auteur += "<table><tr><td>";
    auteur += "<img src=\"/etc/passwd\"><b>moi</b>";
    for (int i = 0; i < 20; ++i) auteur += "</td></tr></table>";
    return auteur;
}

void Verifier(bool reussi, const std::string& quoi) {
    if (!reussi) throw std::runtime_error(quoi + ": " + std::strerror(errno));
}

void CreerFifo(const std::string& chemin) {
    Verifier(::mkfifo(chemin.c_str(), 0666) == 0, "mkfifo");
}

// The socket file stays in the folder once the socket is closed.
void CreerSocket(const std::string& chemin) {
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    Verifier(chemin.size() < sizeof(adresse.sun_path), "socket path too long");
    chemin.copy(adresse.sun_path, chemin.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    Verifier(fd >= 0, "socket");
    const bool lie = ::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
    ::close(fd);
    Verifier(lie, "bind");
}

// 1 GB of zeros that take no room on the disk: one endless line with no CR.
void CreerFichierCreux(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Verifier(fd >= 0, "open");
    const bool tronque = ::ftruncate(fd, off_t{1} << 30) == 0;
    ::close(fd);
    Verifier(tronque, "ftruncate");
}

std::function<void(const std::string&)> Lien(const std::string& cible) {
    return [cible](const std::string& chemin) {
        Verifier(::symlink(cible.c_str(), chemin.c_str()) == 0, "symlink");
    };
}

struct EntreeHostile {
    std::string cas;
    std::function<void(const std::string& chemin)> creer;
    // The failure's message, or nothing when the entry is a problem to list.
    std::optional<std::string> message;
    Tprobleme attendu = Probleme(hostile);
};

std::vector<EntreeHostile> Entrees() {
    const std::string tropGrand =
        "« hostile.zdp » : Fichier trop grand pour être un problème (plus de 64 Ko)";
    return {
        {"an author written as nested HTML tables",
         [](const std::string& chemin) { EcrireProbleme(Probleme(hostile, AuteurHtml()), chemin); },
         std::nullopt, Probleme(hostile, AuteurHtml())},
        {"a link to a good problem",
         [](const std::string& chemin) {
             const auto cible = std::filesystem::path(chemin).parent_path() / "cible";
             EcrireProbleme(Probleme(hostile), cible.string());
             Verifier(::chmod(cible.c_str(), 0644) == 0, "chmod");
             Lien("cible")(chemin);
         },
         std::nullopt},
        {"a FIFO", CreerFifo, accesRefuse},
        {"a socket", CreerSocket, accesRefuse},
        {"a sparse file of 1 GB", CreerFichierCreux, tropGrand},
        {"a link to /dev/zero", Lien("/dev/zero"), accesRefuse},
        {"a directory",
         [](const std::string& chemin) { Verifier(::mkdir(chemin.c_str(), 0755) == 0, "mkdir"); },
         accesRefuse},
        {"a dangling link", Lien("absent"), "« hostile.zdp » : Fichier introuvable"},
        {"a link loop", Lien(hostile), "« hostile.zdp » : Erreur E/S " + std::to_string(ELOOP)},
        {"a file the player may not read",
         [](const std::string& chemin) {
             EcrireProbleme(Probleme(hostile), chemin);
             Verifier(::chmod(chemin.c_str(), 0) == 0, "chmod");
         },
         accesRefuse},
    };
}

std::vector<std::string> OrdreDuDossier(const DossierTemporaire& dossier) {
    std::vector<std::string> noms;
    for (const auto& entree : std::filesystem::directory_iterator(dossier.chemin())) {
        noms.push_back(entree.path().filename().string());
    }
    return noms;
}

std::string DernierProbleme(const DossierTemporaire& dossier) {
    std::string dernier;
    for (const auto& nom : OrdreDuDossier(dossier)) {
        if (nom.ends_with(".zdp")) dernier = nom;
    }
    return dernier;
}

// Good problems around the hostile entry, with at least one after it in the folder's order,
// which a load that stopped at the entry would lose.
std::map<std::string, Tprobleme> Entourer(const DossierTemporaire& dossier,
                                          const EntreeHostile& entree) {
    std::map<std::string, Tprobleme> bons;
    const auto ajouter = [&](const std::string& nom) {
        EcrireProbleme(Probleme(nom), dossier / nom);
        Verifier(::chmod((dossier / nom).c_str(), 0644) == 0, "chmod");
        bons[nom] = Probleme(nom);
    };
    ajouter("a.zdp");
    entree.creer(dossier / hostile);
    for (int i = 0; bons.size() < 3 || DernierProbleme(dossier) == hostile; ++i) {
        if (i == 50) break;
        ajouter(std::to_string(i).append(".zdp"));
    }
    return bons;
}

// Whatever goes wrong, the child ends with an error instead of taking the machine's memory:
// a load that read without bound would fail here on its first large allocation.
std::string BornerLaMemoire() {
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    if (pages <= 0) return "cannot read the address space size";
    const rlim_t marge = rlim_t{256} << 20;
    const rlimit limite{static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                            marge,
                        RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limite) != 0) return "cannot bound the memory";
    return "";
}

std::string Defaut(const ListeProblemes& liste, const std::optional<ErreurES>& erreur,
                   const EntreeHostile& entree, std::map<std::string, Tprobleme> attendus) {
    const std::string recu = erreur ? erreur->what() : "no error";
    if (recu != entree.message.value_or("no error")) return "reported " + recu;
    if (!entree.message) attendus[hostile] = entree.attendu;
    if (liste.nbProblemes() != static_cast<int>(attendus.size())) {
        return "listed " + std::to_string(liste.nbProblemes()) + " problems, not " +
               std::to_string(attendus.size());
    }
    for (int i = 0; i < liste.nbProblemes(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const auto trouve = attendus.find(liste.entrees[k].fichier);
        if (trouve == attendus.end()) return "listed " + liste.entrees[k].fichier;
        if (!(trouve->second == liste.entrees[k].probleme()))
            return "misread " + liste.entrees[k].fichier;
    }
    if (liste.selection != 0) return "selected " + std::to_string(liste.selection);
    return "";
}

TEST(DossierHostile, EachEntryIsReportedByNameWhileEveryGoodProblemIsListed) {
    for (const auto& entree : Entrees()) {
        SCOPED_TRACE(entree.cas);
        DossierTemporaire dossier;
        // The player of the test is an ordinary user: root could read the unreadable file.
        ASSERT_EQ(::chmod(dossier.chemin().c_str(), 0755), 0);
        const auto bons = Entourer(dossier, entree);
        ASSERT_NE(DernierProbleme(dossier), hostile) << "no good problem after the entry";

        DansUnEnfant([&]() -> std::string {
            // A load that waits on the FIFO would never end: the alarm ends the child instead,
            // and the test fails rather than hangs.
            ::alarm(60);
            if (auto defaut = DevenirUtilisateurOrdinaire(); !defaut.empty()) return defaut;
            if (auto defaut = BornerLaMemoire(); !defaut.empty()) return defaut;
            ListeProblemes liste;
            try {
                const auto erreur = ChargerListe(liste, dossier.chemin().string());
                return Defaut(liste, erreur, entree, bons);
            } catch (const std::exception& e) {
                return std::string("threw ") + e.what();
            }
        });
    }
}

// Several bad entries give one report: the first three met by name, the others by their count,
// and they hide nothing.
TEST(DossierHostile, EveryFailureIsReportedInOneMessageByNameOrByCount) {
    const struct {
        int nombre;
        std::string fin;
    } cas[] = {{3, ""}, {4, " ; et 1 autre"}, {6, " ; et 3 autres"}};
    for (const auto& [nombre, fin] : cas) {
        SCOPED_TRACE(nombre);
        DossierTemporaire dossier;
        for (int i = 0; i < nombre; ++i) {
            ASSERT_EQ(::mkdir((dossier / (std::to_string(i) + ".zdp")).c_str(), 0755), 0);
        }
        EcrireProbleme(Probleme("a.zdp"), dossier / "a.zdp");
        std::string attendu = std::to_string(nombre) + " fichiers n'ont pas pu être lus : ";
        int nommes = 0;
        for (const auto& nom : OrdreDuDossier(dossier)) {
            if (nom == "a.zdp" || nommes == 3) continue;
            attendu += (nommes++ > 0 ? " ; « " : "« ") + nom + " » : Accès au fichier refusé";
        }

        ListeProblemes liste;
        const auto erreur = ChargerListe(liste, dossier.chemin().string());

        ASSERT_TRUE(erreur.has_value());
        EXPECT_EQ(std::string(erreur->what()), attendu + fin);
        EXPECT_EQ(Fichiers(liste), std::vector<std::string>{"a.zdp"});
        EXPECT_EQ(liste.selection, 0);
    }
}

// The game names its own files in Windows-1252; a name in UTF-8 is kept as it is.
TEST(DossierHostile, NamesTheFileInReadableTextWhateverItsEncoding) {
    const std::pair<std::string, std::string> noms[] = {
        {"Fl\xE8"
         "che.zdp",
         "Flèche.zdp"},
        {"Flèche.zdp", "Flèche.zdp"},
        {"\x80 \x9F.zdp", "€ Ÿ.zdp"},
    };
    for (const auto& [nom, lisible] : noms) {
        DossierTemporaire dossier;
        ASSERT_EQ(::mkdir((dossier / nom).c_str(), 0755), 0);
        ListeProblemes liste;
        const auto erreur = ChargerListe(liste, dossier.chemin().string());
        ASSERT_TRUE(erreur.has_value()) << lisible;
        EXPECT_EQ(std::string(erreur->what()), "« " + lisible + " » : Accès au fichier refusé");
    }
}

} // namespace
