#pragma once

#include "services/liens.h"

#include <string>
#include <vector>

// Records the links instead of opening them, and answers as told.
class LiensEnregistres : public Liens {
  public:
    bool Ouvrir(const std::string& adresse) override {
        adresses.push_back(adresse);
        return reussite;
    }

    std::vector<std::string> adresses;
    bool reussite = true;
};
