/*
 * Turns command-line words, paths and files into checked values, and turns text from outside into
 * something a terminal can show. Bad input ends in an exception of the Erreur family, whose
 * message is built here and whose status becomes the tool's exit code. Options are taken out of
 * the shared argument list one name at a time, and what remains is then read as operands. File
 * reads pass first through a check of the file's kind, then through the game's own readers, whose
 * errors are reworded with the path in front.
 */
#include "outil/commun.h"

#include "board/catalogue.h"
#include "board/plateau.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/figure_texte.h"
#include "problems/forme_fichier.h"
#include "problems/validation.h"
#include "problems/verification.h"
#include "texte/utf8.h"
#include "texte/windows1252.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <iostream>
#include <iterator>
#include <sys/stat.h>

namespace outil {

namespace {

// A lone "-" is too short to be an option, so it stays an operand and can reach LireFichierFigure
// as the standard input. "-5" does count as an option.
bool EstOption(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-';
}

// Escapes C0, DEL and C1, so ESC (0x1B) comes out as the four characters \x1b. These codes are all
// below 0xA0, which is why two hexadecimal digits are enough.
void AjouterMontrable(std::string& sortie, char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        constexpr std::string_view chiffres = "0123456789abcdef";
        sortie += "\\x";
        sortie.push_back(chiffres[(c >> 4) & 0xF]);
        sortie.push_back(chiffres[c & 0xF]);
    } else {
        utf8::Ajouter(sortie, c);
    }
}

// Far enough for any figure a player could bring back onto the board with the arrows, and
// nowhere near the 32-bit limits.
constexpr std::int32_t coordonneeMaximale = 100'000;

// Empty pieces are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result is never empty. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Decouper(std::string_view texte, char separateur) {
    std::vector<std::string_view> morceaux;
    for (std::size_t debut = 0;;) {
        const std::size_t fin = texte.find(separateur, debut);
        morceaux.push_back(texte.substr(debut, fin == std::string_view::npos ? fin : fin - debut));
        if (fin == std::string_view::npos) return morceaux;
        debut = fin + 1;
    }
}

std::string_view SansEspaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Being noreturn, it can end a function that returns a value, as in the catch block of LireDebut.
[[noreturn]] void Echouer(const std::string& chemin, const std::string& raison) {
    throw Erreur(NomMontrable(chemin) + " : " + raison);
}

// The slash is kept in the folder's name, so "/x" is looked up in "/" and not in an empty path. A
// path with no slash is looked up in the current folder.
bool DossierDuCheminExiste(const std::string& chemin) {
    const auto barre = chemin.rfind('/');
    const std::string dossier = barre == std::string::npos ? "." : chemin.substr(0, barre + 1);
    struct stat etat {};
    return ::stat(dossier.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

// stat looks at the path without opening it, so a named pipe is refused before anything can wait
// on it.
void VerifierFichierOrdinaire(const std::string& chemin) {
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) != 0)
        Echouer(chemin, RaisonES(ErreurES(errno, chemin), chemin));
    // The size is the game's own rule, kept by its reader: the 26 lines within the bound,
    // whatever follows them.
    if (!S_ISREG(etat.st_mode)) Echouer(chemin, "ce n'est pas un fichier ordinaire");
}

} // namespace

// Takes out every occurrence, so a flag given twice counts as given once. The match is on the
// whole argument: "--nom=1" is left in the list for Operandes to refuse.
bool Arguments::Drapeau(std::string_view nom) {
    bool present = false;
    for (auto it = liste_.begin(); it != liste_.end();) {
        if (*it == nom) {
            present = true;
            it = liste_.erase(it);
        } else {
            ++it;
        }
    }
    return present;
}

// The argument after the name is taken as its value even when it begins with a dash, which lets
// negative numbers through. "--nom=" gives an empty string, distinct from the nothing returned
// when the option is absent.
std::optional<std::string> Arguments::Valeur(std::string_view nom) {
    std::optional<std::string> valeur;
    const std::string prefixe = std::string(nom) + "=";
    for (auto it = liste_.begin(); it != liste_.end();) {
        std::optional<std::string> trouvee;
        if (*it == nom) {
            if (std::next(it) == liste_.end())
                throw ErreurUsage("l'option " + std::string(nom) + " attend une valeur");
            // The value is copied before the erase, which destroys both the name and the value and
            // invalidates the iterators to them.
            trouvee = *std::next(it);
            it = liste_.erase(it, std::next(it, 2));
        } else if (it->rfind(prefixe, 0) == 0) {
            trouvee = it->substr(prefixe.size());
            it = liste_.erase(it);
        } else {
            ++it;
            continue;
        }
        // The scan goes on to the end of the list after a first match, so "--nom 1 --nom=2" is
        // refused whichever form comes first.
        if (valeur) throw ErreurUsage("l'option " + std::string(nom) + " est donnée deux fois");
        valeur = std::move(trouvee);
    }
    return valeur;
}

// Must come after the calls to Drapeau and Valeur: an option still in the list is reported as
// unknown, even one the sub-command knows.
std::vector<std::string> Arguments::Operandes() const {
    for (const std::string& argument : liste_)
        if (EstOption(argument)) throw ErreurUsage("option inconnue : " + NomMontrable(argument));
    return liste_;
}

std::int32_t Entier(std::string_view texte, std::int32_t minimum, std::int32_t maximum,
                    std::string_view quoi) {
    std::int32_t valeur = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    // from_chars stops at the first character it cannot use, so "12a" parses as 12 and only the
    // test on fin refuses it. A number too large for 32 bits is caught by erreur. Leading spaces
    // and "+" are refused too, hence the trimming done in LirePieces.
    if (texte.empty() || erreur != std::errc{} || fin != texte.data() + texte.size() ||
        valeur < minimum || valeur > maximum) {
        throw ErreurUsage(std::string(quoi) + " doit être un nombre entier de " +
                          std::to_string(minimum) + " à " + std::to_string(maximum) + " (lu : « " +
                          NomMontrable(texte) + " »)");
    }
    return valeur;
}

std::string Utf8Depuis1252(std::string_view octets1252) {
    return windows1252::VersUtf8(octets1252);
}

std::string Montrable(std::string_view octets1252) {
    std::string sortie;
    for (const char octet : octets1252) AjouterMontrable(sortie, windows1252::Caractere(octet));
    return sortie;
}

std::string NomMontrable(std::string_view chemin) {
    const auto caracteres = utf8::Decoder(chemin);
    if (!caracteres) return Montrable(chemin);
    std::string sortie;
    for (const char32_t c : *caracteres) AjouterMontrable(sortie, c);
    return sortie;
}

std::optional<std::string> Vers1252(std::string_view utf8) {
    return windows1252::DepuisUtf8(utf8);
}

std::string ChaineJson(std::string_view utf8) {
    // Every control character is escaped, C0, DEL and C1 alike, as the plain output does: a
    // JSON reader would take them, but a terminal showing the output would obey them.
    std::u32string texte;
    if (const auto caracteres = utf8::Decoder(utf8)) {
        texte = *caracteres;
    } else {
        for (const char octet : utf8) texte.push_back(static_cast<unsigned char>(octet));
    }
    std::string sortie = "\"";
    for (const char32_t c : texte) {
        if (c == U'"' || c == U'\\') {
            sortie.push_back('\\');
            sortie.push_back(static_cast<char>(c));
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            constexpr std::string_view chiffres = "0123456789abcdef";
            sortie += "\\u00";
            sortie.push_back(chiffres[(c >> 4) & 0xF]);
            sortie.push_back(chiffres[c & 0xF]);
        } else {
            utf8::Ajouter(sortie, c);
        }
    }
    return sortie + "\"";
}

// A missing file and a missing folder can give the same ENOENT, so the folder itself is looked up
// to tell them apart. With ENOTDIR, a part of the path used as a folder is something else.
std::string RaisonES(const ErreurES& erreur, const std::string& chemin) {
    if ((erreur.numero() == ENOENT || erreur.numero() == ENOTDIR) && !DossierDuCheminExiste(chemin))
        return "Dossier introuvable";
    return erreur.what();
}

Tprobleme LireFichier(const std::string& chemin) {
    // The shape is judged on a file within the game's bound; past it, the game's reader says
    // whether the lines fit.
    const std::string octets = LireDebut(chemin, tailleMaxProbleme + 1);
    // One byte more than the bound was asked for, so a larger file shows up here as
    // tailleMaxProbleme + 1 bytes and skips the shape check.
    if (octets.size() <= tailleMaxProbleme)
        if (const auto faute = MessageForme(ExaminerForme(octets)))
            throw ErreurContenu(NomMontrable(chemin) + " : " + *faute);
    Tprobleme probleme;
    try {
        LireProbleme(probleme, chemin);
    } catch (const ErreurES& e) {
        Echouer(chemin, RaisonES(e, chemin));
    }
    return probleme;
}

std::string LireDebut(const std::string& chemin, std::size_t plafond) {
    VerifierFichierOrdinaire(chemin);
    try {
        return LireDebutProbleme(chemin, plafond);
    } catch (const ErreurES& e) {
        Echouer(chemin, RaisonES(e, chemin));
    }
}

Triangles LireFichierFigure(const std::string& chemin) {
    std::string texte;
    if (chemin == "-") {
        texte.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        try {
            texte = LireDebut(chemin, tailleMaxFigure + 1);
        } catch (const Erreur& e) {
            // The message from LireDebut already starts with the path, so only the status changes,
            // from codeEchec to codeUsage. The ErreurFigure below gets its path added here.
            throw Erreur(e.what(), codeUsage);
        }
    }
    if (texte.size() > tailleMaxFigure)
        throw Erreur(NomMontrable(chemin) + " : plus de 1 Mio, ce n'est pas une figure", codeUsage);
    try {
        return LireFigure(texte);
    } catch (const ErreurFigure& e) {
        throw Erreur(NomMontrable(chemin) + " : " + e.what(), codeUsage);
    }
}

std::array<Placement, 7> LirePieces(std::string_view texte) {
    auto morceaux = Decouper(texte, ';');
    // A separator after the last piece is harmless.
    if (morceaux.size() > 1 && SansEspaces(morceaux.back()).empty()) morceaux.pop_back();
    // Only one blank piece was dropped from the end, so seven pieces followed by ";;" still count
    // as eight and are refused. This test also keeps the index i within the array filled below.
    if (morceaux.size() != Plateau::maxPieces) {
        throw ErreurUsage("--pieces attend les sept pièces, « image,x,y » séparées par « ; » (" +
                          std::to_string(morceaux.size()) + " lues)");
    }
    std::array<Placement, Plateau::maxPieces> pieces{};
    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        const auto champs = Decouper(morceaux[i], ',');
        const std::string nom = "pièce " + std::to_string(i + 1);
        if (champs.size() != 3) {
            throw ErreurUsage(nom + " : « " + NomMontrable(morceaux[i]) +
                              " » n'est pas « image,x,y »");
        }
        // The bounds keep the image a valid index for the later calls that look up its kind, such
        // as the one in ProblemeDuPlateau.
        pieces[i].image = Entier(SansEspaces(champs[0]), 0, nbImages - 1, nom + " : l'image");
        pieces[i].x =
            Entier(SansEspaces(champs[1]), -coordonneeMaximale, coordonneeMaximale, nom + " : x");
        pieces[i].y =
            Entier(SansEspaces(champs[2]), -coordonneeMaximale, coordonneeMaximale, nom + " : y");
    }
    return pieces;
}

// The order of the array is kept as the layer order on the board. Image indexes are not checked
// here, so they must already be in range, as those from LirePieces are.
Tprobleme ProblemeDuPlateau(const std::array<Placement, 7>& pieces) {
    Plateau plateau;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Placement& p = pieces[i];
        InitPiece(plateau.pieces[i], p.x, p.y, GenreDeLImage(p.image), p.image);
    }
    Tprobleme probleme;
    NormaliserPosition(plateau, probleme);
    return probleme;
}

// The names must stay in the order of the values GenreDeLImage returns, 0 being the unknown image.
// The views point to string literals, so they remain valid after the local array is gone.
std::string_view NomGenre(int image) {
    constexpr std::array<std::string_view, 6> noms{"image inconnue",  "grand triangle",
                                                   "triangle moyen",  "petit triangle",
                                                   "parallélogramme", "carré"};
    return noms[static_cast<std::size_t>(GenreDeLImage(image))];
}

} // namespace outil
