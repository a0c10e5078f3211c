/*
 * Checks how the encoded bytes of a problem file are classed as whole, truncated or not a problem,
 * and which message each verdict gives. The tests build a good 26-line file in memory, damage it
 * in a different way per case, and compare both the verdict and the number of lines counted.
 */
#include "problems/codage.h"
#include "problems/forme_fichier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Lignes(const std::vector<std::string>& lignes, std::string_view fin = "\r\n") {
    std::string octets;
    // Each line is encoded by itself and its end is added unencoded, so a case can change the line
    // ends without touching the encoded text.
    for (const std::string& ligne : lignes) octets += Coder(cleCodage, ligne) + std::string(fin);
    return octets;
}

std::vector<std::string> Probleme() {
    std::vector<std::string> lignes{"Lanterne", "Zadimo", "", "121", "181"};
    // Five lines are in place already; seven groups of three numbers bring the total to 5 + 21 =
    // 26.
    for (int i = 0; i < 7; ++i) lignes.insert(lignes.end(), {"13", "-30", "0"});
    return lignes;
}

struct Cas {
    const char* nom;
    std::string octets;
    FormeFichier forme;
    int lignes;
};

TEST(FormeFichier, TellsAProblemFromTextAndFromHalfAProblem) {
    const auto probleme = Probleme();
    const std::string entier = Lignes(probleme);
    auto avecTexte = Probleme();
    // Index 7 is the eighth line, the third number of the first group. The count stays at 26, so
    // only the content can give the file away.
    avecTexte[7] = "douze";
    const Cas cas[] = {
        {"a problem", entier, FormeFichier::Probleme, 26},
        {"a problem whose last line lost its CR LF", entier.substr(0, entier.size() - 2),
         FormeFichier::Probleme, 26},
        {"a line past the 26th is left to the reread", entier + Lignes({"7"}),
         FormeFichier::Probleme, 27},
        {"an empty file", "", FormeFichier::PasUnProbleme, 0},
        {"a text file", "pas un problème\nmais du texte\n", FormeFichier::PasUnProbleme, 1},
        {"a problem with LF endings", Lignes(probleme, "\n"), FormeFichier::PasUnProbleme, 1},
        {"a word on a number line", Lignes(avecTexte), FormeFichier::PasUnProbleme, 26},
        {"too few lines to tell", Lignes({"Titre", "Auteur"}), FormeFichier::PasUnProbleme, 2},
        {"cut after ten lines", Lignes({probleme.begin(), probleme.begin() + 10}),
         FormeFichier::Tronque, 10},
        {"cut inside a number", entier.substr(0, entier.size() - 6), FormeFichier::Tronque, 25},
        {"ended early by Ctrl-Z",
         Lignes({probleme.begin(), probleme.begin() + 8}) + "\x1a" + Lignes({"1", "2"}),
         FormeFichier::Tronque, 8},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const ExamenForme examen = ExaminerForme(c.octets);
        EXPECT_EQ(examen.forme, c.forme);
        EXPECT_EQ(examen.lignes, c.lignes);
    }
}

TEST(FormeFichier, SaysWhatIsWrongOrNothing) {
    EXPECT_EQ(MessageForme({FormeFichier::Probleme, 26}), std::nullopt);
    EXPECT_EQ(MessageForme({FormeFichier::PasUnProbleme, 1}),
              "Ce n'est pas un fichier de problème");
    // The line count goes into the message for a truncated file, but not into the one for a file
    // that is no problem at all.
    EXPECT_EQ(MessageForme({FormeFichier::Tronque, 10}), "Fichier tronqué : 10 lignes sur 26");
}

} // namespace
