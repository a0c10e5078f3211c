/*
 * Carries out the tool's commands that show problems as text or JSON, draw one as a PNG, compare
 * two and create one. Each command takes its options from Arguments first and its operands last,
 * checks them, and only then reads files through the game's own problem code. Problem texts are
 * held in Windows-1252 and converted at the edges: to UTF-8 for display, from UTF-8 on creation.
 * Refusals are thrown as Erreur or ErreurUsage with a message for the user, and whatever writes a
 * file comes after the checks that could refuse it. The return value is codeSucces or codeEchec,
 * so a script can test the outcome.
 */
#include "outil/commandes.h"

#include "board/catalogue.h"
#include "board/plateau.h"
#include "outil/image_png.h"
#include "problems/apercu.h"
#include "problems/decision_figure.h"
#include "problems/editeur.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/solution.h"
#include "problems/verification.h"
#include "problems/vignette.h"

#include <algorithm>
#include <iostream>
#include <sys/stat.h>

namespace outil {

namespace {

// A thumbnail as large as a file manager may ask for, and no larger.
constexpr int tailleMaximale = 4096;
// The editor lets the player type no more than this.
constexpr std::size_t longueurPasseMaximale = 10;

// Call it after the command's options have been taken. No operand and several operands are refused
// alike, so front() always has something to return.
std::string Operande(Arguments& arguments, std::string_view quoi) {
    const auto operandes = arguments.Operandes();
    if (operandes.size() != 1) throw ErreurUsage("il faut un seul " + std::string(quoi));
    return operandes.front();
}

// Pieces are numbered from 1 for the reader: placements[0] is shown as "Pièce 1".
std::string DecrirePieces(const Tprobleme& p) {
    std::string texte;
    for (std::size_t i = 0; i < p.placements.size(); ++i) {
        const Placement& pl = p.placements[i];
        texte += "Pièce " + std::to_string(i + 1) + " : image " + std::to_string(pl.image) + " (" +
                 std::string(NomGenre(pl.image)) + "), x " + std::to_string(pl.x) + ", y " +
                 std::to_string(pl.y) + "\n";
    }
    return texte;
}

// Only the presence of a password is told, here and in EnJson; the password itself never reaches
// the output.
std::string EnTexte(const std::string& chemin, const Tprobleme& p) {
    return "Fichier : " + NomMontrable(chemin) + "\nTitre : " + Montrable(p.titre) +
           "\nAuteur: " + Montrable(p.auteur) +
           "\nMot de passe : " + (p.passe.empty() ? "aucun" : "oui (non montré)") +
           "\nÉtendue : " + std::to_string(p.largeur) + " × " + std::to_string(p.hauteur) +
           " pixels\n" + DecrirePieces(p);
}

// Gives one object without a trailing comma or line break, because Lire joins the objects into an
// array. Title and author go from Windows-1252 to UTF-8 before they are quoted.
std::string EnJson(const std::string& chemin, const Tprobleme& p) {
    std::string pieces;
    for (const Placement& pl : p.placements) {
        if (!pieces.empty()) pieces += ", ";
        pieces += "{\"image\": " + std::to_string(pl.image) + ", \"x\": " + std::to_string(pl.x) +
                  ", \"y\": " + std::to_string(pl.y) + "}";
    }
    return "  {\"fichier\": " + ChaineJson(NomMontrable(chemin)) +
           ", \"titre\": " + ChaineJson(Utf8Depuis1252(p.titre)) +
           ", \"auteur\": " + ChaineJson(Utf8Depuis1252(p.auteur)) +
           ", \"motDePasse\": " + (p.passe.empty() ? "false" : "true") +
           ", \"largeur\": " + std::to_string(p.largeur) +
           ", \"hauteur\": " + std::to_string(p.hauteur) + ", \"pieces\": [" + pieces + "]}";
}

} // namespace

// A file that fails is reported on the error stream and the others are still shown, but one
// failure is enough to make the whole command return codeEchec.
int Lire(Arguments& arguments) {
    const bool json = arguments.Drapeau("--json");
    const auto fichiers = arguments.Operandes();
    if (fichiers.empty()) throw ErreurUsage("il faut au moins un fichier de problème");
    int code = codeSucces;
    // JSON is gathered here and printed once at the end, inside its brackets; text is printed file
    // by file as it is read.
    std::string sortie;
    for (const std::string& chemin : fichiers) {
        try {
            const Tprobleme probleme = LireFichier(chemin);
            if (json) {
                // The comma depends on what has been gathered, not on the file's position. With
                // three files of which the first fails, the second opens the array without a comma
                // and the third is preceded by one.
                sortie += (sortie.empty() ? "" : ",\n") + EnJson(chemin, probleme);
            } else {
                std::cout << (&chemin == &fichiers.front() ? "" : "\n")
                          << EnTexte(chemin, probleme);
            }
        } catch (const Erreur& e) {
            std::cerr << "zadimo-outil lire : " << e.what() << '\n';
            code = codeEchec;
        }
    }
    // When no file could be read this still prints an empty array, so the output remains valid
    // JSON.
    if (json) std::cout << "[\n" << sortie << (sortie.empty() ? "" : "\n") << "]\n";
    return code;
}

namespace {

// The one picture of a problem the game can draw; fails when a piece names no image.
void Dessiner(const std::string& fichier, const Tprobleme& probleme, bool solution,
              const std::string& image, int taille) {
    // All the images are checked before any drawing starts, so a figure with an unknown piece
    // leaves the output file untouched.
    for (std::size_t i = 0; i < probleme.placements.size(); ++i) {
        const std::int32_t indice = probleme.placements[i].image;
        if (GenreDeLImage(indice) == 0) {
            throw Erreur(NomMontrable(fichier) + " : " +
                         MessageDefaut({Defaut::ImageInconnue, static_cast<int>(i), -1, indice}) +
                         " ; rien n'est dessiné");
        }
    }
    // The solution takes precedence over the thumbnail. Here the size is handed to EcrirePng, with
    // 0 when --taille was not given; a thumbnail is already made at its size, so that branch
    // passes 0.
    if (solution) {
        Plateau plateau;
        PositionDepart(plateau);
        PlacerSolution(plateau, probleme);
        DessinerPlateau(plateau);
        EcrirePng(plateau.surface, image, taille);
    } else if (taille > 0) {
        // Vignette gives nothing for a figure it cannot show, and the error is thrown before
        // EcrirePng is reached.
        const auto vignette = Vignette(probleme, taille);
        if (!vignette)
            throw Erreur("la figure est vide ou bien plus grande que le plateau : rien n'est "
                         "dessiné");
        EcrirePng(*vignette, image, 0);
    } else {
        // With neither --solution nor --taille, the picture is the preview the game shows of the
        // problem.
        Apercu apercu;
        AfficherModele(apercu, probleme);
        EcrirePng(apercu.surface, image, 0);
    }
}

// Refuses an output that is the problem read, however the two paths are spelled ("F", "./F",
// "D/../F", a hard link): the same file on the same device. A typo of the extension would
// otherwise replace the problem with its own picture.
void RefuserSortieSurEntree(const std::string& sortie, const std::string& entree) {
    struct stat etatSortie {
    }, etatEntree{};
    // An output that does not exist yet is the usual case, and it cannot be the input. A missing
    // problem file also returns here and is left for LireFichier to report.
    if (::stat(sortie.c_str(), &etatSortie) != 0 || ::stat(entree.c_str(), &etatEntree) != 0)
        return;
    // An inode number identifies a file only within its device, so both must match. As stat
    // follows symbolic links, a link to the problem is refused too.
    if (etatSortie.st_dev != etatEntree.st_dev || etatSortie.st_ino != etatEntree.st_ino) return;
    // The second name is added only when the two spellings differ, to show which problem file the
    // output really is.
    const std::string autreNom = sortie == entree ? "" : " (" + NomMontrable(entree) + ")";
    throw ErreurUsage("-o " + NomMontrable(sortie) + " est le fichier de problème lui-même" +
                      autreNom + " : l'image le remplacerait ; rien n'a été écrit");
}

} // namespace

int Rendre(Arguments& arguments) {
    const bool solution = arguments.Drapeau("--solution");
    const auto image = arguments.Valeur("-o");
    const auto taille = arguments.Valeur("--taille");
    const std::string fichier = Operande(arguments, "fichier de problème");
    if (!image || image->empty()) throw ErreurUsage("il faut l'image à écrire : -o IMAGE.png");
    // The accepted range starts at 1, which leaves 0 free to mean that no size was asked for.
    const int pixels = taille ? Entier(*taille, 1, tailleMaximale, "--taille") : 0;
    // Must come before Dessiner, which writes the image: afterwards the problem would already be
    // lost.
    RefuserSortieSurEntree(*image, fichier);
    Dessiner(fichier, LireFichier(fichier), solution, *image, pixels);
    return codeSucces;
}

namespace {

// How two figures are related, when both lie on the grid with known images; none otherwise.
Parente ParenteSurLaGrille(const Tprobleme& a, const Tprobleme& b) {
    // Either side may be empty, for a figure off the grid; Comparer then says only that the
    // figures differ.
    const auto ta = TrianglesSurLaGrille(a), tb = TrianglesSurLaGrille(b);
    return ta && tb ? ParenteDesFigures(*ta, *tb) : Parente::Aucune;
}

} // namespace

// Succeeds only when the figures are the same for the solved check. A turned or mirrored figure
// changes the message but still returns codeEchec.
int Comparer(Arguments& arguments) {
    const auto fichiers = arguments.Operandes();
    if (fichiers.size() != 2) throw ErreurUsage("il faut deux fichiers de problème");
    const Tprobleme a = LireFichier(fichiers[0]);
    const Tprobleme b = LireFichier(fichiers[1]);
    bool memes = false;
    try {
        memes = ComparerFigures(a, b);
    } catch (const ErreurIndice& e) {
        throw Erreur("l'image " + std::to_string(e.indice()) +
                     " n'existe pas (0 à 33) : ces figures ne peuvent pas être comparées");
    }
    if (memes) {
        std::cout << "Même figure : la solution de l'un résout l'autre.\n";
        return codeSucces;
    }
    switch (ParenteSurLaGrille(a, b)) {
    case Parente::Tournee:
        std::cout << "Figures différentes, mais l'une est l'autre tournée : la solution de l'un "
                     "ne résout pas l'autre.\n";
        break;
    case Parente::Miroir:
        std::cout << "Figures différentes, mais l'une est l'autre vue dans un miroir : la "
                     "solution de l'un ne résout pas l'autre.\n";
        break;
    default:
        std::cout << "Figures différentes.\n";
    }
    return codeEchec;
}

namespace {

// A text for a problem file: Windows-1252, and nothing in it that the file would cut.
std::string TexteDuProbleme(std::string_view utf8, std::string_view quoi) {
    // From here on the text is Windows-1252 bytes, no longer UTF-8.
    const auto octets = Vers1252(utf8);
    if (!octets) {
        throw Erreur(std::string(quoi) +
                     " contient un caractère que les fichiers de problème ne savent pas tenir");
    }
    // The answer depends on where a character stands as well as on which one it is, so the same
    // character may pass elsewhere in the text.
    if (!TexteEnregistrable(*octets)) {
        throw Erreur(std::string(quoi) +
                     " ne peut pas être enregistré : un de ses caractères, brouillé à cette "
                     "place, finirait la ligne ; remplace-le par un autre");
    }
    return *octets;
}

// Reads one line, up to the line feed or the end of the input, and may return an empty string,
// which Creer refuses.
std::string LirePasse() {
    std::string ligne;
    char c = 0;
    while (std::cin.get(c) && c != '\n') {
        ligne.push_back(c);
        // 1024 bytes are accepted and the next one throws, so an input without a line break cannot
        // fill the memory.
        if (ligne.size() > 1024) throw Erreur("le mot de passe lu sur l'entrée est bien trop long");
    }
    // Drops the carriage return of a CR LF ending, which would otherwise become part of the
    // password.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    return ligne;
}

} // namespace

namespace {

// The builds of the figure of a text file, as placements of seven pieces; refuses, with the
// reason, a figure they cannot build.
std::vector<std::array<Placement, 7>> ConstructionsDuFichier(const std::string& chemin) {
    // Only a Constructible verdict goes on; any other ends the command with its title and reason.
    // The builds are returned in the same form as the pieces typed with --pieces, so Creer treats
    // both alike.
    const DecisionFigure decision = DeciderFigure(LireFichierFigure(chemin));
    if (decision.verdict != Verdict::Constructible)
        throw Erreur(NomMontrable(chemin) + " : " + TitreDecision(decision) + ". " +
                     RaisonDecision(decision) + " Rien n'a été écrit.");
    std::vector<std::array<Placement, 7>> constructions;
    for (const Construction& c : decision.constructions) {
        std::array<Placement, 7> pieces{};
        std::copy(c.begin(), c.end(), pieces.begin());
        constructions.push_back(pieces);
    }
    return constructions;
}

} // namespace

// The options are checked against each other before the figure or the password is read, and the
// file is created last, once a candidate has passed ValiderFigure.
int Creer(Arguments& arguments) {
    const auto titre = arguments.Valeur("--titre");
    const auto auteur = arguments.Valeur("--auteur");
    const auto pieces = arguments.Valeur("--pieces");
    const auto figure = arguments.Valeur("--figure");
    const auto sortie = arguments.Valeur("-o");
    const bool avecPasse = arguments.Drapeau("--passe-stdin");
    if (!arguments.Operandes().empty())
        throw ErreurUsage("creer ne prend que des options (voir --help)");
    if (!titre || titre->empty()) throw ErreurUsage("il faut un titre : --titre T");
    if (!auteur) throw ErreurUsage("il faut un auteur : --auteur A");
    if (pieces && figure) throw ErreurUsage("--pieces ou --figure, pas les deux");
    if (!pieces && !figure)
        throw ErreurUsage("il faut les sept pièces (--pieces \"image,x,y;…\") ou une figure "
                          "(--figure FICHIER)");
    if (figure && figure->empty()) throw ErreurUsage("--figure attend un nom de fichier");
    // Both would draw on the same stream, and whichever read first would take the other's data.
    if (figure && *figure == "-" && avecPasse)
        throw ErreurUsage("--figure - et --passe-stdin liraient tous deux l'entrée standard");
    if (sortie && sortie->empty()) throw ErreurUsage("-o attend un nom de fichier");

    // From a figure, every build is a candidate: the first one a player could rebuild is kept.
    const auto candidats =
        pieces ? std::vector{LirePieces(*pieces)} : ConstructionsDuFichier(*figure);
    Tprobleme probleme;
    probleme.titre = TexteDuProbleme(*titre, "le titre");
    probleme.auteur = TexteDuProbleme(*auteur, "le nom de l'auteur");
    if (avecPasse) {
        probleme.passe = TexteDuProbleme(LirePasse(), "le mot de passe");
        // The editor takes an empty password as none: asked for one, the author gets one.
        if (probleme.passe.empty())
            throw Erreur("le mot de passe lu sur l'entrée standard est vide : rien n'a été "
                         "écrit (sans mot de passe, ne donne pas --passe-stdin)");
        // Counted after conversion, at one byte per character: "é" counts for 1 here, though it
        // takes two bytes in UTF-8.
        if (probleme.passe.size() > longueurPasseMaximale)
            throw Erreur("le mot de passe a plus de 10 caractères : le jeu ne laisserait pas le "
                         "taper pour modifier le problème");
    }
    // The title has to serve as a file name only when -o is absent: "Chat" then gives "Chat.zdp".
    if (!sortie && !TitreUtilisableCommeNom(probleme.titre))
        throw Erreur("le titre ne peut pas nommer un fichier : donne le nom du fichier avec -o");
    const std::string chemin = sortie ? *sortie : probleme.titre + ".zdp";

    // When every build is refused, the faults told are the fewest any of them has: those of
    // the figure itself rather than of one way of building it.
    std::optional<std::vector<Constat>> constats;
    // The extent is recomputed with the placements, since each build may differ. The loop stops at
    // the first candidate without fault, leaving it in probleme for the writing below.
    for (const auto& candidat : candidats) {
        const Tprobleme forme = ProblemeDuPlateau(candidat);
        probleme.placements = forme.placements;
        probleme.largeur = forme.largeur;
        probleme.hauteur = forme.hauteur;
        auto defauts = ValiderFigure(probleme);
        // With candidates of 3, 1 and 2 faults, the list of 1 is kept; on a tie the earlier
        // candidate's list stays.
        if (!constats || defauts.size() < constats->size()) constats = std::move(defauts);
        if (constats->empty()) break;
    }
    // Needs at least one candidate, or constats would be unset: --pieces gives exactly one, and a
    // Constructible verdict must come with a build.
    if (!constats->empty()) {
        for (const Constat& c : *constats)
            std::cerr << "zadimo-outil creer : " << MessageDefaut(c) << '\n';
        throw Erreur("rien n'a été écrit");
    }

    // Exclusive: a file of that name, even one that appears while this one is written, is never
    // replaced.
    try {
        CreerProbleme(probleme, chemin);
    } catch (const ErreurFichierExistant&) {
        throw Erreur(NomMontrable(chemin) + " existe déjà : rien n'a été écrit");
    } catch (const ErreurES& e) {
        throw Erreur(NomMontrable(chemin) + " : " + RaisonES(e, chemin));
    }
    std::cout << "Écrit : " << NomMontrable(chemin) << '\n';
    return codeSucces;
}

} // namespace outil
