#include "services/boites.h"

#include <QApplication>
#include <QMessageBox>

void BoitesQt::Afficher(const QString& texte, const QString& titre, IconeBoite icone) {
    QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
    QMessageBox boite(icone == IconeBoite::Erreur ? QMessageBox::Critical : QMessageBox::NoIcon,
                      titre, texte, QMessageBox::Ok, parent);
    // A message may carry a file name, and so a title that anyone wrote: never markup.
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}
