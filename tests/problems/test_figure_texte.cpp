/*
 * Round-trips triangle figures through their text form and pins the exact message given for text
 * that cannot be read. Each character of the text is one cell, a hex digit whose four bits pick
 * its triangles. Reading drops the empty margin, so positions count from the figure's own first
 * column and row, and writing gives one normal form.
 */
#include "problems/figure_texte.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Lecture {
    std::string texte;
    std::string relu; // the text written back; the same when it is already in written form
};

class FigureEnTexte : public testing::TestWithParam<Lecture> {};

TEST_P(FigureEnTexte, ReadsAndWritesTheSameFigure) {
    const Triangles figure = LireFigure(GetParam().texte);
    EXPECT_EQ(EcrireFigure(figure), GetParam().relu);
    // Holds for loose input too: the first reading has already dropped the margin, so writing and
    // reading again must lose nothing.
    EXPECT_EQ(LireFigure(EcrireFigure(figure)), figure);
}

INSTANTIATE_TEST_SUITE_P(
    FigureTexte, FigureEnTexte,
    testing::Values(Lecture{"", ""}, Lecture{"f\n", "f\n"}, Lecture{"1248\n", "1248\n"},
                    // Empty rows and columns first are dropped, and so are empty cells last.
                    Lecture{"\n\n..3c..\n..f\n", "3c\nf\n"}, Lecture{"...\n.9.\n", "9\n"},
                    // An empty row inside the figure stays, as "\n".
                    Lecture{"f\n\nf\n", "f\n\nf\n"},
                    // Upper case, "0" for an empty cell, CR LF and no last line end.
                    Lecture{"A0F\r\n5", "a.f\n5\n"}, Lecture{"00\n0c", "c\n"}));

TEST(FigureTexte, GivesEachBitItsTriangle) {
    EXPECT_EQ(LireFigure("1"), (Triangles{{0, 0, Quart::Haut}}));
    EXPECT_EQ(LireFigure("2"), (Triangles{{0, 0, Quart::Droite}}));
    EXPECT_EQ(LireFigure("4"), (Triangles{{0, 0, Quart::Bas}}));
    EXPECT_EQ(LireFigure("8"), (Triangles{{0, 0, Quart::Gauche}}));
    // The digit sits at column 1, row 1, but the empty column and row before it are dropped,
    // giving cell (0, 0); 3 = 1 + 2 sets Haut and Droite.
    EXPECT_EQ(LireFigure(".\n.3"), (Triangles{{0, 0, Quart::Haut}, {0, 0, Quart::Droite}}));
    EXPECT_EQ(LireFigure("1.1"), (Triangles{{0, 0, Quart::Haut}, {2, 0, Quart::Haut}}));
}

struct Refus {
    std::string texte;
    std::string message;
};

class FigureRefusee : public testing::TestWithParam<Refus> {};

TEST_P(FigureRefusee, NamesTheLineTheColumnAndTheCharacter) {
    try {
        LireFigure(GetParam().texte);
        // Reached only when the text was accepted; an exception of another type passes the catch
        // below and fails the test as well.
        FAIL() << "lue : " << GetParam().texte;
    } catch (const ErreurFigure& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FigureTexte, FigureRefusee,
    testing::Values(
        Refus{"ff\nfg\n", "ligne 2, colonne 2 : « g » n'est ni un chiffre hexadécimal (0 à 9, a à "
                          "f) ni « . »"},
        Refus{"f f", "ligne 1, colonne 2 : l'octet 0x20 n'est ni un chiffre hexadécimal (0 à 9, a "
                     "à f) ni « . »"},
        Refus{"f\tf", "ligne 1, colonne 2 : l'octet 0x09 n'est ni un chiffre hexadécimal (0 à 9, "
                      "a à f) ni « . »"},
        Refus{"\n\n#", "ligne 3, colonne 1 : « # » n'est ni un chiffre hexadécimal (0 à 9, a à "
                       "f) ni « . »"},
        Refus{"f\r\r\n", "ligne 1, colonne 2 : l'octet 0x0D n'est ni un chiffre hexadécimal (0 à "
                         "9, a à f) ni « . »"},
        Refus{"\xc3\xa9", "ligne 1, colonne 1 : l'octet 0xC3 n'est ni un chiffre hexadécimal (0 "
                          "à 9, a à f) ni « . »"}));

} // namespace
