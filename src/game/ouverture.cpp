#include "game/ouverture.h"

#include "board/catalogue.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/forme_fichier.h"
#include "problems/liste.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>

namespace {

std::string NomDansLeDossier(const std::string& chemin) {
    return std::filesystem::path(chemin).filename().string();
}

// Why the file is no problem to show, named: it cannot be read, its bytes are not a problem's,
// or its figure cannot be drawn (the list leaves such a file out, so it would not be found).
std::optional<std::string> RefusDuFichier(const std::string& chemin) {
    const std::string nom = NomDansLeDossier(chemin);
    try {
        if (auto message = MessageForme(ExaminerForme(LireOctetsProbleme(chemin))))
            return ErreurForme(*message).Nommee(nom).what();
        Tprobleme probleme;
        LireProbleme(probleme, chemin, texteMaxListe);
        if (!FigureDessinable(probleme))
            return ErreurForme(messageFigureIndessinable).Nommee(nom).what();
    } catch (const ErreurES& erreur) {
        return erreur.Nommee(nom).what();
    }
    return std::nullopt;
}

// The folder could be entered but not listed: the file's own name is then all the game knows
// of it, and a sentence about the file alone would be untrue.
std::string DossierIlisible(std::string dossier, const ErreurListeDossier& erreur,
                            const std::string& fichier) {
    if (dossier.size() > 1 && dossier.back() == '/') dossier.pop_back();
    const std::string cause = erreur.numero() == EACCES || erreur.numero() == EPERM
                                  ? "Zadimo n'a pas le droit de lire la liste du dossier « "
                                  : "Zadimo ne peut pas lire la liste du dossier « ";
    return cause + dossier + " », et ne peut donc pas y montrer « " + fichier + " »";
}

} // namespace

std::vector<std::string> ChargerEtOuvrir(Partie& partie, const std::string& chemin) {
    const std::string nom = NomDansLeDossier(chemin);
    std::vector<std::string> messages;
    std::optional<std::string> dossier; // the folder's own report, said last
    try {
        partie.ChargerListe();
    } catch (const ErreurListeDossier& erreur) {
        messages.push_back(DossierIlisible(partie.repertoire(), erreur, nom));
        return messages;
    } catch (const ErreurIndice& erreur) {
        // The problem the load started on cannot be drawn: the file asked for still decides.
        dossier = erreur.what();
    } catch (const ErreurES& erreur) {
        dossier = erreur.what();
    }

    if (auto refus = RefusDuFichier(chemin)) {
        // The folder's report may already say the same of the same file: said once.
        if (!dossier || dossier->find(*refus) == std::string::npos)
            messages.push_back(std::move(*refus));
    } else if (!partie.ChoisirFichier(nom)) {
        messages.push_back(ErreurForme("Ce n'est pas un fichier de problème").Nommee(nom).what());
    }
    if (dossier) messages.push_back(std::move(*dossier));
    return messages;
}
