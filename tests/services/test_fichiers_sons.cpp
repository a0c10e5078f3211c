/*
 * Checks the embedded recordings against the table of expected formats and lengths, byte by byte,
 * without any audio library. The header tests read fields straight from the file's bytes, while
 * the others turn the data into samples centred on zero and look at levels, ends and the loop's
 * join. A recording that cannot be opened comes back empty, which the size checks at the start of
 * each test catch.
 */
#include "services/sons_livres.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The samples start right after the header: 12 bytes of RIFF preamble, 24 of format chunk and 8 of
// data chunk heading. This holds only for files with no other chunk before the data, which the
// checks at offsets 12, 16 and 36 establish.
constexpr int tailleEntete = 44;

QByteArray Lire(const char* nom) {
    QFile fichier(QStringLiteral(":/sons/%1.wav").arg(QString::fromLatin1(nom)));
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    return fichier.readAll();
}

std::string Balise(const QByteArray& octets, int position) {
    return octets.mid(position, 4).toStdString();
}

// WAVE integers are little-endian, so the bytes are taken from the last to the first. The bytes 22
// 56 in hexadecimal give 0x56, then 0x56 << 8 | 0x22 = 0x5622, or 22050. The cast to unsigned
// keeps a byte above 127 from spreading its sign over the higher bits.
std::uint32_t Entier(const QByteArray& octets, int position, int largeur) {
    std::uint32_t valeur = 0;
    for (int i = largeur - 1; i >= 0; --i)
        valeur = valeur << 8 | static_cast<std::uint8_t>(octets[position + i]);
    return valeur;
}

// Samples around silence: 8-bit samples are unsigned, 16-bit ones signed.
std::vector<int> Echantillons(const QByteArray& octets, int bits) {
    std::vector<int> echantillons;
    for (int position = tailleEntete; position + bits / 8 <= octets.size(); position += bits / 8) {
        if (bits == 8)
            echantillons.push_back(static_cast<int>(Entier(octets, position, 1)) - 128);
        else
            echantillons.push_back(static_cast<std::int16_t>(Entier(octets, position, 2)));
    }
    return echantillons;
}

class FichiersSons : public testing::TestWithParam<SonLivre> {};
// A separate fixture, because the loop is not held to silence at its ends: only its join matters.
class EffetsPonctuels : public testing::TestWithParam<SonLivre> {};

TEST_P(FichiersSons, AreMonoPcmWavesOfTheExpectedFormatAndLength) {
    const SonLivre& attendu = GetParam();
    const QByteArray octets = Lire(attendu.nom);
    ASSERT_EQ(octets.size(), attendu.taille);

    const int octetsParEchantillon = attendu.bits / 8;
    EXPECT_EQ(Balise(octets, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field themselves: 2212 for the 2220 bytes of
    // "prise".
    EXPECT_EQ(Entier(octets, 4, 4), attendu.taille - 8u);
    EXPECT_EQ(Balise(octets, 8), "WAVE");
    EXPECT_EQ(Balise(octets, 12), "fmt ");
    EXPECT_EQ(Entier(octets, 16, 4), 16u);
    EXPECT_EQ(Entier(octets, 20, 2), 1u) << "uncompressed PCM";
    EXPECT_EQ(Entier(octets, 22, 2), 1u) << "one channel";
    EXPECT_EQ(Entier(octets, 24, 4), static_cast<std::uint32_t>(attendu.frequence));
    EXPECT_EQ(Entier(octets, 28, 4),
              static_cast<std::uint32_t>(attendu.frequence * octetsParEchantillon));
    EXPECT_EQ(Entier(octets, 32, 2), static_cast<std::uint32_t>(octetsParEchantillon));
    EXPECT_EQ(Entier(octets, 34, 2), static_cast<std::uint32_t>(attendu.bits));
    EXPECT_EQ(Balise(octets, 36), "data");
    const std::uint32_t donnees = Entier(octets, 40, 4);
    // For "prise", 2220 - 44 = 2176 bytes, at one byte a sample and 22050 samples a second, last
    // 0.0987 s, within 0.005 of the 0.10 expected.
    EXPECT_EQ(donnees, attendu.taille - static_cast<std::uint32_t>(tailleEntete));
    // The lengths are given to the hundredth of a second.
    EXPECT_NEAR(static_cast<double>(donnees) / octetsParEchantillon / attendu.frequence,
                attendu.secondes, 0.005);
}

TEST_P(FichiersSons, NeverClip) {
    const SonLivre& fichier = GetParam();
    const std::vector<int> echantillons = Echantillons(Lire(fichier.nom), fichier.bits);
    ASSERT_FALSE(echantillons.empty());
    const auto [plusBas, plusHaut] = std::minmax_element(echantillons.begin(), echantillons.end());
    // Touching either end of the range counts as clipping: at 8 bits the limit is 128, so samples
    // must lie between -127 and 126.
    const int limite = 1 << (fichier.bits - 1);
    EXPECT_GT(*plusBas, -limite);
    EXPECT_LT(*plusHaut, limite - 1);
}

// A voice that starts or ends away from silence clicks.
TEST_P(EffetsPonctuels, StartAndEndInSilence) {
    const SonLivre& fichier = GetParam();
    const std::vector<int> echantillons = Echantillons(Lire(fichier.nom), fichier.bits);
    ASSERT_FALSE(echantillons.empty());
    EXPECT_EQ(echantillons.front(), 0);
    EXPECT_EQ(echantillons.back(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ponctuels, FichiersSons, testing::ValuesIn(sonsPonctuels));
INSTANTIATE_TEST_SUITE_P(Boucle, FichiersSons, testing::Values(sonEnBoucle));
INSTANTIATE_TEST_SUITE_P(Tous, EffetsPonctuels, testing::ValuesIn(sonsPonctuels));

// Played over and over, the last sample leads into the first: that step, and the bend
// across it, are no sharper than any the music makes inside the loop.
TEST(BoucleAPropos, JoinsItsEndToItsStartWithoutAStep) {
    const std::vector<int> x = Echantillons(Lire(sonEnBoucle.nom), sonEnBoucle.bits);
    // At least three samples are needed for one inner point, from which both maxima are taken.
    ASSERT_GT(x.size(), 2u);
    const std::size_t n = x.size();
    int pas = 0;
    int courbure = 0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        pas = std::max(pas, std::abs(x[i] - x[i - 1]));
        courbure = std::max(courbure, std::abs(x[i + 1] - 2 * x[i] + x[i - 1]));
    }
    EXPECT_LE(std::abs(x[0] - x[n - 1]), pas);
    // The bend is the second difference around a sample: 0, 3, 4 gives 4 - 2 * 3 + 0 = -2. Two
    // bends span the join, one centred on the last sample and one on the first.
    EXPECT_LE(std::abs(x[0] - 2 * x[n - 1] + x[n - 2]), courbure);
    EXPECT_LE(std::abs(x[1] - 2 * x[0] + x[n - 1]), courbure);
}

} // namespace
