#pragma once

#include "game/partie.h"

#include <optional>
#include <string>

enum class ModeEditeur { Creation, Modification, Suppression };

// The editor's texts as they would be stored, Windows-1252 bytes.
struct Saisies {
    std::string titre, auteur, passe;
};

// What the editor was opened for: the mode and, to modify or delete, the file of the problem
// selected at that moment. VALIDER acts on that file and on no other, whatever the list has
// become since.
struct Edition {
    ModeEditeur mode = ModeEditeur::Creation;
    std::string fichier; // empty for a creation
    // The texts the editor starts with: the problem's own to modify or delete, empty to create.
    std::string titre, auteur;
};

// How a validation in the editor ended. Refusals leave the files, the list, the preview and
// the board as they were.
enum class Validation {
    Faite,
    RienAFaire, // the problem opened for is no longer in the list
    TexteNonEnregistrable,
    TitreInutilisable,
    FichierExistant,
    MotDePasseIncorrect,
};

// The problem editor's rules, without a window: what it opens with, what it refuses, and the
// files it creates, replaces and deletes. The game takes each change into its list once the
// file holds it. The game must outlive it.
class Editeur {
  public:
    explicit Editeur(Partie& partie) : partie_(partie) {}

    // What the editor opens with for `mode`: none when there is nothing to open it for
    // (modifying or deleting with nothing selected).
    std::optional<Edition> Ouvrir(ModeEditeur mode) const;
    // VALIDER for what the editor was opened for, with the player's entries. Nothing the
    // player sees changes before the file is written or deleted. File failures throw ErreurES
    // and change nothing. A deletion leaves the deleted problem out of the list, nothing
    // selected: the caller closes its dialog, then calls Partie::ChargerListe to show the
    // folder again, so that whatever that reload reports comes after the dialog is gone.
    Validation Valider(const Edition& edition, const Saisies& saisies);

  private:
    Validation Creer(const Saisies& saisies);
    Validation Modifier(int i, const Saisies& saisies);
    Validation Supprimer(int i, const std::string& passe);

    Partie& partie_;
};
