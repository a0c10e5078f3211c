#pragma once

#include "game/partie.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Records what a game tells its observers; `surListe`, when set, runs at each list change.
struct ObservateurEnregistre : Partie::Observateur {
    void PlateauPresente(const Zone& zone) override { zones.push_back(zone); }
    void ApercuPresente() override { ++apercus; }
    void AuteurAffiche(const std::string& texte) override { auteurs.push_back(texte); }
    void ListeModifiee() override {
        ++listes;
        if (surListe) surListe();
    }
    void SurimpressionModifiee() override { ++surimpressions; }
    void HistoriqueModifie(bool peutAnnuler, bool peutRefaire) override {
        historiques.emplace_back(peutAnnuler, peutRefaire);
    }

    std::vector<Zone> zones;
    int apercus = 0;
    std::vector<std::string> auteurs;
    int listes = 0;
    std::function<void()> surListe;
    int surimpressions = 0;
    std::vector<std::pair<bool, bool>> historiques; // can undo, can redo
};
