/*
 * Pins down the problem file format from both sides: how text becomes a number, which bytes are
 * written, and how well-formed and awkward files are read. Writing is compared with lines
 * scrambled by a helper, and with two lines worked out by hand so the check does not rest on the
 * helper alone. Reading starts from a record already full of other values, so a field left
 * unassigned shows up. The parameterised suite at the end feeds odd line ends, short files and
 * stray bytes through the same reader.
 */
#include "problems/fichier_probleme.h"

#include "commun/outils_fichiers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

// Every field differs from its default, so a field that reading forgets to assign shows.
Tprobleme ProblemeAncien() {
    Tprobleme probleme{"ancien", "vieil auteur", {}, 111, 222, "vieux"};
    // No placement of the example has these values, and none is zero, so fields that must become
    // zero are checked too.
    for (auto& placement : probleme.placements) placement = {34, 99, 99};
    return probleme;
}

Tprobleme ProblemeExemple() {
    // The struct holds the password last, while the file has it third, before 195 and 0. The 26
    // lines are these 5 fields plus 7 placements of 3 numbers.
    Tprobleme probleme{"Le cygne \xE9t\xE9", "Zo\xE9", {}, 195, 0, "secret"};
    probleme.placements = {{{0, 0, -15},
                            {5, 45, 30},
                            {10, 90, 0},
                            {14, -30, 60},
                            {20, 15, 15},
                            {27, 105, 75},
                            {33, 120, 135}}};
    return probleme;
}

// The same problem as it reads before scrambling, line by line.
// clang-format off
const std::vector<std::string> lignesExemple = {
    "Le cygne \xE9t\xE9", "Zo\xE9", "secret", "195", "0",
    "0",  "0",   "-15",
    "5",  "45",  "30",
    "10", "90",  "0",
    "14", "-30", "60",
    "20", "15",  "15",
    "27", "105", "75",
    "33", "120", "135"};
// clang-format on

std::vector<std::string> LignesCrLf(std::string_view octets) {
    std::vector<std::string> lignes;
    for (std::size_t debut = 0; debut < octets.size();) {
        const auto fin = octets.find("\r\n", debut);
        // Text after the last CR LF is dropped, so a count of 26 also proves that the last line is
        // terminated.
        if (fin == std::string_view::npos) break;
        lignes.emplace_back(octets.substr(debut, fin - debut));
        debut = fin + 2;
    }
    return lignes;
}

class FichierProbleme : public ::testing::Test {
  protected:
    DossierTemporaire dossier;
    const std::string nom = dossier / "cygne.zdp";
};

TEST(ConversionNombre, ReadsDecimalAndHexadecimalNumbersThatRunToTheEnd) {
    // Leading spaces are skipped, and "$", "0x" and "x" in either case announce hexadecimal. A
    // minus before hexadecimal has no effect: "-$10" gives 16, not -16.
    const struct {
        std::string_view texte;
        int32_t valeur;
    } cas[] = {{"45", 45},   {"-15", -15},  {" 7", 7},    {"  -7", -7}, {"+5", 5},
               {"$1F", 31},  {"0x1f", 31},  {"0X1F", 31}, {"x10", 16},  {"X10", 16},
               {"-$10", 16}, {"-0x10", 16}, {"0", 0},     {"-0", 0}};
    for (const auto& [texte, valeur] : cas) {
        EXPECT_EQ(ConvertirNombre(texte), valeur) << '"' << texte << '"';
    }
}

TEST(ConversionNombre, KeepsTheDigitsBeforeABadByteWithoutTheSign) {
    using namespace std::string_view_literals;
    // The sign counts only if the number runs to the end: "-15" is -15 but "-12a" is 12. Only
    // spaces are skipped in front, so a tab is a bad byte and "\t7" gives 0. The sv suffix keeps
    // the NUL inside the view, making it the bad byte after 12.
    const struct {
        std::string_view texte;
        int32_t valeur;
    } cas[] = {{"", 0},    {"abc", 0}, {"12a", 12}, {"-12a", 12},  {"+12a", 12}, {"7 ", 7},
               {"1 2", 1}, {"\t7", 0}, {"- 7", 0},  {"$1G", 1},    {"$", 0},     {"0x", 0},
               {"-", 0},   {"1.5", 1}, {"--1", 0},  {"12\0"sv, 12}};
    for (const auto& [texte, valeur] : cas) {
        EXPECT_EQ(ConvertirNombre(texte), valeur) << '"' << texte << '"';
    }
}

TEST(ConversionNombre, WrapsRoundModulo2To32BeyondThirtyTwoBits) {
    EXPECT_EQ(ConvertirNombre("2147483647"), INT32_MAX);
    EXPECT_EQ(ConvertirNombre("-2147483648"), INT32_MIN);
    // 2^31 is one more than INT32_MAX and lands on INT32_MIN; the next case, 2^32 + 1, comes round
    // to 1.
    EXPECT_EQ(ConvertirNombre("2147483648"), INT32_MIN);
    EXPECT_EQ(ConvertirNombre("4294967297"), 1);
    EXPECT_EQ(ConvertirNombre("$FFFFFFFF"), -1);
    // (10^29 - 1) mod 2^32
    EXPECT_EQ(ConvertirNombre("99999999999999999999999999999"), static_cast<int32_t>(2684354559u));
}

TEST_F(FichierProbleme, WritesExactlyTheTwentySixScrambledLinesOverALongerOlderFile) {
    // Longer than the new content, so a write that did not shorten the file would leave a tail of
    // x.
    EcrireOctets(nom, std::string(2000, 'x'));

    EcrireProbleme(ProblemeExemple(), nom);

    const std::string octets = LireOctets(nom);
    EXPECT_EQ(octets, LignesBrouillees(lignesExemple));
    // Checked by hand: "0" under 't', "-15" under 't', 'a', 'n'.
    const auto lignes = LignesCrLf(octets);
    ASSERT_EQ(lignes.size(), 26u);
    // Each byte is added to the key letter at its place, and the key restarts on each line. Here
    // 48 + 116 = 164 = 0xA4; for "-15", 45 + 116 = 0xA1, 49 + 97 = 0x92 and 53 + 110 = 0xA3.
    EXPECT_EQ(lignes[4], "\xA4");
    EXPECT_EQ(lignes[7], "\xA1\x92\xA3");
}

TEST_F(FichierProbleme, ReadsBackWhatItWroteWithNegativeCoordinatesAndAccents) {
    EcrireProbleme(ProblemeExemple(), nom);
    Tprobleme lu = ProblemeAncien();
    LireProbleme(lu, nom);
    EXPECT_EQ(lu, ProblemeExemple());
}

TEST_F(FichierProbleme, WritesEmptyStringsAsBareCrLfAndReadsThemBackEmpty) {
    Tprobleme vide = ProblemeExemple();
    vide.titre = vide.auteur = vide.passe = "";
    EcrireProbleme(vide, nom);
    // Title, author and password are the first three lines, each reduced to its two end bytes.
    EXPECT_EQ(LireOctets(nom).substr(0, 6), "\r\n\r\n\r\n");
    Tprobleme lu = ProblemeAncien();
    LireProbleme(lu, nom);
    EXPECT_EQ(lu, vide);
}

TEST_F(FichierProbleme, GivesANewFileTheUsualPermissionsAndKeepsTheModeOfTheFileItReplaces) {
    // The umask belongs to the whole process, so it is put back right after the write. 0666
    // without the bits of 027 gives the 0640 expected below.
    const mode_t masqueAvant = ::umask(027);
    EcrireProbleme(ProblemeExemple(), nom);
    ::umask(masqueAvant);
    struct stat etat {};
    ASSERT_EQ(::stat(nom.c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0640u);

    // A mode no usual umask would give, so a replacement created with default permissions could
    // not pass for one that kept the old mode.
    ASSERT_EQ(::chmod(nom.c_str(), 0604), 0);
    EcrireProbleme(ProblemeExemple(), nom);
    ASSERT_EQ(::stat(nom.c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0604u);
}

// Puts the working directory back even when the test stops on an exception.
class DansLeDossier {
  public:
    explicit DansLeDossier(const std::filesystem::path& dossier) {
        // `avant_` is initialised before this body runs, so it holds the directory from before the
        // change.
        std::filesystem::current_path(dossier);
    }
    // A copy would have its own destructor and move the working directory a second time.
    DansLeDossier(const DansLeDossier&) = delete;
    DansLeDossier& operator=(const DansLeDossier&) = delete;
    ~DansLeDossier() { std::filesystem::current_path(avant_); }

  private:
    const std::filesystem::path avant_ = std::filesystem::current_path();
};

TEST_F(FichierProbleme, TakesANameWithoutFolderInTheWorkingDirectory) {
    Tprobleme lu;
    {
        // The inner block ends its life before the checks, and well before the fixture removes the
        // folder.
        const DansLeDossier ici(dossier.chemin());
        EcrireProbleme(ProblemeExemple(), "cygne.zdp");
        LireProbleme(lu, "cygne.zdp");
    }
    EXPECT_EQ(lu, ProblemeExemple());
    // Shows that the file landed in the working directory and that no temporary file stayed beside
    // it.
    EXPECT_EQ(dossier.Entrees(), std::vector<std::string>{"cygne.zdp"});
}

// Reading awkward files: every case starts from a record whose fields all differ from what the
// file gives, so every field must be assigned.
struct FichierBizarre {
    std::string_view nom;
    std::string octets;
    Tprobleme attendu;
    // Found by GoogleTest when it prints a parameter, so a failure shows the case's name instead
    // of raw bytes.
    friend void PrintTo(const FichierBizarre& fichier, std::ostream* flux) { *flux << fichier.nom; }
};

std::vector<FichierBizarre> FichiersBizarres() {
    std::vector<std::string> vingtSept = lignesExemple;
    vingtSept.push_back("pas lu");
    const std::string finLf = LignesBrouillees(lignesExemple, "\n");

    Tprobleme courtAttendu{"court", "moi", {}, 30, 45, "mdp"};
    Tprobleme lfAttendu;
    // LF alone ends no line, so the whole file, its LF bytes included, is decoded as the title and
    // the other fields stay at their defaults.
    lfAttendu.titre = Decoder(cleCodage, finLf);
    // A raw Ctrl-Z ends the text: "Aut" is kept, and "eur" and the lines after it are never read,
    // leaving an empty password and zeros.
    Tprobleme ctrlZAttendu{"titre", "Aut", {}, 0, 0, ""};
    // Lines four to six hold "$1F", "-12a" and " 7", giving 31, 12 and 7; the 7 is the first
    // number of the first placement.
    Tprobleme nombresAttendus{"", "", {{{7, 0, 0}}}, 31, 12, ""};

    // CR is what ends a line, with or without LF after it: the example ended by CR alone reads the
    // same as with CR LF. Lines missing at the end count as empty, so the file of five lines gives
    // placements of zeros.
    return {
        {"EndsAfterLineFive", LignesBrouillees({"court", "moi", "mdp", "30", "45"}), courtAttendu},
        {"LfOnlyLinesMakeOneTitle", finLf, lfAttendu},
        {"CtrlZInsideLineTwo",
         LignesBrouillees({"titre"}) + Coder(cleCodage, "Aut") + "\x1A" +
             LignesBrouillees({"eur", "mdp", "30", "45"}),
         ctrlZAttendu},
        {"LinesAfterTheTwentySixthIgnored", LignesBrouillees(vingtSept), ProblemeExemple()},
        {"LinesEndedByCrAlone", LignesBrouillees(lignesExemple, "\r"), ProblemeExemple()},
        {"ConversionRulesThroughTheFile", LignesBrouillees({"", "", "", "$1F", "-12a", " 7"}),
         nombresAttendus},
    };
}

class LectureFichierBizarre : public ::testing::TestWithParam<FichierBizarre> {
  protected:
    DossierTemporaire dossier;
};

TEST_P(LectureFichierBizarre, ReadsEveryFieldByTheLineRules) {
    const std::string nom = dossier / "bizarre.zdp";
    EcrireOctets(nom, GetParam().octets);
    Tprobleme lu = ProblemeAncien();
    LireProbleme(lu, nom);
    EXPECT_EQ(lu, GetParam().attendu);
}

// The names become part of the test names, so they must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(FichierProbleme, LectureFichierBizarre,
                         ::testing::ValuesIn(FichiersBizarres()),
                         [](const auto& info) { return std::string(info.param.nom); });

} // namespace
