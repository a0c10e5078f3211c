#include "outil/image_png.h"

#include "outil/commun.h"
#include "problems/erreur_es.h"

#include "problems/fichier_probleme.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <sys/stat.h>

namespace outil {

void EcrirePng(const Raster& raster, const std::string& chemin, int taille) {
    // The raster's memory is already laid out as Format_RGB32: no pixel is converted.
    const QImage image(reinterpret_cast<const uchar*>(raster.donnees()), raster.largeur(),
                       raster.hauteur(), raster.octetsParLigne(), QImage::Format_RGB32);
    const QImage finale =
        taille > 0 ? image.scaled(taille, taille, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                   : image;

    // A link, a pipe or a device of that name is refused rather than written through: the
    // image replaces only a plain file, and only once it is whole, so that a failure leaves no
    // empty or half-written picture behind.
    struct stat etat {};
    if (::lstat(chemin.c_str(), &etat) == 0 && !S_ISREG(etat.st_mode))
        throw Erreur(NomMontrable(chemin) + " : ce n'est pas un fichier ordinaire");
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, "png");
    if (!ecrivain.write(finale)) throw Erreur("l'image n'a pas pu être faite");
    try {
        EcrireFichierEntier(
            std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())), chemin);
    } catch (const ErreurES& e) {
        throw Erreur(NomMontrable(chemin) + " : " + RaisonES(e, chemin));
    }
}

} // namespace outil
