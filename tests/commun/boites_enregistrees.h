/*
 * Stands in for real boxes in tests: each call returns at once, leaving its text, title and icon
 * in call order.
 */
#pragma once

#include "services/boites.h"

#include <QString>

#include <vector>

// Records the boxes instead of showing them.
class BoitesEnregistrees : public Boites {
  public:
    struct Boite {
        QString texte;
        QString titre;
        IconeBoite icone;
    };

    void Afficher(const QString& texte, const QString& titre, IconeBoite icone) override {
        boites.push_back({texte, titre, icone});
    }

    std::vector<Boite> boites;
};
