#include "app/application.h"
#include "app/tdepart.h"
#include "mail/ui/tfmail.h"
#include "problems/ui/tfcreer.h"
#include "services/boites.h"
#include "services/fenetre.h"
#include "windows/tfap.h"
#include "windows/tfbravo.h"

int main(int argc, char** argv) {
    ApplicationZadimo application(argc, argv);
    application.setApplicationName(QStringLiteral("zadimo"));
    application.setApplicationDisplayName(QStringLiteral("Zadimo"));
    application.setFont(Police(11));

    // The five windows, created once, in this order, for the program's whole life.
    TDepart Depart;
    BoitesQt boites(&Depart);
    application.definirBoites(&boites);
    TFcreer Fcreer(Depart.jeu, boites, &Depart);
    TFbravo Fbravo(&Depart);
    TFap Fap(&Depart);
    TFmail Fmail(&Depart);
    Depart.definirFenetres(&Fcreer, &Fbravo, &Fap, &Fmail);

    Depart.show();
    return application.exec();
}
