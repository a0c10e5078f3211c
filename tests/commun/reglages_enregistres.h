#pragma once

#include "services/reglages.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

// Settings kept in memory, with every save recorded; `endommages` plays a store that could be
// neither read nor set aside, `probleme` what its reading reported, and `refuser` one that
// cannot be saved. Copies of the game share their store through `disque`: each reads it again
// only when it changes it, as the real settings do.
class ReglagesEnregistres final : public Reglages {
  public:
    ReglagesEnregistres() = default;
    explicit ReglagesEnregistres(std::map<std::string, std::string>& disque)
        : valeurs(disque), disque_(&disque) {}

    std::optional<std::string> ProblemeDeLecture() const override { return probleme; }
    bool Endommages() const override { return endommages; }
    std::optional<std::string> Lire(const std::string& cle) const override {
        const auto place = valeurs.find(cle);
        if (place == valeurs.end()) return std::nullopt;
        return place->second;
    }
    void Modifier(const Changement& changer) override {
        if (refuser || endommages)
            throw std::runtime_error("Tes progrès n'ont pas pu être enregistrés");
        if (disque_) valeurs = *disque_;
        for (const auto& [cle, valeur] : changer()) valeurs[cle] = valeur;
        if (disque_) *disque_ = valeurs;
        ++ecritures;
    }

    std::map<std::string, std::string> valeurs;
    std::optional<std::string> probleme;
    bool endommages = false;
    bool refuser = false;
    int ecritures = 0;

  private:
    std::map<std::string, std::string>* disque_ = nullptr;
};
