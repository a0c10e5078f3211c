/*
 * Turns the editor's entries into changes to the problem files and the game's list. Ouvrir records
 * the selected problem's file name, and Valider looks that name up again before handing over to
 * Modifier or Supprimer, while a creation needs no lookup. Each operation makes its own refusals
 * first and returns them as a Validation, so a refused entry has changed nothing.
 */
#include "game/edition.h"

#include "problems/editeur.h"
#include "problems/fichier_probleme.h"
#include "problems/verification.h"

#include <sys/stat.h>
#include <utility>

namespace {

// A directory of that name does not count, and a stat that fails for whatever reason reads as no
// file.
bool FichierExiste(const std::string& chemin) {
    struct stat etat {};
    return ::stat(chemin.c_str(), &etat) == 0 && !S_ISDIR(etat.st_mode);
}

bool Enregistrables(const Saisies& s) {
    return TexteEnregistrable(s.titre) && TexteEnregistrable(s.auteur) &&
           TexteEnregistrable(s.passe);
}

} // namespace

std::optional<Edition> Editeur::Ouvrir(ModeEditeur mode) const {
    if (mode == ModeEditeur::Creation) return Edition{};
    const EntreeListe* entree = partie_.liste().EntreeSelectionnee();
    if (!entree) return std::nullopt;
    return Edition{mode, entree->fichier, entree->probleme().titre, entree->probleme().auteur};
}

Validation Editeur::Valider(const Edition& edition, const Saisies& saisies) {
    if (edition.mode == ModeEditeur::Creation) return Creer(saisies);
    // The index is looked up at validation and used at once, since positions may have shifted
    // while the editor was open.
    const int i = partie_.liste().IndexDuFichier(edition.fichier);
    if (i < 0) return Validation::RienAFaire;
    if (edition.mode == ModeEditeur::Suppression) return Supprimer(i, saisies.passe);
    return Modifier(i, saisies);
}

Validation Editeur::Creer(const Saisies& saisies) {
    if (!Enregistrables(saisies)) return Validation::TexteNonEnregistrable;
    if (!TitreUtilisableCommeNom(saisies.titre)) return Validation::TitreInutilisable;

    Tprobleme r;
    NormaliserPosition(partie_.plateau(), r);
    r.titre = saisies.titre;
    r.auteur = saisies.auteur;
    r.passe = saisies.passe;

    const std::string fichier = saisies.titre + ".zdp";
    if (FichierExiste(partie_.repertoire() + fichier)) return Validation::FichierExistant;
    // The write refuses a file that appeared since the check.
    if (!partie_.AjouterProbleme(std::move(r), fichier)) return Validation::FichierExistant;
    return Validation::Faite;
}

Validation Editeur::Modifier(int i, const Saisies& saisies) {
    if (!Enregistrables(saisies)) return Validation::TexteNonEnregistrable;
    const Tprobleme& ancien = partie_.liste().probleme(i);
    if (!MotsDePasseEgaux(saisies.passe, ancien.passe)) return Validation::MotDePasseIncorrect;

    // The file keeps its name and the problem its password, whatever the new title.
    Tprobleme nouveau = ancien;
    // The edits go to a copy, so the list's entry stays as it was until ModifierProbleme receives
    // the new one. passe is not assigned, which is what keeps the old password.
    NormaliserPosition(partie_.plateau(), nouveau);
    nouveau.auteur = saisies.auteur;
    nouveau.titre = saisies.titre;
    partie_.ModifierProbleme(i, std::move(nouveau));
    return Validation::Faite;
}

Validation Editeur::Supprimer(int i, const std::string& passe) {
    const EntreeListe& entree = partie_.liste().entrees[static_cast<std::size_t>(i)];
    if (!MotsDePasseEgaux(passe, entree.probleme().passe)) return Validation::MotDePasseIncorrect;
    // A file that stays must not look deleted; one that is already gone is deleted enough.
    SupprimerFichierProbleme(partie_.repertoire() + entree.fichier);
    // Comes after the file's deletion: if that throws, the problem is still listed. entree refers
    // into the list, so it must not be read past this call.
    partie_.RetirerProbleme(i);
    return Validation::Faite;
}
