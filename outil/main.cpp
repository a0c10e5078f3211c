// zadimo-outil: the problem authors' companion to the game, on the game's own logic.

#include "outil/commandes.h"

#include <array>
#include <exception>
#include <iostream>
#include <new>
#include <string_view>

namespace {

using namespace outil;

// The project's version, given by the build.
constexpr std::string_view version = ZADIMO_VERSION;

// Each entry holds, in order, the name typed on the command line, the short usage, the long help
// and the function to run. Executer looks names up here and AideGenerale lists the entries in this
// order, so a new entry is at once listed, given its --help and made runnable. Both places print
// the texts as they stand: the newline and six spaces inside a usage set its description under the
// syntax, and a long help must end with its own newline because nothing is added after it.
constexpr std::array sousCommandes{
    SousCommande{"lire",
                 "lire FICHIER… [--json]\n      montre chaque problème : titre, auteur, "
                 "étendue et les sept pièces",
                 "Le titre et l'auteur sont convertis de Windows-1252 en UTF-8. Le mot de passe "
                 "n'est jamais montré, seulement s'il y en a un.\n"
                 "  --json   un tableau JSON, un objet par fichier lu\n",
                 Lire},
    SousCommande{"rendre",
                 "rendre FICHIER -o IMAGE.png [--solution] [--taille N]\n      dessine "
                 "le problème en PNG",
                 "Sans --solution, l'aperçu du jeu : la silhouette noire sur vert, 200 × 200 "
                 "pixels. Avec --solution, les pièces comme le plateau les montre, 300 × 300.\n"
                 "  --taille N   une image de N × N pixels (1 à 4096) : sans --solution, la "
                 "figure la remplit à une petite marge près, comme vignette d'un gestionnaire "
                 "de fichiers ; avec --solution, le plateau réduit ou agrandi\n"
                 "L'image n'est jamais écrite sur le fichier du problème lui-même, quel que soit "
                 "le nom qui le désigne.\n",
                 Rendre},
    SousCommande{"comparer", "comparer A B\n      dit si deux problèmes montrent la même figure",
                 "La comparaison est celle du jeu quand il vérifie le plateau : la solution de "
                 "l'un résout-elle l'autre ?\n"
                 "Deux figures différentes dont l'une est l'autre tournée ou vue dans un miroir "
                 "sont dites telles : deux problèmes différents pour le jeu.\n"
                 "Code de sortie : 0 même figure, 1 figures différentes ou comparaison "
                 "impossible, 2 ligne de commande incorrecte.\n",
                 Comparer},
    SousCommande{"verifier",
                 "verifier DOSSIER|FICHIER…\n      signale tout ce sur quoi un "
                 "joueur buterait",
                 "Pour chaque fichier : illisible, image hors de 0 à 33, pas les sept pièces du "
                 "tangram, pièces hors de la grille, l'une sur l'autre ou détachées, figure plus "
                 "grande que le plateau ou pas calée en haut à gauche, étendue fausse, fente dans "
                 "l'aperçu, figure du départ, fichier qui ne se relit pas tel que le jeu "
                 "l'écrirait ; et deux fichiers qui montrent la même figure.\n"
                 "Un dossier est lu comme le jeu le lit : tous ses fichiers *.zdp. Un fichier qui "
                 "n'est pas un problème, ou qui n'en tient que le début, est dit tel, sans plus.\n"
                 "Une figure qui en est une autre tournée ou vue dans un miroir fait une "
                 "remarque, pas un défaut : c'est un autre problème pour le jeu.\n"
                 "Code de sortie : 0 aucun défaut, 1 au moins un, 2 ligne de commande "
                 "incorrecte.\n",
                 Verifier},
    SousCommande{"creer",
                 "creer --titre T --auteur A (--pieces \"image,x,y;…\" | --figure TEXTE) "
                 "[-o FICHIER] [--passe-stdin]\n      écrit un problème à partir des sept "
                 "pièces ou d'une figure",
                 "Les sept pièces sont posées comme sur le plateau (x, y : le coin en haut à "
                 "gauche de l'image, en pixels), puis la figure est calée en haut à gauche comme "
                 "le jeu le fait. Une figure qui ne passerait pas « verifier » n'est pas écrite.\n"
                 "  --figure TEXTE  à la place de --pieces : une figure écrite en texte, comme "
                 "« resoudre --figure » la lit (« - » pour l'entrée standard) ; le problème "
                 "prend la première façon de la construire qui passe « verifier ». Une figure "
                 "que les sept pièces ne peuvent pas construire est refusée avec la raison, et "
                 "rien n'est écrit\n"
                 "  -o FICHIER      le fichier à écrire (par défaut TITRE.zdp, ici)\n"
                 "  --passe-stdin   lit le mot de passe sur l'entrée standard (une ligne, 1 à 10 "
                 "caractères) ; il n'est jamais pris sur la ligne de commande\n"
                 "Code de sortie : 0 problème écrit, 1 rien d'écrit (figure impossible ou "
                 "refusée, fichier existant…), 2 ligne de commande incorrecte ou fichier de "
                 "figure illisible.\n",
                 Creer},
    SousCommande{"paquet",
                 "paquet DOSSIER [--graine N] [--dessinees] [--remplacer]\n      écrit les "
                 "problèmes livrés avec le jeu",
                 "Les figures dessinées à la main, puis des figures symétriques que le "
                 "générateur assemble pièce contre pièce, toutes vérifiées et différentes, même "
                 "tournées ou vues dans un miroir. Sans --graine, ce sont les fichiers du "
                 "dossier problemes/ ; la même graine donne toujours les mêmes fichiers.\n"
                 "  --graine N    la graine du générateur (0 à 2147483647)\n"
                 "  --dessinees   seulement les figures dessinées\n"
                 "  --remplacer   remplace les fichiers du même nom ; sans cette option, rien "
                 "n'est écrit quand l'un d'eux existe déjà\n",
                 Paquet},
    SousCommande{
        "resoudre",
        "resoudre FICHIER… [--figure] [--tous] [--json]\n      compte les façons de "
        "construire chaque figure avec les sept pièces",
        "Pour chaque figure : le nombre de constructions sur la grille, pièces dans le "
        "plateau et l'une à côté de l'autre, qui couvrent exactement ses triangles, puis "
        "une construction, sept pièces « image,x,y » comme « creer --pieces » les prend. "
        "Échanger les deux grands ou les deux petits triangles ne fait pas une autre "
        "construction.\n"
        "  --figure   les fichiers sont des figures écrites en texte (une ligne par rangée "
        "de cases, un chiffre hexadécimal par case), « - » pour l'entrée standard\n"
        "  --tous     toutes les constructions, pas seulement la première\n"
        "  --json     un objet JSON par ligne : \"fichier\", \"solutions\" (null si la "
        "recherche n'a pas abouti), \"placements\"\n"
        "Code de sortie : 0 chaque figure a été résolue, 1 l'une n'a aucune solution ou "
        "n'a pas été résolue dans la limite de la recherche, 2 ligne de commande ou "
        "fichier incorrect.\n",
        Resoudre},
};

// The caller picks the stream: standard output when the help was asked for, standard error when it
// stands in for a missing sub-command, so that a script reading the output never takes it for a
// result.
void AideGenerale(std::ostream& flux) {
    flux << "zadimo-outil : l'outil des auteurs de problèmes de Zadimo.\n\n"
            "Usage : zadimo-outil SOUS-COMMANDE [OPTIONS]\n\nSous-commandes :\n";
    // The two spaces indent only the first line of the usage; its second line brings its own six,
    // which keeps the description deeper than the name.
    for (const SousCommande& s : sousCommandes) flux << "  " << s.resume << '\n';
    // These exit codes are a promise to scripts, repeated in the "Code de sortie" paragraphs of
    // several entries: a change to codeSucces, codeEchec or codeUsage has to be carried into all
    // those texts.
    flux << "\n« zadimo-outil SOUS-COMMANDE --help » en dit plus sur chacune ; "
            "« zadimo-outil --version » donne la version.\n"
            "Codes de sortie, pour toutes : 0 réussite, 1 échec ou défaut trouvé, 2 ligne de "
            "commande incorrecte.\n";
}

// Turns the arguments, program name already removed, into the exit code of the process. An
// ErreurUsage or Erreur thrown by a sub-command ends here as a message on standard error and the
// code it carries; other exceptions go on to main.
int Executer(const std::vector<std::string>& arguments) {
    // This must come before front(), which is undefined on an empty vector.
    if (arguments.empty()) {
        AideGenerale(std::cerr);
        return codeUsage;
    }
    const std::string& nom = arguments.front();
    // These words are tested ahead of the table, so an entry named "aide" could never be reached.
    if (nom == "--help" || nom == "-h" || nom == "aide") {
        AideGenerale(std::cout);
        return codeSucces;
    }
    // It counts only as the first argument: in "lire --version" it is handed to the sub-command
    // like the rest.
    if (nom == "--version") {
        std::cout << "zadimo-outil " << version << '\n';
        return codeSucces;
    }
    // The name must match in full: "verif" does not select "verifier" and ends at the unknown
    // sub-command message.
    for (const SousCommande& s : sousCommandes) {
        if (s.nom != nom) continue;
        // Only the name is dropped: "lire a.zdp --json" leaves "a.zdp" and "--json". With the name
        // alone the range is empty, and the sub-command has to deal with that itself.
        Arguments reste({arguments.begin() + 1, arguments.end()});
        // Looked for before the sub-command runs, so "creer --help" explains itself without the
        // title or author being required, and writes no problem.
        if (reste.Drapeau("--help") || reste.Drapeau("-h")) {
            std::cout << "Usage : zadimo-outil " << s.resume << "\n\n" << s.aide;
            return codeSucces;
        }
        try {
            return s.executer(reste);
        } catch (const ErreurUsage& e) {
            // The name can be shown as typed, since it equals one of the table's own.
            std::cerr << "zadimo-outil " << nom << " : " << e.what() << "\n« zadimo-outil " << nom
                      << " --help » pour l'usage.\n";
            return e.code();
        } catch (const Erreur& e) {
            // No pointer to the help here, unlike above. The exception brings its own code because
            // a failure is not the same everywhere: the help of "creer" gives 2 for an unreadable
            // figure file but 1 for a refused figure.
            std::cerr << "zadimo-outil " << nom << " : " << e.what() << '\n';
            return e.code();
        }
    }
    // Reached only when no entry matched, since a match returns or throws. The name is now
    // arbitrary user text, hence NomMontrable.
    std::cerr << "zadimo-outil : sous-commande inconnue : " << NomMontrable(nom)
              << "\n« zadimo-outil --help » pour la liste.\n";
    return codeUsage;
}

} // namespace

int main(int argc, char** argv) {
    try {
        // The two pointers delimit the arguments after the program name: "zadimo-outil lire a.zdp"
        // has argc 3 and gives "lire" and "a.zdp". The vector is built inside the try, so running
        // out of memory while copying them is reported too, and it lives until Executer returns,
        // which keeps the references taken there valid.
        return Executer({argv + 1, argv + argc});
    } catch (const std::bad_alloc&) {
        // This handler has to stay ahead of the next one, whose std::exception is a base of
        // bad_alloc and would take it first.
        std::cerr << "zadimo-outil : mémoire épuisée\n";
    } catch (const std::exception& e) {
        // What Executer does not translate ends here, such as the std::logic_error TrouverImage
        // throws when a lattice shape has no image in the catalogue.
        std::cerr << "zadimo-outil : erreur inattendue : " << e.what() << '\n';
    }
    // Only the two handlers lead here. Without them the exception would leave main and end the
    // process through std::terminate, with none of the announced exit codes.
    return codeEchec;
}
