#pragma once

#include "board/plateau.h"
#include "board/raster.h"
#include "problems/apercu.h"
#include "problems/liste.h"
#include "problems/probleme.h"

#include <functional>
#include <memory>
#include <string>

// The state the whole game shares, one instance owned by the main window and handed to the
// windows that need it.
struct Jeu {
    Plateau plateau;
    ListeProblemes liste;
    Apercu apercu;

    // The board as a problem record, rebuilt at every drop for the solved check.
    Tprobleme positionCourante;
    // The solved check's scratch rasters, alive while the main window is.
    std::unique_ptr<Raster> bitmapCourant;
    std::unique_ptr<Raster> bitmapModele;

    // What the editor was opened for.
    bool modeCreation = false;
    bool modeSuppression = false;
    bool sonActif = true;

    // The folder of the problem files, with its trailing "/".
    std::string repertoire;

    // Shows `liste` again in the drop-down list (items and selection) after it changed.
    std::function<void()> listeModifiee;

    // Full path of a problem file of the folder.
    std::string Chemin(const std::string& fichier) const { return repertoire + fichier; }
    void SignalerListeModifiee() const {
        if (listeModifiee) listeModifiee();
    }
};

// Shows the list again when the scope ends, a failure included: a load that an I/O error
// interrupted still shows the problems read before it.
class ListeAMontrer {
  public:
    explicit ListeAMontrer(const Jeu& jeu) : jeu_(jeu) {}
    ~ListeAMontrer() { jeu_.SignalerListeModifiee(); }
    ListeAMontrer(const ListeAMontrer&) = delete;
    ListeAMontrer& operator=(const ListeAMontrer&) = delete;

  private:
    const Jeu& jeu_;
};
