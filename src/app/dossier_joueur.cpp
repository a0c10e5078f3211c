/*
 * Reads the game's command line, makes the player's own folder of problems the working directory,
 * and clears what interrupted writes left. In main the arguments decide whether that folder is
 * entered, and the cleaning comes after, since it is given the resulting working directory.
 */
#include "app/dossier_joueur.h"

#include "problems/dossier_joueur.h"
#include "problems/ecritures_interrompues.h"
#include "problems/erreur_es.h"
#include "services/boites.h"
#include "services/module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

ArgumentsJeu LireArguments(int argc, const char* const* argv) {
    ArgumentsJeu arguments;
    int i = 1;
    if (i < argc && std::strcmp(argv[i], optionDossierJoueur) == 0) {
        arguments.dossierJoueur = true;
        ++i;
    }
    // Skipped once, after the option has been looked for: "-- --dossier-du-joueur" therefore opens
    // a file of that name instead of setting the option.
    if (i < argc && std::strcmp(argv[i], "--") == 0) ++i;
    // An empty argument leaves `fichier` unset, so main goes on as if no file had been given;
    // later arguments are ignored.
    if (i < argc && argv[i][0] != '\0') arguments.fichier = argv[i];
    return arguments;
}

bool EntrerDansDossierJoueur(Boites& boites) {
    const std::string dossier =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/zadimo/problemes"))
            .toStdString();
    // Installed, the bundled problems stand at this place from the program's own folder.
    const std::string livres = DossierDuProgramme() + ZADIMO_LIVRES_INSTALLES;
    QString cause;
    try {
        PreparerDossierJoueur(livres, dossier);
        // This overload reports a failed change of folder without throwing, so the cause can name
        // the folder; what PreparerDossierJoueur throws ends in the same message below.
        std::error_code erreur;
        std::filesystem::current_path(dossier, erreur);
        if (!erreur) return true;
        cause = QString::fromStdString(ErreurES(erreur.value(), dossier).Nommee(dossier).what());
    } catch (const std::exception& erreur) {
        cause = QString::fromUtf8(erreur.what());
    }
    const QString texte =
        QStringLiteral("Zadimo ne peut pas préparer ton dossier de problèmes :\n") + cause +
        QStringLiteral(".\nLibère de la place ou corrige ce dossier, puis "
                       "relance le jeu.");
    std::fprintf(stderr, "zadimo : %s\n", texte.toUtf8().constData());
    boites.Afficher(texte, QStringLiteral("Zadimo"), IconeBoite::Erreur);
    return false;
}

void NettoyerEcrituresInterrompues(const QString& fichierReglages,
                                   const std::string& dossierProblemes) {
    const QFileInfo reglages(fichierReglages);
    const std::string nom = QFile::encodeName(reglages.fileName()).toStdString();
    // Temporary names of the settings are matched against the settings file's own name.
    SupprimerEcrituresInterrompues(
        QFile::encodeName(reglages.absolutePath()).toStdString(),
        [&nom](std::string_view entree) { return NomProvisoireReglages(entree, nom); });
    SupprimerEcrituresInterrompues(dossierProblemes, NomProvisoireProbleme);
}
