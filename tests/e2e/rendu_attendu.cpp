// Draws with the game's own code what the real window must show, for the end-to-end tests to
// compare with screenshots; also writes the problem files they start the game with.
//
//   rendu_attendu plateau SORTIE.ppm [couche x y image]...
//       the board after the start position, each quadruple moving one layer
//   rendu_attendu apercu PROBLEME.zdp SORTIE.ppm
//       the preview of a problem file
//   rendu_attendu depart PROBLEME.zdp TITRE AUTEUR
//       writes the start position as a problem
//   rendu_attendu construction SORTIE.ppm FIGURE.txt COLONNE LIGNE
//       the board after the start position once the first build of a figure text, moved by
//       (COLONNE, LIGNE) cells, is laid on it
//   rendu_attendu indice PROBLEME.zdp [couche x y image]...
//       the hint the game gives on the board so laid: "image x y width height", or "aucun"
#include "board/plateau.h"
#include "game/indice.h"
#include "problems/apercu.h"
#include "problems/decision_figure.h"
#include "problems/empreinte.h"
#include "problems/fichier_probleme.h"
#include "problems/figure_texte.h"
#include "problems/solution.h"
#include "problems/validation.h"
#include "problems/verification.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

bool EcrirePpm(const Raster& r, const char* chemin) {
    std::ofstream sortie(chemin, std::ios::binary);
    sortie << "P6\n" << r.largeur() << " " << r.hauteur() << "\n255\n";
    for (int y = 0; y < r.hauteur(); ++y)
        for (int x = 0; x < r.largeur(); ++x) {
            const Couleur c = r.pixel(x, y);
            const char rgb[3] = {static_cast<char>((c >> 16) & 0xff),
                                 static_cast<char>((c >> 8) & 0xff), static_cast<char>(c & 0xff)};
            sortie.write(rgb, 3);
        }
    return static_cast<bool>(sortie);
}

int Usage() {
    std::cerr << "usage: rendu_attendu plateau SORTIE.ppm [couche x y image]...\n"
                 "       rendu_attendu apercu PROBLEME.zdp SORTIE.ppm\n"
                 "       rendu_attendu depart PROBLEME.zdp TITRE AUTEUR\n"
                 "       rendu_attendu empreinte PROBLEME.zdp\n"
                 "       rendu_attendu construction SORTIE.ppm FIGURE.txt COLONNE LIGNE\n"
                 "       rendu_attendu indice PROBLEME.zdp [couche x y image]...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string commande = argv[1];
    Plateau plateau;
    PositionDepart(plateau);

    // Each quadruple from argument 3 on moves one layer.
    const auto poser = [&] {
        for (int a = 3; a + 3 < argc; a += 4) {
            Tpiece& piece = plateau.pieces.at(static_cast<std::size_t>(std::atoi(argv[a])));
            piece.x = std::atoi(argv[a + 1]);
            piece.y = std::atoi(argv[a + 2]);
            piece.image = std::atoi(argv[a + 3]);
        }
    };
    if (commande == "plateau" && (argc - 3) % 4 == 0) {
        poser();
        DessinerPlateau(plateau);
        return EcrirePpm(plateau.surface, argv[2]) ? 0 : 1;
    }
    if (commande == "indice" && (argc - 3) % 4 == 0) {
        poser();
        Tprobleme probleme;
        LireProbleme(probleme, argv[2]);
        const IndiceTrouve indice = ChercherIndice(plateau, probleme);
        if (indice.nature != NatureIndice::Piece) {
            std::cout << "aucun\n";
            return 0;
        }
        Tpiece piece;
        InitPiece(piece, indice.piece.x, indice.piece.y, GenreDeLImage(indice.piece.image),
                  indice.piece.image);
        std::cout << piece.image << " " << piece.x << " " << piece.y << " " << piece.largeur << " "
                  << piece.hauteur << "\n";
        return 0;
    }
    if (commande == "apercu" && argc == 4) {
        Tprobleme probleme;
        LireProbleme(probleme, argv[2]);
        Apercu apercu;
        AfficherModele(apercu, probleme);
        return EcrirePpm(apercu.surface, argv[3]) ? 0 : 1;
    }
    // The key the player's progress knows a problem by, for settings written ahead of a run.
    if (commande == "empreinte" && argc == 3) {
        Tprobleme probleme;
        LireProbleme(probleme, argv[2]);
        std::cout << EmpreinteFigure(probleme) << "\n";
        return 0;
    }
    if (commande == "depart" && argc == 5) {
        Tprobleme probleme;
        NormaliserPosition(plateau, probleme);
        probleme.titre = argv[3];
        probleme.auteur = argv[4];
        EcrireProbleme(probleme, argv[2]);
        return 0;
    }
    if (commande == "construction" && argc == 6) {
        std::ifstream fichier(argv[3], std::ios::binary);
        Triangles figure = LireFigure(std::string(std::istreambuf_iterator<char>(fichier), {}));
        for (Triangle& t : figure) {
            t.colonne += std::atoi(argv[4]);
            t.ligne += std::atoi(argv[5]);
        }
        const DecisionFigure decision = DeciderFigure(figure);
        if (decision.verdict != Verdict::Constructible) {
            std::cerr << TitreDecision(decision) << "\n";
            return 1;
        }
        PoserConstruction(plateau, decision.constructions.front());
        DessinerPlateau(plateau);
        return EcrirePpm(plateau.surface, argv[2]) ? 0 : 1;
    }
    return Usage();
}
