#include "app/application.h"
#include "app/dossier_joueur.h"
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
#include <optional>
#include <string>

namespace {

// The file to open, made absolute before the game leaves the folder it was started in.
std::string Absolu(const std::string& chemin) {
    std::error_code erreur;
    const auto absolu = std::filesystem::absolute(chemin, erreur);
    return erreur ? chemin : absolu.string();
}

} // namespace

int main(int argc, char** argv) {
    const ArgumentsJeu arguments = LireArguments(argc, argv);
    // Qt sees the program's name alone: its platform and the rest come from the environment.
    int argcQt = 1;
    char nom[] = "zadimo";
    char* argvQt[] = {argc > 0 ? argv[0] : nom, nullptr};
    ApplicationZadimo application(argcQt, argvQt);
    application.setApplicationName(QStringLiteral("zadimo"));
    application.setApplicationDisplayName(QStringLiteral("Zadimo"));
    application.setFont(Police(11));

    // A problem file given on the command line (a file manager's "open with") starts the game
    // in that file's folder; otherwise the problems are those of the folder it is started in,
    // or, from the menu entry, those of the player's own folder.
    const std::optional<std::string> fichier =
        arguments.fichier ? std::optional(Absolu(*arguments.fichier)) : std::nullopt;
    BoitesQt boites;
    if (fichier) {
        std::error_code ignoree; // a folder that cannot be entered: the file says why
        std::filesystem::current_path(std::filesystem::path(*fichier).parent_path(), ignoree);
    } else if (arguments.dossierJoueur && !EntrerDansDossierJoueur(boites)) {
        return 1;
    }
    // The player's progress, in the XDG configuration folder.
    ReglagesQt reglages;
    NettoyerEcrituresInterrompues(reglages.fichier(), std::filesystem::current_path().string());
    Progres progres(reglages);
    Partie partie(AvecSeparateurFinal(std::filesystem::current_path().string()), progres);
    application.definirBoites(&boites);
    // Opened once the main window is on the screen and closed with it; silent where no output
    // opens.
    SonsDifferes sons;
    if (!progres.SonActif()) sons.BasculerSon();
    LiensBureau liens;
    // Loaded on the first send.
    CourrierDiffere courrier;
    AdresseLocaleSysteme adresseLocale;

    // The main window makes the other windows; all live as long as the program.
    TDepart Depart(partie, progres, Services{boites, sons, liens, courrier, adresseLocale});
    sons.PreparerApres(Depart);
    if (fichier) Depart.OuvrirAuDemarrage(*fichier);
    Depart.show();
    const int resultat = application.exec();
    application.definirBoites(nullptr);
    return resultat;
}
