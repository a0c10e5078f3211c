/*
 * Checks that a message containing markup reaches the screen as the literal text, by letting a
 * timer inspect the message box while the call that shows it is still blocking.
 */
#include "services/boites.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The real box, read and closed from inside its own modal loop.
TEST(BoitesQt, ShowsTheMessageAsPlainText) {
    const QString texte =
        QStringLiteral("« <b>gras</b><img src=\"x\">.zdp » : Fichier introuvable.");
    QString lu;
    Qt::TextFormat format = Qt::AutoText;
    QTimer lecteur;
    QObject::connect(&lecteur, &QTimer::timeout, [&] {
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            auto* boite = qobject_cast<QMessageBox*>(fenetre);
            if (!boite || !boite->isVisible()) continue;
            lu = boite->text();
            format = boite->textFormat();
            boite->accept();
        }
    });
    // Started before Afficher, which returns only once the box is closed; the timer fires inside
    // that modal loop, and its accept() lets the test go on.
    lecteur.start(10);

    BoitesQt(nullptr).Afficher(texte, QStringLiteral("Zadimo"), IconeBoite::Erreur);

    EXPECT_EQ(lu, texte);
    EXPECT_EQ(format, Qt::PlainText);
}

} // namespace
