#include "services/boites.h"

#include <QApplication>
#include <QMessageBox>

void BoitesQt::Afficher(const QString& texte, const QString& titre, IconeBoite icone) {
    QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
    QMessageBox boite(icone == IconeBoite::Erreur ? QMessageBox::Critical : QMessageBox::NoIcon,
                      titre, texte, QMessageBox::Ok, parent);
    boite.exec();
}
