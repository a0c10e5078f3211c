/*
 * Shows a failure's text in an error box, punctuated first.
 */
#include "services/erreurs.h"

void SignalerErreur(Boites& boites, const QString& texte) {
    boites.Afficher(TexteErreur(texte), QStringLiteral("Zadimo"), IconeBoite::Erreur);
}

QString TexteErreur(const QString& message) {
    // The empty test comes first because back() needs a character; '!' sorts below '.', so it
    // stays.
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}
