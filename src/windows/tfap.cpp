#include "windows/tfap.h"

#include "problems/codage.h"
#include "services/erreurs.h"
#include "services/liens.h"
#include "services/texte.h"
#include "windows/fenetre.h"
#include "windows/textes_apropos.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHideEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QShowEvent>
#include <QStringList>
#include <QTextEdit>
#include <QTextOption>
#include <QToolButton>

#include <cstddef>

namespace {

constexpr int pauseMs = 50;
constexpr int pasPixels = 2;

// The credits' face: a rounded display sans (Debian's fonts-comfortaa). Where it is missing,
// fontconfig's nearest sans takes its place.
const QString policeCredits = QStringLiteral("Comfortaa");

// The memo's text before the credits are read in: eight empty lines that the stored credits
// replace at creation, and the closing line, which stays.
const QString lignesInitiales = QStringLiteral("\n\n\n\n\n\n\n\nBon jeu, et à bientôt !");

QTextEdit* Memo(QWidget* panneau) {
    auto* memo = new QTextEdit(panneau);
    memo->setGeometry(0, 0, panneau->width(), panneau->height());
    memo->setFrameShape(QFrame::NoFrame);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::NoTextInteraction);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nine lines are taller than the memo: the wheel would shift them inside it, out of step
    // with the scrolling. A disabled scroll bar ignores the wheel.
    memo->verticalScrollBar()->setEnabled(false);
    memo->setFont(Police(16, false, policeCredits));
    Colorer(memo, QPalette::Base, Qt::black);
    Colorer(memo, QPalette::Text, QColor(255, 255, 0));
    memo->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    // Nine lines of this face take 162 pixels: Qt's default margin round the text would cut
    // the closing line short in the 161-pixel memo.
    memo->document()->setDocumentMargin(0);
    memo->setPlainText(lignesInitiales);
    return memo;
}

} // namespace

MoveTimer::MoveTimer(TFap* fenetre) : fenetre_(fenetre) {
    ++vivants_;
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

MoveTimer::~MoveTimer() {
    --vivants_;
}

void MoveTimer::Arreter() {
    requestInterruption();
    reveil_.release();
    // Deleting a queued step call releases the ticker that waits for it, even when the event
    // loop never runs again (the program ending while the window is open).
    QCoreApplication::removePostedEvents(&guichet_, QEvent::MetaCall);
}

void MoveTimer::MoveStep() {
    // A step asked for just before the stop would move the text of the next showing, or of a
    // window that is gone.
    if (isInterruptionRequested() || !fenetre_) return;
    ++pasFaits_;
    fenetre_->MoveStep();
}

void GuichetDePas::Pas() {
    ticker_->MoveStep();
}

void MoveTimer::run() {
    // The stop is checked before each step is asked for; the UI thread never waits for this
    // loop, it only tells it to stop.
    while (!isInterruptionRequested()) {
        // Called by name, not with a functor: the call object is then built, handed over and
        // freed by Qt Core alone, under its own locks, and none of it lives in our code.
        QMetaObject::invokeMethod(&guichet_, "Pas", Qt::BlockingQueuedConnection);
        reveil_.tryAcquire(1, pauseMs);
    }
}

TFap::TFap(Liens& liens, Boites& boites, QWidget* parent)
    : QDialog(parent), liens_(liens), boites_(boites) {
    PreparerFenetreSansBord(this, QSize(305, 201));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Colorer(this, QPalette::Window, QColor(0, 128, 128));

    P1 = new QFrame(this);
    P1->setFrameShape(QFrame::NoFrame);
    P1->setGeometry(8, 8, 289, 161);
    P1->setAutoFillBackground(true);
    Colorer(P1, QPalette::Window, QColor(128, 0, 0));
    Gen = Memo(P1);

    SpeedButton2 =
        BoutonTexte(this, QStringLiteral("Ecrire à l'auteur"), QRect(24, 176, 97, 17), Police(11));
    SpeedButton1 = BoutonTexte(this, QStringLiteral("FERMER"), QRect(208, 176, 73, 17), Police(11));
    Relier(boites_, SpeedButton2, &QToolButton::clicked, this, &TFap::SpeedButton2Click);
    Relier(boites_, SpeedButton1, &QToolButton::clicked, this, &TFap::GenClick);

    FormCreate();
}

TFap::~TFap() {
    // QDialog's destructor hides an open window, but too late for this class's hideEvent: the
    // ticker is told to stop here, and a step it waits for is dropped.
    FormClose();
}

void TFap::FormCreate() {
    Colorer(P1, QPalette::Window, Qt::black);
    QStringList lignes = Gen->toPlainText().split(QLatin1Char('\n'));
    for (std::size_t i = 0; i < textesApropos.size(); ++i) {
        lignes[static_cast<qsizetype>(i)] = VersQString(Decoder(cleCodage, textesApropos[i]));
    }
    Gen->setPlainText(lignes.join(QLatin1Char('\n')));
}

void TFap::FormShow() {
    // At most one ticker makes steps.
    FormClose();
    Gen->move(0, P1->height());
    // Not parented: the ticker deletes itself once its thread has finished.
    moveTimer_ = new MoveTimer(this);
    moveTimer_->start(QThread::HighestPriority);
}

void TFap::FormClose() {
    if (moveTimer_) moveTimer_->Arreter();
    moveTimer_ = nullptr;
}

void TFap::GenClick() {
    accept();
}

void TFap::SpeedButton2Click() {
    // A link that the desktop cannot open is not reported, and the window stays.
    liens_.Ouvrir(Decoder(cleCodage, lienAuteur));
}

void TFap::MoveStep() {
    int haut = Gen->y() - pasPixels;
    // Strictly below: at -161 the text's bottom edge meets the panel's top edge, still there.
    if (haut < -P1->height()) haut = P1->height();
    Gen->move(Gen->x(), haut);
}

void TFap::showEvent(QShowEvent* evenement) {
    Centrer(this);
    QDialog::showEvent(evenement);
    // A window given back by the window system (spontaneous) keeps its ticker.
    if (!evenement->spontaneous()) FormShow();
}

void TFap::hideEvent(QHideEvent* evenement) {
    // Every way out (FERMER's accept, done, hide) ends in this hide.
    if (!evenement->spontaneous()) FormClose();
    QDialog::hideEvent(evenement);
}

void TFap::paintEvent(QPaintEvent*) {
    // The window has no frame of the system's: a black one 2 pixels wide is drawn round it,
    // nothing filled inside.
    QPainter p(this);
    p.setClipRegion(QRegion(rect()).subtracted(QRegion(rect().adjusted(2, 2, -2, -2))));
    p.fillRect(rect(), Qt::black);
}
