#pragma once

#include <string>

// Hands a link (a web page, a mailto: address) to the desktop, which opens it in the player's
// own program. Never through a shell: the link is data, not a command.
class Liens {
  public:
    virtual ~Liens() = default;
    // False when the desktop has nothing to open it with.
    virtual bool Ouvrir(const std::string& adresse) = 0;
};

// The desktop's own services.
class LiensBureau : public Liens {
  public:
    bool Ouvrir(const std::string& adresse) override;
};
