#include "mail/adresse_locale.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <vector>

namespace {

// One address of an interface, as getifaddrs lists it.
struct Ligne {
    unsigned drapeaux;
    int famille; // AF_INET, AF_INET6, or 0 for an entry without address
    const char* adresse;
};

struct CasInterfaces {
    const char* nom;
    std::vector<Ligne> lignes;
    const char* attendu;
};

void PrintTo(const CasInterfaces& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Interfaces : public testing::TestWithParam<CasInterfaces> {};

TEST_P(Interfaces, GiveTheFirstAddressOutsideLoopbackOfAnInterfaceThatIsUp) {
    const auto& lignes = GetParam().lignes;
    std::vector<ifaddrs> liste(lignes.size());
    std::vector<sockaddr_storage> adresses(lignes.size());
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        liste[i].ifa_next = i + 1 < lignes.size() ? &liste[i + 1] : nullptr;
        liste[i].ifa_flags = lignes[i].drapeaux;
        auto* adresse = reinterpret_cast<sockaddr*>(&adresses[i]);
        adresse->sa_family = static_cast<sa_family_t>(lignes[i].famille);
        if (lignes[i].famille == AF_INET) {
            inet_pton(AF_INET, lignes[i].adresse,
                      &reinterpret_cast<sockaddr_in*>(adresse)->sin_addr);
        } else if (lignes[i].famille == AF_INET6) {
            inet_pton(AF_INET6, lignes[i].adresse,
                      &reinterpret_cast<sockaddr_in6*>(adresse)->sin6_addr);
        }
        liste[i].ifa_addr = lignes[i].famille ? adresse : nullptr;
    }
    EXPECT_EQ(AdresseDesInterfaces(liste.empty() ? nullptr : liste.data()), GetParam().attendu);
}

constexpr unsigned actif = IFF_UP | IFF_RUNNING;
constexpr unsigned boucle = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;

INSTANTIATE_TEST_SUITE_P(
    Machines, Interfaces,
    testing::Values(
        CasInterfaces{"Aucune", {}, "127.0.0.1"},
        CasInterfaces{"BoucleSeule",
                      {{boucle, AF_INET, "127.0.0.1"}, {boucle, AF_INET6, "::1"}},
                      "127.0.0.1"},
        CasInterfaces{"ReseauLocal",
                      {{boucle, AF_INET, "127.0.0.1"}, {actif, AF_INET, "192.168.1.20"}},
                      "192.168.1.20"},
        // Down, or with no address yet: no network.
        CasInterfaces{"InterfaceArretee", {{IFF_BROADCAST, AF_INET, "192.168.1.20"}}, "127.0.0.1"},
        CasInterfaces{"SansAdresse", {{actif, 0, ""}}, "127.0.0.1"},
        // A link-local IPv6 address reaches no server; a global one does.
        CasInterfaces{"LienLocalSeul", {{actif, AF_INET6, "fe80::1"}}, "127.0.0.1"},
        CasInterfaces{"IPv6Seule",
                      {{actif, AF_INET6, "fe80::1"}, {actif, AF_INET6, "2001:db8::7"}},
                      "2001:db8::7"},
        // A 127.x address on another interface is loopback all the same.
        CasInterfaces{"BoucleAilleurs", {{actif, AF_INET, "127.0.1.1"}}, "127.0.0.1"}),
    [](const testing::TestParamInfo<CasInterfaces>& info) { return info.param.nom; });

TEST(AdresseLocale, TheMachinesOwnInterfacesGiveAnAddress) {
    // Whatever this machine has, the answer is an address, 127.0.0.1 when it has no network.
    const std::string adresse = AdresseLocaleSysteme().Lire();
    in6_addr lue{};
    EXPECT_TRUE(inet_pton(AF_INET, adresse.c_str(), &lue) == 1 ||
                inet_pton(AF_INET6, adresse.c_str(), &lue) == 1)
        << adresse;
}

} // namespace
