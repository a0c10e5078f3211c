/*
 * Builds the help page on how to play: a title, one block of rich text and a button that closes
 * the page. The constructor sets everything up once, and the content does not change afterwards.
 */
#include "windows/tfjouer.h"

#include "services/erreurs.h"
#include "windows/fenetre.h"

#include <QLabel>
#include <QToolButton>

namespace {

// The size of the whole window, from which the other positions derive: the inner area passed to
// the base class leaves 2 pixels on each side, so it is 357 by 340.
constexpr int largeur = 361;
constexpr int hauteur = 344;

} // namespace

const char* TexteCommentJouer() {
    return "<b>À la souris</b><br>"
           "Clique sur une pièce pour la prendre, puis clique encore pour la poser. "
           "Tu peux aussi la faire glisser, bouton enfoncé, et la lâcher où tu veux. "
           "Le bouton droit la tourne.<br><br>"
           "<b>Au clavier</b><br>"
           "Tab et Maj+Tab : choisir une pièce<br>"
           "Flèches : la porter d'un pas<br>"
           "R ou Espace : la tourner<br>"
           "Entrée : la poser<br>"
           "Échap : la remettre où tu l'as prise<br><br>"
           "<b>Partout</b><br>"
           "Ctrl+Z : annuler le dernier coup<br>"
           "Ctrl+Maj+Z ou Ctrl+Y : le refaire<br>"
           "H : un indice, le contour d'une pièce à sa place<br>"
           "F2 : choisir un problème parmi les images<br>"
           "F3 : dessiner une figure · F1 : cette page";
}

TFjouer::TFjouer(Boites& boites, QWidget* parent)
    : FenetreVerte(QSize(largeur, hauteur), QRect(2, 2, largeur - 4, hauteur - 4),
                   QColor(0, 128, 0), parent) {
    Ltitre = Etiquette(this, QStringLiteral("Comment jouer"), QRect(16, 10, largeur - 32, 26),
                       Police(20, true));
    Ltexte = Etiquette(this, QString::fromUtf8(TexteCommentJouer()),
                       QRect(16, 42, largeur - 32, hauteur - 84), Police(12));
    // The text carries its own bold and line-break tags; stating the format spares QLabel from
    // having to detect it.
    Ltexte->setTextFormat(Qt::RichText);
    Ltexte->setWordWrap(true);
    Ltexte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Centred: (361 - 113) / 2 = 124. Its top is at 344 - 36 = 308, while the text area ends at 42
    // + 260 = 302, so 6 pixels separate them; a longer text needs a larger hauteur.
    Bretour = BoutonRetour(QRect((largeur - 113) / 2, hauteur - 36, 113, 25));
    // Like the game's other text buttons it takes no keyboard focus: Escape leaves the page.
    Bretour->setFocusPolicy(Qt::NoFocus);
    Relier(boites, Bretour, &QToolButton::clicked, this, &TFjouer::BretourClick);
}

void TFjouer::BretourClick() {
    accept();
}
