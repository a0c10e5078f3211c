#include "services/boites.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconeQt(IconeBoite icone) {
    switch (icone) {
    case IconeBoite::Information:
        return QMessageBox::Information;
    case IconeBoite::Erreur:
        return QMessageBox::Critical;
    case IconeBoite::Aucune:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void BoitesQt::Afficher(const QString& texte, const QString& titre, IconeBoite icone) {
    QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
    QMessageBox boite(IconeQt(icone), titre, texte, QMessageBox::Ok, parent);
    // A message may carry a file name, and so a title that anyone wrote: never markup.
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}
