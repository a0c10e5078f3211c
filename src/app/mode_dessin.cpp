/*
 * Lets the player draw a figure over the board and asks whether the seven pieces can build it.
 * Construire hands a copy of the figure to a thread, which leaves its answer in `recherche_` under
 * a lock and queues RecevoirDecision; that passes it to Decide on the interface thread. The
 * counter `demande_` ties these steps together: a change of the drawing or an exit raises it, and
 * Decide drops an answer whose number is no longer current. One search runs at a time, guarded by
 * `rechercheEnCours_`.
 */
#include "app/mode_dessin.h"

#include "app/vue_dessin.h"
#include "game/partie.h"
#include "services/boites.h"
#include "services/erreurs.h"
#include "windows/fenetre.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QToolButton>

#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

const QColor couleurTexte(0, 0, 0);
const QColor couleurConstructible(0, 100, 0);
const QColor couleurImpossible(170, 0, 0);
const QColor couleurRecherche(0, 0, 128);

const QString filtreFigures = QStringLiteral("Figures en texte (*.txt);;Tous les fichiers (*)");

QLabel* Texte(QWidget* parent, QRect zone, const QFont& police, const QColor& couleur) {
    auto* texte = new QLabel(parent);
    // Shown letter for letter: QLabel would otherwise guess the format and could read a "<" as
    // markup.
    texte->setTextFormat(Qt::PlainText);
    texte->setWordWrap(true);
    texte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texte->setGeometry(zone);
    texte->setFont(police);
    Colorer(texte, QPalette::WindowText, couleur);
    return texte;
}

QToolButton* Bouton(QWidget* parent, QRect zone, const QString& texte, const QString& indice) {
    auto* bouton = new QToolButton(parent);
    bouton->setGeometry(zone);
    bouton->setText(texte);
    bouton->setToolTip(indice);
    bouton->setFont(Police(11));
    // A click leaves the keyboard focus where it was, so the keys go on reaching the same widget.
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setCursor(Qt::PointingHandCursor);
    return bouton;
}

std::string Chemin(const QString& chemin) {
    return QFile::encodeName(chemin).toStdString();
}

} // namespace

struct ModeDessin::Recherche {
    std::thread fil;
    // The answer, from the search's thread to the interface's: handed over under this lock,
    // which ThreadSanitizer sees, rather than inside a call Qt queues, which it does not.
    std::mutex verrou;
    // Empty until the thread stores an answer, and emptied again by RecevoirDecision. The number
    // is the value `demande_` had when the search began.
    std::optional<std::pair<unsigned, DecisionFigure>> reponse;

    // Destroying a std::thread that is still joinable ends the program, hence the join.
    ~Recherche() {
        if (fil.joinable()) fil.join();
    }
};

ModeDessin::ModeDessin(Partie& partie, Boites& boites, QWidget* plateau, QWidget* fenetre)
    : QObject(fenetre), partie_(partie), boites_(boites),
      recherche_(std::make_unique<Recherche>()) {
    // The view is given `dessin_` itself, so both work on one drawing, and changes made here need
    // only an update() to show.
    DXdessin = vue_ = new VueDessin(dessin_, plateau);
    CreerPanneau(fenetre);
    panneau_ = Pdessin;
    connect(DXdessin, &VueDessin::dessinChange, this, &ModeDessin::DessinChange);
    // Each button's action goes through Proteger, so a failure such as an unreadable file is
    // handled there with `boites_` and does not escape into Qt.
    const auto relier = [this](QToolButton* bouton, void (ModeDessin::*action)()) {
        connect(bouton, &QToolButton::clicked, this,
                [this, action] { Proteger(boites_, [this, action] { (this->*action)(); }); });
    };
    relier(Bconstruire, &ModeDessin::Construire);
    relier(Beffacer, &ModeDessin::ToutEffacer);
    relier(Bouvrir, &ModeDessin::OuvrirFigure);
    relier(Benregistrer, &ModeDessin::EnregistrerFigure);
}

ModeDessin::~ModeDessin() {
    // Before any member goes: the thread hands its answer over through `recherche_`, then
    // tells this object.
    if (recherche_->fil.joinable()) recherche_->fil.join();
    // Qt clears a QPointer when its object is deleted: if the parent widget went first, these
    // delete null, which does nothing.
    delete vue_.data();
    delete panneau_.data();
}

void ModeDessin::CreerPanneau(QWidget* fenetre) {
    // Over the preview and the status line under it: what the target of a problem shows has no
    // use while a figure is drawn.
    Pdessin = new QFrame(fenetre);
    // The buttons fill the width exactly, 99 + a gap of 3 + 99 = 201, and the last row ends at 190
    // + 22 = 212, within the height of 214.
    Pdessin->setGeometry(320, 98, 201, 214);
    Pdessin->setFrameShape(QFrame::NoFrame);
    // Without its own background the panel would let the preview beneath show through.
    Pdessin->setAutoFillBackground(true);

    Laide = Texte(Pdessin, {0, 0, 201, 30}, Police(11), couleurTexte);
    Laide->setText(QStringLiteral("Clic gauche : peindre un triangle.\nClic droit : l'effacer."));
    Laire = Texte(Pdessin, {0, 34, 201, 30}, Police(11, true), couleurTexte);
    Lverdict = Texte(Pdessin, {0, 70, 201, 30}, Police(12, true), couleurTexte);
    Lraison = Texte(Pdessin, {0, 100, 201, 62}, Police(11), couleurTexte);

    Bconstruire = Bouton(Pdessin, {0, 166, 99, 22}, QStringLiteral("Construire"),
                         QStringLiteral("Les sept pièces peuvent-elles faire ta figure ? "
                                        "Si oui, elles s'y posent (Entrée)"));
    Beffacer = Bouton(Pdessin, {102, 166, 99, 22}, QStringLiteral("Tout effacer"),
                      QStringLiteral("Efface toute la figure"));
    Bouvrir = Bouton(Pdessin, {0, 190, 99, 22}, QStringLiteral("Ouvrir…"),
                     QStringLiteral("Lit une figure écrite en texte (Ctrl+O)"));
    Benregistrer = Bouton(Pdessin, {102, 190, 99, 22}, QStringLiteral("Enregistrer…"),
                          QStringLiteral("Écrit ta figure en texte, pour la partager (Ctrl+S)"));
    // A child not hidden explicitly would appear along with the main window; Entrer is what shows
    // it.
    Pdessin->hide();
}

void ModeDessin::Entrer() {
    if (actif_) return;
    actif_ = true;
    AfficherAire();
    AfficherVerdict({}, {}, couleurTexte);
    DXdessin->show();
    DXdessin->raise();
    Pdessin->show();
    Pdessin->raise();
    emit actifChange(true);
}

void ModeDessin::Quitter() {
    if (!actif_) return;
    actif_ = false;
    // Makes the answer of a running search stale. `rechercheEnCours_` stays true until that answer
    // arrives, so after a quick return to the mode Construire does nothing until then.
    ++demande_;
    DXdessin->hide();
    Pdessin->hide();
    emit actifChange(false);
}

// Runs on the view's signal, and is called directly by ToutEffacer and ChargerFichier, which
// change the drawing from here.
void ModeDessin::DessinChange() {
    // What was said of the figure was said of another one.
    ++demande_;
    AfficherAire();
    AfficherVerdict({}, {}, couleurTexte);
}

void ModeDessin::AfficherAire() {
    Laire->setText(QString::fromUtf8(dessin_.TexteAire().c_str()));
}

void ModeDessin::AfficherVerdict(const QString& titre, const QString& raison,
                                 const QColor& couleur) {
    Colorer(Lverdict, QPalette::WindowText, couleur);
    Lverdict->setText(titre);
    Lraison->setText(raison);
}

void ModeDessin::Construire() {
    // The disabled button is not enough, since Enter also leads here: the flag keeps a second
    // search from starting.
    if (!actif_ || rechercheEnCours_) return;
    dessin_.Relacher();
    // The previous search told its end before this one can begin: its thread has returned.
    if (recherche_->fil.joinable()) recherche_->fil.join();
    rechercheEnCours_ = true;
    Bconstruire->setEnabled(false);
    AfficherVerdict(QStringLiteral("Je cherche…"), {}, couleurRecherche);
    Recherche& recherche = *recherche_;
    // The number and the triangles are copied into the thread, so the player may go on drawing
    // while it searches: it never reads `dessin_` or `demande_`.
    recherche.fil =
        std::thread([this, &recherche, demande = demande_, figure = dessin_.triangles()] {
            DecisionFigure decision = DeciderFigure(figure);
            {
                const std::scoped_lock verrou(recherche.verrou);
                recherche.reponse.emplace(demande, std::move(decision));
            }
            // By name, queued: run on the interface thread. This object waits for this thread
            // before it goes, and a call still queued for it then goes with it.
            QMetaObject::invokeMethod(this, "RecevoirDecision", Qt::QueuedConnection);
        });
}

void ModeDessin::RecevoirDecision() {
    std::optional<std::pair<unsigned, DecisionFigure>> reponse;
    {
        const std::scoped_lock verrou(recherche_->verrou);
        // Takes the answer and empties the slot in one step. The lock is released before Decide
        // runs, so nothing shown to the player happens under it.
        reponse.swap(recherche_->reponse);
    }
    if (reponse) Proteger(boites_, [&] { Decide(reponse->first, reponse->second); });
}

void ModeDessin::Decide(unsigned demande, const DecisionFigure& decision) {
    // Done before the number is compared: a stale answer too must free the button, or no other
    // search could start.
    rechercheEnCours_ = false;
    Bconstruire->setEnabled(true);
    // A search begun at number 4 answers with 4; if a triangle was painted meanwhile `demande_` is
    // 5, and the answer is dropped.
    if (demande != demande_) {
        if (actif_) AfficherVerdict({}, {}, couleurTexte);
        return;
    }
    const QString titre = QString::fromUtf8(TitreDecision(decision).c_str());
    // The test of the verdict comes first, so front() is reached for a buildable figure only. If
    // the game does not lay the build, the mode stays and the verdict is shown in green.
    if (decision.verdict == Verdict::Constructible &&
        partie_.PoserConstruction(decision.constructions.front())) {
        // The mode ends before the figure is announced: listeners get actifChange(false), then
        // figurePosee.
        Quitter();
        emit figurePosee(titre);
        return;
    }
    AfficherVerdict(titre, QString::fromUtf8(RaisonDecision(decision).c_str()),
                    decision.verdict == Verdict::Constructible ? couleurConstructible
                                                               : couleurImpossible);
}

void ModeDessin::ToutEffacer() {
    if (dessin_.aire() == 0) return;
    dessin_.ToutEffacer();
    DXdessin->update();
    DessinChange();
}

void ModeDessin::OuvrirFigure() {
    if (!actif_) return;
    dessin_.Relacher();
    const QString chemin = QFileDialog::getOpenFileName(
        Pdessin->window(), QStringLiteral("Ouvrir une figure"), QDir::currentPath(), filtreFigures);
    // An empty path means the player cancelled.
    if (!chemin.isEmpty()) ChargerFichier(chemin);
}

void ModeDessin::EnregistrerFigure() {
    if (!actif_) return;
    dessin_.Relacher();
    if (dessin_.aire() == 0) {
        boites_.Afficher(QStringLiteral("Ta figure est vide : il n'y a rien à enregistrer."),
                         QStringLiteral("Enregistrer la figure"), IconeBoite::Aucune);
        return;
    }
    // The dialog asks before a file is replaced; the write then replaces it whole.
    QFileDialog dialogue(Pdessin->window(), QStringLiteral("Enregistrer la figure"),
                         QDir::currentPath(), filtreFigures);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one: "chat" is saved as "chat.txt".
    dialogue.setDefaultSuffix(QStringLiteral("txt"));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return;
    EnregistrerFichier(dialogue.selectedFiles().front());
}

void ModeDessin::ChargerFichier(const QString& chemin) {
    // If this throws, the lines below are skipped, and the area and verdict shown still match the
    // unchanged drawing.
    dessin_.ChargerFichier(Chemin(chemin));
    DXdessin->update();
    DessinChange();
}

void ModeDessin::EnregistrerFichier(const QString& chemin) {
    // Saving leaves `demande_` alone, so a running search's answer still counts.
    dessin_.EnregistrerFichier(Chemin(chemin));
}
