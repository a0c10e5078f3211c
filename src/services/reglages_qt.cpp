#include "services/reglages_qt.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace {

// Written with every save: a file that has stored values but not this mark is not ours, or
// was damaged.
const QString cleFormat = QStringLiteral("zadimo/format");
const QString valeurFormat = QStringLiteral("1");

QString Cle(const std::string& cle) {
    return QString::fromUtf8(cle.data(), static_cast<qsizetype>(cle.size()));
}

std::string Texte(const QString& texte) {
    return texte.toStdString();
}

// The whole file, or nothing when it cannot be read (no permission, a folder, a read fault).
std::optional<QByteArray> Contenu(const QString& fichier) {
    if (QFileInfo(fichier).isDir()) return std::nullopt;
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return octets;
}

// True when a line of the file is neither blank, nor a section, nor a setting: a comment or a
// stray line, which Qt skips and the next save would drop.
bool LigneEtrangere(QByteArray octets) {
    if (octets.startsWith("\xEF\xBB\xBF")) octets.remove(0, 3);
    for (const QByteArray& brute : octets.split('\n')) {
        const QByteArray ligne = brute.trimmed();
        if (ligne.isEmpty()) continue;
        if (ligne.startsWith('[') && ligne.endsWith(']')) continue;
        if (ligne.contains('=') && !ligne.startsWith(';') && !ligne.startsWith('#')) continue;
        return true;
    }
    return false;
}

// A new name beside `fichier` for what is set aside, dated, and never one that exists.
QString NomDeCote(const QString& fichier, int essai) {
    QString nom = fichier + QStringLiteral(".abime-") +
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss"));
    if (essai > 0) nom += QStringLiteral("-") + QString::number(essai);
    return nom;
}

// Moves `fichier`, whatever it is, to a dated name beside it, never over another entry.
std::optional<QString> DeplacerDeCote(const QString& fichier) {
    const QByteArray depuis = QFile::encodeName(fichier);
    for (int essai = 0; essai < 100; ++essai) {
        const QString nom = NomDeCote(fichier, essai);
        const QByteArray vers = QFile::encodeName(nom);
        if (::renameat2(AT_FDCWD, depuis.constData(), AT_FDCWD, vers.constData(),
                        RENAME_NOREPLACE) == 0)
            return nom;
        if (errno == EEXIST) continue;
        // A file system that cannot promise not to replace: look first.
        if (errno != EINVAL || QFileInfo::exists(nom) || QFileInfo(nom).isSymLink())
            return std::nullopt;
        if (std::rename(depuis.constData(), vers.constData()) == 0) return nom;
        return std::nullopt;
    }
    return std::nullopt;
}

// Writes a copy of `octets` to a dated name beside `fichier`, never over another entry, and
// onto the disk before the original is replaced.
std::optional<QString> CopierDeCote(const QString& fichier, const QByteArray& octets) {
    for (int essai = 0; essai < 100; ++essai) {
        const QString nom = NomDeCote(fichier, essai);
        const int fd = ::open(QFile::encodeName(nom).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        qsizetype ecrits = 0;
        while (ecrits < octets.size()) {
            const ssize_t n = ::write(fd, octets.constData() + ecrits,
                                      static_cast<std::size_t>(octets.size() - ecrits));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            ecrits += n;
        }
        const bool ecrit = ecrits == octets.size() && ::fsync(fd) == 0;
        ::close(fd);
        if (ecrit) return nom;
        QFile::remove(nom);
        return std::nullopt;
    }
    return std::nullopt;
}

// Held by every copy of the game from reading the stored values to saving its own. Without
// the lock file (a folder that cannot be written) the save fails anyway.
class Verrou {
  public:
    explicit Verrou(const QString& fichier)
        : fd_(::open(QFile::encodeName(fichier + QStringLiteral(".verrou-jeu")).constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~Verrou() {
        if (fd_ >= 0) ::close(fd_);
    }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;

  private:
    int fd_;
};

// Qt reads the file again only when its size or its time, to the millisecond, has changed:
// the lock is kept until the clock that file times come from has left the millisecond of this
// save, so that the next copy's save, if of the same size, cannot be taken for this one.
void AttendreLaMillisecondeSuivante(const QString& fichier) {
    struct stat etat {};
    if (::stat(QFile::encodeName(fichier).constData(), &etat) != 0) return;
    const auto Millisecondes = [](const timespec& t) {
        return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    const long long ecrit = Millisecondes(etat.st_mtim);
    for (int essai = 0; essai < 100; ++essai) {
        timespec maintenant{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &maintenant);
        if (Millisecondes(maintenant) > ecrit) return;
        ::usleep(1000);
    }
}

} // namespace

ReglagesQt::ReglagesQt()
    : ReglagesQt(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zadimo"),
                           QStringLiteral("zadimo"))
                     .fileName()) {}

ReglagesQt::ReglagesQt(const QString& fichier) : fichier_(fichier) {
    Examiner();
}

void ReglagesQt::Examiner() {
    const QFileInfo info(fichier_);
    if (!info.exists() && !info.isSymLink()) {
        reglages_ = std::make_unique<QSettings>(fichier_, QSettings::IniFormat);
        return;
    }
    const std::optional<QByteArray> octets = Contenu(fichier_);
    if (!octets) {
        // Nothing of it can be read: moved aside whole, the game starts without it.
        if (const auto nom = DeplacerDeCote(fichier_)) {
            probleme_ = "Tes progrès n'ont pas pu être lus : le jeu repart sans eux, et garde "
                        "leur fichier sous le nom " +
                        Texte(*nom);
        } else {
            endommages_ = true;
            probleme_ = "Tes progrès n'ont pas pu être lus (" + Texte(fichier_) +
                        ") : le jeu repart sans eux, et ne pourra pas enregistrer tes réussites";
        }
        reglages_ = std::make_unique<QSettings>(fichier_, QSettings::IniFormat);
        return;
    }

    reglages_ = std::make_unique<QSettings>(fichier_, QSettings::IniFormat);
    const bool etranger =
        !reglages_->allKeys().isEmpty() && reglages_->value(cleFormat).toString() != valeurFormat;
    const bool enDefaut = reglages_->status() != QSettings::NoError;
    // Qt reads past a byte-order mark but reports it as a fault, which would fail every save:
    // the file is then written again as Qt writes it, with nothing worth a copy.
    const bool perdu =
        etranger || LigneEtrangere(*octets) || (enDefaut && !octets->startsWith("\xEF\xBB\xBF"));
    if (!perdu && !enDefaut) return;

    // Part of it would be lost at the next save: a copy keeps it whole, and what Qt read of it
    // takes its place.
    std::optional<QString> nom;
    if (perdu) nom = CopierDeCote(fichier_, *octets);
    if ((perdu && !nom) || !Reprendre()) {
        endommages_ = true;
        probleme_ = "Une partie de tes progrès n'a pas pu être lue (" + Texte(fichier_) +
                    ") : le jeu reprend le reste, mais ne pourra pas enregistrer tes réussites";
        return;
    }
    if (nom)
        probleme_ = "Une partie de tes progrès n'a pas pu être lue : le jeu reprend tout ce qui "
                    "a pu l'être, et garde le fichier d'origine sous le nom " +
                    Texte(*nom);
}

bool ReglagesQt::Reprendre() {
    const QString provisoire = fichier_ + QStringLiteral(".reprise");
    QFile::remove(provisoire);
    {
        QSettings repris(provisoire, QSettings::IniFormat);
        for (const QString& cle : reglages_->allKeys())
            if (cle != cleFormat) repris.setValue(cle, reglages_->value(cle));
        repris.setValue(cleFormat, valeurFormat);
        repris.sync();
        if (repris.status() != QSettings::NoError) {
            QFile::remove(provisoire);
            return false;
        }
    }
    reglages_.reset();
    const bool remplace = std::rename(QFile::encodeName(provisoire).constData(),
                                      QFile::encodeName(fichier_).constData()) == 0;
    if (!remplace) QFile::remove(provisoire);
    reglages_ = std::make_unique<QSettings>(fichier_, QSettings::IniFormat);
    return remplace;
}

std::optional<std::string> ReglagesQt::Lire(const std::string& cle) const {
    const QVariant valeur = reglages_->value(Cle(cle));
    if (!valeur.isValid()) return std::nullopt;
    const QByteArray octets = valeur.toByteArray();
    return std::string(octets.constData(), static_cast<std::size_t>(octets.size()));
}

void ReglagesQt::Modifier(const Changement& changer) {
    if (endommages_) throw std::runtime_error("Tes progrès n'ont pas pu être enregistrés");
    const Verrou verrou(fichier_);
    // Brings in what another copy saved since this one last read.
    reglages_->sync();
    for (const auto& [cle, valeur] : changer())
        reglages_->setValue(Cle(cle),
                            QByteArray(valeur.data(), static_cast<qsizetype>(valeur.size())));
    reglages_->setValue(cleFormat, valeurFormat);
    // QSettings writes beside and renames, so a crash leaves the old file or the new one.
    reglages_->sync();
    if (reglages_->status() != QSettings::NoError)
        throw std::runtime_error("Tes progrès n'ont pas pu être enregistrés");
    AttendreLaMillisecondeSuivante(fichier_);
}
