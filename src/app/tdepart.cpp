#include "app/tdepart.h"

#include "app/banniere.h"
#include "app/vue_raster.h"
#include "board/souris.h"
#include "board/verification.h"
#include "problems/ui/tfcreer.h"
#include "services/fenetre.h"
#include "services/texte.h"
#include "windows/tfbravo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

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

} // namespace

std::string AvecSeparateurFinal(std::string dossier) {
    if (dossier.empty() || dossier.back() != '/') dossier.push_back('/');
    return dossier;
}

TDepart::TDepart(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    Colorer(this, QPalette::Window, argent);
    Colorer(this, QPalette::Button, argent);
    CreerControles();
    FormCreate();
}

TDepart::~TDepart() = default;

void TDepart::CreerControles() {
    Image1 = new Banniere(this);
    Image1->move(8, 9);

    DX = new VueRaster(jeu.plateau.surface, this);
    DX->move(8, 40);
    DX->setMouseTracking(true);
    jeu.plateau.presenter = [this] { DX->presenter(); };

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

    DX2 = new VueRaster(jeu.apercu.surface, this);
    DX2->move(320, 98);
    jeu.apercu.presenter = [this] { DX2->presenter(); };
    jeu.apercu.afficherAuteur = [this](const std::string& texte) {
        Lauteur->setText(VersQString(texte));
    };
    jeu.listeModifiee = [this] { AfficherListe(); };

    Pfleches2 = Panneau(this, 320, 312, 201, 27);
    BG = Bouton(Pfleches2, 0, 0, "Tout déplacer vers la gauche", "gauche");
    BH = Bouton(Pfleches2, 24, 0, "Tout déplacer vers le haut", "haut");
    BBB = Bouton(Pfleches2, 48, 0, "Tout déplacer vers le bas", "bas");
    BD = Bouton(Pfleches2, 72, 0, "Tout déplacer vers la droite", "droite");
    SpeedButton9 = Bouton(Pfleches2, 144, 0, "Odrin's family only", "solution");
    SpeedButton7 = Bouton(Pfleches2, 176, 0, "Envoyer ce problème à un(e) ami(e)", "enveloppe");

    n1 = ImageCachee(this, "note");
    n2 = ImageCachee(this, "note_barree");

    connect(SpeedButton6, &QToolButton::clicked, this, &TDepart::SpeedButton6Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TDepart::SpeedButton8Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TDepart::SpeedButton1Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TDepart::SpeedButton5Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TDepart::SpeedButton3Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TDepart::SpeedButton2Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TDepart::SpeedButton4Click);
    // Only the player's own choice shows a problem: a selection made by the program (the
    // editor selects a problem it has just created) must not reset the board.
    connect(Liste, &QComboBox::activated, this, &TDepart::ListeChange);
    connect(BG, &QToolButton::clicked, this, &TDepart::BGClick);
    connect(BH, &QToolButton::clicked, this, &TDepart::BHClick);
    connect(BBB, &QToolButton::clicked, this, &TDepart::BBBClick);
    connect(BD, &QToolButton::clicked, this, &TDepart::BDClick);
    // The peek answers any mouse button, on press and on release.
    SpeedButton9->installEventFilter(this);

    connect(DX, &VueRaster::sourisDeplacee, this, &TDepart::DXMouseMove);
    connect(DX, &VueRaster::boutonEnfonce, this, &TDepart::DXMouseDown);
    connect(DX, &VueRaster::clic, this, &TDepart::DXClick);
}

void TDepart::FormCreate() {
    // The frame drawn around the window gives the window its size.
    setFixedSize(largeurFenetre, hauteurFenetre);
    jeu.repertoire = AvecSeparateurFinal(std::filesystem::current_path().string());
    jeu.plateau.pieceTenue = -1;
    jeu.plateau.pieceSurvolee = -1;
    premierAffichage = true;
    jeu.modeCreation = false;
    jeu.plateau.coups = 0;
    jeu.liste.problemeAffiche = -1;
    jeu.sonActif = true;
    jeu.bitmapCourant = std::make_unique<Raster>(200, 200);
    jeu.bitmapModele = std::make_unique<Raster>(200, 200);
}

void TDepart::definirFenetres(TFcreer* creer, TFbravo* bravo, TFap* ap, TFmail* mail) {
    Fcreer = creer;
    Fbravo = bravo;
    Fap = ap;
    Fmail = mail;
}

void TDepart::FormPaint() {
    if (!premierAffichage) return;
    PositionDepart(jeu.plateau);
    premierAffichage = false;
    // Loading may fail with a message box: never from inside a paint event.
    QTimer::singleShot(0, this, &TDepart::ChargerListe);
}

void TDepart::ChargerListe() {
    const ListeAMontrer montrer(jeu);
    const auto erreur = ::ChargerListe(jeu.liste, jeu.repertoire);
    ::ListeChange(jeu.liste, jeu.apercu, jeu.plateau);
    if (erreur) throw *erreur;
}

void TDepart::ListeChange(int index) {
    jeu.liste.selection = index;
    ::ListeChange(jeu.liste, jeu.apercu, jeu.plateau);
}

void TDepart::SpeedButton5Click() {
    const ListeAMontrer montrer(jeu);
    ProblemeSuivant(jeu.liste, jeu.apercu, jeu.plateau);
}

void TDepart::SpeedButton1Click() {
    const ListeAMontrer montrer(jeu);
    TirageAleatoire(jeu.liste, jeu.apercu, jeu.plateau);
}

void TDepart::AfficherListe() {
    const QSignalBlocker bloque(Liste);
    const auto& problemes = jeu.liste.problemes;
    bool memes = Liste->count() == jeu.liste.nbProblemes();
    for (int i = 0; memes && i < Liste->count(); ++i)
        memes = Liste->itemText(i) == VersQString(problemes[static_cast<std::size_t>(i)].titre);
    if (!memes) {
        Liste->clear();
        for (const Tprobleme& p : problemes) Liste->addItem(VersQString(p.titre));
    }
    Liste->setCurrentIndex(jeu.liste.selection);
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
    if (Fcreer && Fcreer->Preparer(mode)) Fcreer->exec();
}

void TDepart::SpeedButton6Click() {
    PositionDepart(jeu.plateau);
}

void TDepart::SpeedButton8Click() {
    close();
}

void TDepart::FormClose() {
    jeu.bitmapCourant.reset();
    jeu.bitmapModele.reset();
}

void TDepart::DXMouseMove(int x, int y) {
    switch (::DXMouseMove(jeu.plateau, x, y)) {
    case Curseur::Cache:
        DX->setCursor(Qt::BlankCursor);
        break;
    case Curseur::Main:
        DX->setCursor(Qt::PointingHandCursor);
        break;
    case Curseur::Fleche:
        DX->setCursor(Qt::ArrowCursor);
        break;
    }
}

void TDepart::DXMouseDown(Qt::MouseButton bouton) {
    if (bouton == Qt::RightButton && TournerPieceTenue(jeu.plateau) && jeu.sonActif) DemarrerSon(3);
}

void TDepart::DXClick() {
    switch (::DXClick(jeu.plateau)) {
    case ResultatClic::Rien:
        break;
    case ResultatClic::Prise:
        if (jeu.sonActif) DemarrerSon(0);
        Pfleches->setEnabled(false);
        Pfleches2->setEnabled(false);
        DX->setCursor(Qt::BlankCursor);
        break;
    case ResultatClic::Depose:
        if (jeu.sonActif) DemarrerSon(1);
        DX->setCursor(Qt::ArrowCursor);
        Pfleches->setEnabled(true);
        Pfleches2->setEnabled(true);
        VerificationSolution();
        break;
    }
}

void TDepart::VerificationSolution() {
    const Tprobleme* modele = jeu.liste.ProblemeSelectionne();
    if (!modele) return;
    NormaliserPosition(jeu.plateau, jeu.positionCourante);
    if (!ComparerProblemes(jeu.positionCourante, *modele, *jeu.bitmapCourant, *jeu.bitmapModele))
        return;
    if (jeu.sonActif) DemarrerSon(2);
    if (Fbravo) Fbravo->Afficher(jeu.plateau.coups);
    ArreterSon(2);
}

void TDepart::DemarrerSon(int) {}
void TDepart::ArreterSon(int) {}

void TDepart::BGClick() {
    DeplacerTout(jeu.plateau, -pasGrille, 0);
}
void TDepart::BHClick() {
    DeplacerTout(jeu.plateau, 0, -pasGrille);
}
void TDepart::BBBClick() {
    DeplacerTout(jeu.plateau, 0, pasGrille);
}
void TDepart::BDClick() {
    DeplacerTout(jeu.plateau, pasGrille, 0);
}

void TDepart::SpeedButton9MouseDown() {
    // A second button pressed during the peek would save the solution over the player's
    // pieces, and the release would then leave the solution on the board.
    const Tprobleme* probleme = jeu.liste.ProblemeSelectionne();
    if (!probleme || solutionMontree) return;
    positionSauvee = SauverPosition(jeu.plateau);
    solutionMontree = true;
    PlacerSolution(jeu.plateau, *probleme);
}

void TDepart::SpeedButton9MouseUp() {
    if (!solutionMontree) return;
    solutionMontree = false;
    RestaurerPosition(jeu.plateau, positionSauvee);
}

bool TDepart::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == SpeedButton9) {
        switch (evenement->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            SpeedButton9MouseDown();
            break;
        case QEvent::MouseButtonRelease:
            SpeedButton9MouseUp();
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
}

void TDepart::paintEvent(QPaintEvent*) {
    FormPaint();
    // Shape1: the 2-pixel black frame along the window's edges.
    QPainter p(this);
    const QColor noir(0, 0, 0);
    p.fillRect(0, 0, largeurFenetre, 2, noir);
    p.fillRect(0, hauteurFenetre - 2, largeurFenetre, 2, noir);
    p.fillRect(0, 0, 2, hauteurFenetre, noir);
    p.fillRect(largeurFenetre - 2, 0, 2, hauteurFenetre, noir);
}

void TDepart::closeEvent(QCloseEvent* evenement) {
    FormClose();
    evenement->accept();
}
