#include "app/banniere.h"

#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// On a real X server without a window manager, as a desktop without compositing shows them:
// a window that others cover wholly stays mapped and exposed for Qt, and only the server
// knows it cannot be seen.
QWidget* Fenetre(QRect geometrie) {
    auto* fenetre = new QWidget;
    fenetre->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    fenetre->setGeometry(geometrie);
    return fenetre;
}

TEST(BanniereSousX, StopsWhileAnotherWindowCoversItWhollyAndTurnsAgainOnceUncovered) {
    const std::unique_ptr<QWidget> fenetre(Fenetre({100, 100, 300, 60}));
    Banniere banniere(fenetre.get());
    banniere.move(8, 9);
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return banniere.tourne(); }));

    // Covering a part leaves it turning: the band may be in sight.
    const std::unique_ptr<QWidget> coin(Fenetre({80, 80, 60, 40}));
    coin->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(coin.get()));
    const std::unique_ptr<QWidget> couverture(Fenetre({50, 50, 400, 160}));
    couverture->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(couverture.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !banniere.tourne(); }));
    // Qt alone would have gone on: the window is still mapped and exposed for it.
    EXPECT_TRUE(fenetre->windowHandle()->isExposed());

    couverture->hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return banniere.tourne(); }));
    // Partly covered by the corner window all along, and turning.
    EXPECT_TRUE(coin->isVisible());
}

} // namespace
