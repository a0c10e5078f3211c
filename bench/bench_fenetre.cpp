// One step of a drag through the whole widget stack: the main window on Qt's offscreen
// platform, a mouse-move event on the board, and the repaint that follows, next to one plain
// copy of a 300 x 300 frame, so that the ratio means the same on any machine.
#include "app/tdepart.h"
#include "app/vue_raster.h"
#include "game/partie.h"
#include "mail/adresse_locale.h"
#include "mail/courrier_differe.h"
#include "services/boites.h"
#include "services/liens.h"
#include "services/sons.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include "copie_reference.h"

#include "principal_qt.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

class BoitesMuettes : public Boites {
  public:
    void Afficher(const QString&, const QString&, IconeBoite) override {}
};

void Deplacer(VueRaster* vue, int x, int y) {
    const QPointF local(x, y);
    QMouseEvent evenement(QEvent::MouseMove, local, vue->mapToGlobal(local), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vue, &evenement);
}

// The board carries the small triangle in small steps to and fro, as a hand moves it.
void PasDeGlissementDansLaFenetre(benchmark::State& state) {
    const auto dossier = std::filesystem::temp_directory_path() / "zadimo-bench-vide";
    std::filesystem::create_directories(dossier);
    Progres progres;
    Partie partie(dossier.string() + "/", progres);
    BoitesMuettes boites;
    SonsMuets sons;
    LiensBureau liens;
    CourrierDiffere courrier;
    AdresseLocaleSysteme adresseLocale;
    TDepart depart(partie, progres, Services{boites, sons, liens, courrier, adresseLocale});
    depart.show();
    QCoreApplication::processEvents();
    Deplacer(depart.DX, 170, 95);
    depart.DXClick();
    QCoreApplication::processEvents();
    int pas = 0;
    for (auto _ : state) {
        ++pas;
        Deplacer(depart.DX, 100 + pas % 100, 100 + pas % 37);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(PasDeGlissementDansLaFenetre);

} // namespace

int main(int argc, char** argv) {
    return LancerAvecQt(argc, argv);
}
