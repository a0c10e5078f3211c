/*
 * Checks the credits window TFap: its layout, its text, the upward scroll of Gen inside the panel
 * P1, and the ways it can be closed or destroyed. Some tests call MoveStep by hand to check exact
 * positions; others show the window and let its ticker ask for the steps, which needs the event
 * loop to run. MoveTimer's static counters of live tickers and steps made let a test see what the
 * tickers did. The fixture ends each test by waiting for the live count to reach zero, then checks
 * that Qt gave no warning.
 */
#include "windows/tfap.h"

#include "commun/disposition.h"
#include "commun/services_enregistres.h"
#include "tools/credits_en_clair.h"

#include <QFrame>
#include <QMessageLogContext>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The longest wait, not a fixed delay: a wait ends as soon as its condition holds, so only a
// failing test takes the full two seconds.
constexpr int attenteMs = 2000;

// Collects Qt's warnings, from any thread, while it lives.
class AvertissementsQt {
  public:
    AvertissementsQt() { precedent_ = qInstallMessageHandler(&Noter); }
    ~AvertissementsQt() { qInstallMessageHandler(precedent_); }

    // The list is static and is not emptied between tests, so a warning noted in one also fails
    // the TearDown of those that follow in the same process.
    static std::vector<std::string> Releves() {
        const std::lock_guard verrou(verrou_);
        return releves_;
    }

  private:
    // Qt takes a plain function pointer here, so this is static and so is what it writes to. The
    // lock is needed because Qt calls the handler on the thread that gives the message.
    static void Noter(QtMsgType type, const QMessageLogContext&, const QString& texte) {
        if (type == QtDebugMsg || type == QtInfoMsg) return;
        const std::lock_guard verrou(verrou_);
        releves_.push_back(texte.toStdString());
    }

    QtMessageHandler precedent_;
    static inline std::mutex verrou_;
    static inline std::vector<std::string> releves_;
};

QStringList Lignes(const TFap& ap) {
    return ap.Gen->toPlainText().split(QLatin1Char('\n'));
}

// Serves events while it waits, so steps asked for by a ticker can reach the window. Gives false
// if the condition still fails after attenteMs.
bool AttendreQue(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, attenteMs);
}

class Apropos : public testing::Test {
  protected:
    // Whatever a test did, every ticker it started has ended and deleted itself, and no thread
    // warning was given on the way.
    void TearDown() override {
        // The test's own window is a local of its body, so it is already destroyed here; what is
        // left to wait for is its tickers.
        EXPECT_TRUE(AttendreQue([] { return MoveTimer::Vivants() == 0; }))
            << MoveTimer::Vivants() << " ticker(s) still there";
        EXPECT_EQ(AvertissementsQt::Releves(), std::vector<std::string>{});
    }

    // Declared first, so that it listens before the services are built and until after they are
    // destroyed.
    AvertissementsQt avertissements;
    ServicesEnregistres services;
    LiensEnregistres& liens = services.liens;
};

TEST_F(Apropos, ScrollsInABlackPanelWithItsButtonsBelowAndNothingCut) {
    const TFap ap(services.liens, services.boites);
    EXPECT_EQ(ap.size(), QSize(305, 201));
    EXPECT_TRUE(ap.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(ap.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(ap.P1->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_NE(ap.palette().color(QPalette::Window), QColor(Qt::black)); // a frame round it
    // The text scrolls over the whole panel, and nothing else can take the keyboard.
    EXPECT_EQ(ap.Gen->parentWidget(), ap.P1);
    EXPECT_EQ(ap.Gen->geometry(), ap.P1->rect());
    EXPECT_EQ(ap.Gen->focusPolicy(), Qt::NoFocus);
    for (const QToolButton* bouton : {ap.SpeedButton2, ap.SpeedButton1}) {
        EXPECT_GT(bouton->y(), ap.P1->geometry().bottom());
        EXPECT_EQ(bouton->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(ap.SpeedButton2->text(), QStringLiteral("Ecrire à l'auteur"));
    EXPECT_EQ(ap.SpeedButton1->text(), QStringLiteral("FERMER"));
    EXPECT_EQ(DefautsDeDisposition(&ap), std::vector<std::string>{});
}

TEST_F(Apropos, ShowsTheEightCreditsUnscrambledAndKeepsTheNinthLine) {
    const TFap ap(services.liens, services.boites);
    const QStringList lignes = Lignes(ap);
    // Asserted rather than expected, since the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(lignes.size(), 9);
    for (std::size_t i = 0; i < creditsEnClair.size(); ++i) {
        EXPECT_EQ(lignes[static_cast<qsizetype>(i)],
                  QString::fromUtf8(creditsEnClair[i].data(),
                                    static_cast<qsizetype>(creditsEnClair[i].size())));
    }
    EXPECT_EQ(lignes[8], QStringLiteral("Bon jeu, et à bientôt !"));
}

TEST_F(Apropos, StepMovesTheTextUpTwoPixelsAndBackBelowOnlyStrictlyPastTheTop) {
    TFap ap(services.liens, services.boites);
    struct Cas {
        int avant;
        int apres;
    };
    // The limit is -161, itself still allowed: -159 goes to -161 and stays there, while -160 would
    // give -162 and so goes back to 161.
    for (const auto [avant, apres] :
         {Cas{161, 159}, Cas{1, -1}, Cas{-159, -161}, Cas{-161, 161}, Cas{-160, 161}}) {
        ap.Gen->move(0, avant);
        ap.MoveStep();
        EXPECT_EQ(ap.Gen->y(), apres) << "from " << avant;
        EXPECT_EQ(ap.Gen->x(), 0);
    }
}

// From 161 down to -161 is 322 pixels, or 161 steps of two; the 162nd goes back below. Hence index
// 160 holds -161 and the last entry 161.
TEST_F(Apropos, ACycleFromBelowThePanelTakes162Steps) {
    TFap ap(services.liens, services.boites);
    ap.Gen->move(0, 161);
    std::vector<int> hauts;
    for (int pas = 0; pas < 162; ++pas) {
        ap.MoveStep();
        hauts.push_back(ap.Gen->y());
    }
    EXPECT_EQ(hauts.front(), 159);
    EXPECT_EQ(hauts[160], -161);
    EXPECT_EQ(hauts.back(), 161);
    EXPECT_EQ(std::count(hauts.begin(), hauts.end(), 161), 1);
    EXPECT_EQ(*std::min_element(hauts.begin(), hauts.end()), -161);
}

TEST_F(Apropos, EachShowingStartsBelowThePanelAndItsFirstStepGives159) {
    TFap ap(services.liens, services.boites);
    // The second showing begins with the text already scrolled to 153 or higher up, which proves
    // that show() puts it back to 161.
    for (int affichage = 0; affichage < 2; ++affichage) {
        SCOPED_TRACE(affichage);
        ap.show();
        EXPECT_EQ(ap.Gen->y(), 161);
        ASSERT_TRUE(AttendreQue([&] { return ap.Gen->y() != 161; }));
        EXPECT_EQ(ap.Gen->y(), 159);
        ASSERT_TRUE(AttendreQue([&] { return ap.Gen->y() <= 153; }));
        ap.GenClick();
    }
}

TEST_F(Apropos, AfterTheCloseTheTextMovesNoMoreEvenByAStepAlreadyAskedFor) {
    TFap ap(services.liens, services.boites);
    for (const bool tickerEnAttente : {false, true}) {
        SCOPED_TRACE(tickerEnAttente ? "closed while its ticker waits for a step"
                                     : "closed right after a step");
        ap.show();
        ASSERT_TRUE(AttendreQue([&] { return ap.Gen->y() <= 155; }));
        // Not serving events for longer than the pause: the ticker has asked for its next step.
        if (tickerEnAttente) QThread::msleep(120);
        // Read after the sleep, which serves no events, so a step asked for meanwhile has not
        // moved the text yet.
        const int haut = ap.Gen->y();
        ap.GenClick();
        // Once its ticker is gone, no step can come any more.
        ASSERT_TRUE(AttendreQue([] { return MoveTimer::Vivants() == 0; }));
        // Delivers whatever is still queued for the window, so that a late step would show in the
        // check below.
        QCoreApplication::processEvents();
        EXPECT_EQ(ap.Gen->y(), haut);
    }
}

TEST_F(Apropos, NoTickerIsLeftAfterSeveralOpeningsAndClosings) {
    TFap ap(services.liens, services.boites);
    for (int affichage = 0; affichage < 6; ++affichage) {
        ap.show();
        // At least one, not exactly one: the ticker of an earlier showing may not have ended yet.
        EXPECT_GE(MoveTimer::Vivants(), 1);
        // Every other one closes before its ticker has made a step.
        if (affichage % 2 == 1) {
            ASSERT_TRUE(AttendreQue([&] { return ap.Gen->y() != 161; }));
        }
        ap.GenClick();
    }
    EXPECT_TRUE(AttendreQue([] { return MoveTimer::Vivants() == 0; }));
}

TEST_F(Apropos, OnlyFermerClosesTheModalWindow) {
    TFap ap(services.liens, services.boites);
    std::vector<std::string> restee;
    // Notes an attempt only if the window is still visible after it, so the one that closes it is
    // missing from the list.
    const auto noter = [&](const char* essai) {
        if (ap.isVisible()) restee.emplace_back(essai);
    };
    // exec() blocks until the window closes, so the attempts are queued beforehand and run from
    // its event loop.
    QTimer::singleShot(0, &ap, [&] {
        QTest::keyClick(&ap, Qt::Key_Escape);
        noter("Escape");
        QTest::mouseClick(ap.Gen->viewport(), Qt::LeftButton);
        noter("text");
        QTest::mouseClick(ap.P1, Qt::LeftButton);
        noter("panel");
        QTest::mouseClick(&ap, Qt::LeftButton, {}, QPoint(4, 180));
        noter("background");
        ap.close();
        noter("close");
        ap.SpeedButton2->click();
        noter("Ecrire");
        ap.SpeedButton1->click();
        noter("FERMER");
    });
    EXPECT_EQ(ap.exec(), QDialog::Accepted);
    EXPECT_EQ(restee, (std::vector<std::string>{"Escape", "text", "panel", "background", "close",
                                                "Ecrire"}));
    EXPECT_FALSE(ap.isVisible());
}

TEST_F(Apropos, WritingToTheAuthorOpensTheLinkUnscrambledAndLeavesTheWindowOpen) {
    TFap ap(services.liens, services.boites);
    ap.show();
    for (const bool reussite : {true, false}) {
        liens.reussite = reussite;
        ap.SpeedButton2->click();
        EXPECT_TRUE(ap.isVisible());
    }
    // Two identical entries: the link is asked for on both clicks, whether or not opening it
    // succeeds.
    EXPECT_EQ(liens.adresses, std::vector<std::string>(2, std::string(lienEnClair)));
    ap.GenClick();
}

TEST_F(Apropos, DestroyingTheOpenWindowReleasesItsWaitingTickerWithoutAStep) {
    auto ap = std::make_unique<TFap>(services.liens, services.boites);
    ap->show();
    ASSERT_TRUE(AttendreQue([&] { return ap->Gen->y() != 161; }));
    // Not serving events for longer than the pause: the ticker now waits for its next step.
    QThread::msleep(120);
    // The counter is shared by all tickers, earlier tests' included, so it is compared with its
    // value just before the destruction rather than with zero.
    const long pas = MoveTimer::PasFaits();
    ap.reset();
    EXPECT_TRUE(AttendreQue([] { return MoveTimer::Vivants() == 0; }));
    EXPECT_EQ(MoveTimer::PasFaits(), pas);
}

} // namespace
