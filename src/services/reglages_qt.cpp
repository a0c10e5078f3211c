#include "services/reglages_qt.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Written with every save: a file that has stored values but not this mark is not ours, or
// was damaged, and its values are not trusted.
const QString cleFormat = QStringLiteral("zadimo/format");
const QString valeurFormat = QStringLiteral("1");

QString Cle(const std::string& cle) {
    return QString::fromUtf8(cle.data(), static_cast<qsizetype>(cle.size()));
}

} // namespace

ReglagesQt::ReglagesQt()
    : reglages_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("zadimo"), QStringLiteral("zadimo"))) {
    Examiner();
}

ReglagesQt::ReglagesQt(const QString& fichier)
    : reglages_(std::make_unique<QSettings>(fichier, QSettings::IniFormat)) {
    Examiner();
}

void ReglagesQt::Examiner() {
    const QFileInfo info(reglages_->fileName());
    const bool illisible = info.exists() && !info.isReadable();
    const bool etranger =
        !reglages_->allKeys().isEmpty() && reglages_->value(cleFormat).toString() != valeurFormat;
    endommages_ = illisible || etranger || reglages_->status() != QSettings::NoError;
}

std::optional<std::string> ReglagesQt::Lire(const std::string& cle) const {
    if (endommages_) return std::nullopt;
    const QVariant valeur = reglages_->value(Cle(cle));
    if (!valeur.isValid()) return std::nullopt;
    const QByteArray octets = valeur.toByteArray();
    return std::string(octets.constData(), static_cast<std::size_t>(octets.size()));
}

void ReglagesQt::Ecrire(const Valeurs& valeurs) {
    if (endommages_) {
        // Nothing of the damaged file is kept: a new one takes its place.
        const QString nom = reglages_->fileName();
        reglages_.reset();
        QFile::remove(nom);
        reglages_ = std::make_unique<QSettings>(nom, QSettings::IniFormat);
        endommages_ = false;
    }
    for (const auto& [cle, valeur] : valeurs)
        reglages_->setValue(Cle(cle),
                            QByteArray(valeur.data(), static_cast<qsizetype>(valeur.size())));
    reglages_->setValue(cleFormat, valeurFormat);
    // QSettings writes beside and renames, so a crash leaves the old file or the new one.
    reglages_->sync();
    if (reglages_->status() != QSettings::NoError)
        throw std::runtime_error("Tes progrès n'ont pas pu être enregistrés");
}
