/*
 * Builds the bundled pack: the drawn figures come first, then the generated ones, all in one list
 * that is checked as a whole before any problem is written as a .zdp file. The problems and their
 * family names sit in two vectors that grow together, so index i must mean the same problem in
 * both. Faults in the figures, and files already present unless --remplacer is given, stop the run
 * ahead of the first write. The summary comes last and is sorted separately; the problem files
 * themselves are written in list order.
 */
#include "outil/commandes.h"

#include "board/plateau.h"
#include "outil/familles.h"
#include "outil/figures.h"
#include "outil/generateur.h"
#include "problems/editeur.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/ordre.h"
#include "problems/solveur.h"
#include "problems/sommaire.h"
#include "problems/verification.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <sys/stat.h>

namespace outil {

namespace {

// The seed of the bundled pack: changing it changes every generated problem in problemes/.
constexpr std::uint32_t grainePaquet = 1;
// A total for both generated families together; Paquet numbers each family separately afterwards.
constexpr std::size_t nombreGeneres = 250;
constexpr std::string_view auteurDuJeu = "Zadimo";

std::string Titre(Famille famille, int numero) {
    std::string chiffres = std::to_string(numero);
    // Pads to three digits: 7 gives "007" and 42 gives "042". The size test comes first because 3
    // - size() is unsigned and would wrap to a huge count for a number of four digits or more.
    chiffres.insert(0, chiffres.size() < 3 ? 3 - chiffres.size() : 0, '0');
    return (famille == Famille::Droite ? "Symétrie " : "Reflet ") + chiffres;
}

Tprobleme Probleme(const std::string& titreUtf8, const std::array<Placement, 7>& pieces) {
    Tprobleme probleme = ProblemeDuPlateau(pieces);
    const auto titre = Vers1252(titreUtf8);
    // Titles are stored in Windows-1252, so one with a character outside that set stops the whole
    // run here, named in the message.
    if (!titre) throw Erreur("« " + titreUtf8 + " » ne s'écrit pas en Windows-1252");
    probleme.titre = *titre;
    probleme.auteur = auteurDuJeu;
    return probleme;
}

// Where each problem stands in the pack, by its family.
struct Rangement {
    std::string titreUtf8;
    std::string famille;
};

// These names must have a rank in RangFamille, or LignesDuSommaire throws for every generated
// problem.
std::string NomFamille(Famille famille) {
    return famille == Famille::Droite ? "Symétries" : "Reflets";
}

std::vector<Tprobleme> Dessines() {
    std::vector<Tprobleme> problemes;
    for (const FigureDessinee& figure : FiguresDessinees()) {
        auto pieces = LirePieces(figure.pieces);
        // The drawn figures give their positions in grid steps: an x of 2 becomes 2 * pasGrille on
        // the board.
        for (Placement& p : pieces) {
            p.x *= pasGrille;
            p.y *= pasGrille;
        }
        problemes.push_back(Probleme(std::string(figure.titre), pieces));
    }
    return problemes;
}

// The starting position goes through the same normalising and canonical form as the other figures,
// so that the two can be compared directly in formesPrises.
Triangles FormeDuDepart() {
    Plateau plateau;
    PositionDepart(plateau);
    Tprobleme depart;
    NormaliserPosition(plateau, depart);
    return FormeCanonique(TrianglesDeLaFigure(depart));
}

// Everything a problem of the pack must be, said for each one that is not.
std::vector<std::string> Fautes(const std::vector<Tprobleme>& paquet) {
    std::vector<std::string> fautes;
    std::set<std::string> titres;
    for (const Tprobleme& p : paquet) {
        const std::string nom = Utf8Depuis1252(p.titre);
        for (const Constat& c : ConstatsDeLaFigure(p))
            fautes.push_back(nom + " : " + MessageDefaut(c));
        // Compared as stored, since the title also becomes the file name. Only the later holder of
        // a title is reported, not the first.
        if (!titres.insert(p.titre).second) fautes.push_back(nom + " : titre déjà pris");
        if (!TitreUtilisableCommeNom(p.titre) || !TexteEnregistrable(p.titre))
            fautes.push_back(nom + " : le titre ne peut pas nommer un fichier");
    }
    // The first of each group serves as the reference and gets no fault: a group of three gives
    // two lines, both naming the first.
    for (const auto& groupe : FiguresEnDouble(paquet))
        for (std::size_t k = 1; k < groupe.size(); ++k)
            fautes.push_back(Utf8Depuis1252(paquet[groupe[k]].titre) + " : même figure que " +
                             Utf8Depuis1252(paquet[groupe.front()].titre));
    return fautes;
}

// Each problem's file name, family, difficulty and number of solutions, in the order the game shows
// them: the families in the order a player browses them (ordreDesFamilles), then each problem the
// easiest first.
std::vector<LigneSommaire> LignesDuSommaire(const std::vector<Tprobleme>& paquet,
                                            const std::vector<std::string>& familles) {
    std::vector<LigneSommaire> lignes;
    // rangs[i], lignes[i] and paquet[i] speak of the same problem, which the sort below depends
    // on.
    std::vector<int> rangs;
    for (std::size_t i = 0; i < paquet.size(); ++i) {
        const auto difficulte = MesurerDifficulte(paquet[i]);
        if (!difficulte) throw Erreur(Utf8Depuis1252(paquet[i].titre) + " : figure non mesurable");
        const auto rang = RangFamille(familles[i]);
        if (!rang)
            throw Erreur("la famille « " + familles[i] + " » n'a pas de rang (outil/familles.h)");
        // Every problem of the pack is decided well within the budget; one that is not, or that
        // has no build, is a fault of the pack, not a count to write.
        const Resolution resolution = ResoudreProbleme(paquet[i]);
        if (resolution.issue != Issue::Complete || resolution.constructions.empty())
            throw Erreur(Utf8Depuis1252(paquet[i].titre) + " : figure sans solution comptée");
        // The file name is built just as Paquet builds it for the problem itself; the two must
        // change together, or the summary would list files that don't exist.
        lignes.push_back({Utf8Depuis1252(paquet[i].titre) + ".zdp", familles[i], *difficulte,
                          static_cast<int>(resolution.constructions.size())});
        rangs.push_back(*rang);
    }
    // Indices are sorted rather than the lines, because the comparison also reads rangs and the
    // titles in paquet, which stay in their original order.
    std::vector<std::size_t> ordre(lignes.size());
    for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
    std::sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
        const LigneSommaire& la = lignes[a];
        const LigneSommaire& lb = lignes[b];
        if (rangs[a] != rangs[b]) return rangs[a] < rangs[b];
        if (la.difficulte != lb.difficulte) return PlusFacile(la.difficulte, lb.difficulte);
        // The title settles equal rank and difficulty, as std::sort promises no order among
        // equals.
        return TitreAvant(paquet[a].titre, paquet[b].titre);
    });
    std::vector<LigneSommaire> triees;
    for (const std::size_t i : ordre) triees.push_back(lignes[i]);
    return triees;
}

void EcrireSommaireDuPaquet(const std::vector<Tprobleme>& paquet,
                            const std::vector<std::string>& familles, const std::string& prefixe) {
    const std::string chemin = prefixe + std::string(nomSommaire);
    std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
    fichier << EcrireSommaire(LignesDuSommaire(paquet, familles));
    // Closed before the test, because buffered bytes may reach the disk only now and a full disk
    // would show no earlier. A failed open is caught here too, since the stream stays in its
    // failed state.
    fichier.close();
    if (!fichier) throw Erreur(NomMontrable(chemin) + " : écriture impossible");
}

} // namespace

int Paquet(Arguments& arguments) {
    const auto graine = arguments.Valeur("--graine");
    const bool dessineesSeules = arguments.Drapeau("--dessinees");
    const bool remplacer = arguments.Drapeau("--remplacer");
    const auto operandes = arguments.Operandes();
    if (operandes.size() != 1) throw ErreurUsage("il faut un seul dossier");
    const std::string dossier = operandes.front();
    // The upper bound is that of a signed 32-bit integer, 2147483647, so the cast to unsigned
    // changes no value.
    const auto valeurGraine =
        graine ? static_cast<std::uint32_t>(
                     Entier(*graine, 0, std::numeric_limits<std::int32_t>::max(), "--graine"))
               : grainePaquet;

    std::vector<Tprobleme> paquet = Dessines();
    // Taken before the generated problems are appended, for the closing message.
    const std::size_t dessines = paquet.size();
    std::vector<std::string> familles;
    for (const Tprobleme& p : paquet) {
        const std::string titre = Utf8Depuis1252(p.titre);
        const auto famille = FamilleDessinee(titre);
        if (!famille) throw Erreur("« " + titre + " » n'a pas de famille (outil/familles.cpp)");
        familles.emplace_back(*famille);
    }
    // Shapes the generator is told are taken: the starting position, then the drawn figures.
    std::set<Triangles> formesPrises{FormeDuDepart()};
    for (const Tprobleme& p : paquet) {
        // A faulty drawn figure is left out here, since taking its triangles may throw; Fautes
        // reports it below in words, along with the others.
        if (ValiderFigure(p).empty()) formesPrises.insert(FormeCanonique(TrianglesDeLaFigure(p)));
    }
    const auto generees =
        GenererFigures(valeurGraine, dessineesSeules ? 0 : nombreGeneres, formesPrises);
    if (!generees) throw Erreur("le générateur n'a pas trouvé assez de figures avec cette graine");
    std::map<Famille, int> numeros;
    for (const FigureGeneree& f : *generees) {
        // A family's counter starts at zero in the map and is raised before use, so each family
        // begins at 001.
        paquet.push_back(Probleme(Titre(f.famille, ++numeros[f.famille]), f.pieces));
        familles.push_back(NomFamille(f.famille));
    }

    const auto fautes = Fautes(paquet);
    // All the faults are printed before stopping, so that one run shows everything to correct.
    if (!fautes.empty()) {
        for (const std::string& faute : fautes)
            std::cerr << "zadimo-outil paquet : " << faute << '\n';
        throw Erreur("rien n'a été écrit");
    }
    // "pack" becomes "pack/", "pack/" stays as it is, and an empty name gives no prefix, hence the
    // current folder. The empty test must come first, as back() on an empty string is undefined.
    const std::string prefixe = dossier.empty() || dossier.back() == '/' ? dossier : dossier + "/";
    std::vector<std::string> chemins;
    std::size_t existants = 0;
    for (const Tprobleme& p : paquet) {
        // Named in UTF-8, unlike the files the game writes: the pack travels through git,
        // archives and packages, whose tools expect UTF-8 names.
        chemins.push_back(prefixe + Utf8Depuis1252(p.titre) + ".zdp");
        struct stat etat {};
        // lstat also sees a symbolic link whose target is gone. The counter rises for every
        // existing file but only the first is named; with --remplacer nothing is looked up.
        if (!remplacer && ::lstat(chemins.back().c_str(), &etat) == 0 && existants++ == 0)
            std::cerr << "zadimo-outil paquet : " << NomMontrable(chemins.back())
                      << " existe déjà\n";
    }
    if (existants > 0) {
        throw Erreur(std::to_string(existants) +
                     (existants > 1 ? " fichiers existent déjà" : " fichier existe déjà") +
                     " : rien n'a été écrit (--remplacer les remplace)");
    }
    for (std::size_t i = 0; i < paquet.size(); ++i) {
        const Tprobleme& p = paquet[i];
        const std::string& chemin = chemins[i];
        try {
            // The loop stops at the first file that can't be written, and the system error is
            // turned into an Erreur that names it.
            EcrireProbleme(p, chemin);
        } catch (const ErreurES& e) {
            throw Erreur(NomMontrable(chemin) + " : " + RaisonES(e, chemin));
        }
    }
    EcrireSommaireDuPaquet(paquet, familles, prefixe);
    // Reading numeros with [] gives 0 for a family that produced nothing, as with --dessinees.
    std::cout << paquet.size() << " problèmes écrits : " << dessines << " dessinés, "
              << numeros[Famille::Droite] << " « Symétrie » et " << numeros[Famille::Tournee]
              << " « Reflet » générés.\n";
    return codeSucces;
}

} // namespace outil
