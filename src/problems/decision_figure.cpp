/*
 * Decides a figure by a chain of tests in DeciderFigure: empty, extent, area, separate parts, then
 * the solver. The first test that settles the verdict returns at once, so the fields of later
 * steps keep their defaults and the texts read only those their verdict has filled. The area test
 * and the sharing of pieces among parts both read one table of reachable sizes, built on first
 * use. TitreDecision and RaisonDecision then turn the finished result into French without
 * computing the verdict again.
 */
#include "problems/decision_figure.h"

#include "board/catalogue.h"
#include "board/plateau.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <limits>
#include <map>
#include <vector>

namespace {

constexpr int casesPlateau = tailleplateau / pasGrille;
// Far above the 288 triangles the seven pieces cover at most.
constexpr std::size_t aireMax = 512;
using Aires = std::bitset<aireMax>;
// The counts in `tangram` must add up to this number: the set-up below reads one parPiece entry
// for each bit.
constexpr int nbPieces = 7;

// For each set of the seven pieces (bit i: piece i), the sizes its images can cover together.
const std::array<Aires, 1 << nbPieces>& AiresParEnsemble() {
    // Built once, at the first call; the language makes that safe when several threads arrive
    // together.
    static const auto aires = [] {
        std::vector<Aires> parPiece;
        for (int genre = 1; genre < static_cast<int>(tangram.size()); ++genre) {
            Aires possibles;
            const BornesGenre bornes = imagesParGenre[static_cast<std::size_t>(genre)];
            for (int image = bornes.premiere; image <= bornes.derniere; ++image)
                possibles.set(TrianglesDeLImage(image).size());
            // A kind present twice gets two equal entries, so each copy has a bit of its own and
            // can go to a different part.
            for (int n = 0; n < tangram[static_cast<std::size_t>(genre)]; ++n)
                parPiece.push_back(possibles);
        }
        std::array<Aires, 1 << nbPieces> parEnsemble{};
        // The empty set covers exactly 0 triangles; every other entry grows from this one.
        parEnsemble[0].set(0);
        for (unsigned ensemble = 1; ensemble < parEnsemble.size(); ++ensemble) {
            // Takes out the lowest piece and reuses the set without it, a smaller number and so
            // already filled. For set 6 (binary 110), piece 1 is added to entry 4. If that entry
            // holds only 32 and the piece can cover 16 or 18, the two shifts give 48 and 50.
            const int piece = std::countr_zero(ensemble);
            const Aires& reste = parEnsemble[ensemble & (ensemble - 1)];
            for (std::size_t a = 0; a < aireMax; ++a)
                if (parPiece[static_cast<std::size_t>(piece)].test(a))
                    parEnsemble[ensemble] |= reste << a;
        }
        return parEnsemble;
    }();
    return aires;
}

const Aires& AiresDesSept() {
    return AiresParEnsemble().back();
}

// The figure's parts, each a set of triangles joined side to side: a piece is all of one part,
// since its own triangles are joined so (the tests check every image). Sizes only.
std::vector<int> TaillesDesMorceaux(const Triangles& figure) {
    std::map<Triangle, int> indices;
    // A repeated triangle is not inserted and does not raise the size, so the numbers stay dense
    // from 0 and can index `parent`.
    for (const Triangle& t : figure) indices.emplace(t, static_cast<int>(indices.size()));
    std::vector<int> parent(indices.size());
    for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
    const auto racine = [&](int i) {
        // Follows the links to the part's root, pointing each visited node at its grandparent to
        // shorten later walks: with 3→2→1→0, a call on 3 visits 1 then 0 and leaves 3→1.
        while (parent[static_cast<std::size_t>(i)] != i)
            i = parent[static_cast<std::size_t>(i)] =
                parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        return i;
    };
    const auto joindre = [&](int i, const Triangle& voisin) {
        const auto trouve = indices.find(voisin);
        // A neighbour outside the figure joins nothing: that side is on the outline.
        if (trouve != indices.end())
            parent[static_cast<std::size_t>(racine(i))] = racine(trouve->second);
    };
    for (const auto& [t, i] : indices) {
        // Each side is seen from one of its two triangles: the next quart clockwise in the cell,
        // the cell to the right and the cell below.
        joindre(i, {t.colonne, t.ligne, quarts[(static_cast<std::size_t>(t.quart) + 1) % 4]});
        if (t.quart == Quart::Droite) joindre(i, {t.colonne + 1, t.ligne, Quart::Gauche});
        if (t.quart == Quart::Bas) joindre(i, {t.colonne, t.ligne + 1, Quart::Haut});
    }
    std::map<int, int> tailles;
    for (std::size_t i = 0; i < parent.size(); ++i) ++tailles[racine(static_cast<int>(i))];
    std::vector<int> resultat;
    for (const auto& [r, n] : tailles) resultat.push_back(n);
    return resultat;
}

// Whether the pieces left (a set) can be shared out among the parts from `morceau` on, each
// getting pieces that cover exactly its size, none left over.
bool Partager(const std::vector<int>& tailles, std::size_t morceau, unsigned reste) {
    const auto& aires = AiresParEnsemble();
    // The last part must take every piece still left, which is what rules out leftovers. There
    // must be at least one part; DeciderFigure has already returned for an empty figure.
    if (morceau + 1 == tailles.size())
        return aires[reste].test(static_cast<std::size_t>(tailles[morceau]));
    // Every non-empty subset of what is left, largest first.
    for (unsigned part = reste; part != 0; part = (part - 1) & reste)
        if (aires[part].test(static_cast<std::size_t>(tailles[morceau])) &&
            Partager(tailles, morceau + 1, reste & ~part))
            return true;
    return false;
}

std::string Milliers(std::int64_t n) {
    std::string chiffres = std::to_string(n), texte;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        // Groups are counted from the right: 1234567 gives "1 234 567", and the test on i keeps
        // 123 from starting with a space.
        if (i > 0 && (chiffres.size() - i) % 3 == 0) texte += ' ';
        texte += chiffres[i];
    }
    return texte;
}

std::string Pluriel(std::int64_t n, const std::string& mot) {
    // French keeps the singular for 0 as well as 1: "0 triangle", "1 triangle", "2 triangles".
    return std::to_string(n) + " " + mot + (n > 1 ? "s" : "");
}

} // namespace

AiresTangram AiresDuTangram() {
    const Aires& aires = AiresDesSept();
    AiresTangram bornes{std::numeric_limits<int>::max(), 0};
    for (std::size_t a = 0; a < aireMax; ++a)
        if (aires.test(a)) {
            bornes.minimum = std::min(bornes.minimum, static_cast<int>(a));
            // Sizes are scanned upwards, so the last one found is the largest.
            bornes.maximum = static_cast<int>(a);
        }
    return bornes;
}

bool AirePossible(int triangles) {
    // The range is checked first because bitset's test throws on an index past its end.
    return triangles >= 0 && static_cast<std::size_t>(triangles) < aireMax &&
           AiresDesSept().test(static_cast<std::size_t>(triangles));
}

DecisionFigure DeciderFigure(const Triangles& figure, const LimitesResolution& limites) {
    DecisionFigure d;
    d.aire = static_cast<int>(figure.size());
    if (figure.empty()) return d;
    int gauche = std::numeric_limits<int>::max(), haut = gauche;
    int droite = std::numeric_limits<int>::min(), bas = droite;
    for (const Triangle& t : figure) {
        gauche = std::min(gauche, t.colonne);
        droite = std::max(droite, t.colonne);
        haut = std::min(haut, t.ligne);
        bas = std::max(bas, t.ligne);
    }
    // In 64 bits: a figure may come from anywhere in the int range.
    d.largeur = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{droite} - gauche + 1, std::numeric_limits<int>::max()));
    d.hauteur = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{bas} - haut + 1, std::numeric_limits<int>::max()));
    // Passing this test also keeps the upper bounds of the clamps below from being negative, which
    // std::clamp requires.
    if (d.largeur > casesPlateau || d.hauteur > casesPlateau) {
        d.verdict = Verdict::TropGrande;
        return d;
    }
    if (!AirePossible(d.aire)) {
        d.verdict = Verdict::Aire;
        return d;
    }
    std::vector<int> tailles = TaillesDesMorceaux(figure);
    d.morceaux = static_cast<int>(tailles.size());
    // Largest first: the big parts leave the fewest ways to share the pieces.
    std::sort(tailles.rbegin(), tailles.rend());
    // Each part needs at least one piece, so more than seven parts fail without trying any
    // sharing.
    if (tailles.size() > static_cast<std::size_t>(nbPieces) ||
        !Partager(tailles, 0, (1u << nbPieces) - 1)) {
        d.verdict = Verdict::Morceaux;
        return d;
    }

    // Into the board when it reaches past it, and the builds back where the figure lies.
    const int dx = std::clamp(gauche, 0, casesPlateau - d.largeur) - gauche;
    // Zero when the figure already fits. A top row of -3 gives a shift of 3, which brings it to
    // row 0.
    const int dy = std::clamp(haut, 0, casesPlateau - d.hauteur) - haut;
    Triangles dedans = figure;
    for (Triangle& t : dedans) {
        t.colonne += dx;
        t.ligne += dy;
    }
    Resolution r = ResoudreFigure(dedans, limites);
    d.noeuds = r.noeuds;
    d.budget = limites.budget;
    if (r.constructions.empty()) {
        // No build counts as a proof only if the search did not give up undecided.
        d.verdict = r.issue == Issue::NonDecide ? Verdict::NonDecide : Verdict::Impossible;
        return d;
    }
    d.verdict = Verdict::Constructible;
    d.auMoins = r.issue != Issue::Complete;
    d.constructions = std::move(r.constructions);
    for (Construction& c : d.constructions)
        for (Placement& p : c) {
            // Placements are in board coordinates, not cells, so the shift is scaled by the grid
            // step before being taken off.
            p.x -= dx * pasGrille;
            p.y -= dy * pasGrille;
        }
    return d;
}

std::string TitreDecision(const DecisionFigure& d) {
    switch (d.verdict) {
    case Verdict::Constructible: {
        const std::string nombre =
            Pluriel(static_cast<std::int64_t>(d.constructions.size()), "solution");
        return d.auMoins ? "Au moins " + nombre : nombre;
    }
    case Verdict::NonDecide:
        return "Pas de réponse";
    // Every other verdict, the empty figure included, shares this title; RaisonDecision tells them
    // apart.
    default:
        return "Impossible à construire avec les sept pièces";
    }
}

std::string RaisonDecision(const DecisionFigure& d) {
    const AiresTangram aires = AiresDuTangram();
    switch (d.verdict) {
    case Verdict::Constructible:
        return "";
    case Verdict::Vide:
        return "La figure n'a aucun triangle.";
    case Verdict::TropGrande:
        return "La figure est plus grande que le plateau : " + std::to_string(d.largeur) + " × " +
               std::to_string(d.hauteur) + " cases, le plateau en a " +
               std::to_string(casesPlateau) + " × " + std::to_string(casesPlateau) + ".";
    case Verdict::Aire:
        return "La figure couvre " + Pluriel(d.aire, "triangle") +
               (d.aire % 2 != 0 && d.aire > aires.minimum && d.aire < aires.maximum
                    ? " : un nombre impair, et les pièces en couvrent toujours un nombre pair."
                    : ", les sept pièces en couvrent de " + std::to_string(aires.minimum) + " à " +
                          std::to_string(aires.maximum) + ".");
    case Verdict::Morceaux:
        return "La figure est en " + std::to_string(d.morceaux) +
               " morceaux séparés, et les sept pièces ne peuvent pas se les partager : chaque "
               "pièce tient tout entière dans un morceau.";
    case Verdict::Impossible:
        return "Aucun assemblage des sept pièces ne couvre exactement la figure.";
    case Verdict::NonDecide:
        return "La recherche s'est arrêtée au bout de " + Milliers(d.budget) +
               " essais de pièce sans trouver de construction ni prouver qu'il n'y en a pas.";
    }
    return "";
}
