// The program ends while the about window is open and its ticker waits for a step that the
// event loop will never serve. It must end at once and cleanly: exit code 0, no hang, no Qt
// warning (such as a thread object destroyed while its thread runs).

#include "commun/services_enregistres.h"
#include "windows/tfap.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int> avertissements = 0;

void Noter(QtMsgType type, const QMessageLogContext&, const QString& texte) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    ++avertissements;
    std::fprintf(stderr, "%s\n", qPrintable(texte));
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    qInstallMessageHandler(&Noter);
    ServicesEnregistres services;
    bool resteeOuverte = false;
    {
        TFap Fap(services.liens, services.boites);
        QTimer::singleShot(200, &application, [] {
            // Longer than the pause: the ticker has asked for its next step and waits.
            QThread::msleep(120);
            // exit, not quit: quit first asks the windows to close, which this one refuses.
            QCoreApplication::exit(0);
        });
        Fap.exec();
        resteeOuverte = Fap.isVisible();
    }
    return resteeOuverte && avertissements == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
