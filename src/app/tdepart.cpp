#include "app/tdepart.h"

#include "app/banniere.h"
#include "app/vue_raster.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "problems/forme_fichier.h"
#include "services/erreurs.h"
#include "services/texte.h"
#include "windows/fenetre.h"
#include "windows/tfap.h"
#include "windows/tfbravo.h"
#include "windows/tfcreer.h"
#include "windows/tfmail.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr QColor argent(192, 192, 192);

QFrame* Panneau(QWidget* parent, int x, int y, int largeur, int hauteur) {
    auto* panneau = new QFrame(parent);
    panneau->setFrameShape(QFrame::NoFrame);
    panneau->setGeometry(x, y, largeur, hauteur);
    return panneau;
}

QToolButton* Bouton(QWidget* panneau, int x, int y, const char* indice, const char* glyphe) {
    auto* bouton = new QToolButton(panneau);
    bouton->setGeometry(x, y, 25, 25);
    bouton->setAutoRaise(true);
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setToolTip(QString::fromUtf8(indice));
    if (glyphe) {
        bouton->setIcon(QIcon(QStringLiteral(":/glyphes/%1.svg").arg(QLatin1String(glyphe))));
        bouton->setIconSize(QSize(20, 20));
    }
    return bouton;
}

QLabel* ImageCachee(QWidget* parent, const char* glyphe) {
    auto* image = new QLabel(parent);
    image->setFixedSize(20, 20);
    image->setPixmap(
        QIcon(QStringLiteral(":/glyphes/%1.svg").arg(QLatin1String(glyphe))).pixmap(20, 20));
    image->hide();
    return image;
}

std::string NomDansLeDossier(const std::string& chemin) {
    return std::filesystem::path(chemin).filename().string();
}

ErreurES Nomme(const std::string& chemin, const std::string& raison) {
    return ErreurForme(raison).Nommee(NomDansLeDossier(chemin));
}

// Why the file the player opened is no problem to show: it cannot be read, or its bytes are
// not a problem's, or a piece names no image (which the list would only say once selected).
std::optional<ErreurES> RefusDuFichier(const std::string& chemin) {
    std::string octets;
    try {
        octets = LireOctetsProbleme(chemin);
    } catch (const ErreurES& e) {
        return e.Nommee(NomDansLeDossier(chemin));
    }
    if (auto message = MessageForme(ExaminerForme(octets))) return Nomme(chemin, *message);
    return std::nullopt;
}

} // namespace

std::string AvecSeparateurFinal(std::string dossier) {
    if (dossier.empty() || dossier.back() != '/') dossier.push_back('/');
    return dossier;
}

TDepart::TDepart(Partie& partie, const Services& services, QWidget* parent)
    : QWidget(parent), partie_(partie), services_(services) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    Colorer(this, QPalette::Window, argent);
    Colorer(this, QPalette::Button, argent);
    CreerControles();
    Relier();
    FormCreate();
    Fcreer = new TFcreer(partie_, services_.boites, this);
    Fbravo = new TFbravo(services_.boites, this);
    Fap = new TFap(services_.liens, services_.boites, this);
    Fmail = new TFmail(
        partie_, {services_.boites, services_.liens, services_.courrier, services_.adresseLocale},
        this);
    abonnement_ = partie_.Abonner(*this);
}

void TDepart::PlateauPresente(const Zone& zone) {
    DX->presenter(QRect(zone.x, zone.y, zone.largeur, zone.hauteur));
}

void TDepart::ApercuPresente() {
    DX2->presenter();
}

void TDepart::AuteurAffiche(const std::string& texte) {
    Lauteur->setText(VersQString(texte));
}

void TDepart::ListeModifiee() {
    AfficherListe();
}

void TDepart::CreerControles() {
    Image1 = new Banniere(this);
    Image1->move(8, 9);

    DX = new VueRaster(partie_.plateau().surface, this);
    DX->move(8, 40);
    DX->setMouseTracking(true);

    Pfleches = Panneau(this, 272, 8, 249, 31);
    SpeedButton6 = Bouton(Pfleches, 8, 1, "Position de départ", "carre");
    SpeedButton1 = Bouton(Pfleches, 32, 1, "Tirage aléatoire", "de");
    SpeedButton5 = Bouton(Pfleches, 56, 1, "Problème suivant", "suivant");
    SpeedButton3 = Bouton(Pfleches, 88, 1, "Créer un nouveau problème", "nouveau");
    SpeedButton2 = Bouton(Pfleches, 112, 1, "Modifier le problème", "disquette");
    SpeedButton4 = Bouton(Pfleches, 136, 1, "Supprimer le problème", "supprimer");
    Bson = Bouton(Pfleches, 168, 1, "Effets sonores", "note");
    baide = Bouton(Pfleches, 192, 1, "A propos", nullptr);
    baide->setText(QStringLiteral("?"));
    baide->setFont(Police(21, true));
    Colorer(baide, QPalette::ButtonText, Qt::blue);
    SpeedButton8 = Bouton(Pfleches, 224, 1, "Quitter", "stop");

    Liste = new QComboBox(this);
    Liste->setEditable(false);
    Liste->setGeometry(320, 48, 201, 21);

    Lauteur = new QLabel(this);
    Lauteur->setTextFormat(Qt::PlainText); // an author from anyone's file is never markup
    Lauteur->setGeometry(320, 72, 201, 17);
    Lauteur->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Colorer(Lauteur, QPalette::WindowText, QColor(0, 0, 128));

    DX2 = new VueRaster(partie_.surfaceApercu(), this);
    DX2->move(320, 98);

    Pfleches2 = Panneau(this, 320, 312, 201, 27);
    BG = Bouton(Pfleches2, 0, 0, "Tout déplacer vers la gauche", "gauche");
    BH = Bouton(Pfleches2, 24, 0, "Tout déplacer vers le haut", "haut");
    BBB = Bouton(Pfleches2, 48, 0, "Tout déplacer vers le bas", "bas");
    BD = Bouton(Pfleches2, 72, 0, "Tout déplacer vers la droite", "droite");
    SpeedButton9 = Bouton(Pfleches2, 144, 0, "Odrin's family only", "solution");
    SpeedButton7 = Bouton(Pfleches2, 176, 0, "Envoyer ce problème à un(e) ami(e)", "enveloppe");

    n1 = ImageCachee(this, "note");
    n2 = ImageCachee(this, "note_barree");
}

void TDepart::Relier() {
    Boites& b = services_.boites;
    ::Relier(b, SpeedButton6, &QToolButton::clicked, this, &TDepart::SpeedButton6Click);
    ::Relier(b, SpeedButton8, &QToolButton::clicked, this, &TDepart::SpeedButton8Click);
    ::Relier(b, SpeedButton1, &QToolButton::clicked, this, &TDepart::SpeedButton1Click);
    ::Relier(b, SpeedButton5, &QToolButton::clicked, this, &TDepart::SpeedButton5Click);
    ::Relier(b, SpeedButton3, &QToolButton::clicked, this, &TDepart::SpeedButton3Click);
    ::Relier(b, SpeedButton2, &QToolButton::clicked, this, &TDepart::SpeedButton2Click);
    ::Relier(b, SpeedButton4, &QToolButton::clicked, this, &TDepart::SpeedButton4Click);
    ::Relier(b, Bson, &QToolButton::clicked, this, &TDepart::BsonClick);
    ::Relier(b, baide, &QToolButton::clicked, this, &TDepart::baideClick);
    // Only the player's own choice shows a problem: a selection made by the program (the
    // editor selects a problem it has just created) must not reset the board.
    ::Relier(b, Liste, &QComboBox::activated, this, &TDepart::ListeChange);
    ::Relier(b, BG, &QToolButton::clicked, this, &TDepart::BGClick);
    ::Relier(b, BH, &QToolButton::clicked, this, &TDepart::BHClick);
    ::Relier(b, BBB, &QToolButton::clicked, this, &TDepart::BBBClick);
    ::Relier(b, BD, &QToolButton::clicked, this, &TDepart::BDClick);
    ::Relier(b, SpeedButton7, &QToolButton::clicked, this, &TDepart::SpeedButton7Click);
    // The peek answers any mouse button, on press and on release.
    SpeedButton9->installEventFilter(this);

    ::Relier(b, DX, &VueRaster::sourisDeplacee, this, &TDepart::DXMouseMove);
    ::Relier(b, DX, &VueRaster::boutonEnfonce, this, &TDepart::DXMouseDown);
    ::Relier(b, DX, &VueRaster::clic, this, &TDepart::DXClick);
}

void TDepart::FormCreate() {
    // The frame drawn around the window gives the window its size.
    setFixedSize(largeurFenetre, hauteurFenetre);
    premierAffichage = true;
}

void TDepart::FormPaint() {
    if (!premierAffichage) return;
    premierAffichage = false;
    partie_.PositionDepart();
    // Loading may fail with a message box: never from inside the event that shows the window.
    QTimer::singleShot(0, this, [this] { Proteger(services_.boites, [this] { ChargerListe(); }); });
}

void TDepart::ChargerListe() {
    // The folder's own failure waits until the file asked for is shown or refused.
    std::optional<ErreurES> erreur;
    try {
        partie_.ChargerListe();
    } catch (const ErreurES& e) {
        if (fichierDemande_.empty()) throw;
        erreur = e;
    }
    if (!fichierDemande_.empty()) {
        const std::string chemin = std::exchange(fichierDemande_, {});
        auto refus = RefusDuFichier(chemin);
        if (!refus && !partie_.ChoisirFichier(NomDansLeDossier(chemin)))
            refus = Nomme(chemin, "Ce n'est pas un fichier de problème");
        if (refus) {
            // The list may have left the same file out for the same reason: said once.
            if (erreur && refus->what() == std::string_view(erreur->what())) erreur.reset();
            SignalerErreur(services_.boites, QString::fromUtf8(refus->what()));
        }
    }
    if (erreur) throw *erreur;
}

void TDepart::ListeChange(int index) {
    partie_.ListeChange(index);
}

void TDepart::SpeedButton5Click() {
    partie_.ProblemeSuivant();
}

void TDepart::SpeedButton1Click() {
    partie_.TirageAleatoire();
}

void TDepart::AfficherListe() {
    const QSignalBlocker bloque(Liste);
    if (revisionAffichee_ != partie_.revisionListe()) {
        Liste->clear();
        for (const Tprobleme& p : partie_.problemes()) Liste->addItem(VersQString(p.titre));
        revisionAffichee_ = partie_.revisionListe();
    }
    Liste->setCurrentIndex(partie_.selection());
}

void TDepart::SpeedButton3Click() {
    OuvrirEditeur(ModeEditeur::Creation);
}
void TDepart::SpeedButton2Click() {
    OuvrirEditeur(ModeEditeur::Modification);
}
void TDepart::SpeedButton4Click() {
    OuvrirEditeur(ModeEditeur::Suppression);
}

void TDepart::OuvrirEditeur(ModeEditeur mode) {
    if (Fcreer->Preparer(mode)) Fcreer->exec();
}

void TDepart::SpeedButton7Click() {
    if (Fmail->Preparer()) Fmail->exec();
}

void TDepart::SpeedButton6Click() {
    partie_.PositionDepart();
}

void TDepart::SpeedButton8Click() {
    close();
}

void TDepart::FormClose() {
    // Played whatever the switch says, and to its end: the program ends right after.
    services_.sons.Demarrer(Son::Depart, true);
}

void TDepart::Jouer(Son son) {
    if (partie_.sonActif()) services_.sons.Demarrer(son);
}

void TDepart::BsonClick() {
    Bson->setIcon(QIcon((partie_.BasculerSon() ? n1 : n2)->pixmap()));
}

void TDepart::baideClick() {
    Jouer(Son::Apropos);
    Fap->exec();
    if (partie_.sonActif()) services_.sons.Arreter(Son::Apropos);
}

void TDepart::DXMouseMove(int x, int y) {
    switch (partie_.DXMouseMove(x, y)) {
    case Curseur::Cache:
        DefinirCurseur(Qt::BlankCursor);
        break;
    case Curseur::Main:
        DefinirCurseur(Qt::PointingHandCursor);
        break;
    case Curseur::Fleche:
        DefinirCurseur(Qt::ArrowCursor);
        break;
    }
}

void TDepart::DefinirCurseur(Qt::CursorShape forme) {
    // Moves come by the hundred while a piece is carried, and most leave the cursor as it is.
    if (DX->cursor().shape() != forme) DX->setCursor(forme);
}

void TDepart::DXMouseDown(Qt::MouseButton bouton) {
    if (bouton == Qt::RightButton && partie_.TournerPieceTenue()) Jouer(Son::Rotation);
}

void TDepart::BarresActives(bool actives) {
    Pfleches->setEnabled(actives);
    Pfleches2->setEnabled(actives);
}

void TDepart::DXClick() {
    switch (partie_.DXClick()) {
    case ResultatClic::Rien:
        return;
    case ResultatClic::Prise:
        Jouer(Son::Prise);
        BarresActives(false);
        DefinirCurseur(Qt::BlankCursor);
        return;
    case ResultatClic::Depose:
        Jouer(Son::Depose);
        DefinirCurseur(Qt::ArrowCursor);
        BarresActives(true);
        // Checked once the drop is shown, so that a problem the check cannot draw is reported
        // over a board that shows where the piece went.
        if (partie_.VerificationSolution()) Bravo();
        return;
    }
}

void TDepart::Bravo() {
    Jouer(Son::Bravo);
    Fbravo->Afficher(partie_.coups());
    services_.sons.Arreter(Son::Bravo);
}

void TDepart::BGClick() {
    partie_.DeplacerTout(-pasGrille, 0);
}
void TDepart::BHClick() {
    partie_.DeplacerTout(0, -pasGrille);
}
void TDepart::BBBClick() {
    partie_.DeplacerTout(0, pasGrille);
}
void TDepart::BDClick() {
    partie_.DeplacerTout(pasGrille, 0);
}

void TDepart::SpeedButton9MouseDown() {
    partie_.MontrerSolution();
}

void TDepart::SpeedButton9MouseUp() {
    partie_.CacherSolution();
}

bool TDepart::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == SpeedButton9) {
        switch (evenement->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            Proteger(services_.boites, [this] { SpeedButton9MouseDown(); });
            break;
        case QEvent::MouseButtonRelease:
            Proteger(services_.boites, [this] { SpeedButton9MouseUp(); });
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void TDepart::showEvent(QShowEvent* evenement) {
    CentrerSurEcran(this);
    QWidget::showEvent(evenement);
    // The pieces are in place before the board is first painted.
    Proteger(services_.boites, [this] { FormPaint(); });
}

void TDepart::paintEvent(QPaintEvent*) {
    // Shape1: the 2-pixel black frame along the window's edges.
    QPainter p(this);
    const QColor noir(0, 0, 0);
    p.fillRect(0, 0, largeurFenetre, 2, noir);
    p.fillRect(0, hauteurFenetre - 2, largeurFenetre, 2, noir);
    p.fillRect(0, 0, 2, hauteurFenetre, noir);
    p.fillRect(largeurFenetre - 2, 0, 2, hauteurFenetre, noir);
}

void TDepart::closeEvent(QCloseEvent* evenement) {
    Proteger(services_.boites, [this] { FormClose(); });
    evenement->accept();
}
