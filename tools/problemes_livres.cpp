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
#include "problems/verification.h"
#include "services/windows1252.h"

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

constexpr int cases = tailleplateau / pasGrille;

// What a figure covers, read the way the solved check reads it: each grid cell at one point in
// each of the four triangles that its diagonals cut it into (top, right, bottom, left), well
// away from the one-pixel seams where pieces meet.
constexpr std::array<std::pair<int, int>, 4> pointsDansCase{{{7, 3}, {11, 7}, {7, 11}, {3, 7}}};
constexpr int nbQuarts = cases * cases * 4;

int Quart(int cx, int cy, int q) {
    return (cy * cases + cx) * 4 + q;
}

// The area of each image's grid shape in quarter cells. One kind does not keep its area when
// turned by 45 degrees (the large triangle covers 16 cells with its long side on the grid and
// 18 with its short sides on it), so the total of a figure depends on the turns it uses.
constexpr std::array<int, nbImages> quartsParImage{{
    64, 72, 64, 72, 64, 72, 64, 72, // large triangle
    36, 32, 36, 32, 36, 32, 36, 32, // medium triangle
    36, 32, 36, 32, 36, 32, 36, 32, // parallelogram, form A then form B
    16, 18, 16, 18, 16, 18, 16, 18, // small triangle
    36, 32,                         // square
}};

std::vector<int> QuartsCouverts(const Tpiece& piece) {
    const Couleur fond = vertPlateau;
    Raster seule(tailleplateau, tailleplateau, fond);
    DessinerPiece(seule, piece);
    std::vector<int> quarts;
    for (int cy = 0; cy < cases; ++cy) {
        for (int cx = 0; cx < cases; ++cx) {
            for (int q = 0; q < 4; ++q) {
                const auto [dx, dy] = pointsDansCase[static_cast<std::size_t>(q)];
                if (seule.pixel(cx * pasGrille + dx, cy * pasGrille + dy) != fond) {
                    quarts.push_back(Quart(cx, cy, q));
                }
            }
        }
    }
    return quarts;
}

// The corners of a quarter triangle, in half grid steps: two corners of its cell and the
// centre. Two pieces made of such triangles touch exactly when they share one of these points.
std::array<std::pair<int, int>, 3> Sommets(int quart) {
    const int q = quart % 4;
    const int cx = (quart / 4) % cases;
    const int cy = (quart / 4) / cases;
    constexpr std::array<std::pair<int, int>, 4> coins{{{0, 0}, {2, 0}, {2, 2}, {0, 2}}};
    const auto [ax, ay] = coins[static_cast<std::size_t>(q)];
    const auto [bx, by] = coins[static_cast<std::size_t>((q + 1) % 4)];
    return {{{2 * cx + 1, 2 * cy + 1}, {2 * cx + ax, 2 * cy + ay}, {2 * cx + bx, 2 * cy + by}}};
}

struct Bilan {
    std::vector<std::string> fautes;
    int quarts = 0;
};

// Checks the seven pieces on the board; the board layers are the pieces of the figure.
Bilan VerifierPlateau(const Plateau& plateau, const std::array<int, Plateau::maxPieces>& genres) {
    Bilan bilan;
    auto faute = [&bilan](std::string texte) { bilan.fautes.push_back(std::move(texte)); };

    std::array<int, Plateau::maxPieces> tries = genres;
    std::sort(tries.begin(), tries.end());
    if (tries != std::array<int, Plateau::maxPieces>{1, 1, 2, 3, 3, 4, 5}) {
        faute("the kinds are not two large, one medium and two small triangles, one "
              "parallelogram and one square");
    }

    std::vector<std::vector<int>> quarts(Plateau::maxPieces);
    std::vector<int> proprietaire(nbQuarts, -1);
    for (int i = 0; i < Plateau::maxPieces; ++i) {
        const Tpiece& piece = plateau.pieces[static_cast<std::size_t>(i)];
        const std::string nom =
            "piece " + std::to_string(i) + " (image " + std::to_string(piece.image) + ")";
        const int genre = genres[static_cast<std::size_t>(i)];
        if (genre < 1 || genre > 5) {
            faute(nom + ": no such kind " + std::to_string(genre));
            continue;
        }
        const BornesGenre bornes = imagesParGenre[static_cast<std::size_t>(genre)];
        if (piece.image < bornes.premiere || piece.image > bornes.derniere) {
            faute(nom + ": the image is not one of kind " + std::to_string(genre));
            continue;
        }
        if (piece.x % pasGrille != 0 || piece.y % pasGrille != 0) faute(nom + ": off the grid");
        if (piece.x < 0 || piece.y < 0 || piece.x + piece.largeur > tailleplateau ||
            piece.y + piece.hauteur > tailleplateau) {
            faute(nom + ": not inside the board");
            continue;
        }
        quarts[static_cast<std::size_t>(i)] = QuartsCouverts(piece);
        const int attendus = quartsParImage[static_cast<std::size_t>(piece.image)];
        const int lus = static_cast<int>(quarts[static_cast<std::size_t>(i)].size());
        if (lus != attendus) {
            faute(nom + ": covers " + std::to_string(lus) + " quarter cells instead of " +
                  std::to_string(attendus));
        }
        for (const int quart : quarts[static_cast<std::size_t>(i)]) {
            int& occupant = proprietaire[static_cast<std::size_t>(quart)];
            if (occupant >= 0) {
                faute(nom + " lies over piece " + std::to_string(occupant));
                break;
            }
            occupant = i;
        }
        bilan.quarts += lus;
    }
    if (!bilan.fautes.empty()) return bilan;

    std::vector<std::set<std::pair<int, int>>> sommets(Plateau::maxPieces);
    for (std::size_t i = 0; i < sommets.size(); ++i) {
        for (const int quart : quarts[i]) {
            for (const auto& sommet : Sommets(quart)) sommets[i].insert(sommet);
        }
    }
    auto touchent = [&sommets](std::size_t a, std::size_t b) {
        return std::any_of(sommets[a].begin(), sommets[a].end(),
                           [&](const auto& s) { return sommets[b].count(s) > 0; });
    };
    std::vector<bool> atteinte(Plateau::maxPieces, false);
    std::vector<std::size_t> aVoir{0};
    atteinte[0] = true;
    while (!aVoir.empty()) {
        const std::size_t a = aVoir.back();
        aVoir.pop_back();
        for (std::size_t b = 0; b < atteinte.size(); ++b) {
            if (!atteinte[b] && touchent(a, b)) {
                atteinte[b] = true;
                aVoir.push_back(b);
            }
        }
    }
    for (std::size_t i = 0; i < atteinte.size(); ++i) {
        if (!atteinte[i]) faute("piece " + std::to_string(i) + " is cut off from the figure");
    }
    return bilan;
}

// The reduced images are a pixel short of their grid shape here and there, so two pieces that
// share a side can leave a line of background between them in the preview, which the player
// would take for a gap in the figure. Returns the length of the longest such line: background
// pixels held between figure pixels on both sides, joined corner to corner. Where two pieces
// only touch at a point a pixel or two of this kind is expected and harmless.
int CoutureApercu(const Tprobleme& probleme) {
    Apercu apercu;
    AfficherModele(apercu, probleme);
    const Raster& image = apercu.surface;
    const auto fond = [&image](int x, int y) { return image.pixel(x, y) == vertApercu; };
    const auto pris = [&image](int x, int y) {
        const Couleur c = image.pixel(x, y);
        return c != vertApercu && c != couleurHorsRaster;
    };
    std::vector<bool> couture(static_cast<std::size_t>(tailleApercu * tailleApercu), false);
    const auto indice = [](int x, int y) { return static_cast<std::size_t>(y * tailleApercu + x); };
    for (int y = 0; y < tailleApercu; ++y) {
        for (int x = 0; x < tailleApercu; ++x) {
            couture[indice(x, y)] = fond(x, y) && ((pris(x - 1, y) && pris(x + 1, y)) ||
                                                   (pris(x, y - 1) && pris(x, y + 1)));
        }
    }
    int plusLongue = 0;
    std::vector<bool> vue(couture.size(), false);
    for (std::size_t depart = 0; depart < couture.size(); ++depart) {
        if (!couture[depart] || vue[depart]) continue;
        int longueur = 0;
        std::vector<std::size_t> aVoir{depart};
        vue[depart] = true;
        while (!aVoir.empty()) {
            const std::size_t p = aVoir.back();
            aVoir.pop_back();
            ++longueur;
            const int px = static_cast<int>(p) % tailleApercu;
            const int py = static_cast<int>(p) / tailleApercu;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = px + dx, y = py + dy;
                    if (x < 0 || y < 0 || x >= tailleApercu || y >= tailleApercu) continue;
                    if (couture[indice(x, y)] && !vue[indice(x, y)]) {
                        vue[indice(x, y)] = true;
                        aVoir.push_back(indice(x, y));
                    }
                }
            }
        }
        plusLongue = std::max(plusLongue, longueur);
    }
    return plusLongue;
}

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

// The sampling must see the start position, the classic square, as exactly the 64 cells it
// covers; otherwise no other verdict can be trusted.
bool VerifierDepart() {
    Plateau plateau;
    PositionDepart(plateau);
    const Bilan bilan = VerifierPlateau(plateau, {2, 5, 3, 4, 3, 1, 1});
    constexpr int carre = 8 * 8 * 4;
    if (!bilan.fautes.empty() || bilan.quarts != carre) {
        std::cerr << "start position: " << bilan.quarts << " quarter cells instead of " << carre;
        for (const std::string& f : bilan.fautes) std::cerr << "; " << f;
        std::cerr << '\n';
        return false;
    }
    return true;
}

int Executer(const std::string& dossier, const std::string& dossierPng) {
    if (!VerifierDepart()) return 1;

    std::vector<Tprobleme> problemes;
    std::set<std::string> titres;
    bool correct = true;
    int rang = 0;
    for (const Figure& figure : figures) {
        ++rang;
        const std::string titre = figure.titre;
        Plateau plateau;
        Placer(plateau, figure);
        std::array<int, Plateau::maxPieces> genres{};
        for (std::size_t i = 0; i < genres.size(); ++i) genres[i] = figure.pieces[i].genre;
        Bilan bilan = VerifierPlateau(plateau, genres);
        if (!titres.insert(titre).second) bilan.fautes.push_back("a second figure of that title");
        if (!TitreUtilisableCommeNom(titre) || !TexteEnregistrable(titre)) {
            bilan.fautes.push_back("the title cannot be a problem file's name");
        }

        Tprobleme probleme;
        NormaliserPosition(plateau, probleme);
        probleme.titre = titre;
        probleme.auteur = "Zadimo";
        probleme.passe = "";

        // Longer than a pinch where two corners meet.
        constexpr int coutureAdmise = 3;
        const int couture = CoutureApercu(probleme);
        if (couture > coutureAdmise) {
            bilan.fautes.push_back("the preview shows a seam " + std::to_string(couture) +
                                   " pixels long between two pieces");
        }

        std::cout << NomImage(rang, titre) << ": " << bilan.quarts << " quarter cells, "
                  << probleme.largeur << " x " << probleme.hauteur << " pixels";
        if (bilan.fautes.empty()) {
            std::cout << ", correct\n";
        } else {
            correct = false;
            std::cout << '\n';
            for (const std::string& f : bilan.fautes) std::cerr << "  " << f << '\n';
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
        // Named in UTF-8, unlike the files the game writes: the pack travels through git,
        // archives and packages, whose tools expect UTF-8 names.
        const std::string nom = dossier + "/" + windows1252::VersUtf8(probleme.titre) + ".zdp";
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
