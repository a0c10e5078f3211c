/*
 * Runs the dialog that creates, modifies or deletes a problem, with one layout for the three
 * modes. Preparer must succeed before the dialog is shown: it stores what editeur_ opened in
 * edition_, and both the focus and the validation read the mode back from there. The edits'
 * changes drive whether VALIDER is enabled; a click on it, or Enter in the password field, leads
 * to BcreerClick. That method converts the typed texts, hands them with edition_ to editeur_, and
 * either closes the dialog or leaves it open, in most cases after a box saying why.
 */
#include "windows/tfcreer.h"

#include "services/boites.h"
#include "services/erreurs.h"
#include "services/texte.h"
#include "windows/fenetre.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <utility>

namespace {

struct Textes {
    const char* titre;
    const char* explication;
};

// Suppression leaves the switch for the final return, so the function ends on a valid pair of
// texts whatever value it is given.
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

TFcreer::TFcreer(Partie& partie, Boites& boites, QWidget* parent)
    : QDialog(parent), partie_(partie), editeur_(partie), boites_(boites) {
    PreparerFenetreSansBord(this, QSize(273, 193));

    Panel1 = new QFrame(this);
    Panel1->setGeometry(0, 0, 273, 193);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    // A child widget lets its parent show through unless its background is auto-filled, so the
    // green needs this colour and the setting above together.
    Colorer(Panel1, QPalette::Window, QColor(0, 91, 0));

    Image1 = Embleme(Panel1);
    Ltitre = Etiquette(Panel1, QStringLiteral("Nouveau problème"), QRect(32, 8, 233, 25),
                       Police(16, true));
    Trait(Panel1, 8, 32, 257);
    // The narrow face keeps the longest explanation within the label's two lines.
    Label5 = Etiquette(Panel1, QString(), QRect(8, 40, 257, 33),
                       Police(11, false, QStringLiteral("Liberation Sans Narrow")));
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Trait(Panel1, 8, 72, 257);

    const QColor jaune(255, 255, 0);
    const auto aDroite = Qt::AlignRight | Qt::AlignVCenter;
    Etiquette(Panel1, QStringLiteral("Titre : "), QRect(8, 80, 49, 17), Police(13), jaune)
        ->setAlignment(aDroite);
    Etiquette(Panel1, QStringLiteral("Auteur : "), QRect(8, 104, 49, 17), Police(13), jaune)
        ->setAlignment(aDroite);
    Etiquette(Panel1, QStringLiteral("Mot de passe : "), QRect(8, 128, 97, 17), Police(13), jaune)
        ->setAlignment(aDroite);

    Etitre = new QLineEdit(Panel1);
    Etitre->setGeometry(56, 80, 209, 21);
    Eauteur = new QLineEdit(Panel1);
    Eauteur->setGeometry(56, 104, 129, 21);
    Epasse = new QLineEdit(Panel1);
    Epasse->setGeometry(104, 128, 113, 21);
    // Longer input, typed or pasted, is cut to ten characters by the field itself.
    Epasse->setMaxLength(10);
    Epasse->setEchoMode(QLineEdit::Password);
    setTabOrder(Etitre, Eauteur);
    setTabOrder(Eauteur, Epasse);

    // The two buttons sit evenly in the 273 pixels: 16 are left before this one, and the other
    // ends at 144 + 113 = 257, leaving 16 after it.
    Bcreer =
        BoutonTexte(Panel1, QStringLiteral("VALIDER"), QRect(16, 160, 113, 25), Police(13, true));
    // The edits start empty and no change has been signalled yet, so the state EtitreChange would
    // compute is set by hand.
    Bcreer->setEnabled(false);
    SpeedButton2 =
        BoutonTexte(Panel1, QStringLiteral("ANNULER"), QRect(144, 160, 113, 25), Police(13, true));

    for (QLineEdit* edit : {Etitre, Eauteur, Epasse})
        Relier(boites_, edit, &QLineEdit::textChanged, this, &TFcreer::EtitreChange);
    Relier(boites_, Epasse, &QLineEdit::returnPressed, this, &TFcreer::EpasseKeyPress);
    Relier(boites_, Bcreer, &QToolButton::clicked, this, &TFcreer::BcreerClick);
    Relier(boites_, SpeedButton2, &QToolButton::clicked, this, &TFcreer::SpeedButton2Click);
}

// On failure it returns before touching anything, so edition_ and the fields keep what the
// previous opening gave them. On success the setText calls also update VALIDER, through
// textChanged and EtitreChange.
bool TFcreer::Preparer(ModeEditeur mode) {
    auto edition = editeur_.Ouvrir(mode);
    if (!edition) return false;
    edition_ = std::move(*edition);
    Etitre->setText(VersQString(edition_.titre));
    Eauteur->setText(VersQString(edition_.auteur));
    Epasse->clear();
    const Textes textes = TextesDuMode(mode);
    Ltitre->setText(QString::fromUtf8(textes.titre));
    Label5->setText(QString::fromUtf8(textes.explication));
    return true;
}

void TFcreer::showEvent(QShowEvent* evenement) {
    Centrer(this);
    QDialog::showEvent(evenement);
    FormShow();
}

// Creation starts at the title; the two other modes start at the password, the one thing their
// explanation asks for.
void TFcreer::FormShow() {
    (edition_.mode == ModeEditeur::Creation ? Etitre : Epasse)->setFocus();
}

// An empty password does not hold the button back: whether it is acceptable is left to Valider.
void TFcreer::EtitreChange() {
    Bcreer->setEnabled(!Etitre->text().isEmpty() && !Eauteur->text().isEmpty());
}

// Enter in the field is signalled whatever the button's state, so the check keeps it from
// validating without a title or an author.
void TFcreer::EpasseKeyPress() {
    if (Bcreer->isEnabled()) BcreerClick();
}

void TFcreer::SpeedButton2Click() {
    reject();
}

void TFcreer::Refuser(const QString& message) {
    boites_.Afficher(message, QStringLiteral("Sauvegarde impossible"), IconeBoite::Aucune);
}

void TFcreer::BcreerClick() {
    Saisies saisies;
    // Deletion skips the conversion of the title and the author, so a character in them that
    // cannot be converted does not block it.
    if (edition_.mode == ModeEditeur::Suppression) {
        // Only the password matters; one that cannot even be typed into a file matches none.
        const auto passe = DepuisQString(Epasse->text());
        if (!passe) {
            Refuser(QStringLiteral("Mot de passe incorrect !"));
            return;
        }
        saisies.passe = *passe;
    } else {
        const auto titre = DepuisQString(Etitre->text());
        const auto auteur = DepuisQString(Eauteur->text());
        const auto passe = DepuisQString(Epasse->text());
        // One failed conversion is enough to stop here, before Valider is called; the fields keep
        // their text for correction.
        if (!titre || !auteur || !passe) {
            Refuser(QStringLiteral("Un des caractères que tu as tapés ne peut pas être "
                                   "enregistré. Remplace-le par un autre."));
            return;
        }
        saisies = {*titre, *auteur, *passe};
    }

    // Only Faite closes the dialog. The other results leave it open with the fields as typed, and
    // RienAFaire does so without a message.
    switch (editeur_.Valider(edition_, saisies)) {
    case Validation::Faite:
        accept();
        // Shown again only once the editor is closed: whatever the reload reports (a file it
        // cannot read, a first problem it cannot draw) comes over the main window.
        if (edition_.mode == ModeEditeur::Suppression) partie_.ChargerListe();
        break;
    case Validation::RienAFaire:
        break;
    case Validation::TexteNonEnregistrable:
        // Which bytes are refused depends on where they stand in the line, so no example
        // would hold everywhere.
        Refuser(QStringLiteral("Un des caractères que tu as tapés ne peut pas être enregistré "
                               "à cette place dans un problème. Remplace-le par un autre."));
        break;
    case Validation::TitreInutilisable:
        Refuser(QStringLiteral("Ce titre ne peut pas servir de nom de fichier : "
                               "évite / et \\, les caractères de contrôle, « . » et « .. »."));
        break;
    case Validation::FichierExistant:
        Refuser(QStringLiteral("Un fichier du même nom existe déjà"));
        break;
    case Validation::MotDePasseIncorrect:
        Refuser(QStringLiteral("Mot de passe incorrect !"));
        break;
    }
}
