// Writes, as a binary PPM, the board that the game should show after a scenario, for the
// end-to-end tests to compare with a screenshot of the real window.
//
//   rendu_attendu FICHIER.ppm [x y image ...]
//
// Without triples: the start position. Each triple "i x y image" after the file name puts
// layer i at (x, y) with the given image before the board is drawn.
#include "board/catalogue.h"
#include "board/plateau.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2 || (argc - 2) % 4 != 0) {
        std::cerr << "usage: rendu_attendu FICHIER.ppm [couche x y image]...\n";
        return 2;
    }
    Plateau plateau;
    PositionDepart(plateau);
    for (int a = 2; a + 3 < argc; a += 4) {
        Tpiece& piece = plateau.pieces.at(static_cast<std::size_t>(std::atoi(argv[a])));
        piece.x = std::atoi(argv[a + 1]);
        piece.y = std::atoi(argv[a + 2]);
        piece.image = std::atoi(argv[a + 3]);
    }
    DessinerPlateau(plateau);

    std::ofstream sortie(argv[1], std::ios::binary);
    const Raster& s = plateau.surface;
    sortie << "P6\n" << s.largeur() << " " << s.hauteur() << "\n255\n";
    for (int y = 0; y < s.hauteur(); ++y)
        for (int x = 0; x < s.largeur(); ++x) {
            const Couleur c = s.pixel(x, y);
            const char rgb[3] = {static_cast<char>((c >> 16) & 0xff),
                                 static_cast<char>((c >> 8) & 0xff), static_cast<char>(c & 0xff)};
            sortie.write(rgb, 3);
        }
    return sortie ? 0 : 1;
}
