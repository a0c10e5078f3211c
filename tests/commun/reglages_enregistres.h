#pragma once

#include "services/reglages.h"

#include <map>
#include <stdexcept>
#include <string>

// Settings kept in memory, with every save recorded; `endommages` plays a store that could not
// be read, and `refuser` one that cannot be saved.
class ReglagesEnregistres final : public Reglages {
  public:
    bool Endommages() const override { return endommages; }
    std::optional<std::string> Lire(const std::string& cle) const override {
        if (endommages) return std::nullopt;
        const auto place = valeurs.find(cle);
        if (place == valeurs.end()) return std::nullopt;
        return place->second;
    }
    void Ecrire(const Valeurs& nouvelles) override {
        if (refuser) throw std::runtime_error("Tes progrès n'ont pas pu être enregistrés");
        if (endommages) valeurs.clear();
        endommages = false;
        for (const auto& [cle, valeur] : nouvelles) valeurs[cle] = valeur;
        ++ecritures;
    }

    std::map<std::string, std::string> valeurs;
    bool endommages = false;
    bool refuser = false;
    int ecritures = 0;
};
