#include "mail/courrier_differe.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The SMTP exchange loaded apart from the program, through the real module. This program links
// nothing of libcurl itself.
namespace {

bool Charge(const std::string& bibliotheque) {
    std::ifstream cartes("/proc/self/maps");
    const std::string texte{std::istreambuf_iterator<char>(cartes), {}};
    return texte.find(bibliotheque) != std::string::npos;
}

// A loopback port where nothing listens: bound, then let go.
int PortFerme() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof adresse;
    bind(s, reinterpret_cast<sockaddr*>(&adresse), taille);
    getsockname(s, reinterpret_cast<sockaddr*>(&adresse), &taille);
    close(s);
    return ntohs(adresse.sin_port);
}

Courriel Message(const std::string& chemin) {
    return {"", "ami@example.org", "Un problème", "Bonjour", {chemin, "Chat.zdp"}};
}

TEST(CourrierDiffere, LibcurlLoadsOnlyOnTheFirstSendWhichGoesThroughIt) {
    const auto chemin = std::filesystem::temp_directory_path() / "zadimo-courrier-differe.zdp";
    std::ofstream(chemin) << "titre\r\n";
    CourrierDiffere courrier;
    EXPECT_FALSE(Charge("libcurl"));
    // Refused by the port: the error is the network's own, as the exchange words it.
    EXPECT_THROW(courrier.Envoyer(Message(chemin), "127.0.0.1", PortFerme(), {}), ErreurCourrier);
    EXPECT_TRUE(Charge("libcurl"));
    EXPECT_TRUE(Charge("zadimo-smtp.so"));
    std::filesystem::remove(chemin);
}

TEST(CourrierDiffere, WithoutItsModuleTheSendFailsNamingWhy) {
    CourrierDiffere courrier("zadimo-absent.so");
    try {
        courrier.Envoyer(Message("/nulle/part"), "127.0.0.1", 25, {});
        FAIL() << "sent without an exchange";
    } catch (const ErreurCourrier& erreur) {
        EXPECT_NE(std::string(erreur.what()).find("zadimo-absent.so"), std::string::npos)
            << erreur.what();
    }
}

} // namespace
