#pragma once

#include "commun/boites_enregistrees.h"
#include "commun/liens_enregistres.h"
#include "services/services.h"
#include "services/sons.h"

#include <string>
#include <vector>

// Records what would have been played instead of playing it.
class SonsEnregistres : public Sons {
  public:
    struct Appel {
        bool demarrer; // false for a stop
        Son son;
        bool attendre;
        bool operator==(const Appel&) const = default;
    };

    void Demarrer(Son son, bool attendre) override { appels.push_back({true, son, attendre}); }
    void Arreter(Son son) override { appels.push_back({false, son, false}); }

    std::vector<Appel> appels;
};

// The three services, recording, as one bundle that a window is given.
struct ServicesEnregistres {
    BoitesEnregistrees boites;
    SonsEnregistres sons;
    LiensEnregistres liens;

    Services services() { return {boites, sons, liens}; }
};
