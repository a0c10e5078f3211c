/*
 * Finds one address that shows the machine is on a network, or falls back to loopback. Lire gets
 * the system's list, AdresseDesInterfaces walks it in order, and AdresseHorsBoucle turns an
 * entry's address into text, or into an empty string to pass it over.
 */
#include "mail/adresse_locale.h"

#include "mail/courriel.h"
#include "mail/formulaire.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {

struct LibererInterfaces {
    void operator()(ifaddrs* interfaces) const { freeifaddrs(interfaces); }
};

// An address of the interface as text, when it is an IP address outside loopback (and, for
// IPv6, outside link-local, which reaches no server).
std::string AdresseHorsBoucle(const sockaddr* adresse) {
    std::array<char, INET6_ADDRSTRLEN> texte{};
    if (adresse->sa_family == AF_INET) {
        const auto& ipv4 = reinterpret_cast<const sockaddr_in*>(adresse)->sin_addr;
        if ((ntohl(ipv4.s_addr) >> 24) == 127) return {};
        return ::inet_ntop(AF_INET, &ipv4, texte.data(), texte.size()) ? texte.data() : "";
    }
    if (adresse->sa_family == AF_INET6) {
        const auto& ipv6 = reinterpret_cast<const sockaddr_in6*>(adresse)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&ipv6) || IN6_IS_ADDR_LINKLOCAL(&ipv6)) return {};
        return ::inet_ntop(AF_INET6, &ipv6, texte.data(), texte.size()) ? texte.data() : "";
    }
    return {};
}

} // namespace

std::string AdresseLocaleSysteme::Lire() {
    ifaddrs* lues = nullptr;
    if (::getifaddrs(&lues) != 0) {
        throw ErreurCourrier(
            std::string("Les connexions réseau de l'ordinateur sont illisibles : ") +
            std::strerror(errno));
    }
    // Takes the list only once the call has succeeded; the address comes back as its own string,
    // so it outlives the list.
    const std::unique_ptr<ifaddrs, LibererInterfaces> interfaces(lues);
    return AdresseDesInterfaces(interfaces.get());
}

std::string AdresseDesInterfaces(const ifaddrs* interfaces) {
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        // An entry may carry no address, so the pointer is tested before AdresseHorsBoucle reads
        // its family.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        if (std::string adresse = AdresseHorsBoucle(i->ifa_addr); !adresse.empty()) return adresse;
    }
    return std::string(adresseBoucle);
}
