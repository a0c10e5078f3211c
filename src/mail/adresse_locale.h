#pragma once

#include <string>

// The machine's local IPv4 address in dotted decimal ("127.0.0.1" on a machine without a
// network). A machine whose own name does not resolve throws ErreurCourrier.
class AdresseLocale {
  public:
    virtual ~AdresseLocale() = default;
    virtual std::string Lire() = 0;
};

// The first IPv4 address the machine's own host name resolves to.
class AdresseLocaleSysteme : public AdresseLocale {
  public:
    std::string Lire() override;
};

// The first IPv4 address `nom` resolves to; throws ErreurCourrier when it resolves to none.
std::string PremiereAdresseIPv4(const std::string& nom);
