/*
 * Runs one dialog in three modes, held as two flags in the shared Jeu: creating, modifying and
 * deleting a problem. Preparer must come before the dialog is shown, since it sets the flags,
 * fills the edits and chooses the texts, and showing then places the focus by mode. Validation, by
 * the button or by Enter in the password edit, goes through BcreerClick, which picks the action
 * from the flags. A refusal shows a message and leaves the window open; a success changes the
 * problem's file and the list, then closes the dialog.
 */
#include "problems/ui/tfcreer.h"

#include "board/verification.h"
#include "problems/apercu.h"
#include "problems/editeur.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/jeu.h"
#include "services/boites.h"
#include "services/fenetre.h"
#include "services/texte.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

QLabel* Etiquette(QWidget* parent, const QString& texte, QRect zone, const QColor& couleur,
                  int hauteur, bool gras = false) {
    auto* etiquette = new QLabel(texte, parent);
    etiquette->setGeometry(zone);
    etiquette->setFont(Police(hauteur, gras));
    Colorer(etiquette, QPalette::WindowText, couleur);
    return etiquette;
}

QFrame* Trait(QWidget* parent, int x, int y) {
    auto* trait = new QFrame(parent);
    trait->setFrameShape(QFrame::HLine);
    trait->setFrameShadow(QFrame::Sunken);
    trait->setGeometry(x, y, 257, 2);
    return trait;
}

QToolButton* Bouton(QWidget* parent, const QString& texte, int x) {
    auto* bouton = new QToolButton(parent);
    bouton->setGeometry(x, 160, 113, 25);
    bouton->setText(texte);
    bouton->setAutoRaise(true);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setFont(Police(13, true));
    Colorer(bouton, QPalette::ButtonText, Qt::white);
    return bouton;
}

// A directory of that name does not count as a file, and a path that stat cannot reach counts as
// absent.
bool FichierExiste(const std::string& chemin) {
    struct stat etat {};
    return ::stat(chemin.c_str(), &etat) == 0 && !S_ISDIR(etat.st_mode);
}

struct Textes {
    const char* titre;
    const char* explication;
};

// Without a default, the compiler can warn of a mode added later; deletion breaks out to the
// return below the switch, so every path gives texts.
Textes TextesDuMode(ModeEditeur mode) {
    switch (mode) {
    case ModeEditeur::Creation:
        return {"Nouveau problème", "Pour créer un nouveau problème à partir de la position "
                                    "actuelle, complète le formulaire puis VALIDE."};
    case ModeEditeur::Modification:
        return {"Modifier un problème",
                "Pour modifier ce problème, tape ton mot de passe puis VALIDE."};
    case ModeEditeur::Suppression:
        break;
    }
    return {"Supprimer un problème",
            "Pour effacer ce problème de la liste, tape ton mot de passe puis VALIDE."};
}

} // namespace

TFcreer::TFcreer(Jeu& jeu, Boites& boites, QWidget* parent)
    : QDialog(parent), jeu_(jeu), boites_(boites) {
    PreparerFenetreSansBord(this, QSize(273, 193));

    Panel1 = new QFrame(this);
    Panel1->setGeometry(0, 0, 273, 193);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    Colorer(Panel1, QPalette::Window, QColor(0, 91, 0));

    Image1 = new QLabel(Panel1);
    Image1->setGeometry(8, 8, 18, 18);
    Image1->setPixmap(QIcon(QStringLiteral(":/glyphes/logo.svg")).pixmap(18, 18));
    Ltitre = Etiquette(Panel1, QStringLiteral("Nouveau problème"), QRect(32, 8, 233, 25), Qt::white,
                       16, true);
    Trait(Panel1, 8, 32);
    Label5 = Etiquette(Panel1, QString(), QRect(8, 40, 257, 33), Qt::white, 11);
    Label5->setWordWrap(true);
    // Two lines must hold the longest explanation, as they did in the narrower system font.
    Label5->setFont(Police(11, false, QStringLiteral("Liberation Sans Narrow")));
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Trait(Panel1, 8, 72);

    const QColor jaune(255, 255, 0);
    const auto aDroite = Qt::AlignRight | Qt::AlignVCenter;
    Etiquette(Panel1, QStringLiteral("Titre : "), QRect(8, 80, 49, 17), jaune, 13)
        ->setAlignment(aDroite);
    Etiquette(Panel1, QStringLiteral("Auteur : "), QRect(8, 104, 49, 17), jaune, 13)
        ->setAlignment(aDroite);
    Etiquette(Panel1, QStringLiteral("Mot de passe : "), QRect(8, 128, 97, 17), jaune, 13)
        ->setAlignment(aDroite);

    Etitre = new QLineEdit(Panel1);
    Etitre->setGeometry(56, 80, 209, 21);
    Eauteur = new QLineEdit(Panel1);
    Eauteur->setGeometry(56, 104, 129, 21);
    Epasse = new QLineEdit(Panel1);
    Epasse->setGeometry(104, 128, 113, 21);
    Epasse->setMaxLength(10);
    Epasse->setEchoMode(QLineEdit::Password);
    setTabOrder(Etitre, Eauteur);
    setTabOrder(Eauteur, Epasse);

    Bcreer = Bouton(Panel1, QStringLiteral("VALIDER"), 16);
    // The edits start empty and textChanged fires on a change only, so the starting state has to
    // be set by hand.
    Bcreer->setEnabled(false);
    SpeedButton2 = Bouton(Panel1, QStringLiteral("ANNULER"), 144);

    for (QLineEdit* edit : {Etitre, Eauteur, Epasse})
        connect(edit, &QLineEdit::textChanged, this, &TFcreer::EtitreChange);
    connect(Epasse, &QLineEdit::returnPressed, this, &TFcreer::EpasseKeyPress);
    connect(Bcreer, &QToolButton::clicked, this, &TFcreer::BcreerClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFcreer::SpeedButton2Click);
}

bool TFcreer::Preparer(ModeEditeur mode) {
    const Tprobleme* probleme = jeu_.liste.ProblemeSelectionne();
    // Leaves before anything is set, so a failed call keeps the flags and edits of the last
    // opening.
    if (mode != ModeEditeur::Creation && !probleme) return false;
    jeu_.modeCreation = mode == ModeEditeur::Creation;
    jeu_.modeSuppression = mode == ModeEditeur::Suppression;
    // setText fires EtitreChange when it changes an edit, so the button follows by itself: a
    // problem with a title and an author opens with VALIDER enabled, a creation with it disabled.
    Etitre->setText(probleme && !jeu_.modeCreation ? VersQString(probleme->titre) : QString());
    Eauteur->setText(probleme && !jeu_.modeCreation ? VersQString(probleme->auteur) : QString());
    Epasse->clear();
    const Textes textes = TextesDuMode(mode);
    Ltitre->setText(QString::fromUtf8(textes.titre));
    Label5->setText(QString::fromUtf8(textes.explication));
    return true;
}

void TFcreer::showEvent(QShowEvent* evenement) {
    CentrerSurEcran(this);
    QDialog::showEvent(evenement);
    FormShow();
}

// In the other two modes the title and author are already filled in, and the password is what
// remains to type.
void TFcreer::FormShow() {
    (jeu_.modeCreation ? Etitre : Epasse)->setFocus();
}

// The password is left out of the test: an empty one does not disable the button.
void TFcreer::EtitreChange() {
    Bcreer->setEnabled(!Etitre->text().isEmpty() && !Eauteur->text().isEmpty());
}

// Enter does not pass through the button, so its disabled state has to be checked here.
void TFcreer::EpasseKeyPress() {
    if (Bcreer->isEnabled()) BcreerClick();
}

void TFcreer::SpeedButton2Click() {
    reject();
}

void TFcreer::Refuser(const QString& message) {
    boites_.Afficher(message, QStringLiteral("Sauvegarde impossible"), IconeBoite::Aucune);
}

// Writes the three results only once all have passed both tests, so a refusal leaves the caller's
// strings as they were. The conversion test must come first: the second test dereferences the
// converted texts, which exist only if the conversion worked.
bool TFcreer::LireSaisies(std::string& titre, std::string& auteur, std::string& passe) {
    const auto t = DepuisQString(Etitre->text());
    const auto a = DepuisQString(Eauteur->text());
    const auto p = DepuisQString(Epasse->text());
    if (!t || !a || !p) {
        Refuser(QStringLiteral("Un des caractères que tu as tapés ne peut pas être enregistré. "
                               "Remplace-le par un autre."));
        return false;
    }
    if (!TexteEnregistrable(*t) || !TexteEnregistrable(*a) || !TexteEnregistrable(*p)) {
        Refuser(QStringLiteral("Un des caractères que tu as tapés (par exemple “, ”, • ou ±) "
                               "ne peut pas être enregistré dans un problème. "
                               "Remplace-le par un autre."));
        return false;
    }
    titre = *t;
    auteur = *a;
    passe = *p;
    return true;
}

void TFcreer::BcreerClick() {
    if (jeu_.modeSuppression || !jeu_.modeCreation) {
        const int i = jeu_.liste.selection;
        // Supprimer and Modifier turn the selection into an unsigned index without a check of
        // their own, so it must name a problem before they are called.
        if (!jeu_.liste.ProblemeSelectionne()) return;
        if (jeu_.modeSuppression)
            Supprimer(i);
        else
            Modifier(i);
        return;
    }
    Creer();
}

void TFcreer::Supprimer(int i) {
    const auto index = static_cast<std::size_t>(i);
    const auto passe = DepuisQString(Epasse->text());
    // A password that does not convert cannot match, and gets the same message. The title and
    // author edits are not read here: whatever they hold, it is the stored problem at this index
    // that goes.
    if (!passe || !MotsDePasseEgaux(*passe, jeu_.liste.problemes[index].passe)) {
        Refuser(QStringLiteral("Mot de passe incorrect !"));
        return;
    }
    // A file that stays must not look deleted; one that is already gone is deleted enough.
    const std::string chemin = jeu_.Chemin(jeu_.liste.fichiers[index]);
    if (std::remove(chemin.c_str()) != 0 && errno != ENOENT) throw ErreurES(errno, chemin);

    jeu_.liste.problemeAffiche = -1;
    // Declared outside the block so that an error of the reload outlives montrer and can be thrown
    // once the window is closed.
    std::optional<ErreurES> erreur;
    {
        const ListeAMontrer montrer(jeu_);
        erreur = ChargerListe(jeu_.liste, jeu_.repertoire);
        ListeChange(jeu_.liste, jeu_.apercu, jeu_.plateau);
    }
    // The deletion is done and the list shown: a file of the folder that cannot be read is no
    // reason to keep the window open over another problem that VALIDER would delete.
    accept();
    if (erreur) throw *erreur;
}

void TFcreer::Creer() {
    std::string titre, auteur, passe;
    if (!LireSaisies(titre, auteur, passe)) return;
    if (!TitreUtilisableCommeNom(titre)) {
        Refuser(QStringLiteral("Ce titre ne peut pas servir de nom de fichier : "
                               "évite / et \\, les caractères de contrôle, « . » et « .. »."));
        return;
    }

    Tprobleme r;
    NormaliserPosition(jeu_.plateau, r);
    r.titre = titre;
    r.auteur = auteur;
    r.passe = passe;
    AfficherModele(jeu_.apercu, r);

    const std::string fichier = titre + ".zdp";
    if (FichierExiste(jeu_.Chemin(fichier))) {
        Refuser(QStringLiteral("Un fichier du même nom existe déjà"));
        return;
    }
    // The file is written before the list is touched: an exception here leaves the list without
    // the problem and the window open.
    EcrireProbleme(r, jeu_.Chemin(fichier));

    // Selected without showing it: the board keeps the figure just saved, which solves it.
    jeu_.liste.problemes.push_back(r);
    // problemes and fichiers run in parallel, since Supprimer and Modifier use one index for both,
    // so a push to one needs a push to the other. With 12 problems before, the new one has index
    // 12.
    jeu_.liste.fichiers.push_back(fichier);
    jeu_.liste.selection = jeu_.liste.nbProblemes() - 1;
    jeu_.SignalerListeModifiee();
    // With modeSuppression already false, BcreerClick would from now on modify the problem just
    // selected rather than create it again.
    jeu_.modeCreation = false;
    accept();
}

void TFcreer::Modifier(int i) {
    const auto index = static_cast<std::size_t>(i);
    std::string titre, auteur, passe;
    if (!LireSaisies(titre, auteur, passe)) return;
    // A reference into the list: from NormaliserPosition on, it is the listed problem itself that
    // changes, which is why the password is checked first.
    Tprobleme& probleme = jeu_.liste.problemes[index];
    if (!MotsDePasseEgaux(passe, probleme.passe)) {
        Refuser(QStringLiteral("Mot de passe incorrect !"));
        return;
    }
    // The file keeps its name and the problem its password, whatever the new title.
    NormaliserPosition(jeu_.plateau, probleme);
    probleme.auteur = auteur;
    probleme.titre = titre;
    {
        const ListeAMontrer montrer(jeu_);
        AfficherAuteur(jeu_.apercu, auteur);
        EcrireProbleme(probleme, jeu_.Chemin(jeu_.liste.fichiers[index]));
        AfficherModele(jeu_.apercu, probleme);
        // Set inside the block, so it is in place when montrer is destroyed at the closing brace.
        jeu_.liste.selection = i;
    }
    accept();
}
