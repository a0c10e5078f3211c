#include "windows/tfbravo.h"

#include "services/erreurs.h"
#include "windows/fenetre.h"

#include <QIcon>
#include <QLabel>
#include <QToolButton>

namespace {

QLabel* Titre(QWidget* parent, int x, int y, const QColor& couleur) {
    auto* titre = new QLabel(QStringLiteral("BRAVO !"), parent);
    titre->setGeometry(x, y, 201, 49);
    titre->setFont(Police(45, true));
    titre->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Colorer(titre, QPalette::WindowText, couleur);
    return titre;
}

} // namespace

std::string MessageBravo(int coups) {
    return "Puzzle complété en " + std::to_string(coups) + " coup" + (coups > 1 ? "s" : "") + ".";
}

TFbravo::TFbravo(Boites& boites, QWidget* parent)
    // A green panel of 289 x 153 in a 2-pixel black outline; the window is a little larger, and
    // its black beyond the outline reads as the panel's shadow.
    : FenetreVerte(QSize(291, 154), QRect(2, 2, 285, 149), QColor(0, 191, 0), parent) {
    // The return button, raised under the pointer, takes its dark outline from the window's black.
    Colorer(this, QPalette::Window, Qt::black);

    Label2 = Titre(this, 90, 10, Qt::black);
    Label2->resize(193, 49);
    Image2 = new QLabel(this);
    Image2->setGeometry(8, 8, 68, 131);
    Image2->setPixmap(QIcon(QStringLiteral(":/glyphes/bravo.svg")).pixmap(68, 131));
    Label1 = Titre(this, 80, 8, Qt::white);

    Label3 = new QLabel(this);
    Label3->setGeometry(80, 64, 201, 25);
    Label3->setFont(Police(13, true));
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Colorer(Label3, QPalette::WindowText, Qt::white);

    // In the free band between the message and the button, a little smaller than the message.
    Lindices = new QLabel(QString::fromUtf8(messageIndices), this);
    Lindices->setGeometry(80, 88, 201, 20);
    Lindices->setFont(Police(11, true));
    Lindices->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Colorer(Lindices, QPalette::WindowText, Qt::white);
    Lindices->hide();

    SpeedButton1 = BoutonRetour(QRect(120, 112, 113, 25));
    Relier(boites, SpeedButton1, &QToolButton::clicked, this, &TFbravo::SpeedButton1Click);
}

void TFbravo::Afficher(int coups, bool avecIndice) {
    Label3->setText(QString::fromStdString(MessageBravo(coups)));
    Lindices->setVisible(avecIndice);
    exec();
}

void TFbravo::SpeedButton1Click() {
    accept();
}
