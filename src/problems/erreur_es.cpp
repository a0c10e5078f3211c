#include "problems/erreur_es.h"

#include "texte/utf8.h"
#include "texte/windows1252.h"

#include <cerrno>
#include <cstddef>
#include <sys/stat.h>

namespace {

// A name that holds no folder lives in the working directory; an empty name names no file at
// all, so it counts as a wrong name rather than a missing file.
bool DossierExiste(const std::string& nomFichier) {
    if (nomFichier.empty()) return false;
    const auto barre = nomFichier.rfind('/');
    const std::string dossier = barre == std::string::npos ? "." : nomFichier.substr(0, barre + 1);
    struct stat etat {};
    return ::stat(dossier.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

std::string Message(int numero, const std::string& nomFichier) {
    switch (numero) {
    case ENOENT:
        return DossierExiste(nomFichier) ? "Fichier introuvable" : "Nom de fichier incorrect";
    case ENOTDIR:
        return "Nom de fichier incorrect";
    case EMFILE:
    case ENFILE:
        return "Trop de fichiers ouverts";
    // A directory in place of the file is refused like a read-only file, and so is a socket or
    // a device with nothing behind it, which cannot even be opened.
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENXIO:
        return "Accès au fichier refusé";
    case ENOTEMPTY:
        return "C'est un dossier, pas un fichier de problème";
    case ENOSPC:
        return "Disque plein : libère de la place puis réessaie";
    case EDQUOT:
        return "Quota de disque dépassé : libère de la place puis réessaie";
    case EFBIG:
        return "Fichier trop grand pour le disque";
    case ENAMETOOLONG:
        return "Nom de fichier trop long";
    default:
        return "Erreur E/S " + std::to_string(numero);
    }
}

} // namespace

ErreurES::ErreurES(int numero, const std::string& nomFichier)
    : std::runtime_error(Message(numero, nomFichier)), numero_(numero) {}

ErreurES::ErreurES(int numero, const Libelle& message)
    : std::runtime_error(message.texte), numero_(numero) {}

ErreurES ErreurES::Nommee(std::string_view nomFichier) const {
    const std::string nom =
        utf8::Decoder(nomFichier) ? std::string(nomFichier) : windows1252::VersUtf8(nomFichier);
    // The cause stays last, so that the full stop the error handler adds follows it as before.
    return ErreurES(numero_, Libelle{"« " + nom + " » : " + what()});
}

ErreurFichierExistant::ErreurFichierExistant()
    : ErreurES(EEXIST, Libelle{"Un fichier du même nom existe déjà"}) {}

ErreurProblemeChange::ErreurProblemeChange()
    : ErreurES(ESTALE, Libelle{"Ce problème a été changé sur le disque depuis son chargement, "
                               "peut-être par une autre copie du jeu : ta modification n'est pas "
                               "enregistrée, pour ne pas effacer l'autre. Quitte le jeu et "
                               "relance-le pour voir le problème tel qu'il est"}) {}

ErreurDossierNonSupprime::ErreurDossierNonSupprime()
    : ErreurES(EISDIR, Libelle{"C'est un dossier, pas un fichier de problème : il n'est pas "
                               "supprimé"}) {}

ErreurFichierTropGrand::ErreurFichierTropGrand(std::size_t tailleMax)
    : ErreurES(EFBIG, Libelle{"Fichier trop grand pour être un problème (plus de " +
                              std::to_string(tailleMax / 1024) + " Ko)"}) {}
