#pragma once

#include "board/plateau.h"
#include "problems/decision_figure.h"
#include "problems/figure_texte.h"
#include "problems/grille.h"

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

// A figure the player paints on the board's grid, triangle by triangle, to learn whether the
// seven pieces can build it. It knows nothing of the pieces on the board: the window hides them
// while it shows the drawing, and lays the build the decision gives through the game.
class Dessin {
  public:
    enum class Outil { Peindre, Effacer };
    static constexpr int cases = tailleplateau / pasGrille;

    // A stroke: the button pressed at board pixel (x, y), the pointer moved while it is held,
    // then let go. The triangle under each point takes the tool (TriangleDuPoint: the rule of
    // the solved check, the diagonals and sides included), and so does every triangle on the
    // straight line between two moves, however far apart the pointer's events come. Points off
    // the board change nothing. True when a triangle changed.
    bool Appuyer(int x, int y, Outil outil);
    bool Glisser(int x, int y); // false, changing nothing, outside a stroke
    void Relacher();
    bool traitEnCours() const { return dernier_.has_value(); }

    void ToutEffacer();

    bool Peint(const Triangle& t) const;
    // Sorted, each once.
    Triangles triangles() const;
    int aire() const { return static_cast<int>(peints_.count()); }
    // Grows at every change: a decision asked for one drawing is not taken for another.
    unsigned revision() const { return revision_; }

    // The count as the player draws, against what the seven pieces cover, in French.
    std::string TexteAire() const;

    // Replaces the drawing with the figure a text writes (figure_texte.h), centred on the board.
    // Throws ErreurFigure, the drawing unchanged, for a text that is no figure or a figure
    // larger than the board.
    void Charger(std::string_view texte);
    // The drawing as figure text, moved to the corner.
    std::string Texte() const { return EcrireFigure(triangles()); }

    // The same with a file, read as problem files are (never a device or a pipe, no more than
    // tailleMaxFigure bytes) and written whole or not at all, over what the name held. Failures
    // throw ErreurES or ErreurFigure, their message naming the file, the drawing unchanged.
    void ChargerFichier(const std::string& chemin);
    void EnregistrerFichier(const std::string& chemin) const;

    DecisionFigure Decider(const LimitesResolution& limites = {}) const {
        return DeciderFigure(triangles(), limites);
    }

  private:
    static std::size_t Indice(const Triangle& t);
    // The tool on the triangle under (x, y); true when it changed.
    bool Appliquer(int x, int y);

    std::bitset<static_cast<std::size_t>(cases* cases * 4)> peints_;
    unsigned revision_ = 0;
    Outil outil_ = Outil::Peindre;
    struct Point {
        int x, y;
    };
    std::optional<Point> dernier_; // the stroke's last point
};
