#include "outil/image_png.h"

#include "outil/commun.h"
#include "problems/erreur_es.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace outil {

void EcrirePng(const Raster& raster, const std::string& chemin, int taille) {
    // The raster's memory is already laid out as Format_RGB32: no pixel is converted.
    const QImage image(reinterpret_cast<const uchar*>(raster.donnees()), raster.largeur(),
                       raster.hauteur(), raster.octetsParLigne(), QImage::Format_RGB32);
    const QImage finale =
        taille > 0 ? image.scaled(taille, taille, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                   : image;

    // Opened here rather than by Qt, so that a failure gets the game's own French words, and
    // so that a pipe or a device of that name is never written to.
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) == 0 && !S_ISREG(etat.st_mode))
        throw Erreur(NomMontrable(chemin) + " : ce n'est pas un fichier ordinaire");
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw Erreur(NomMontrable(chemin) + " : " + RaisonES(ErreurES(errno, chemin), chemin));
    QFile fichier;
    fichier.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    QImageWriter ecrivain(&fichier, "png");
    if (!ecrivain.write(finale) || !fichier.flush())
        throw Erreur(NomMontrable(chemin) + " : l'image n'a pas pu être écrite en entier");
}

} // namespace outil
