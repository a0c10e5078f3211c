#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "commun/services_enregistres.h"
#include "mail/smtp.h"
#include "problems/erreur_es.h"
#include "problems/fichier_probleme.h"
#include "windows/tfmail.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The real exchange, sent to the test's server whatever host and port the window asks for;
// those are kept for the test to read.
class VersLeServeurDeTest : public Courrier {
  public:
    void Envoyer(const Courriel& courriel, const std::string& hote, int port,
                 std::stop_token arret) override {
        {
            const std::scoped_lock verrou(mutex_);
            demandes_.push_back(hote + ":" + std::to_string(port));
        }
        Reel().Envoyer(courriel, "127.0.0.1", portVise, arret);
    }
    std::vector<std::string> demandes() const {
        const std::scoped_lock verrou(mutex_);
        return demandes_;
    }

    std::atomic<int> portVise = 0;

  private:
    // One for the whole program, as in the game.
    static CourrierCurl& Reel() {
        static CourrierCurl reel;
        return reel;
    }

    mutable std::mutex mutex_;
    std::vector<std::string> demandes_;
};

// A socket of the test's own on loopback, closed with it.
class Prise {
  public:
    Prise() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    explicit Prise(int fd) : fd_(fd) {}
    Prise(const Prise&) = delete;
    Prise& operator=(const Prise&) = delete;
    ~Prise() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }

    // Listens on a free port of 127.0.0.1 and returns it.
    int Ecouter() {
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof adresse;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&adresse), taille) != 0 ||
            ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&adresse), &taille) != 0)
            throw std::runtime_error("cannot listen");
        return ntohs(adresse.sin_port);
    }

  private:
    int fd_;
};

// A port of loopback where nothing listens.
int PortFerme() {
    Prise prise;
    return prise.Ecouter();
}

// The problem file: every byte value, line ends of both kinds and a lone dot line, so that
// any change on the way shows.
std::string ContenuProbleme() {
    std::string octets = "Maison\r\n.\r\nligne\n\r\n";
    for (int i = 0; i < 256; ++i) octets += static_cast<char>(i);
    return octets;
}

class EnvoiReel : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(recus.chemin() / "jeu");
        EcrireOctets(recus / "jeu/Maison.zdp", ContenuProbleme());
        ASSERT_TRUE(ChoisirFichier(partie, "Maison.zdp"));
        ASSERT_TRUE(fenetre.Preparer());
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        Remplir();
    }

    void TearDown() override {
        if (serveur.state() != QProcess::NotRunning) {
            serveur.closeWriteChannel();
            if (!serveur.waitForFinished(5000)) serveur.kill();
        }
    }

    // Starts the SMTP server; its port is the one the sends go to.
    void DemarrerServeur() {
        serveur.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(SERVEUR_SMTP), QString::fromStdString(recus.chemin())});
        ASSERT_TRUE(serveur.waitForStarted(5000));
        ASSERT_TRUE(serveur.waitForReadyRead(20000))
            << serveur.readAllStandardError().toStdString();
        port = serveur.readLine().trimmed().toInt();
        ASSERT_GT(port, 0);
    }

    void Remplir() {
        fenetre.Lexp->setText(QStringLiteral("Zoé <zoe@exemple.fr>"));
        fenetre.Ldest->setText(QStringLiteral("ami"));
        fenetre.Ldest2->setText(QStringLiteral("exemple.fr"));
        fenetre.Lfour->setCurrentIndex(0);
        fenetre.Lid->setText(QStringLiteral("compte-zoe"));
        fenetre.Lpasse->setText(QStringLiteral("passe-zoe"));
        fenetre.Memo->setPlainText(QStringLiteral("\n\nA\n\nB"));
    }

    void Envoyer() {
        fenetre.Button1->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.envoiEnCours(); }, 30000));
    }

    QJsonObject Recu(int numero) const {
        const std::string nom =
            recus / (QStringLiteral("%1.json").arg(numero, 3, 10, QLatin1Char('0')).toStdString());
        return QJsonDocument::fromJson(QByteArray::fromStdString(LireOctets(nom))).object();
    }
    int NombreRecus() const {
        int n = 0;
        while (std::filesystem::exists(
            recus / (QStringLiteral("%1.json").arg(n + 1, 3, 10, QLatin1Char('0')).toStdString())))
            ++n;
        return n;
    }
    // The server's journal once every connection it saw is closed.
    std::string JournalFerme() const {
        std::string journal;
        const auto compter = [&](const std::string& mot) {
            std::size_t n = 0;
            for (auto i = journal.find(mot); i != std::string::npos; i = journal.find(mot, i + 1))
                ++n;
            return n;
        };
        (void)QTest::qWaitFor(
            [&] {
                journal = LireOctets(recus / "journal");
                return compter("ouverte") == compter("fermee");
            },
            5000);
        return journal;
    }

    void AttendreErreurGenerale(const QString& debut) {
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_TRUE(boites[0].texte.startsWith(debut)) << boites[0].texte.toStdString();
        EXPECT_EQ(boites[0].titre, QStringLiteral("Zadimo"));
        EXPECT_EQ(boites[0].icone, IconeBoite::Erreur);
        EXPECT_TRUE(fenetre.isVisible());
        EXPECT_EQ(fenetre.Ldest->text(), QStringLiteral("ami"));
        EXPECT_EQ(fenetre.Memo->toPlainText(), QStringLiteral("\n\nA\n\nB"));
        EXPECT_TRUE(fenetre.Button1->isEnabled());
    }

    void Viser(int portVise) { courrier.portVise = portVise; }

    DossierTemporaire recus;
    QProcess serveur;
    int port = 0;
    ServicesEnregistres enregistres;
    VersLeServeurDeTest courrier;
    Partie partie{recus.chemin().string() + "/jeu/"};
    std::unique_ptr<TFmail> fenetreCree =
        std::make_unique<TFmail>(partie, ServicesCourrier{enregistres.boites, enregistres.liens,
                                                          courrier, enregistres.adresseLocale});
    TFmail& fenetre = *fenetreCree;
    std::vector<BoitesEnregistrees::Boite>& boites = enregistres.boites.boites;
};

TEST_F(EnvoiReel, AMailArrivesWithItsEnvelopeSubjectBodyAndTheFileAttachedOnce) {
    DemarrerServeur();
    Viser(port);
    Envoyer();

    ASSERT_EQ(boites.size(), 1u) << boites[0].texte.toStdString();
    EXPECT_EQ(boites[0].texte, QStringLiteral("Le message a bien été envoyé."));
    EXPECT_EQ(boites[0].titre, QStringLiteral("Opération terminée."));
    EXPECT_FALSE(fenetre.isVisible());
    EXPECT_EQ(courrier.demandes(), std::vector<std::string>{"smtp.orange.fr:25"});

    ASSERT_EQ(NombreRecus(), 1);
    const QJsonObject recu = Recu(1);
    EXPECT_EQ(recu["helo"].toString(), QStringLiteral("zadimo"));
    EXPECT_EQ(recu["mail_from"].toString(), QStringLiteral("zoe@exemple.fr"));
    EXPECT_EQ(recu["rcpt_tos"].toArray(), QJsonArray{QStringLiteral("ami@exemple.fr")});
    EXPECT_EQ(recu["from"].toString(), QStringLiteral("Zoé <zoe@exemple.fr>"));
    EXPECT_EQ(recu["to"].toString(), QStringLiteral("ami@exemple.fr"));
    EXPECT_EQ(recu["subject"].toString(), QStringLiteral("Un problème pour Zadimo."));
    EXPECT_FALSE(recu["date"].toString().isEmpty());
    EXPECT_EQ(recu["corps"].toString(), QStringLiteral("A\r\n\r\nB"));
    const QJsonArray pieces = recu["pieces"].toArray();
    ASSERT_EQ(pieces.size(), 1);
    EXPECT_EQ(pieces[0]["nom"].toString(), QStringLiteral("Maison.zdp"));
    EXPECT_EQ(QByteArray::fromBase64(pieces[0]["octets"].toString().toLatin1()).toStdString(),
              ContenuProbleme());
    // Headers encoded as mail requires, and no trace of the account.
    EXPECT_TRUE(recu["ascii"].toBool());
    const QString brut = recu["brut"].toString();
    EXPECT_FALSE(brut.contains(QStringLiteral("compte-zoe")));
    EXPECT_FALSE(brut.contains(QStringLiteral("passe-zoe")));
    EXPECT_EQ(JournalFerme(), "ouverte\nfermee\n");
}

TEST_F(EnvoiReel, TwoSendsConnectTwiceAndCarryOneAttachmentEach) {
    DemarrerServeur();
    Viser(port);
    Envoyer();
    ASSERT_TRUE(fenetre.Preparer());
    fenetre.show();
    Envoyer();

    ASSERT_EQ(NombreRecus(), 2);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(Recu(i)["pieces"].toArray().size(), 1) << i;
    EXPECT_EQ(JournalFerme(), "ouverte\nfermee\nouverte\nfermee\n");
}

TEST_F(EnvoiReel, ARefusedRecipientIsShownAndTheConnectionClosed) {
    DemarrerServeur();
    Viser(port);
    fenetre.Ldest->setText(QStringLiteral("refuse"));
    Envoyer();

    ASSERT_EQ(boites.size(), 1u);
    EXPECT_TRUE(boites[0].texte.startsWith(
        QStringLiteral("Le message n'a pas pu être envoyé par 127.0.0.1 : ")))
        << boites[0].texte.toStdString();
    EXPECT_TRUE(boites[0].texte.contains(QStringLiteral("RCPT failed: 550")))
        << boites[0].texte.toStdString();
    EXPECT_EQ(boites[0].titre, QStringLiteral("Zadimo"));
    EXPECT_EQ(boites[0].icone, IconeBoite::Erreur);
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(fenetre.Ldest->text(), QStringLiteral("refuse"));
    EXPECT_EQ(NombreRecus(), 0);
    EXPECT_EQ(JournalFerme(), "ouverte\nfermee\n");

    // Corrected, the form goes on a new connection, with one attachment.
    fenetre.Ldest->setText(QStringLiteral("ami"));
    Envoyer();
    ASSERT_EQ(NombreRecus(), 1);
    EXPECT_EQ(Recu(1)["pieces"].toArray().size(), 1);
    EXPECT_EQ(JournalFerme(), "ouverte\nfermee\nouverte\nfermee\n");
}

TEST_F(EnvoiReel, AClosedPortIsShownAndTheWindowStaysAsItWas) {
    Viser(PortFerme());
    Envoyer();
    AttendreErreurGenerale(QStringLiteral("Le message n'a pas pu être envoyé par 127.0.0.1 : "
                                          "Couldn't connect to server"));
}

TEST_F(EnvoiReel, AFileThatCannotBeReadFailsBeforeAnyConnection) {
    DemarrerServeur();
    Viser(port);
    std::filesystem::remove(recus / "jeu/Maison.zdp");
    Envoyer();
    AttendreErreurGenerale(QStringLiteral("Fichier introuvable"));
    EXPECT_EQ(boites[0].texte, QStringLiteral("Fichier introuvable."));
    EXPECT_FALSE(std::filesystem::exists(recus / "journal"));
}

// A file swapped for something else after the list was read: the send must neither wait for
// a writer nor read without end, but fail as the game fails on such a problem file.
TEST_F(EnvoiReel, AnEntryThatIsNoProblemFileFailsAtOnceBeforeAnyConnection) {
    DemarrerServeur();
    Viser(port);
    const std::string fichier = recus / "jeu/Maison.zdp";
    const struct {
        const char* cas;
        std::function<void()> remplacer;
        QString message;
    } casDeFigure[] = {
        {"a FIFO with no writer", [&] { ASSERT_EQ(::mkfifo(fichier.c_str(), 0600), 0); },
         QStringLiteral("Accès au fichier refusé")},
        {"a file far larger than any problem",
         [&] { EcrireOctets(fichier, std::string(tailleMaxProbleme + 1, 'x')); },
         QStringLiteral("Fichier trop grand pour être un problème")},
    };
    for (const auto& cas : casDeFigure) {
        SCOPED_TRACE(cas.cas);
        std::filesystem::remove(fichier);
        cas.remplacer();
        boites.clear();
        Envoyer();
        AttendreErreurGenerale(cas.message);
    }
    EXPECT_FALSE(std::filesystem::exists(recus / "journal"));
}

TEST_F(EnvoiReel, AFileNamedWithAccentsArrivesUnderItsName) {
    DemarrerServeur();
    Viser(port);
    EcrireOctets(recus / "jeu/Toi & moi \xe9t\xe9.zdp", "x");
    ASSERT_TRUE(ChoisirFichier(partie, "Toi & moi \xe9t\xe9.zdp"));
    ASSERT_TRUE(fenetre.Preparer());
    Envoyer();
    ASSERT_EQ(NombreRecus(), 1);
    const QJsonArray pieces = Recu(1)["pieces"].toArray();
    ASSERT_EQ(pieces.size(), 1);
    EXPECT_EQ(pieces[0]["nom"].toString(), QStringLiteral("Toi & moi été.zdp"));
    EXPECT_TRUE(Recu(1)["ascii"].toBool());
}

// Counts the window's paint events.
class Peintures : public QObject {
  public:
    int nombre = 0;
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint) ++nombre;
        return false;
    }
};

TEST_F(EnvoiReel, AServerThatNeverGreetsTimesOutWhileTheWindowGoesOnRepainting) {
    Prise muet;
    Viser(muet.Ecouter());
    Peintures peintures;
    fenetre.installEventFilter(&peintures);

    QElapsedTimer chrono;
    chrono.start();
    fenetre.Button1->click();
    // The connection is made at once; the greeting never comes.
    for (int i = 0; i < 3; ++i) {
        const int avant = peintures.nombre;
        fenetre.update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return peintures.nombre > avant; }, 1000));
        EXPECT_TRUE(fenetre.envoiEnCours());
        EXPECT_FALSE(fenetre.Button1->isEnabled());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.envoiEnCours(); }, 30000));
    const qint64 attente = chrono.elapsed();
    RecordProperty("attente_ms", static_cast<int>(attente));
    EXPECT_GE(attente, 4900);

    AttendreErreurGenerale(QStringLiteral("Le message n'a pas pu être envoyé par 127.0.0.1 : "
                                          "Timeout was reached"));
    // The client has hung up: the connection that waited reads as closed.
    Prise connexion(::accept4(muet.fd(), nullptr, nullptr, SOCK_CLOEXEC));
    ASSERT_GE(connexion.fd(), 0);
    pollfd attendu{connexion.fd(), POLLIN, 0};
    ASSERT_EQ(::poll(&attendu, 1, 2000), 1);
    char octet = 0;
    EXPECT_EQ(::recv(connexion.fd(), &octet, 1, 0), 0);
}

TEST_F(EnvoiReel, ClosingTheProgramDuringASendStopsIt) {
    Prise muet;
    Viser(muet.Ecouter());
    fenetre.Button1->click();
    ASSERT_TRUE(fenetre.envoiEnCours());
    QTest::qWait(200);
    QElapsedTimer chrono;
    chrono.start();
    fenetreCree.reset();
    RecordProperty("arret_ms", static_cast<int>(chrono.elapsed()));
    EXPECT_TRUE(boites.empty());
}

// A server that greets and then falls silent ends the send once the silence allowed has passed,
// rather than holding the window with its buttons disabled for good.
TEST(EnvoiCurl, AServerThatFallsSilentAfterItsGreetingEndsTheSend) {
    Prise ecoute;
    const int port = ecoute.Ecouter();
    const std::jthread serveur([&ecoute] {
        const Prise connexion(::accept4(ecoute.fd(), nullptr, nullptr, SOCK_CLOEXEC));
        const std::string salut = "220 muet ESMTP\r\n";
        ::send(connexion.fd(), salut.data(), salut.size(), MSG_NOSIGNAL);
        // Takes in whatever comes, answers nothing, until the client hangs up.
        char tampon[256];
        while (::recv(connexion.fd(), tampon, sizeof tampon, 0) > 0) {
        }
    });
    DossierTemporaire dossier;
    EcrireOctets(dossier / "a.zdp", "x");
    const Courriel courriel{"", "ami@exemple.fr", "Sujet", "Corps", {dossier / "a.zdp", "a.zdp"}};
    CourrierCurl courrier(1);

    QElapsedTimer chrono;
    chrono.start();
    EXPECT_THROW(courrier.Envoyer(courriel, "127.0.0.1", port, {}), ErreurCourrier);
    RecordProperty("silence_ms", static_cast<int>(chrono.elapsed()));
    EXPECT_LT(chrono.elapsed(), 10000);
}

} // namespace
