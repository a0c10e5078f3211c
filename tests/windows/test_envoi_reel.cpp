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
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Failures show texts as text.
inline void PrintTo(const QString& texte, std::ostream* flux) {
    *flux << '"' << texte.toStdString() << '"';
}

namespace {

// The real exchange, its provider's ports sent to loopback ports of the test's choosing and its
// servers' certificates checked against the test's authority. Records the provider each send
// names and how each send ended.
class VersLesServeursDeTest : public Courrier {
  public:
    enum class Fin { Aucune, Envoye, Arrete, Erreur };

    // Made on the test's thread, before any send starts.
    void Regler(ReglagesCourrier reglages) { reel_.emplace(std::move(reglages)); }

    Acheminement Envoyer(const Courriel& courriel, const std::string& fournisseur,
                         const Compte& compte, std::stop_token arret) override {
        {
            const std::scoped_lock verrou(mutex_);
            fournisseurs_.push_back(fournisseur);
        }
        try {
            const Acheminement acheminement = reel_->Envoyer(courriel, fournisseur, compte, arret);
            fin_ = Fin::Envoye;
            return acheminement;
        } catch (const EnvoiArrete&) {
            fin_ = Fin::Arrete;
            throw;
        } catch (...) {
            fin_ = Fin::Erreur;
            throw;
        }
    }
    std::optional<std::string> NomInternational(std::string_view nom) override {
        return reel_->NomInternational(nom);
    }
    std::vector<std::string> fournisseurs() const {
        const std::scoped_lock verrou(mutex_);
        return fournisseurs_;
    }
    Fin fin() const { return fin_; }

  private:
    std::optional<CourrierCurl> reel_;
    mutable std::mutex mutex_;
    std::vector<std::string> fournisseurs_;
    std::atomic<Fin> fin_ = Fin::Aucune;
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

    // Whether the peer has hung up, waiting for it at most `ms`; what it sent before is read.
    bool Raccrochee(int ms) const {
        for (;;) {
            pollfd attendu{fd_, POLLIN, 0};
            if (::poll(&attendu, 1, ms) != 1) return false;
            char tampon[512];
            const ssize_t lus = ::recv(fd_, tampon, sizeof tampon, MSG_DONTWAIT);
            if (lus == 0) return true;
            if (lus < 0 && errno != EAGAIN) return true;
        }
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

// The seconds a message says a wait took.
int SecondesDites(const QString& texte) {
    const auto trouve = QRegularExpression(QStringLiteral("en (\\d+) secondes?")).match(texte);
    return trouve.hasMatch() ? trouve.captured(1).toInt() : -1;
}

const std::string transcriptionImplicite = "ouverte\nEHLO\nAUTH\nauth tls compte-zoe passe-zoe\n"
                                           "MAIL\nRCPT\nDATA\nQUIT\nfermee\n";
const std::string transcriptionStartTls = "ouverte\nEHLO\nSTARTTLS\nEHLO\nAUTH\n"
                                          "auth tls compte-zoe passe-zoe\nMAIL\nRCPT\nDATA\n"
                                          "QUIT\nfermee\n";
const std::string transcriptionClaire = "ouverte\nEHLO\nMAIL\nRCPT\nDATA\nQUIT\nfermee\n";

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

    // Starts the SMTP servers, one listener for each of `ecoutes` (see serveur_smtp.py), and
    // returns their ports in the same order.
    std::vector<int> DemarrerServeurs(const QStringList& ecoutes) {
        serveur.start(
            QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(SERVEUR_SMTP), QString::fromStdString(recus.chemin())} +
                ecoutes);
        EXPECT_TRUE(serveur.waitForStarted(5000));
        EXPECT_TRUE(serveur.waitForReadyRead(20000))
            << serveur.readAllStandardError().toStdString();
        std::vector<int> ports;
        for (const QByteArray& port : serveur.readLine().trimmed().split(' '))
            ports.push_back(port.toInt());
        EXPECT_EQ(ports.size(), static_cast<std::size_t>(ecoutes.size()));
        return ports;
    }

    // The provider's ports 587, 465 and 25 sent to these loopback ports; a port left out goes
    // where nothing listens. The server's name is found on loopback, unless `resoudre` says
    // otherwise; each look-up is counted.
    void Viser(std::map<int, int> ports, long connexionMs = CourrierCurl::delaiConnexionMs,
               long reponseS = 30,
               std::function<std::vector<std::string>(const std::string&)> resoudre = {}) {
        for (const int port : {587, 465, 25})
            if (!ports.contains(port)) ports[port] = PortFerme();
        // The test's authority, when a server made one; else the system's trust store.
        const std::string autorite = recus / "autorite.pem";
        if (!resoudre)
            resoudre = [](const std::string&) { return std::vector<std::string>{"127.0.0.1"}; };
        courrier.Regler(
            {connexionMs, reponseS, std::filesystem::exists(autorite) ? autorite : std::string(),
             std::move(ports),
             [recherches = recherches, resoudre = std::move(resoudre)](const std::string& hote) {
                 recherches->push_back(hote);
                 return resoudre(hote);
             }});
    }

    // The names looked up, in order; written by the sends' look-ups, read once they are done.
    std::shared_ptr<std::vector<std::string>> recherches =
        std::make_shared<std::vector<std::string>>();

    void Remplir() {
        fenetre.Lexp->setText(QStringLiteral("Zoé <zoe@exemple.fr>"));
        fenetre.Ldest->setText(QStringLiteral("ami"));
        fenetre.Ldest2->setText(QStringLiteral("exemple.fr"));
        fenetre.Lfour->setCurrentIndex(0);
        fenetre.Lid->setText(QStringLiteral("compte-zoe"));
        fenetre.Lpasse->setText(QStringLiteral("passe-zoe"));
        fenetre.Memo->setPlainText(QStringLiteral("\n\nA\n\nB"));
    }

    // ENVOYER, then the outcome; returns how long it took. The password, which a send clears,
    // is typed again first.
    qint64 Envoyer() {
        if (fenetre.Lpasse->text().isEmpty()) fenetre.Lpasse->setText(QStringLiteral("passe-zoe"));
        QElapsedTimer chrono;
        chrono.start();
        fenetre.Button1->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !fenetre.envoiEnCours(); }, 60000));
        return chrono.elapsed();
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
    // The servers' journal once every connection they saw is closed.
    std::string Journal() const {
        if (!std::filesystem::exists(recus / "journal")) return {};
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

    // One error box over the window left as it was; the password alone is gone.
    void AttendreErreur(const QString& texte) {
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_EQ(boites[0].texte, texte);
        EXPECT_EQ(boites[0].titre, QStringLiteral("Zadimo"));
        EXPECT_EQ(boites[0].icone, IconeBoite::Erreur);
        EXPECT_TRUE(fenetre.isVisible());
        EXPECT_EQ(fenetre.Ldest->text(), QStringLiteral("ami"));
        EXPECT_EQ(fenetre.Memo->toPlainText(), QStringLiteral("\n\nA\n\nB"));
        EXPECT_TRUE(fenetre.Button1->isEnabled());
    }

    DossierTemporaire recus;
    QProcess serveur;
    ServicesEnregistres enregistres;
    VersLesServeursDeTest courrier;
    Partie partie{recus.chemin().string() + "/jeu/"};
    std::unique_ptr<TFmail> fenetreCree =
        std::make_unique<TFmail>(partie, ServicesCourrier{enregistres.boites, enregistres.liens,
                                                          courrier, enregistres.adresseLocale});
    TFmail& fenetre = *fenetreCree;
    std::vector<BoitesEnregistrees::Boite>& boites = enregistres.boites.boites;
};

// Each way to a provider: the account arrives inside TLS, and only there, and the mail whole.
struct CasSoumission {
    const char* nom;
    const char* fournisseur;
    QStringList ecoutes;
    std::vector<int> ports; // the provider's port each listener stands for
    std::string transcription;
    bool enClair = false; // went to the plain server on port 25
};

void PrintTo(const CasSoumission& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Soumission : public EnvoiReel, public testing::WithParamInterface<CasSoumission> {};

TEST_P(Soumission, TheAccountArrivesOnlyInsideTlsAndTheMailArrivesWhole) {
    const CasSoumission& cas = GetParam();
    const std::vector<int> ports = DemarrerServeurs(cas.ecoutes);
    std::map<int, int> vers;
    for (std::size_t i = 0; i < ports.size(); ++i) vers[cas.ports[i]] = ports[i];
    Viser(vers);
    fenetre.Lfour->setEditText(QString::fromUtf8(cas.fournisseur));
    Envoyer();

    ASSERT_EQ(boites.size(), 1u) << boites[0].texte.toStdString();
    EXPECT_EQ(boites[0].texte,
              cas.enClair ? QStringLiteral("Le message a bien été envoyé. Aucun service chiffré "
                                           "n'a répondu : il est parti en clair, par le port 25, "
                                           "sans ton mot de passe.")
                          : QStringLiteral("Le message a bien été envoyé."));
    EXPECT_EQ(boites[0].titre, QStringLiteral("Opération terminée."));
    EXPECT_FALSE(fenetre.isVisible());
    EXPECT_EQ(courrier.fournisseurs(), std::vector<std::string>{cas.fournisseur});
    // One look-up of the server's name, however many services were tried.
    EXPECT_EQ(*recherches, std::vector<std::string>{"smtp." + std::string(cas.fournisseur)});
    EXPECT_EQ(Journal(), cas.transcription);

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
    // Headers encoded as mail requires, and no trace of the account in the message.
    EXPECT_TRUE(recu["ascii"].toBool());
    const QString brut = recu["brut"].toString();
    EXPECT_FALSE(brut.contains(QStringLiteral("compte-zoe")));
    EXPECT_FALSE(brut.contains(QStringLiteral("passe-zoe")));
    // The password served this send alone.
    EXPECT_TRUE(fenetre.Lpasse->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    LesChemins, Soumission,
    testing::Values(
        CasSoumission{
            "OrangeSur465", "orange.fr", {"implicite", "clair"}, {465, 25}, transcriptionImplicite},
        CasSoumission{"FreeSur587QuandSon465NeRepondPas",
                      "free.fr",
                      {"starttls"},
                      {587},
                      transcriptionStartTls},
        CasSoumission{"SaisieManuelleSur587",
                      "exemple.test",
                      {"starttls", "implicite"},
                      {587, 465},
                      transcriptionStartTls},
        CasSoumission{"SaisieManuelleSur465QuandSon587NeRepondPas",
                      "exemple.test",
                      {"implicite"},
                      {465},
                      transcriptionImplicite},
        // No submission service: the plain server, which offers AUTH, hears no log-in.
        CasSoumission{"SansServiceDeSoumissionLePort25SansCompte",
                      "exemple.test",
                      {"clair"},
                      {25},
                      transcriptionClaire,
                      true}),
    [](const testing::TestParamInfo<CasSoumission>& info) { return info.param.nom; });

// A certificate that does not verify for the server's name with the authorities given: refused
// before any log-in, with no fallback to another service.
struct CasCertificat {
    const char* nom;
    const char* fournisseur;
    const char* ecoute;
    int port;
    const char* hote;
};

void PrintTo(const CasCertificat& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Certificat : public EnvoiReel, public testing::WithParamInterface<CasCertificat> {};

TEST_P(Certificat, IsRefusedAndNoCredentialIsSent) {
    const CasCertificat& cas = GetParam();
    const std::vector<int> ports =
        DemarrerServeurs({QString::fromUtf8(cas.ecoute), QStringLiteral("clair")});
    Viser({{cas.port, ports[0]}, {25, ports[1]}});
    fenetre.Lfour->setEditText(QString::fromUtf8(cas.fournisseur));
    const qint64 duree = Envoyer();
    RecordProperty("duree_ms", static_cast<int>(duree));

    AttendreErreur(QStringLiteral("La connexion sécurisée avec %1 est impossible : son "
                                  "certificat n'a pas pu être vérifié.")
                       .arg(QString::fromUtf8(cas.hote)));
    const std::string journal = Journal();
    EXPECT_EQ(journal.find("auth"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("MAIL"), std::string::npos) << journal;
    EXPECT_EQ(NombreRecus(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    LesRefus, Certificat,
    testing::Values(CasCertificat{"AutoriteInconnueSur587", "exemple.test", "starttls:etranger",
                                  587, "smtp.exemple.test"},
                    CasCertificat{"AutoriteInconnueSur465", "orange.fr", "implicite:etranger", 465,
                                  "smtp.orange.fr"},
                    CasCertificat{"AutreNom", "orange.fr", "implicite:autre-nom", 465,
                                  "smtp.orange.fr"}),
    [](const testing::TestParamInfo<CasCertificat>& info) { return info.param.nom; });

TEST_F(EnvoiReel, TwoSendsConnectTwiceAndCarryOneAttachmentEach) {
    Viser({{465, DemarrerServeurs({QStringLiteral("implicite")})[0]}});
    Envoyer();
    ASSERT_TRUE(fenetre.Preparer());
    fenetre.show();
    fenetre.Lpasse->setText(QStringLiteral("passe-zoe"));
    Envoyer();

    ASSERT_EQ(NombreRecus(), 2);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(Recu(i)["pieces"].toArray().size(), 1) << i;
    EXPECT_EQ(Journal(), transcriptionImplicite + transcriptionImplicite);
}

// Every failure a player can meet: one French sentence, then the server's reply if it refused.
TEST_F(EnvoiReel, ARefusedRecipientIsShownWithTheServersReplyAndTheConnectionClosed) {
    Viser({{465, DemarrerServeurs({QStringLiteral("implicite")})[0]}});
    fenetre.Ldest->setText(QStringLiteral("refuse"));
    RecordProperty("duree_ms", static_cast<int>(Envoyer()));

    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, QStringLiteral("L'adresse du destinataire a été refusée par le "
                                              "serveur. Réponse du serveur : 550 5.1.1 "
                                              "Destinataire inconnu."));
    EXPECT_EQ(boites[0].icone, IconeBoite::Erreur);
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(NombreRecus(), 0);
    EXPECT_NE(Journal().find("RCPT\n"), std::string::npos) << Journal();

    // Corrected, the form goes on a new connection, with one attachment.
    fenetre.Ldest->setText(QStringLiteral("ami"));
    fenetre.Lpasse->setText(QStringLiteral("passe-zoe"));
    Envoyer();
    ASSERT_EQ(NombreRecus(), 1);
    EXPECT_EQ(Recu(1)["pieces"].toArray().size(), 1);
}

TEST_F(EnvoiReel, ARefusedAccountIsShownWithTheServersReply) {
    Viser({{465, DemarrerServeurs({QStringLiteral("implicite")})[0]}});
    fenetre.Lid->setText(QStringLiteral("refuse-zoe"));
    RecordProperty("duree_ms", static_cast<int>(Envoyer()));
    AttendreErreur(QStringLiteral("Ton identifiant ou ton mot de passe a été refusé. Réponse du "
                                  "serveur : 535 5.7.8 Authentication credentials invalid."));
    EXPECT_EQ(NombreRecus(), 0);
}

TEST_F(EnvoiReel, NoServerListeningIsShownAsUnreachable) {
    Viser({});
    RecordProperty("duree_ms", static_cast<int>(Envoyer()));
    AttendreErreur(QStringLiteral("Le serveur smtp.orange.fr est injoignable."));
}

TEST_F(EnvoiReel, AServerThatHangsUpIsShownAsACutConnection) {
    Prise ecoute;
    const int port = ecoute.Ecouter();
    const std::jthread serveur([&ecoute] {
        const Prise connexion(::accept4(ecoute.fd(), nullptr, nullptr, SOCK_CLOEXEC));
        const std::string salut = "220 bref ESMTP\r\n";
        ::send(connexion.fd(), salut.data(), salut.size(), MSG_NOSIGNAL);
    });
    fenetre.Lfour->setEditText(QStringLiteral("exemple.test"));
    Viser({{25, port}});
    RecordProperty("duree_ms", static_cast<int>(Envoyer()));
    AttendreErreur(QStringLiteral("La connexion avec smtp.exemple.test a été coupée."));
}

TEST_F(EnvoiReel, AFileThatCannotBeReadFailsBeforeAnyConnection) {
    Viser({{465, DemarrerServeurs({QStringLiteral("implicite")})[0]}});
    std::filesystem::remove(recus / "jeu/Maison.zdp");
    Envoyer();
    AttendreErreur(QStringLiteral("Fichier introuvable."));
    EXPECT_EQ(Journal(), "");
}

// A file swapped for something else after the list was read: the send must neither wait for
// a writer nor read without end, but fail as the game fails on such a problem file.
TEST_F(EnvoiReel, AnEntryThatIsNoProblemFileFailsAtOnceBeforeAnyConnection) {
    Viser({{465, DemarrerServeurs({QStringLiteral("implicite")})[0]}});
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
        ASSERT_EQ(boites.size(), 1u);

        EXPECT_TRUE(boites[0].texte.startsWith(cas.message)) << boites[0].texte.toStdString();
    }
    EXPECT_EQ(Journal(), "");
}

// Names that make long header lines: every line stays within what mail allows, and each name
// reads back exactly.
TEST_F(EnvoiReel, LongNamesReadBackExactlyOnLinesMailAllows) {
    QString cyrillique, accents;
    for (int i = 0; i < 100; ++i) cyrillique += QChar(0x0430 + i % 32);
    for (int i = 0; i < 3000; ++i) accents += QStringLiteral("é");
    const struct {
        const char* cas;
        QString expediteur;
        QString fichier;
    } casDeFigure[] = {
        {"accented file name", QStringLiteral("Zoé <zoe@exemple.fr>"),
         QStringLiteral("Toi & moi été.zdp")},
        {"100 Cyrillic letters", QStringLiteral("zoe@exemple.fr"),
         cyrillique + QStringLiteral(".zdp")},
        {"long ASCII file name", QStringLiteral("zoe@exemple.fr"),
         QString(240, QLatin1Char('a')) + QStringLiteral(".zdp")},
        {"long accented sender", accents + QStringLiteral(" <zoe@exemple.fr>"),
         QStringLiteral("Maison.zdp")},
    };
    Viser({{465, DemarrerServeurs({QStringLiteral("implicite")})[0]}});
    int numero = 0;
    for (const auto& cas : casDeFigure) {
        SCOPED_TRACE(cas.cas);
        const std::string fichier = cas.fichier.toStdString();
        EcrireOctets(recus / ("jeu/" + fichier), "x");
        ASSERT_TRUE(ChoisirFichier(partie, fichier));
        ASSERT_TRUE(fenetre.Preparer());
        fenetre.show();
        fenetre.Lexp->setText(cas.expediteur);
        fenetre.Lpasse->setText(QStringLiteral("passe-zoe"));
        boites.clear();
        Envoyer();
        ASSERT_EQ(boites.size(), 1u);
        ASSERT_EQ(NombreRecus(), ++numero) << boites[0].texte.toStdString();
        const QJsonObject recu = Recu(numero);
        const QJsonArray pieces = recu["pieces"].toArray();
        ASSERT_EQ(pieces.size(), 1);
        EXPECT_EQ(pieces[0]["nom"].toString(), cas.fichier);
        EXPECT_EQ(recu["from"].toString(), cas.expediteur);
        EXPECT_LE(recu["ligne_max"].toInt(), 998);
        EXPECT_TRUE(recu["ascii"].toBool());
    }
}

// Full-width characters that libcurl's conversion of the domain would turn into ">", a space
// and "=": the sender's address, which the form leaves as typed, is checked as it would go.
TEST_F(EnvoiReel, ASenderThatConvertsToParametersIsRefusedBeforeAnyCommand) {
    Viser({{465, DemarrerServeurs({QStringLiteral("implicite")})[0]}});
    fenetre.Lexp->setText(QStringLiteral("zoe@exemple.org＞　NOTIFY＝SUCCESS"));
    Envoyer();
    AttendreErreur(QStringLiteral("L'adresse de l'expéditeur n'est pas valide."));
    EXPECT_EQ(Journal(), "");
}

// A provider whose server's name is unknown, or whose look-up never ends: said as what it is,
// after one look-up, within the connection time, and no service is tried.
TEST_F(EnvoiReel, AnUnknownServerNameIsSaidSoAfterOneLookUp) {
    const int port = DemarrerServeurs({QStringLiteral("clair")})[0];
    fenetre.Lfour->setEditText(QStringLiteral("exemple.test"));
    // The look-up that never ends is let go at the end, and its thread outlives the test: what
    // it touches lives as long as the program, and its release is a flag, not a lock, so that
    // nothing the thread reads is written or freed through a hand-over ThreadSanitizer cannot
    // see (the error reaches this thread through Qt's event queue).
    static std::atomic<bool> libre;
    libre = false;
    static std::vector<std::shared_ptr<std::vector<std::string>>> recherchesGardees;
    recherchesGardees.push_back(recherches);
    const struct {
        const char* cas;
        std::function<std::vector<std::string>(const std::string&)> resoudre;
    } casDeFigure[] = {
        {"a name the resolver does not know",
         [](const std::string&) { return std::vector<std::string>{}; }},
        {"a look-up that never ends",
         [](const std::string&) {
             while (!libre) std::this_thread::sleep_for(std::chrono::milliseconds(10));
             return std::vector<std::string>{"127.0.0.1"};
         }},
    };
    constexpr long connexionMs = 1500;
    for (const auto& cas : casDeFigure) {
        SCOPED_TRACE(cas.cas);
        recherches->clear();
        boites.clear();
        Viser({{587, port}, {465, port}, {25, port}}, connexionMs, 30, cas.resoudre);
        const qint64 duree = Envoyer();
        RecordProperty(cas.cas, static_cast<int>(duree));
        AttendreErreur(QStringLiteral("Le nom du serveur smtp.exemple.test de ton fournisseur "
                                      "d'accès est introuvable."));
        EXPECT_EQ(*recherches, std::vector<std::string>{"smtp.exemple.test"});
        EXPECT_LT(duree, connexionMs + 1000);
    }
    libre = true;
    EXPECT_EQ(Journal(), "");
}

// Copies one connection between the client and a server, keeping what the client sent: the
// bytes that went on the wire.
class Ecoute {
  public:
    explicit Ecoute(int portServeur) : port_(ecoute_.Ecouter()) {
        fil_ = std::jthread([this, portServeur] {
            const Prise client(::accept4(ecoute_.fd(), nullptr, nullptr, SOCK_CLOEXEC));
            Prise serveur;
            sockaddr_in adresse{};
            adresse.sin_family = AF_INET;
            adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            adresse.sin_port = htons(static_cast<std::uint16_t>(portServeur));
            if (client.fd() < 0 ||
                ::connect(serveur.fd(), reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0)
                return;
            pollfd attendus[2] = {{client.fd(), POLLIN, 0}, {serveur.fd(), POLLIN, 0}};
            for (;;) {
                if (::poll(attendus, 2, 10000) <= 0) return;
                for (int i = 0; i < 2; ++i) {
                    if (!(attendus[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                    char tampon[4096];
                    const ssize_t lus = ::recv(attendus[i].fd, tampon, sizeof tampon, 0);
                    if (lus <= 0) return;
                    if (i == 0) {
                        const std::scoped_lock verrou(mutex_);
                        envoye_.append(tampon, static_cast<std::size_t>(lus));
                    }
                    ::send(attendus[1 - i].fd, tampon, static_cast<std::size_t>(lus), MSG_NOSIGNAL);
                }
            }
        });
    }
    int port() const { return port_; }
    std::string envoye() const {
        const std::scoped_lock verrou(mutex_);
        return envoye_;
    }

  private:
    Prise ecoute_;
    int port_;
    mutable std::mutex mutex_;
    std::string envoye_;
    std::jthread fil_;
};

// A submission port that answers in clear and offers no STARTTLS, but AUTH: no log-in goes,
// the password never crosses the wire, and the player reads why in one sentence.
TEST_F(EnvoiReel, A587ThatOffersNoStartTlsHearsNoLogIn) {
    const std::vector<int> ports = DemarrerServeurs({QStringLiteral("clair")});
    Ecoute fil(ports[0]);
    fenetre.Lfour->setEditText(QStringLiteral("exemple.test"));
    Viser({{587, fil.port()}});
    const qint64 duree = Envoyer();
    RecordProperty("duree_ms", static_cast<int>(duree));

    AttendreErreur(QStringLiteral("La connexion sécurisée avec smtp.exemple.test est impossible."));
    EXPECT_LT(duree, 5000);
    const std::string journal = Journal();
    EXPECT_EQ(journal.find("auth"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("AUTH"), std::string::npos) << journal;
    EXPECT_EQ(NombreRecus(), 0);
    const std::string envoye = fil.envoye();
    EXPECT_NE(envoye.find("EHLO"), std::string::npos) << envoye;
    for (const char* secret :
         {"passe-zoe", "AUTH", "auth", "cGFzc2Ut", "compte-zoe", "AGNvbXB0ZS16b2UAcGFzc2Ut"})
        EXPECT_EQ(envoye.find(secret), std::string::npos) << secret << " in " << envoye;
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

// A server that accepts the connection and never greets, on every port: the message gives the
// time the send really took, the window repaints meanwhile, and every connection is hung up.
TEST_F(EnvoiReel, AServerThatNeverGreetsIsReportedWithTheTimeItTook) {
    Prise muet;
    const int port = muet.Ecouter();
    fenetre.Lfour->setEditText(QStringLiteral("exemple.test"));
    Viser({{587, port}, {465, port}, {25, port}}, 1500);
    Peintures peintures;
    fenetre.installEventFilter(&peintures);

    QElapsedTimer chrono;
    chrono.start();
    fenetre.Button1->click();
    for (int i = 0; i < 3; ++i) {
        const int avant = peintures.nombre;
        fenetre.update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return peintures.nombre > avant; }, 1000));
        EXPECT_TRUE(fenetre.envoiEnCours());
        EXPECT_FALSE(fenetre.Button1->isEnabled());
        EXPECT_TRUE(fenetre.Annuler->isEnabled());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.envoiEnCours(); }, 30000));
    const qint64 duree = chrono.elapsed();
    RecordProperty("duree_ms", static_cast<int>(duree));

    ASSERT_EQ(boites.size(), 1u);
    EXPECT_TRUE(boites[0].texte.startsWith(QStringLiteral("Le serveur smtp.exemple.test n'a pas "
                                                          "répondu en ")))
        << boites[0].texte.toStdString();

    // Three services waited for in turn: the message says the whole wait, not one time-out.
    EXPECT_NEAR(SecondesDites(boites[0].texte), duree / 1000.0, 1.0)
        << boites[0].texte.toStdString();
    for (int i = 0; i < 3; ++i) {
        Prise connexion(::accept4(muet.fd(), nullptr, nullptr, SOCK_CLOEXEC));
        ASSERT_GE(connexion.fd(), 0);
        EXPECT_TRUE(connexion.Raccrochee(2000));
    }
}

// A server that greets and then falls silent: reported after one reply time, without waiting
// as long again for the reply to QUIT.
TEST_F(EnvoiReel, AServerThatFallsSilentAfterMailFromIsReportedAfterOneReplyTime) {
    Prise ecoute;
    const int port = ecoute.Ecouter();
    std::atomic<bool> quitRecu = false;
    const std::jthread serveur([&ecoute, &quitRecu] {
        const Prise connexion(::accept4(ecoute.fd(), nullptr, nullptr, SOCK_CLOEXEC));
        const std::string salut = "220 muet ESMTP\r\n";
        ::send(connexion.fd(), salut.data(), salut.size(), MSG_NOSIGNAL);
        // Answers the greeting, then nothing, until the client hangs up.
        std::string recu;
        char tampon[256];
        bool bonjour = false;
        for (ssize_t n; (n = ::recv(connexion.fd(), tampon, sizeof tampon, 0)) > 0;) {
            recu.append(tampon, static_cast<std::size_t>(n));
            if (!bonjour && recu.find("\r\n") != std::string::npos) {
                bonjour = true;
                const std::string reponse = "250 muet\r\n";
                ::send(connexion.fd(), reponse.data(), reponse.size(), MSG_NOSIGNAL);
            }
            quitRecu = recu.find("QUIT") != std::string::npos;
        }
    });
    constexpr long reponseS = 2;
    fenetre.Lfour->setEditText(QStringLiteral("exemple.test"));
    Viser({{25, port}}, CourrierCurl::delaiConnexionMs, reponseS);
    const qint64 duree = Envoyer();
    RecordProperty("duree_ms", static_cast<int>(duree));

    AttendreErreur(QStringLiteral("Le serveur smtp.exemple.test n'a pas répondu en 2 secondes."));
    EXPECT_LT(duree, 2 * reponseS * 1000);
}

// ANNULER during a send stops it at once: the connection is cut and nothing is shown.
TEST_F(EnvoiReel, AnnulerDuringASendStopsItAndClosesTheWindow) {
    Prise muet;
    Viser({{465, muet.Ecouter()}}, 60000);
    fenetre.Button1->click();
    Prise connexion(::accept4(muet.fd(), nullptr, nullptr, SOCK_CLOEXEC));
    ASSERT_GE(connexion.fd(), 0);
    ASSERT_TRUE(fenetre.Annuler->isEnabled());
    fenetre.Annuler->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.envoiEnCours(); }, 30000));

    EXPECT_EQ(courrier.fin(), VersLesServeursDeTest::Fin::Arrete);
    EXPECT_TRUE(connexion.Raccrochee(0));
    EXPECT_TRUE(boites.empty());
    EXPECT_FALSE(fenetre.isVisible());
}

// The program ending during a send destroys the window, which stops the send: the window is
// gone long before the send could have ended by itself (its connection time is 20 s), and the
// connection is hung up by then.
TEST_F(EnvoiReel, ClosingTheProgramDuringASendStopsIt) {
    constexpr long connexionMs = 20000;
    Prise muet;
    Viser({{465, muet.Ecouter()}}, connexionMs);
    fenetre.Button1->click();
    Prise connexion(::accept4(muet.fd(), nullptr, nullptr, SOCK_CLOEXEC));
    ASSERT_GE(connexion.fd(), 0);
    ASSERT_TRUE(fenetre.envoiEnCours());

    QElapsedTimer chrono;
    chrono.start();
    fenetreCree.reset();
    const qint64 arret = chrono.elapsed();
    RecordProperty("arret_ms", static_cast<int>(arret));
    EXPECT_LT(arret, connexionMs / 2);
    EXPECT_EQ(courrier.fin(), VersLesServeursDeTest::Fin::Arrete);
    EXPECT_TRUE(connexion.Raccrochee(0));
    EXPECT_TRUE(boites.empty());
}

} // namespace
