/*
 * Loads the sound module in a background thread and passes each call on to the object it creates.
 * Preparer starts the load, either directly or after a window's first paint; the first Demarrer or
 * Arreter takes the result through Pret, starting the load itself if nobody has, and blocks until
 * it is there.
 */
#include "services/sons_differes.h"

#include "services/module.h"
#include "services/sons_sdl.h"

#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstddef>

namespace {

// The embedded recordings, by the items' indices.
constexpr std::array<const char*, nbSons> nomsFichiers = {"prise",    "depose", "bravo",
                                                          "rotation", "depart", "apropos"};

std::unique_ptr<Sons> Charger(const char* fichier) {
    // Destroyed on return, but the library stays loaded, so the code of the returned object
    // remains usable.
    Module module(fichier);
    auto* const creer = module.Trouver<Sons*(const FichiersSons*)>("zadimo_sons_creer");
    if (!creer) return std::make_unique<SonsMuets>();
    std::array<QByteArray, nbSons> octets;
    FichiersSons fichiers;
    for (std::size_t i = 0; i < octets.size(); ++i) {
        QFile wav(QStringLiteral(":/sons/%1.wav").arg(QString::fromLatin1(nomsFichiers[i])));
        if (wav.open(QIODevice::ReadOnly)) octets[i] = wav.readAll();
        fichiers[i] = {reinterpret_cast<const unsigned char*>(octets[i].constData()),
                       static_cast<std::size_t>(octets[i].size())};
    }
    // The spans point into `octets`, which ends with this function; SonsSdl converts the
    // recordings within its constructor.
    return std::unique_ptr<Sons>(creer(&fichiers));
}

// Runs an action once the widget's first paint has gone to the screen.
class ApresPremiereImage : public QObject {
  public:
    ApresPremiereImage(QWidget& fenetre, std::function<void()> action)
        : QObject(&fenetre), action_(std::move(action)) {
        fenetre.installEventFilter(this);
    }
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint) {
            // Removed at the first paint, so that later paints do not queue the action again.
            objet->removeEventFilter(this);
            // Queued: the frame is flushed to the screen when its paint events are done.
            QTimer::singleShot(0, this, [this] {
                action_();
                deleteLater();
            });
        }
        // False lets the widget still receive its paint event.
        return false;
    }

  private:
    std::function<void()> action_;
};

} // namespace

SonsDifferes::SonsDifferes(const char* fichier) : fichier_(fichier) {}

SonsDifferes::~SonsDifferes() {
    if (chargement_.valid()) chargement_.wait();
}

void SonsDifferes::Preparer() {
    // Taking the result leaves the future invalid, so `sons_` is tested too, or a later call would
    // load again.
    if (sons_ || chargement_.valid()) return;
    chargement_ = std::async(std::launch::async, Charger, fichier_);
}

void SonsDifferes::PreparerApres(QWidget& fenetre) {
    // The window owns the filter; this object must still exist when the action runs.
    new ApresPremiereImage(fenetre, [this] { Preparer(); });
}

Sons& SonsDifferes::Pret() {
    if (!sons_) {
        Preparer();
        sons_ = chargement_.get();
    }
    return *sons_;
}

void SonsDifferes::Demarrer(Son son, bool attendre) {
    Pret().Demarrer(son, attendre);
}

void SonsDifferes::Arreter(Son son) {
    Pret().Arreter(son);
}
