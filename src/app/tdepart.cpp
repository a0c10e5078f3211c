#include "app/tdepart.h"

#include "app/banniere.h"
#include "app/mode_dessin.h"
#include "app/poignee.h"
#include "app/surimpression.h"
#include "app/vue_raster.h"
#include "game/ouverture.h"
#include "problems/difficulte.h"
#include "services/erreurs.h"
#include "services/texte.h"
#include "windows/fenetre.h"
#include "windows/tfap.h"
#include "windows/tfbravo.h"
#include "windows/tfchoix.h"
#include "windows/tfcreer.h"
#include "windows/tfjouer.h"
#include "windows/tfmail.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>

#include <QToolButton>
#include <functional>
#include <utility>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

// Sees the events of what it is installed on before their receiver does; true uses one up.
class Filtre : public QObject {
  public:
    Filtre(QObject* parent, std::function<bool(QEvent*)> filtre)
        : QObject(parent), filtre_(std::move(filtre)) {}

  protected:
    bool eventFilter(QObject*, QEvent* evenement) override { return filtre_(evenement); }

  private:
    std::function<bool(QEvent*)> filtre_;
};

// A button that acts while held, whichever mouse button holds it: `appui` at the press (a
// double click's second press included), `relache` at the release, each through the error
// handler. The button's own handling goes on as ever.
void Maintenir(QToolButton* bouton, Boites& boites, std::function<void()> appui,
               std::function<void()> relache) {
    bouton->installEventFilter(new Filtre(bouton, [&boites, appui, relache](QEvent* evenement) {
        switch (evenement->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            Proteger(boites, appui);
            break;
        case QEvent::MouseButtonRelease:
            Proteger(boites, relache);
            break;
        default:
            break;
        }
        return false;
    }));
}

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

TDepart::~TDepart() {
    delete filtreApplication_;
}

TDepart::TDepart(Partie& partie, Progres& progres, const Services& services, QWidget* parent)
    : QWidget(parent), partie_(partie), progres_(progres), services_(services) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    Colorer(this, QPalette::Window, argent);
    Colorer(this, QPalette::Button, argent);
    CreerControles();
    RelierControles();
    FormCreate();
    Fcreer = new TFcreer(partie_, services_.boites, this);
    Fbravo = new TFbravo(services_.boites, this);
    Fap = new TFap(services_.liens, services_.boites, this);
    Fmail = new TFmail(
        partie_, {services_.boites, services_.liens, services_.courrier, services_.adresseLocale},
        this);
    Fjouer = new TFjouer(services_.boites, this);
    abonnement_ = partie_.Abonner(*this);
}

void TDepart::PlateauPresente(const Zone& zone) {
    DX->presenter(QRect(zone.x, zone.y, zone.largeur, zone.hauteur));
    // Most redraws are a carried piece moving: only a new count is worth the label's while.
    if (partie_.coups() != coupsAffiches_) AfficherStatut();
}

void TDepart::ApercuPresente() {
    DX2->presenter();
}

void TDepart::AuteurAffiche(const std::string& texte) {
    Lauteur->setText(VersQString(texte));
}

void TDepart::ListeModifiee() {
    AfficherListe();
    AfficherStatut();
}

void TDepart::SurimpressionModifiee() {
    DXsur->update();
}

void TDepart::HistoriqueModifie(bool peutAnnuler, bool peutRefaire) {
    annulable_ = peutAnnuler;
    refaisable_ = peutRefaire;
    // A solve begins a new history: the label then says it is solved.
    AfficherStatut();
}

void TDepart::AfficherStatut() {
    coupsAffiches_ = partie_.coups();
    // From the longest to the shortest: the first that fits is shown, the longest is the tip.
    std::array<QString, 3> formes;
    formes.fill(QStringLiteral("Coups : %1").arg(coupsAffiches_));
    const int selection = partie_.selection();
    if (const EntreeListe* entree = partie_.liste().EntreeSelectionnee()) {
        if (const auto meilleurs = progres_.MeilleursCoups(*entree)) {
            formes[0] += (*meilleurs > 1 ? QStringLiteral(" · Résolu en %1 coups")
                                         : QStringLiteral(" · Résolu en %1 coup"))
                             .arg(*meilleurs);
            formes[1] += QStringLiteral(" · Résolu en %1").arg(*meilleurs);
            formes[2] += QStringLiteral(" · Résolu en %1").arg(*meilleurs);
        }
        if (const auto reussite = progres_.MeilleureReussite(*entree);
            reussite && reussite->avecIndice)
            formes[0] += QStringLiteral(" avec l'aide des indices");
        if (niveau_.selection != selection || niveau_.revision != partie_.revisionListe()) {
            auto difficulte = entree->classement.difficulte;
            if (!difficulte) difficulte = MesurerDifficulte(entree->probleme());
            niveau_ = {selection, partie_.revisionListe(),
                       difficulte ? NiveauDifficulte(*difficulte) : 0};
        }
        if (niveau_.niveau > 0) {
            formes[0] += QStringLiteral(" · Niveau %1 sur 5").arg(niveau_.niveau);
            formes[1] += QStringLiteral(" · Niveau %1/5").arg(niveau_.niveau);
            formes[2] += QStringLiteral(" · Niv. %1/5").arg(niveau_.niveau);
        }
    }
    const int place = Lstatut->contentsRect().width();
    const auto tient = std::find_if(formes.begin(), formes.end() - 1, [&](const QString& forme) {
        return Lstatut->fontMetrics().horizontalAdvance(forme) <= place;
    });
    Lstatut->setText(*tient);
    Lstatut->setToolTip(formes[0]);
}

void TDepart::CreerControles() {
    Image1 = new Banniere(this);
    Image1->move(8, 9);
    // The window has no title bar: the banner, at its top, is where a player looks for one.
    new Poignee(Image1);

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
    ColorerTexteBouton(baide, Qt::blue);
    SpeedButton8 = Bouton(Pfleches, 224, 1, "Quitter", "stop");

    Liste = new QComboBox(this);
    Liste->setEditable(false);
    Liste->setGeometry(320, 48, 153, 21);
    // Beside the list, the help on the problem it shows, then the list as thumbnails.
    Bindice = Bouton(this, 473, 46,
                     "Un indice (H) : le contour d'une pièce à sa place.\n"
                     "Il s'efface dès que tu joues, ou avec H.",
                     "indice");
    Bchoix = Bouton(this, 498, 46, "Choisir parmi les problèmes en images (F2)", "choix");
    // Under the chooser, beside the author, in the gap above the preview that its panel covers.
    Bdessin = Bouton(this, 498, 71,
                     "Dessiner une figure (F3) : peins-la sur la grille, et le jeu te dit si "
                     "les sept pièces peuvent la construire.\n"
                     "Entrée la construit, Échap revient aux pièces.",
                     "crayon");
    Bdessin->setCheckable(true);

    Lauteur = new QLabel(this);
    Lauteur->setTextFormat(Qt::PlainText); // an author from anyone's file is never markup
    Lauteur->setGeometry(320, 72, 177, 17);
    Lauteur->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Colorer(Lauteur, QPalette::WindowText, QColor(0, 0, 128));

    DX2 = new VueRaster(partie_.surfaceApercu(), this);
    DX2->move(320, 98);

    // In the strip between the preview and the lower toolbar.
    Lstatut = new QLabel(this);
    Lstatut->setTextFormat(Qt::PlainText);
    Lstatut->setGeometry(320, 298, 201, 14);
    Lstatut->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Lstatut->setFont(Police(11));
    Colorer(Lstatut, QPalette::WindowText, QColor(0, 0, 0));

    Pfleches2 = Panneau(this, 320, 312, 201, 27);
    BG = Bouton(Pfleches2, 0, 0, "Tout déplacer vers la gauche", "gauche");
    BH = Bouton(Pfleches2, 24, 0, "Tout déplacer vers le haut", "haut");
    BBB = Bouton(Pfleches2, 48, 0, "Tout déplacer vers le bas", "bas");
    BD = Bouton(Pfleches2, 72, 0, "Tout déplacer vers la droite", "droite");
    SpeedButton9 = Bouton(Pfleches2, 144, 0, "Odrin's family only", "solution");
    SpeedButton7 = Bouton(Pfleches2, 176, 0, "Envoyer ce problème à un(e) ami(e)", "enveloppe");
    // In the gap the arrows leave before the peek, on the arrows' own 24-pixel step: the help
    // on playing sits with the other helps, below the board's side of the window.
    Bjouer = Bouton(Pfleches2, 96, 0,
                    "Comment jouer (F1)\n"
                    "Au clavier : Tab et Maj+Tab choisissent une pièce, les flèches la portent, "
                    "R ou Espace la tourne, Entrée la pose, Échap la remet où tu l'as prise.\n"
                    "Ctrl+Z annule le dernier coup, Ctrl+Maj+Z ou Ctrl+Y le refait.\n"
                    "F2 montre tous les problèmes en images, H un indice, F3 le dessin d'une "
                    "figure.",
                    nullptr);
    Bjouer->setText(QStringLiteral("i"));
    Bjouer->setFont(Police(19, true));
    ColorerTexteBouton(Bjouer, Qt::blue);

    // Beside the peek, the other help held down, and weaker: it shows where, not how.
    Bdifference =
        Bouton(Pfleches2, 120, 0,
               "Différences (maintiens D) : en orange les pièces hors de la figure, en bleu "
               "la figure encore découverte",
               nullptr);
    Bdifference->setText(QStringLiteral("≠"));
    Bdifference->setFont(Police(19, true));
    ColorerTexteBouton(Bdifference, QColor(0, 114, 178));

    DXsur = new Surimpression(partie_, DX);
    // Over the overlay, which it hides with the pieces.
    Mdessin = new ModeDessin(partie_, services_.boites, DX, this);

    n1 = ImageCachee(this, "note");
    n2 = ImageCachee(this, "note_barree");
    Bson->setIcon(QIcon((services_.sons.sonActif() ? n1 : n2)->pixmap()));
}

void TDepart::RelierControles() {
    Boites& b = services_.boites;
    Relier(b, SpeedButton6, &QToolButton::clicked, this, &TDepart::SpeedButton6Click);
    Relier(b, SpeedButton8, &QToolButton::clicked, this, &TDepart::SpeedButton8Click);
    Relier(b, SpeedButton1, &QToolButton::clicked, this, &TDepart::SpeedButton1Click);
    Relier(b, SpeedButton5, &QToolButton::clicked, this, &TDepart::SpeedButton5Click);
    Relier(b, SpeedButton3, &QToolButton::clicked, this, &TDepart::SpeedButton3Click);
    Relier(b, SpeedButton2, &QToolButton::clicked, this, &TDepart::SpeedButton2Click);
    Relier(b, SpeedButton4, &QToolButton::clicked, this, &TDepart::SpeedButton4Click);
    Relier(b, Bson, &QToolButton::clicked, this, &TDepart::BsonClick);
    Relier(b, baide, &QToolButton::clicked, this, &TDepart::baideClick);
    // Only the player's own choice shows a problem: a selection made by the program (the
    // editor selects a problem it has just created) must not reset the board.
    Relier(b, Liste, &QComboBox::activated, this, &TDepart::ListeChange);
    Relier(b, Bchoix, &QToolButton::clicked, this, &TDepart::BchoixClick);
    Relier(b, BG, &QToolButton::clicked, this, &TDepart::BGClick);
    Relier(b, BH, &QToolButton::clicked, this, &TDepart::BHClick);
    Relier(b, BBB, &QToolButton::clicked, this, &TDepart::BBBClick);
    Relier(b, BD, &QToolButton::clicked, this, &TDepart::BDClick);
    Relier(b, SpeedButton7, &QToolButton::clicked, this, &TDepart::SpeedButton7Click);
    // The peek and the difference view answer any mouse button, on press and on release.
    Maintenir(
        SpeedButton9, b, [this] { SpeedButton9MouseDown(); }, [this] { SpeedButton9MouseUp(); });
    Maintenir(
        Bdifference, b, [this] { BdifferenceMouseDown(); }, [this] { BdifferenceMouseUp(); });
    // D is held, not struck: its release must be seen wherever the focus is. Apart from the
    // window's own filter, which sees only the board, so that no event is handled twice.
    filtreApplication_ =
        new Filtre(this, [this](QEvent* evenement) { return FiltrerToucheD(evenement); });
    qApp->installEventFilter(filtreApplication_);
    // Seen before the board's own handling, which turns a press and release into a click.
    DX->installEventFilter(this);

    Relier(b, DX, &VueRaster::sourisDeplacee, this, &TDepart::DXMouseMove);
    Relier(b, DX, &VueRaster::boutonEnfonce, this, &TDepart::DXMouseDown);
    Relier(b, DX, &VueRaster::clic, this, &TDepart::DXClick);

    Relier(b, Bjouer, &QToolButton::clicked, this, &TDepart::BjouerClick);
    Relier(b, Bindice, &QToolButton::clicked, this, &TDepart::BindiceClick);
    Relier(b, Bdessin, &QToolButton::clicked, this, &TDepart::BdessinClick);
    connect(Mdessin, &ModeDessin::actifChange, this, &TDepart::DessinBascule);
    // Until the next move: how many ways the drawn figure has.
    connect(Mdessin, &ModeDessin::figurePosee, this, [this](const QString& solutions) {
        const QString texte =
            QStringLiteral("Ta figure : ") + solutions.left(1).toLower() + solutions.mid(1);
        Lstatut->setText(texte);
        Lstatut->setToolTip(texte);
    });
    CreerRaccourcis();
}

void TDepart::CreerRaccourcis() {
    // Window-wide, ahead of the focused control's own keys: the board is what the keys play.
    // While a figure is drawn, a key does what `enDessin` says, or nothing.
    const auto raccourci = [this](QKeySequence touches, std::function<void()> gestionnaire,
                                  std::function<void()> enDessin = nullptr) {
        connect(new QShortcut(touches, this), &QShortcut::activated, this,
                [this, gestionnaire, enDessin] {
                    if (const auto& action = Mdessin->actif() ? enDessin : gestionnaire)
                        Proteger(services_.boites, action);
                });
    };
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { AnnulerCoup(); });
    raccourci(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { RefaireCoup(); });
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { RefaireCoup(); });
    raccourci(QKeySequence(Qt::Key_Tab), [this] { ToucheChoisir(true); });
    raccourci(QKeySequence(Qt::Key_Backtab), [this] { ToucheChoisir(false); });
    raccourci(QKeySequence(Qt::SHIFT | Qt::Key_Backtab), [this] { ToucheChoisir(false); });
    raccourci(QKeySequence(Qt::Key_Left), [this] { TouchePorter(-pasGrille, 0); });
    raccourci(QKeySequence(Qt::Key_Right), [this] { TouchePorter(pasGrille, 0); });
    raccourci(QKeySequence(Qt::Key_Up), [this] { TouchePorter(0, -pasGrille); });
    raccourci(QKeySequence(Qt::Key_Down), [this] { TouchePorter(0, pasGrille); });
    raccourci(QKeySequence(Qt::Key_R), [this] { ToucheTourner(); });
    raccourci(QKeySequence(Qt::Key_Space), [this] { ToucheTourner(); });
    const auto deposer = [this] { ToucheDeposer(); };
    const auto construire = [this] { Mdessin->Construire(); };
    raccourci(QKeySequence(Qt::Key_Return), deposer, construire);
    raccourci(QKeySequence(Qt::Key_Enter), deposer, construire);
    const auto reposer = [this] { ToucheReposer(); };
    raccourci(QKeySequence(Qt::Key_Escape), reposer, [this] { Mdessin->Quitter(); });
    const auto jouer = [this] { BjouerClick(); };
    raccourci(QKeySequence(Qt::Key_F1), jouer, jouer);
    raccourci(QKeySequence(Qt::Key_F2), [this] { BchoixClick(); });
    raccourci(QKeySequence(Qt::Key_H), [this] { BindiceClick(); });
    const auto dessiner = [this] { BdessinClick(); };
    raccourci(QKeySequence(Qt::Key_F3), dessiner, dessiner);
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_O), nullptr, [this] { Mdessin->OuvrirFigure(); });
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_S), nullptr,
              [this] { Mdessin->EnregistrerFigure(); });
}

void TDepart::ToucheChoisir(bool suivante) {
    partie_.ChoisirPiece(suivante);
}

void TDepart::TouchePorter(int dx, int dy) {
    Traiter(partie_.PrendreChoisie());
    partie_.PorterPieceTenue(dx, dy);
}

void TDepart::ToucheTourner() {
    Traiter(partie_.PrendreChoisie());
    if (partie_.TournerPieceTenue()) Jouer(Son::Rotation);
}

void TDepart::ToucheDeposer() {
    Traiter(partie_.DeposerPieceTenue());
}

void TDepart::ToucheReposer() {
    ReposerPieceTenue();
}

bool TDepart::ReposerPieceTenue() {
    if (!partie_.ReposerPieceTenue()) return false;
    DefinirCurseur(Qt::ArrowCursor);
    BarresActives(true);
    return true;
}

void TDepart::LibererPlateau() {
    FinirVuesTenues();
    if (partie_.plateau().pieceTenue >= 0 && !ReposerPieceTenue())
        Traiter(partie_.DeposerPieceTenue());
}

void TDepart::FinirVuesTenues() {
    partie_.CacherDifference();
    partie_.CacherSolution();
}

void TDepart::BjouerClick() {
    // Not while a piece is carried: the toolbars are off then, and so is their help.
    if (partie_.plateau().pieceTenue >= 0) return;
    LibererPlateau();
    Fjouer->exec();
}

void TDepart::FormCreate() {
    // The frame drawn around the window gives the window its size.
    setFixedSize(largeurFenetre, hauteurFenetre);
    premierAffichage = true;
}

void TDepart::FormPaint() {
    // The start position is already on the board: the window showed it (showEvent).
    if (!premierAffichage) return;
    premierAffichage = false;
    ChargerListe();
}

void TDepart::ChargerListe() {
    // What the game has to say of the player's progress comes first, then the load's failure.
    if (!fichierDemande_.empty()) {
        const auto messages = ChargerEtOuvrir(partie_, std::exchange(fichierDemande_, {}));
        SignalerAvertissement();
        for (const std::string& message : messages)
            SignalerErreur(services_.boites, QString::fromUtf8(message.c_str()));
        return;
    }
    try {
        partie_.ChargerListe();
    } catch (...) {
        SignalerAvertissement();
        throw;
    }
    SignalerAvertissement();
}

void TDepart::SignalerAvertissement() {
    if (const auto avertissement = progres_.PrendreAvertissement())
        SignalerErreur(services_.boites, QString::fromUtf8(avertissement->c_str()));
}

void TDepart::ListeChange(int index) {
    partie_.ListeChange(index);
}

void TDepart::BchoixClick() {
    LibererPlateau();
    if (!Fchoix) Fchoix = new TFchoix(services_.boites, this);
    if (const auto choisi = Fchoix->Choisir(partie_, progres_)) ListeChange(*choisi);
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
        for (const EntreeListe& entree : partie_.liste().entrees)
            Liste->addItem(VersQString(entree.probleme().titre));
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
    LibererPlateau();
    if (Fcreer->Preparer(mode)) Fcreer->exec();
}

void TDepart::SpeedButton7Click() {
    LibererPlateau();
    if (Fmail->Preparer()) Fmail->exec();
}

void TDepart::SpeedButton6Click() {
    partie_.PositionDepart();
}

void TDepart::SpeedButton8Click() {
    close();
}

void TDepart::FormClose() {
    // The board as the player leaves it, for the next start.
    partie_.Quitter();
    // Played whatever the switch says, and to its end: the program ends right after.
    services_.sons.Demarrer(Son::Depart, true);
}

void TDepart::Jouer(Son son) {
    services_.sons.Jouer(son);
}

void TDepart::BsonClick() {
    const bool actif = services_.sons.BasculerSon();
    progres_.SonChange(actif);
    Bson->setIcon(QIcon((actif ? n1 : n2)->pixmap()));
}

void TDepart::baideClick() {
    LibererPlateau();
    Jouer(Son::Apropos);
    Fap->exec();
    if (services_.sons.sonActif()) services_.sons.Arreter(Son::Apropos);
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
    Traiter(partie_.DXClick());
}

void TDepart::DXAppuiGauche(int x, int y) {
    partie_.DXAppuiGauche(x, y);
}

void TDepart::DXGlisser(int x, int y) {
    Traiter(partie_.DXGlisser(x, y));
}

bool TDepart::DXRelache() {
    const ResultatClic resultat = partie_.DXRelache();
    Traiter(resultat);
    return resultat == ResultatClic::Depose;
}

void TDepart::Traiter(ResultatClic resultat) {
    switch (resultat) {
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
        if (partie_.VerificationSolution()) {
            Bravo();
            SignalerAvertissement();
        }
        return;
    }
}

void TDepart::AnnulerCoup() {
    // The hover is found again at the next move, as after a drop.
    if (partie_.Annuler()) DefinirCurseur(Qt::ArrowCursor);
}

void TDepart::RefaireCoup() {
    if (partie_.Refaire()) DefinirCurseur(Qt::ArrowCursor);
}

void TDepart::Bravo() {
    Jouer(Son::Bravo);
    AfficherStatut();
    Fbravo->Afficher(partie_.coups(), partie_.indiceUtilise());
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

bool TDepart::FiltrerPlateau(QEvent* evenement) {
    const auto type = evenement->type();
    if (type == QEvent::MouseButtonDblClick) {
        // The first click of a double click picked the piece up and the second makes no click:
        // the pair leaves the board as it was rather than a piece stuck to the pointer.
        if (static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton)
            Proteger(services_.boites, [this] { ReposerPieceTenue(); });
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    const QPoint p = souris->position().toPoint();
    bool fait = false;
    Proteger(services_.boites, [&] {
        if (type == QEvent::MouseMove) {
            if (souris->buttons() & Qt::LeftButton) DXGlisser(p.x(), p.y());
        } else if (souris->button() == Qt::LeftButton) {
            if (type == QEvent::MouseButtonPress)
                DXAppuiGauche(p.x(), p.y());
            else
                fait = DXRelache();
        }
    });
    return fait;
}

void TDepart::BindiceClick() {
    const auto indice = partie_.BasculerIndice();
    if (indice && indice->nature == NatureIndice::Insoluble)
        services_.boites.Afficher(
            QStringLiteral("Ce problème n'a pas de solution : son fichier est sans doute abîmé."),
            QStringLiteral("Un indice"), IconeBoite::Information);
}

void TDepart::BdessinClick() {
    if (Mdessin->actif()) {
        Mdessin->Quitter();
        return;
    }
    LibererPlateau();
    partie_.CacherIndice();
    Mdessin->Entrer();
}

void TDepart::DessinBascule(bool actif) {
    for (QWidget* controle : std::initializer_list<QWidget*>{
             SpeedButton6, SpeedButton1, SpeedButton5, SpeedButton3, SpeedButton2, SpeedButton4,
             Liste, Bchoix, Bindice, BG, BH, BBB, BD, SpeedButton9, SpeedButton7, Bdifference})
        controle->setEnabled(!actif);
    Bdessin->setChecked(actif);
    if (!actif) AfficherStatut();
}

void TDepart::BdifferenceMouseDown() {
    // The D key: the board under the drawing is not the player's to look at.
    if (Mdessin->actif()) return;
    partie_.MontrerDifference();
}

void TDepart::BdifferenceMouseUp() {
    partie_.CacherDifference();
}

bool TDepart::FiltrerToucheD(QEvent* evenement) {
    const auto type = evenement->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    const auto* touche = static_cast<QKeyEvent*>(evenement);
    if (touche->key() != Qt::Key_D) return false;
    // Its release ends the view wherever it is let go and whatever else is held; the event
    // itself still goes where it was sent.
    if (type == QEvent::KeyRelease && !touche->isAutoRepeat() &&
        (touche->modifiers() != Qt::NoModifier || !isActiveWindow())) {
        Proteger(services_.boites, [this] { BdifferenceMouseUp(); });
        return false;
    }
    if (touche->modifiers() != Qt::NoModifier || !isActiveWindow()) return false;
    if (!touche->isAutoRepeat())
        Proteger(services_.boites, [&] {
            if (type == QEvent::KeyPress)
                BdifferenceMouseDown();
            else
                BdifferenceMouseUp();
        });
    return true;
}

bool TDepart::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == DX && FiltrerPlateau(evenement)) return true;
    return QWidget::eventFilter(objet, evenement);
}

void TDepart::showEvent(QShowEvent* evenement) {
    Centrer(this);
    QWidget::showEvent(evenement);
    // The pieces are in place before the board is first painted.
    if (premierAffichage) Proteger(services_.boites, [this] { partie_.PositionDepart(); });
}

void TDepart::paintEvent(QPaintEvent*) {
    // The rest of the first paint's work, the problem list, waits until the first frame is on
    // the screen: the frame needs none of it, and the window shows that much sooner. Posted,
    // since loading may fail with a message box, never to be opened from inside a paint.
    if (premierAffichage)
        QTimer::singleShot(0, this,
                           [this] { Proteger(services_.boites, [this] { FormPaint(); }); });

    // The window has no frame of the system's: a 2-pixel black one is drawn along its edges.
    QPainter p(this);
    const QColor noir(0, 0, 0);
    p.fillRect(0, 0, largeurFenetre, 2, noir);
    p.fillRect(0, hauteurFenetre - 2, largeurFenetre, 2, noir);
    p.fillRect(0, 0, 2, hauteurFenetre, noir);
    p.fillRect(largeurFenetre - 2, 0, 2, hauteurFenetre, noir);
}

void TDepart::changeEvent(QEvent* evenement) {
    // A key or button let go in another window is never seen here.
    if (evenement->type() == QEvent::ActivationChange && !isActiveWindow())
        Proteger(services_.boites, [this] { FinirVuesTenues(); });
    QWidget::changeEvent(evenement);
}

void TDepart::closeEvent(QCloseEvent* evenement) {
    Proteger(services_.boites, [this] { FormClose(); });
    evenement->accept();
}
