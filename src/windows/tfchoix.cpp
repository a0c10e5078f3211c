/*
 * Runs the modal chooser in which the player picks a problem from a grid of thumbnails, and hands
 * the pick back as an optional number. Choisir first loads the grid from the game and the
 * progress, then blocks in exec; the grid's signal or the FERMER button records the outcome in
 * choisi_ and ends that loop, after which the value is read. The list behind the grid belongs to
 * this dialog, and the grid only refers to it, so the two must be replaced in step.
 */
#include "windows/tfchoix.h"

#include "game/partie.h"
#include "services/boites.h"
#include "services/erreurs.h"
#include "windows/fenetre.h"

#include <QCheckBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

#include <memory>
#include <utility>

TFchoix::TFchoix(Boites& boites, QWidget* parent) : QDialog(parent), boites_(boites) {
    PreparerFenetreSansBord(this, QSize(largeurFenetre, hauteurFenetre));

    auto* panneau = new QFrame(this);
    panneau->setGeometry(0, 0, largeurFenetre, hauteurFenetre);
    panneau->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panneau->setAutoFillBackground(true);
    Colorer(panneau, QPalette::Window, PlancheVignettes::fond);

    auto* image = new QLabel(panneau);
    image->setGeometry(8, 10, 20, 20);
    image->setPixmap(QIcon(QStringLiteral(":/glyphes/choix.svg")).pixmap(20, 20));
    Ltitre = Etiquette(panneau, QStringLiteral("Choisir un problème"), QRect(32, 8, 300, 25),
                       Police(16, true));
    Lresolus = Etiquette(panneau, QString(), QRect(340, 8, 252, 25), Police(14, true),
                         PlancheVignettes::jaune);
    Lresolus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Trait(panneau, 8, 36, largeurFenetre - 16);

    Planche = new PlancheVignettes(panneau);
    Planche->setGeometry(8, 42, largeurFenetre - 16, 378);
    Trait(panneau, 8, 424, largeurFenetre - 16);

    Cfiltre = new QCheckBox(QStringLiteral("Seulement ceux pas encore résolus"), panneau);
    Cfiltre->setGeometry(8, 432, 250, 25);
    Cfiltre->setFont(Police(12));
    Colorer(Cfiltre, QPalette::WindowText, Qt::white);
    // Reached with Tab but not by a click, so ticking the box with the mouse leaves the arrows and
    // typed letters with the grid.
    Cfiltre->setFocusPolicy(Qt::TabFocus);
    // In the window's own text size, on two lines between the filter and the button.
    Laide = Etiquette(panneau, QStringLiteral("Flèches et Entrée, ou tape le début d'un titre"),
                      QRect(262, 428, 204, 34), Police(12), PlancheVignettes::vertPale);
    Laide->setAlignment(Qt::AlignCenter);
    Laide->setWordWrap(true);
    Bfermer =
        BoutonTexte(panneau, QStringLiteral("FERMER"), QRect(472, 432, 113, 25), Police(13, true));

    Relier(boites_, Cfiltre, &QCheckBox::toggled, this, &TFchoix::CfiltreClick);
    Relier(boites_, Planche, &PlancheVignettes::choisi, this, &TFchoix::PlancheChoisi);
    Relier(boites_, Bfermer, &QToolButton::clicked, this, &TFchoix::BfermerClick);
}

TFchoix::~TFchoix() = default;

void TFchoix::Preparer(const Partie& partie, const Progres& progres) {
    // Compared before the two fields are overwritten below: the same game at revision 4 both times
    // keeps the thumbnails, while 4 then 5, or another game, does not.
    const bool memesFigures = partie_ == &partie && revision_ == partie.revisionListe();
    partie_ = &partie;
    revision_ = partie.revisionListe();
    // The grid lets go of the old content before it goes.
    auto choix = std::make_unique<Choix>(partie, progres);
    // The box keeps its state between showings and emits toggled only on a change, so each new
    // list has to be given the filter here.
    choix->SeulementNonResolus(Cfiltre->isChecked());
    Planche->Montrer(*choix, partie.selection(), memesFigures);
    // Moving the pointer leaves the list at the same address, so the reference given to the grid
    // stays good.
    choix_ = std::move(choix);
    Lresolus->setText(PlancheVignettes::TexteResolus(choix_->resolus(), choix_->total()));
    // Without this, a showing left without a pick would return the previous one's.
    choisi_.reset();
}

std::optional<int> TFchoix::Choisir(const Partie& partie, const Progres& progres) {
    Preparer(partie, progres);
    exec();
    return choisi_;
}

void TFchoix::showEvent(QShowEvent* evenement) {
    Centrer(this);
    QDialog::showEvent(evenement);
    Planche->setFocus();
}

void TFchoix::CfiltreClick(bool seulement) {
    // No list exists until the first Preparer.
    if (!choix_) return;
    choix_->SeulementNonResolus(seulement);
    Planche->Redisposer();
}

void TFchoix::PlancheChoisi(int probleme) {
    choisi_ = probleme;
    accept();
}

void TFchoix::BfermerClick() {
    choisi_.reset();
    reject();
}
