// Loading the list reads every problem file of the folder at start and after each deletion.
// It is timed next to the least any load can cost, opening, reading and closing the same files
// in the same order, so that the ratio of the two means the same on any machine; the sizes
// show whether the load grows in step with the number of files.
#include "problems/fichier_probleme.h"
#include "problems/liste.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

Tprobleme ProblemeType() {
    Tprobleme probleme{"Le cygne \xE9t\xE9", "Zo\xE9 Martin", {}, 195, 135, "secret"};
    probleme.placements = {{{0, 0, 0},
                            {5, 45, 30},
                            {10, 90, 0},
                            {14, 30, 60},
                            {20, 15, 15},
                            {27, 105, 75},
                            {33, 120, 105}}};
    return probleme;
}

// A folder of `nombre` problem files, made once and removed at exit. The files are copies of
// one written by the game, since writing each through the game would wait on the disk for
// every one of them.
class DossierProblemes {
  public:
    explicit DossierProblemes(int nombre) {
        auto modele = (std::filesystem::temp_directory_path() / "zadimo-bench-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        chemin_ = modele;
        const std::string premier = Fichier(0);
        EcrireProbleme(ProblemeType(), premier);
        std::ifstream source(premier, std::ios::binary);
        const std::string octets{std::istreambuf_iterator<char>(source), {}};
        for (int i = 1; i < nombre; ++i) {
            std::ofstream(Fichier(i), std::ios::binary) << octets;
        }
    }
    DossierProblemes(const DossierProblemes&) = delete;
    DossierProblemes& operator=(const DossierProblemes&) = delete;
    ~DossierProblemes() {
        std::error_code ignoree;
        std::filesystem::remove_all(chemin_, ignoree);
    }

    std::string chemin() const { return chemin_.string(); }
    std::string Fichier(int i) const {
        return (chemin_ / ("probleme " + std::to_string(i) + ".zdp")).string();
    }

  private:
    std::filesystem::path chemin_;
};

const DossierProblemes& Dossier(int nombre) {
    static std::map<int, std::unique_ptr<DossierProblemes>> dossiers;
    auto& dossier = dossiers[nombre];
    if (!dossier) dossier = std::make_unique<DossierProblemes>(nombre);
    return *dossier;
}

// The floor: every entry opened, read to its end and closed, in the folder's order.
std::size_t LireToutLeDossier(const std::string& chemin) {
    const std::unique_ptr<DIR, int (*)(DIR*)> flux(::opendir(chemin.c_str()), ::closedir);
    if (!flux) throw std::runtime_error("opendir failed");
    std::array<char, 4096> tampon;
    std::size_t total = 0;
    while (const dirent* entree = ::readdir(flux.get())) {
        if (entree->d_name[0] == '.') continue;
        const int fd = ::open((chemin + '/' + entree->d_name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw std::runtime_error("open failed");
        ssize_t lus = 0;
        while ((lus = ::read(fd, tampon.data(), tampon.size())) > 0) {
            total += static_cast<std::size_t>(lus);
        }
        ::close(fd);
    }
    return total;
}

void LireUnProbleme(benchmark::State& state) {
    const std::string fichier = Dossier(1).Fichier(0);
    Tprobleme probleme;
    for (auto _ : state) {
        LireProbleme(probleme, fichier);
        benchmark::DoNotOptimize(probleme);
    }
}
BENCHMARK(LireUnProbleme);

void ChargerLeDossier(benchmark::State& state) {
    const std::string chemin = Dossier(static_cast<int>(state.range(0))).chemin();
    ListeProblemes liste;
    for (auto _ : state) {
        if (ChargerListe(liste, chemin)) state.SkipWithError("a file could not be read");
        benchmark::DoNotOptimize(liste.entrees.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ChargerLeDossier)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void LireLesFichiersSansPlus(benchmark::State& state) {
    const std::string chemin = Dossier(static_cast<int>(state.range(0))).chemin();
    for (auto _ : state) benchmark::DoNotOptimize(LireToutLeDossier(chemin));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LireLesFichiersSansPlus)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
