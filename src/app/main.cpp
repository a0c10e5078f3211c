#include "app/application.h"
#include "app/tdepart.h"
#include "game/partie.h"
#include "mail/adresse_locale.h"
#include "mail/courrier_differe.h"
#include "services/boites.h"
#include "services/liens.h"
#include "services/reglages_qt.h"
#include "services/sons_differes.h"
#include "windows/fenetre.h"

#include <filesystem>

int main(int argc, char** argv) {
    ApplicationZadimo application(argc, argv);
    application.setApplicationName(QStringLiteral("zadimo"));
    application.setApplicationDisplayName(QStringLiteral("Zadimo"));
    application.setFont(Police(11));

    // The player's progress, in the XDG configuration folder.
    ReglagesQt reglages;
    // The problems are those of the folder the game is started in.
    Partie partie(AvecSeparateurFinal(std::filesystem::current_path().string()), reglages);
    BoitesQt boites;
    application.definirBoites(&boites);
    // Opened once the main window is on the screen and closed with it; silent where no output
    // opens.
    SonsDifferes sons;
    LiensBureau liens;
    // Loaded on the first send.
    CourrierDiffere courrier;
    AdresseLocaleSysteme adresseLocale;

    // The main window makes the four others after itself; all live as long as the program.
    TDepart Depart(partie, Services{boites, sons, liens, courrier, adresseLocale});
    sons.PreparerApres(Depart);
    Depart.show();
    const int resultat = application.exec();
    application.definirBoites(nullptr);
    return resultat;
}
