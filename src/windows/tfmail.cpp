#include "windows/tfmail.h"

#include "mail/adresse_locale.h"
#include "services/boites.h"
#include "services/erreurs.h"
#include "services/liens.h"
#include "services/texte.h"
#include "windows/fenetre.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QToolButton>

#include <utility>

namespace {

QString Texte(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QLineEdit* Saisie(QWidget* parent, QRect zone) {
    auto* saisie = new QLineEdit(parent);
    saisie->setGeometry(zone);
    saisie->setFrame(false);
    return saisie;
}

// A file name is whatever bytes the system holds: UTF-8 as the system writes them, or the
// game's own Windows-1252 when the editor named the file after a title.
QString TexteDuChemin(const std::string& chemin) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8.decode(QByteArrayView(chemin.data(), chemin.size()));
    return utf8.hasError() ? VersQString(chemin) : texte;
}

IconeBoite Icone(IconeRefus icone) {
    return icone == IconeRefus::Information ? IconeBoite::Information : IconeBoite::Aucune;
}

} // namespace

TFmail::TFmail(Partie& partie, const ServicesCourrier& services, QWidget* parent)
    : QDialog(parent), partie_(partie), services_(services) {
    PreparerFenetreSansBord(this, QSize(largeurFenetre, hauteurFenetre));
    CreerControles();
    Boites& b = services_.boites;
    Relier(b, Button1, &QToolButton::clicked, this, &TFmail::Button1Click);
    Relier(b, Annuler, &QToolButton::clicked, this, &TFmail::AnnulerClick);
    Relier(b, SpeedButton1, &QToolButton::clicked, this, &TFmail::SpeedButton1Click);
    FormCreate();
}

TFmail::~TFmail() {
    if (envoi_.joinable()) {
        envoi_.request_stop();
        envoi_.join();
    }
}

void TFmail::CreerControles() {
    Image1 = Embleme(this);
    Ltitre = Etiquette(this, QStringLiteral("Envoyer un problème par e-mail"),
                       QRect(32, 8, 273, 25), Police(16, true));
    Bevel1 = Trait(this, 8, 32, 305);
    Label5 = Etiquette(this,
                       QStringLiteral("Pour expédier ce problème à un(e) ami(e), complète le "
                                      "formulaire et clique sur ENVOYER."),
                       QRect(8, 40, 305, 33), Police(11));
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Bevel3 = Trait(this, 8, 72, 305);

    Label7 = Etiquette(this, QStringLiteral("Expéditeur ou Pseudo : "), QRect(7, 87, 146, 16),
                       Police(13));
    Lexp = Saisie(this, QRect(150, 86, 163, 19));
    Label1 = Etiquette(this, QStringLiteral("Destinataire : "), QRect(7, 111, 82, 16), Police(13));
    Ldest = Saisie(this, QRect(86, 110, 99, 19));
    Label8 = Etiquette(this, QStringLiteral("@"), QRect(183, 113, 26, 16), Police(13, true));
    Label8->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Ldest2 = Saisie(this, QRect(206, 110, 107, 19));
    Label6 = Etiquette(this, QStringLiteral("Mon fournisseur d'accès : "), QRect(8, 137, 161, 16),
                       Police(13));
    Lfour = new QComboBox(this);
    Lfour->setGeometry(160, 136, 153, 21);
    Lfour->setEditable(true);
    // What the player types is used as it is, never added to the list.
    Lfour->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string_view choix : choixFournisseurs) Lfour->addItem(Texte(choix));
    Label9 =
        Etiquette(this, QStringLiteral("Mon identifiant : "), QRect(8, 167, 97, 16), Police(13));
    Lid = Saisie(this, QRect(102, 166, 211, 19));
    Label10 = Etiquette(this, QStringLiteral("Mon mot de passe de messagerie :  "),
                        QRect(8, 191, 217, 16), Police(13));
    Lpasse = Saisie(this, QRect(224, 190, 89, 19));
    Lpasse->setEchoMode(QLineEdit::Password);
    Label2 = Etiquette(this, QStringLiteral("Message: "), QRect(8, 215, 97, 16), Police(13));
    Memo = new QPlainTextEdit(this);
    Memo->setGeometry(8, 232, 305, 73);
    Memo->setFrameShape(QFrame::NoFrame);
    Memo->setTabChangesFocus(true);

    Bevel2 = Trait(this, 8, 312, 305);
    Button1 =
        BoutonTexte(this, QStringLiteral("ENVOYER"), QRect(16, 320, 97, 25), Police(13, true));
    Annuler =
        BoutonTexte(this, QStringLiteral("ANNULER"), QRect(208, 320, 97, 25), Police(13, true));
    Bevel4 = Trait(this, 8, 352, 305);
    SpeedButton1 = BoutonTexte(this, QStringLiteral("Utiliser mon logiciel de messagerie habituel"),
                               QRect(8, 360, 305, 25), Police(13));
    // The keyboard stays in the fields.
    for (QToolButton* bouton : {Button1, Annuler, SpeedButton1})
        bouton->setFocusPolicy(Qt::NoFocus);

    setTabOrder(Lexp, Ldest);
    setTabOrder(Ldest, Ldest2);
    setTabOrder(Ldest2, Lfour);
    setTabOrder(Lfour, Lid);
    setTabOrder(Lid, Lpasse);
    setTabOrder(Lpasse, Memo);
}

void TFmail::FormCreate() {
    Lfour->setCurrentIndex(0);
    setFixedSize(largeurFenetre, hauteurFenetre);
}

bool TFmail::Preparer() {
    auto chemin = partie_.CheminSelectionne();
    if (!chemin) return false;
    pieceJointe = std::move(*chemin);
    Memo->setPlainText(Texte(texteMemo));
    return true;
}

Formulaire TFmail::LireFormulaire() const {
    // The password's UTF-8 bytes are wiped once copied, so that only the form holds them.
    QByteArray passe = Lpasse->text().toUtf8();
    Formulaire f{Lexp->text().toStdString(),   Ldest->text().toStdString(),
                 Ldest2->text().toStdString(), Lfour->currentText().toStdString(),
                 Lid->text().toStdString(),    std::string(passe.constData(), passe.size())};
    passe.fill('\0');
    return f;
}

void TFmail::Refuser(const Refus& refus) {
    services_.boites.Afficher(Texte(refus.texte), Texte(refus.titre), Icone(refus.icone));
    QWidget* champ = nullptr;
    switch (refus.focus) {
    case Champ::Aucun:
        break;
    case Champ::Ldest:
        champ = Ldest;
        break;
    case Champ::Ldest2:
        champ = Ldest2;
        break;
    case Champ::Lfour:
        champ = Lfour;
        break;
    case Champ::Lid:
        champ = Lid;
        break;
    case Champ::Lpasse:
        champ = Lpasse;
        break;
    }
    if (champ) champ->setFocus();
}

void TFmail::Button1Click() {
    if (envoiEnCours()) return;
    std::vector<std::string> lignes;
    for (const QString& ligne : Memo->toPlainText().split(QLatin1Char('\n'))) {
        lignes.push_back(ligne.toStdString());
    }
    const QString nom = TexteDuChemin(pieceJointe).section(QLatin1Char('/'), -1);

    // The checks and the exchange run on a thread of their own: the first check reads the
    // machine's network interfaces, an international name is converted by the exchange (which
    // may load it then), and the exchange waits on the network, while the window goes on
    // repainting and serving its events. The outcome comes back here as an event.
    BoutonsActifs(false);
    envoi_ = std::jthread(
        [this, &services = services_, formulaire = LireFormulaire(), lignes = std::move(lignes),
         piece = PieceJointe{pieceJointe, nom.toStdString()}](std::stop_token arret) {
            try {
                const auto idn = [&services](std::string_view nom) {
                    return services.courrier.NomInternational(nom);
                };
                if (auto refus =
                        VerifierFormulaire(services.adresseLocale.Lire(), formulaire, idn)) {
                    refusEnvoi_ = std::move(refus);
                } else {
                    const Compte compte(formulaire.Lid, formulaire.Lpasse);
                    acheminement_ = services.courrier.Envoyer(Composer(formulaire, lignes, piece),
                                                              formulaire.Lfour, compte, arret);
                }
            } catch (...) {
                erreurEnvoi_ = std::current_exception();
            }
            // By name: the call is built and handed over inside Qt Core, and carries nothing of
            // ours; the outcome is handed over by the join below.
            QMetaObject::invokeMethod(this, "EnvoiTermine", Qt::QueuedConnection);
        });
}

void TFmail::EnvoiTermine() {
    // The thread has nothing left to do but end; once joined, all it wrote is ours.
    envoi_.join();
    const bool arrete = envoi_.get_stop_token().stop_requested();
    const std::exception_ptr erreur = std::exchange(erreurEnvoi_, nullptr);
    const std::optional<Refus> refus = std::exchange(refusEnvoi_, std::nullopt);
    BoutonsActifs(true);
    if (refus) {
        // Nothing was sent, and the password stays for the corrected form.
        if (arrete)
            QDialog::reject();
        else
            Refuser(*refus);
        return;
    }
    // The password served this send alone.
    Lpasse->clear();
    if (erreur && arrete) {
        // The player stopped it: there is nothing to tell.
        QDialog::reject();
        return;
    }
    Proteger(services_.boites, [&] {
        if (erreur) std::rethrow_exception(erreur);
        const QString texte = acheminement_ == Acheminement::EnClair
                                  ? QStringLiteral("Le message a bien été envoyé. Aucun service "
                                                   "chiffré n'a répondu : il est parti en clair, "
                                                   "par le port 25, sans ton mot de passe.")
                                  : QStringLiteral("Le message a bien été envoyé.");
        services_.boites.Afficher(texte, QStringLiteral("Opération terminée."), IconeBoite::Aucune);
        accept();
    });
}

void TFmail::BoutonsActifs(bool actifs) {
    // ANNULER stays: it stops a send.
    for (QToolButton* bouton : {Button1, SpeedButton1}) bouton->setEnabled(actifs);
}

void TFmail::ArreterEnvoi() {
    envoi_.request_stop();
}

void TFmail::AnnulerClick() {
    reject();
}

void TFmail::reject() {
    if (envoiEnCours()) {
        ArreterEnvoi();
        return;
    }
    QDialog::reject();
}

void TFmail::SpeedButton1Click() {
    const std::string lien = LienMailto(Ldest->text().toStdString(), Ldest2->text().toStdString(),
                                        TexteDuChemin(pieceJointe).toStdString());
    // Whether a program opened it or not, the player is done with this window.
    services_.liens.Ouvrir(lien);
    accept();
}

void TFmail::showEvent(QShowEvent* evenement) {
    Centrer(this);
    QDialog::showEvent(evenement);
}

void TFmail::closeEvent(QCloseEvent* evenement) {
    if (envoiEnCours()) {
        // The window closes once the stopped send has ended.
        evenement->ignore();
        ArreterEnvoi();
        return;
    }
    QDialog::closeEvent(evenement);
}

void TFmail::paintEvent(QPaintEvent*) {
    // S1: dark green inside a white frame 2 pixels wide.
    QPainter p(this);
    p.fillRect(0, 0, largeurFenetre, hauteurFenetre, Qt::white);
    p.fillRect(2, 2, largeurFenetre - 4, hauteurFenetre - 4, QColor(0, 100, 0));
}
