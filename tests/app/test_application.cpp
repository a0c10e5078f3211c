#include "app/application.h"
#include "commun/boites_enregistrees.h"
#include "services/erreurs.h"

#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(GeneralErrorHandler, AddsAFullStopOnlyAfterCharactersSortingAfterIt) {
    const std::pair<const char*, const char*> cas[] = {
        {"Fichier introuvable", "Fichier introuvable."},
        {"Accès au fichier refusé", "Accès au fichier refusé."},
        {"Erreur E/S 28", "Erreur E/S 28."},
        {"Déjà fini.", "Déjà fini."},
        {"Attention !", "Attention !"},
        {"Indice de liste hors limites (40)", "Indice de liste hors limites (40)"},
        {"", ""},
    };
    for (const auto& [message, affiche] : cas)
        EXPECT_EQ(TexteErreur(QString::fromUtf8(message)), QString::fromUtf8(affiche)) << message;
}

// A failure thrown inside an event handler ends that handler, is shown once, and the event
// loop goes on.
TEST(GeneralErrorHandler, ShowsAFailureThatEscapesAnEventHandlerAndGoesOn) {
    auto* application = static_cast<ApplicationZadimo*>(QCoreApplication::instance());
    BoitesEnregistrees boites;
    application->definirBoites(&boites);

    bool suite = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("Fichier introuvable"); });
    QTimer::singleShot(0, [&] { suite = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return suite; }));
    application->definirBoites(nullptr);

    ASSERT_EQ(boites.boites.size(), 1u);
    EXPECT_EQ(boites.boites[0].texte, QStringLiteral("Fichier introuvable."));
    EXPECT_EQ(boites.boites[0].titre, QStringLiteral("Zadimo"));
    EXPECT_EQ(boites.boites[0].icone, IconeBoite::Erreur);
}

// Anything thrown, not only a standard exception, is shown and the program goes on: through
// the wrapper every handler is entered by, and through the application as the last resort.
TEST(GeneralErrorHandler, ShowsAFailureOfAnyTypeWithAGeneralMessage) {
    BoitesEnregistrees boites;
    Proteger(boites, [] { throw 42; });
    Proteger(boites, [] { throw std::runtime_error("Erreur E/S 28"); });

    auto* application = static_cast<ApplicationZadimo*>(QCoreApplication::instance());
    application->definirBoites(&boites);
    QTimer::singleShot(0, [] { throw 'x'; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return boites.boites.size() >= 3; }));
    application->definirBoites(nullptr);

    const QString general = QStringLiteral("Une erreur inattendue s'est produite.");
    ASSERT_EQ(boites.boites.size(), 3u);
    EXPECT_EQ(boites.boites[0].texte, general);
    EXPECT_EQ(boites.boites[1].texte, QStringLiteral("Erreur E/S 28."));
    EXPECT_EQ(boites.boites[2].texte, general);
    for (const auto& boite : boites.boites) EXPECT_EQ(boite.icone, IconeBoite::Erreur);
}

} // namespace
