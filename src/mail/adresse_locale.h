#pragma once

#include <string>

struct ifaddrs;

// Whether the machine is on a network: one of its addresses, or "127.0.0.1" when it has none
// but loopback.
class AdresseLocale {
  public:
    virtual ~AdresseLocale() = default;
    virtual std::string Lire() = 0;
};

// Read from the machine's network interfaces: the first one that is up and has an address
// outside loopback. No name is looked up, so the answer never waits on a name server, and a
// machine whose own name resolves to 127.0.0.1 is still seen online. Throws ErreurCourrier
// when the interfaces cannot be read.
class AdresseLocaleSysteme : public AdresseLocale {
  public:
    std::string Lire() override;
};

// The address AdresseLocaleSysteme gives for a list of interfaces as getifaddrs makes it.
std::string AdresseDesInterfaces(const ifaddrs* interfaces);
