#include "mail/adresse_locale.h"

#include "mail/courriel.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct LibererAdresses {
    void operator()(addrinfo* adresses) const { freeaddrinfo(adresses); }
};

} // namespace

std::string PremiereAdresseIPv4(const std::string& nom) {
    addrinfo criteres{};
    criteres.ai_family = AF_INET;
    criteres.ai_socktype = SOCK_STREAM;
    addrinfo* trouvees = nullptr;
    const int code = ::getaddrinfo(nom.c_str(), nullptr, &criteres, &trouvees);
    const std::unique_ptr<addrinfo, LibererAdresses> adresses(trouvees);
    if (code != 0 || !adresses) {
        throw ErreurCourrier("L'adresse de l'ordinateur " + nom +
                             " est introuvable : " + ::gai_strerror(code));
    }
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(adresses->ai_addr);
    std::array<char, INET_ADDRSTRLEN> texte{};
    ::inet_ntop(AF_INET, &ipv4->sin_addr, texte.data(), texte.size());
    return texte.data();
}

std::string AdresseLocaleSysteme::Lire() {
    std::array<char, 256> nom{};
    if (::gethostname(nom.data(), nom.size() - 1) != 0) {
        throw ErreurCourrier(std::string("Le nom de l'ordinateur est introuvable : ") +
                             std::strerror(errno));
    }
    return PremiereAdresseIPv4(nom.data());
}
