#pragma once

#include "app/tdepart.h"
#include "commun/outils_fichiers.h"
#include "commun/services_enregistres.h"
#include "game/partie.h"

// The main window over a game of its own, on an empty folder of its own, with recording
// services and no settings. Members are made in order: the folder, the services, the progress,
// the game, the window.
struct FenetrePrincipale {
    DossierTemporaire dossier;
    ServicesEnregistres services;
    Progres progres;
    Partie partie{dossier.chemin().string() + "/", progres};
    TDepart depart{partie, progres, services.services()};
};
