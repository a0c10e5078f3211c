/*
 * Reads the embedded recordings into memory once, at construction, and hands them out as pointer
 * and size pairs through fichiers().
 */
#pragma once

#include "services/sons.h"
#include "services/sons_sdl.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <cstddef>

// The six recordings the program embeds, read as the program reads them, by the items' indices.
class FichiersEmbarques {
  public:
    FichiersEmbarques() {
        constexpr std::array<const char*, nbSons> noms = {"prise",    "depose", "bravo",
                                                          "rotation", "depart", "apropos"};
        for (std::size_t i = 0; i < noms.size(); ++i) {
            QFile fichier(QStringLiteral(":/sons/%1.wav").arg(QString::fromLatin1(noms[i])));
            if (fichier.open(QIODevice::ReadOnly)) octets_[i] = fichier.readAll();
            // Each entry points into octets_[i], so the bytes must stay unchanged while the views
            // are in use. A recording that does not open gives an entry of size zero.
            fichiers_[i] = {reinterpret_cast<const unsigned char*>(octets_[i].constData()),
                            static_cast<std::size_t>(octets_[i].size())};
        }
    }
    const FichiersSons& fichiers() const { return fichiers_; }

  private:
    std::array<QByteArray, nbSons> octets_;
    FichiersSons fichiers_;
};
