#pragma once

#include "services/reglages.h"

#include <QSettings>
#include <QString>

#include <memory>

// The settings in Qt's format, by default in the XDG configuration folder
// ($XDG_CONFIG_HOME/zadimo/zadimo.ini).
class ReglagesQt final : public Reglages {
  public:
    ReglagesQt();
    explicit ReglagesQt(const QString& fichier);

    bool Endommages() const override { return endommages_; }
    std::optional<std::string> Lire(const std::string& cle) const override;
    void Ecrire(const Valeurs& valeurs) override;

    QString fichier() const { return reglages_->fileName(); }

  private:
    void Examiner();

    std::unique_ptr<QSettings> reglages_;
    bool endommages_ = false;
};
