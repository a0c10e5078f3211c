// Writes the problems that ship with the game, one file per figure, after making sure that each
// figure is a true tangram: the seven pieces, on the grid, inside the board, none over another,
// all holding together.
//
//   problemes_livres DOSSIER [--png DOSSIER_PNG]
//
// With --png it also draws every figure twice, as the board shows it and as the preview shows
// it, so that the figures can be looked at before they are shipped.

#include "board/catalogue.h"
#include "board/plateau.h"
#include "board/raster.h"
#include "problems/apercu.h"
#include "problems/editeur.h"
#include "problems/fichier_probleme.h"
#include "problems/probleme.h"
#include "problems/validation.h"
#include "problems/verification.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// One piece of a figure: its kind, its image, and the top-left corner of that image in grid
// steps, so that every piece sits on the grid by construction.
struct Pose {
    int genre;
    int image;
    int x;
    int y;
};

struct Figure {
    const char* titre; // Windows-1252 bytes: also the file name
    std::array<Pose, Plateau::maxPieces> pieces;
};

// Kinds: 1 large triangle (images 0-7), 2 medium (8-15), 3 small (24-31), 4 parallelogram
// (16-23), 5 square (32-33).
constexpr Figure figures[] = {
    // A gabled house: the two large triangles make the roof, the walls are a square.
    {"Maison",
     {{{1, 1, 4, 4},
       {1, 7, 10, 4},
       {2, 8, 7, 10},
       {4, 18, 7, 10},
       {3, 25, 10, 10},
       {3, 31, 7, 13},
       {5, 32, 10, 13}}}},
    // A sailboat: mainsail, jib, and a hull with raked ends.
    {"Bateau",
     {{{1, 2, 8, 4},
       {1, 4, 8, 8},
       {2, 9, 4, 8},
       {3, 27, 4, 12},
       {5, 32, 7, 12},
       {3, 29, 10, 12},
       {4, 16, 10, 12}}}},
    // A sitting cat seen from the side, ears pricked and tail raised behind it.
    {"Chat",
     {{{1, 6, 10, 9},
       {1, 4, 6, 13},
       {2, 13, 10, 9},
       {5, 33, 10, 5},
       {3, 30, 12, 3},
       {3, 26, 10, 3},
       {4, 23, 5, 10}}}},
    // A runner in full stride, one arm forward and one back.
    {"Coureur",
     {{{5, 33, 8, 2},
       {1, 0, 6, 6},
       {3, 25, 14, 3},
       {3, 25, 3, 6},
       {1, 3, 10, 10},
       {4, 22, 7, 10},
       {2, 9, 3, 13}}}},
    // A swan on the water, neck raised, wing folded over its back.
    {"Cygne",
     {{{4, 23, 11, 6},
       {5, 33, 11, 4},
       {3, 24, 13, 4},
       {1, 0, 5, 12},
       {1, 7, 5, 6},
       {2, 15, 5, 12},
       {3, 31, 2, 9}}}},
    // A tall candle on its saucer, the flame above it.
    {"Bougie",
     {{{5, 33, 8, 1},
       {1, 2, 8, 5},
       {1, 6, 8, 9},
       {2, 11, 8, 5},
       {3, 26, 8, 13},
       {3, 28, 8, 15},
       {4, 21, 7, 17}}}},
    // An arrow flying right, feathers at the tail.
    {"Fl\xe8"
     "che",
     {{{1, 7, 12, 4},
       {1, 5, 12, 10},
       {3, 28, 4, 10},
       {5, 33, 6, 8},
       {3, 24, 8, 8},
       {2, 9, 8, 8},
       {4, 21, 2, 8}}}},
    // A fish swimming left, with its dorsal and belly fins and a wide tail.
    {"Poisson",
     {{{1, 6, 4, 6},
       {5, 33, 8, 8},
       {3, 26, 8, 6},
       {3, 26, 8, 10},
       {1, 6, 12, 6},
       {4, 23, 10, 4},
       {2, 9, 6, 12}}}},
    // A crouching rabbit, long ears up and a tuft of a tail.
    {"Lapin",
     {{{1, 4, 6, 8},
       {1, 0, 6, 12},
       {5, 33, 11, 7},
       {4, 17, 11, 3},
       {3, 30, 13, 5},
       {3, 24, 4, 10},
       {2, 15, 6, 12}}}},
    // A dog standing, muzzle forward and tail up.
    {"Chien",
     {{{1, 0, 5, 7},
       {1, 4, 9, 7},
       {4, 23, 7, 9},
       {2, 14, 15, 10},
       {5, 33, 3, 3},
       {3, 28, 1, 5},
       {3, 25, 13, 4}}}},
    // A tortoise walking, head held up out of its shell.
    {"Tortue",
     {{{1, 1, 5, 5},
       {1, 7, 11, 5},
       {3, 24, 6, 11},
       {2, 8, 11, 11},
       {5, 33, 1, 5},
       {4, 21, 1, 9},
       {3, 26, 17, 11}}}},
    // A teapot: lid and knob, spout on the left, handle on the right.
    {"Th\xe9i\xe8re",
     {{{1, 5, 7, 9},
       {1, 1, 7, 9},
       {2, 12, 7, 6},
       {3, 28, 8, 4},
       {4, 18, 4, 9},
       {5, 32, 13, 9},
       {3, 29, 13, 12}}}},
    // A bird perched, beak to the right and tail down behind.
    {"Oiseau",
     {{{1, 4, 7, 4},
       {1, 0, 7, 8},
       {5, 33, 13, 4},
       {3, 26, 17, 4},
       {4, 16, 1, 8},
       {2, 12, 8, 12},
       {3, 24, 11, 4}}}},
};

// Minimal PNG: 8-bit RGB rows in stored (uncompressed) deflate blocks.
class EcrivainPng {
  public:
    static void Ecrire(const Raster& image, const std::string& nom) {
        std::string lignes;
        for (int y = 0; y < image.hauteur(); ++y) {
            lignes.push_back('\0'); // no filter
            for (int x = 0; x < image.largeur(); ++x) {
                const Couleur c = image.pixel(x, y);
                lignes.push_back(static_cast<char>((c >> 16) & 0xff));
                lignes.push_back(static_cast<char>((c >> 8) & 0xff));
                lignes.push_back(static_cast<char>(c & 0xff));
            }
        }
        std::string zlib = "\x78\x01";
        constexpr std::size_t blocMax = 65535;
        for (std::size_t debut = 0; debut < lignes.size(); debut += blocMax) {
            const std::size_t longueur = std::min(blocMax, lignes.size() - debut);
            zlib.push_back(debut + longueur == lignes.size() ? '\1' : '\0');
            Petit16(zlib, static_cast<std::uint16_t>(longueur));
            Petit16(zlib, static_cast<std::uint16_t>(~longueur));
            zlib.append(lignes, debut, longueur);
        }
        Grand32(zlib, Adler32(lignes));

        std::string entete;
        Grand32(entete, static_cast<std::uint32_t>(image.largeur()));
        Grand32(entete, static_cast<std::uint32_t>(image.hauteur()));
        entete += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, no interlace

        std::string png = "\x89PNG\r\n\x1a\n";
        Morceau(png, "IHDR", entete);
        Morceau(png, "IDAT", zlib);
        Morceau(png, "IEND", "");
        std::ofstream fichier(nom, std::ios::binary);
        fichier.write(png.data(), static_cast<std::streamsize>(png.size()));
        if (!fichier) throw std::runtime_error("cannot write " + nom);
    }

  private:
    static void Petit16(std::string& s, std::uint16_t v) {
        s.push_back(static_cast<char>(v & 0xff));
        s.push_back(static_cast<char>(v >> 8));
    }
    static void Grand32(std::string& s, std::uint32_t v) {
        for (int decalage = 24; decalage >= 0; decalage -= 8) {
            s.push_back(static_cast<char>((v >> decalage) & 0xff));
        }
    }
    static std::uint32_t Adler32(std::string_view donnees) {
        std::uint32_t a = 1, b = 0;
        for (const char c : donnees) {
            a = (a + static_cast<unsigned char>(c)) % 65521;
            b = (b + a) % 65521;
        }
        return (b << 16) | a;
    }
    static std::uint32_t Crc32(std::string_view donnees) {
        std::uint32_t crc = 0xffffffffu;
        for (const char c : donnees) {
            crc ^= static_cast<unsigned char>(c);
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }
    static void Morceau(std::string& png, std::string_view type, std::string_view donnees) {
        Grand32(png, static_cast<std::uint32_t>(donnees.size()));
        const std::string corps = std::string(type) + std::string(donnees);
        png += corps;
        Grand32(png, Crc32(corps));
    }
};

// The pictures get plain ASCII names, whatever the title holds.
std::string NomImage(int rang, std::string_view titre) {
    std::string nom = rang < 10 ? "0" : "";
    nom += std::to_string(rang);
    nom += '_';
    for (const char c : titre) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet >= 0xe8 && octet <= 0xeb) {
            nom.push_back('e');
        } else if (octet < 0x80 && c != '/' && c != ' ') {
            nom.push_back(c);
        } else {
            nom.push_back('_');
        }
    }
    return nom;
}

void Placer(Plateau& plateau, const Figure& figure) {
    plateau.nbPieces = Plateau::maxPieces;
    for (std::size_t i = 0; i < figure.pieces.size(); ++i) {
        const Pose& pose = figure.pieces[i];
        InitPiece(plateau.pieces[i], pose.x * pasGrille, pose.y * pasGrille, pose.genre,
                  pose.image);
    }
}

int Executer(const std::string& dossier, const std::string& dossierPng) {
    std::vector<Tprobleme> problemes;
    std::set<std::string> titres;
    bool correct = true;
    int rang = 0;
    for (const Figure& figure : figures) {
        ++rang;
        const std::string titre = figure.titre;
        Plateau plateau;
        Placer(plateau, figure);
        Tprobleme probleme;
        NormaliserPosition(plateau, probleme);
        probleme.titre = titre;
        probleme.auteur = "Zadimo";
        probleme.passe = "";

        std::vector<std::string> fautes;
        for (const Constat& constat : ValiderFigure(probleme))
            fautes.push_back("fault " + std::to_string(static_cast<int>(constat.defaut)) +
                             " (piece " + std::to_string(constat.piece) + ")");
        if (!titres.insert(titre).second) fautes.push_back("a second figure of that title");
        if (!TitreUtilisableCommeNom(titre) || !TexteEnregistrable(titre)) {
            fautes.push_back("the title cannot be a problem file's name");
        }

        std::cout << NomImage(rang, titre) << ": " << probleme.largeur << " x " << probleme.hauteur
                  << " pixels";
        if (fautes.empty()) {
            std::cout << ", correct\n";
        } else {
            correct = false;
            std::cout << '\n';
            for (const std::string& f : fautes) std::cerr << "  " << f << '\n';
        }

        if (!dossierPng.empty()) {
            DessinerPlateau(plateau);
            EcrivainPng::Ecrire(plateau.surface,
                                dossierPng + "/" + NomImage(rang, titre) + "_plateau.png");
            Apercu apercu;
            AfficherModele(apercu, probleme);
            EcrivainPng::Ecrire(apercu.surface,
                                dossierPng + "/" + NomImage(rang, titre) + "_apercu.png");
        }
        problemes.push_back(std::move(probleme));
    }
    if (!correct) {
        std::cerr << "nothing written: some figures are not sound\n";
        return 1;
    }

    for (const Tprobleme& probleme : problemes) {
        const std::string nom = dossier + "/" + probleme.titre + ".zdp";
        EcrireProbleme(probleme, nom);
        Tprobleme relu;
        LireProbleme(relu, nom);
        if (!(relu == probleme)) {
            std::cerr << nom << " does not read back as written\n";
            return 1;
        }
    }
    std::cout << problemes.size() << " problems written to " << dossier << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string dossier, dossierPng;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--png" && i + 1 < arguments.size()) {
            dossierPng = arguments[++i];
        } else if (dossier.empty() && arguments[i].rfind("--", 0) != 0) {
            dossier = arguments[i];
        } else {
            dossier.clear();
            break;
        }
    }
    if (dossier.empty()) {
        std::cerr << "usage: problemes_livres DOSSIER [--png DOSSIER_PNG]\n";
        return 2;
    }
    try {
        return Executer(dossier, dossierPng);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
