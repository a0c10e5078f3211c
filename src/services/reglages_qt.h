#pragma once

#include "services/reglages.h"

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <memory>

// The settings in Qt's format, by default in the XDG configuration folder
// ($XDG_CONFIG_HOME/zadimo/zadimo.ini).
//
// A file that cannot be read, or holds something the next save would drop (a line that is not
// a setting, values without the game's mark, a fault Qt reports), is never written over: it is
// first set aside beside itself under a dated name, and every value that could be read of it is
// kept. A byte-order mark or blank lines are not worth that.
class ReglagesQt final : public Reglages {
  public:
    ReglagesQt();
    explicit ReglagesQt(const QString& fichier);

    std::optional<std::string> ProblemeDeLecture() const override { return probleme_; }
    bool Endommages() const override { return endommages_; }
    std::optional<std::string> Lire(const std::string& cle) const override;
    void Modifier(const Changement& changer) override;

    QString fichier() const { return fichier_; }

  private:
    void Examiner();
    // Writes the values read from a file set aside in its place, whole or nothing.
    bool Reprendre();

    QString fichier_;
    std::unique_ptr<QSettings> reglages_;
    std::optional<std::string> probleme_;
    bool endommages_ = false;
};
