#include "app/application.h"

#include "services/boites.h"

#include <exception>

ApplicationZadimo::ApplicationZadimo(int& argc, char** argv) : QApplication(argc, argv) {}

bool ApplicationZadimo::notify(QObject* destinataire, QEvent* evenement) {
    // Qt cannot carry an exception through its event loop: every handler is entered from
    // here, so this is the one place where an uncaught failure can be stopped.
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (const std::exception& e) {
        if (boites_) SignalerErreur(*boites_, QString::fromUtf8(e.what()));
    }
    return false;
}

void ApplicationZadimo::SignalerErreur(Boites& boites, const QString& texte) {
    boites.Afficher(TexteErreur(texte), QStringLiteral("Zadimo"), IconeBoite::Erreur);
}

QString TexteErreur(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}
