#pragma once

#include "services/boites.h"

#include <QObject>
#include <QString>

#include <utility>

// The general error handler: a failure that no event handler caught ends that handler and is
// shown to the player (title "Zadimo", error icon, OK), and the program goes on.
void SignalerErreur(Boites& boites, const QString& texte);

// The failure's text as shown: a full stop is added when the last character sorts after ".".
QString TexteErreur(const QString& message);

// Runs a handler and shows any failure it ends with, so that no exception ever travels through
// Qt's own frames, which do not expect one.
template <typename Gestionnaire> void Proteger(Boites& boites, Gestionnaire&& gestionnaire) {
    try {
        std::forward<Gestionnaire>(gestionnaire)();
    } catch (const std::exception& e) {
        SignalerErreur(boites, QString::fromUtf8(e.what()));
    } catch (...) {
        SignalerErreur(boites, QStringLiteral("Une erreur inattendue s'est produite."));
    }
}

// Connects a signal to a window's handler entered through Proteger. The handler takes the
// signal's leading arguments it needs, as with a plain connection.
template <typename Emetteur, typename Signal, typename Fenetre, typename... Arguments>
QMetaObject::Connection Relier(Boites& boites, const Emetteur* emetteur, Signal signal,
                               Fenetre* fenetre, void (Fenetre::*gestionnaire)(Arguments...)) {
    return QObject::connect(emetteur, signal, fenetre,
                            [&boites, fenetre, gestionnaire](Arguments... arguments) {
                                Proteger(boites, [&] { (fenetre->*gestionnaire)(arguments...); });
                            });
}
