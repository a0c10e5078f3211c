/*
 * Tests the mail window: its layout, its form checks, sending in the background, stopping a send,
 * and handing a link to the desktop's mail program. Recording services replace the network, the
 * boxes and the links, so a test fills the form, clicks a button and reads what was recorded. A
 * send finishes through the event loop; tests therefore wait on envoiEnCours() while events are
 * processed, and check only afterwards. The last fixture opens the window from the main window's
 * toolbar instead, to check which problem is attached and which texts survive from one opening to
 * the next.
 */
#include "app/tdepart.h"
#include "commun/fenetre_principale.h"
#include "commun/outils_fichiers.h"
#include "commun/partie_jouee.h"
#include "commun/services_enregistres.h"
#include "windows/tfmail.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// The mail window over a game whose folder holds one problem file, selected, with recording
// services, shown as the toolbar shows it.
class FenetreCourrier : public testing::Test {
  protected:
    // A file is selected and the window prepared before it is shown, because Preparer() depends on
    // the selected problem.
    void SetUp() override {
        Selectionner("Maison.zdp");
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    }

    // Also used by tests to switch to another file. Preparer() has to run again after the choice,
    // or the window would keep the former attachment.
    void Selectionner(const std::string& fichier) {
        EcrireOctets(dossier / fichier, "contenu\r\n");
        ASSERT_TRUE(ChoisirFichier(partie, fichier));
        ASSERT_TRUE(fenetre.Preparer());
    }

    // A form that passes the checks with the provider left at its first entry. The refusal cases
    // start from it and spoil one thing, so the box they get can have only that cause.
    void Remplir() {
        fenetre.Lexp->setText(QStringLiteral("moi@exemple.fr"));
        fenetre.Ldest->setText(QStringLiteral("ami"));
        fenetre.Ldest2->setText(QStringLiteral("exemple.fr"));
        fenetre.Lid->setText(QStringLiteral("compte"));
        fenetre.Lpasse->setText(QStringLiteral("secret"));
    }

    // ENVOYER as the player clicks it, then the outcome.
    void Envoyer() {
        fenetre.Button1->click();
        // qWaitFor processes events while it waits. A plain sleep would block the window's thread,
        // and the end of the send could not be delivered to it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.envoiEnCours(); }, 5000));
    }

    // The order matters to callers: the password is at index 5, which the failed send test clears
    // in its expected values.
    std::vector<QString> Champs() const {
        return {fenetre.Lexp->text(),         fenetre.Ldest->text(), fenetre.Ldest2->text(),
                fenetre.Lfour->currentText(), fenetre.Lid->text(),   fenetre.Lpasse->text(),
                fenetre.Memo->toPlainText()};
    }

    // Fields are destroyed in reverse order, so the window goes first, then the game and the
    // services it was built on, and the folder last. Keep the window after them.
    DossierTemporaire dossier;
    ServicesEnregistres services;
    Partie partie{dossier.chemin().string() + "/"};
    TFmail fenetre{partie,
                   {services.boites, services.liens, services.courrier, services.adresseLocale}};
    std::vector<BoitesEnregistrees::Boite>& boites = services.boites.boites;
};

TEST_F(FenetreCourrier, LaysOutItsControlsWithTheirTexts) {
    EXPECT_EQ(fenetre.size(), QSize(321, 393));
    EXPECT_TRUE(fenetre.windowFlags() & Qt::FramelessWindowHint);
    // The expected rectangles are in window coordinates, as x, y, width and height. Every control
    // has a fixed place, so a moved or resized one fails on its own row.
    const struct {
        QWidget* controle;
        QRect zone;
    } zones[] = {
        {fenetre.Image1, {8, 8, 18, 18}},      {fenetre.Ltitre, {32, 8, 273, 25}},
        {fenetre.Label5, {8, 40, 305, 33}},    {fenetre.Label7, {7, 87, 146, 16}},
        {fenetre.Lexp, {150, 86, 163, 19}},    {fenetre.Label1, {7, 111, 82, 16}},
        {fenetre.Ldest, {86, 110, 99, 19}},    {fenetre.Label8, {183, 113, 26, 16}},
        {fenetre.Ldest2, {206, 110, 107, 19}}, {fenetre.Label6, {8, 137, 161, 16}},
        {fenetre.Lfour, {160, 136, 153, 21}},  {fenetre.Label9, {8, 167, 97, 16}},
        {fenetre.Lid, {102, 166, 211, 19}},    {fenetre.Label10, {8, 191, 217, 16}},
        {fenetre.Lpasse, {224, 190, 89, 19}},  {fenetre.Label2, {8, 215, 97, 16}},
        {fenetre.Memo, {8, 232, 305, 73}},     {fenetre.Button1, {16, 320, 97, 25}},
        {fenetre.Annuler, {208, 320, 97, 25}}, {fenetre.SpeedButton1, {8, 360, 305, 25}},
        {fenetre.Bevel1, {8, 32, 305, 2}},     {fenetre.Bevel3, {8, 72, 305, 2}},
        {fenetre.Bevel2, {8, 312, 305, 2}},    {fenetre.Bevel4, {8, 352, 305, 2}},
    };
    // The row's y is printed on failure, which is enough to find the control in the table.
    for (const auto& [controle, zone] : zones) EXPECT_EQ(controle->geometry(), zone) << zone.y();

    const struct {
        QLabel* etiquette;
        const char* texte;
        int pixels;
        bool gras;
    } etiquettes[] = {
        {fenetre.Ltitre, "Envoyer un problème par e-mail", 16, true},
        {fenetre.Label5,
         "Pour expédier ce problème à un(e) ami(e), complète le formulaire et clique sur ENVOYER.",
         11, false},
        {fenetre.Label7, "Expéditeur ou Pseudo : ", 13, false},
        {fenetre.Label1, "Destinataire : ", 13, false},
        {fenetre.Label8, "@", 13, true},
        {fenetre.Label6, "Mon fournisseur d'accès : ", 13, false},
        {fenetre.Label9, "Mon identifiant : ", 13, false},
        {fenetre.Label10, "Mon mot de passe de messagerie :  ", 13, false},
        {fenetre.Label2, "Message: ", 13, false},
    };
    // The table holds UTF-8 bytes, hence fromUtf8() for the accented texts.
    for (const auto& [etiquette, texte, pixels, gras] : etiquettes) {
        EXPECT_EQ(etiquette->text(), QString::fromUtf8(texte));
        EXPECT_EQ(etiquette->font().pixelSize(), pixels) << texte;
        EXPECT_EQ(etiquette->font().bold(), gras) << texte;
        EXPECT_EQ(etiquette->palette().color(QPalette::WindowText), QColor(Qt::white)) << texte;
    }
    EXPECT_TRUE(fenetre.Label5->wordWrap());

    const struct {
        QToolButton* bouton;
        const char* texte;
        bool gras;
    } boutons[] = {{fenetre.Button1, "ENVOYER", true},
                   {fenetre.Annuler, "ANNULER", true},
                   {fenetre.SpeedButton1, "Utiliser mon logiciel de messagerie habituel", false}};
    for (const auto& [bouton, texte, gras] : boutons) {
        EXPECT_EQ(bouton->text(), QString::fromUtf8(texte));
        EXPECT_EQ(bouton->font().pixelSize(), 13);
        EXPECT_EQ(bouton->font().bold(), gras);
        EXPECT_TRUE(bouton->autoRaise());
        EXPECT_EQ(bouton->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(bouton->cursor().shape(), Qt::PointingHandCursor);
    }

    EXPECT_FALSE(fenetre.Image1->pixmap().isNull());
    EXPECT_EQ(fenetre.Lpasse->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(fenetre.Lexp->hasFrame());
    EXPECT_TRUE(fenetre.Lfour->isEditable());
    // The manual entry is the last of the five, at index 4; the refusal case for the provider
    // selects it by that index.
    ASSERT_EQ(fenetre.Lfour->count(), 5);
    EXPECT_EQ(fenetre.Lfour->itemText(4), QStringLiteral("(saisie manuelle)"));
    EXPECT_EQ(fenetre.Lfour->currentIndex(), 0);
    EXPECT_EQ(fenetre.Lfour->currentText(), fenetre.Lfour->itemText(0));

    // S1: the white frame and the dark green inside.
    const QImage image = fenetre.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    // The last pixel of a window of 321 by 393, as coordinates start at 0.
    EXPECT_EQ(image.pixelColor(320, 392), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(3, 200), QColor(0, 100, 0));
}

TEST_F(FenetreCourrier, TabGoesThroughTheFieldsInTheirOrder) {
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    fenetre.Lexp->setFocus();
    // The starting field is recorded too: seven Tabs give eight entries, and the last must be the
    // sender again for the order to form a closed ring.
    std::vector<QWidget*> visites{QApplication::focusWidget()};
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* champ = QApplication::focusWidget();
        // The provider list's own edit stands for the list.
        visites.push_back(champ && champ->parentWidget() == fenetre.Lfour ? fenetre.Lfour : champ);
    }
    const std::vector<QWidget*> attendu = {fenetre.Lexp,  fenetre.Ldest, fenetre.Ldest2,
                                           fenetre.Lfour, fenetre.Lid,   fenetre.Lpasse,
                                           fenetre.Memo,  fenetre.Lexp};
    EXPECT_EQ(visites, attendu);
}

// One way for the form to be refused: how to spoil a valid form, the box expected, and where the
// focus must end. The three outcomes for the focus are a line edit, the provider list, or no move
// at all.
struct CasRefus {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* nom;
    // Receives the address service along with the window, because being offline is also a reason
    // for refusal and is not set in the form.
    std::function<void(TFmail&, AdresseLocaleFixe&)> saisir;
    const char* texte;
    const char* titre;
    IconeBoite icone;
    // A pointer to member rather than a widget: the table is built before any window exists, and
    // each test applies it to its own window.
    QLineEdit* TFmail::*focus; // null: the focus stays where it was
    bool viaListe = false;     // the focus goes to the provider list
};

// GoogleTest finds this overload through the type's namespace and prints the name; otherwise it
// would dump the bytes of the structure.
void PrintTo(const CasRefus& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class RefusFenetre : public FenetreCourrier, public testing::WithParamInterface<CasRefus> {};

TEST_P(RefusFenetre, ShowsTheBoxMovesTheFocusAndSendsNothing) {
    const CasRefus& cas = GetParam();
    Remplir();
    cas.saisir(fenetre, services.adresseLocale);
    // The focus starts on the message, which no case expects as a target, so a focus that moved
    // can be told from one that stayed.
    fenetre.Memo->setFocus();
    // Taken after the form was spoiled: a refusal must leave even the wrong entries, and the
    // password, as the player typed them.
    const auto avant = Champs();

    Envoyer();

    // Exactly one box: the checks stop at the first problem and do not report several.
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, QString::fromUtf8(cas.texte));
    EXPECT_EQ(boites[0].titre, QString::fromUtf8(cas.titre));
    EXPECT_EQ(boites[0].icone, cas.icone);
    // The list is tried first, then the line edit, and the message is what remains. The casts are
    // needed because the branches of a conditional must share a type, and these pointers have
    // different ones.
    QWidget* attendu = cas.viaListe ? static_cast<QWidget*>(fenetre.Lfour)
                       : cas.focus  ? static_cast<QWidget*>(fenetre.*cas.focus)
                                    : static_cast<QWidget*>(fenetre.Memo);
    // Asks the window, not the application, for its focus widget, so the result does not depend on
    // the window being active. An editable list gives the focus to its inner edit, which is mapped
    // back to the list.
    EXPECT_EQ(fenetre.focusWidget() && fenetre.focusWidget()->parentWidget() == fenetre.Lfour
                  ? fenetre.Lfour
                  : fenetre.focusWidget(),
              attendu);
    EXPECT_FALSE(fenetre.envoiEnCours());
    EXPECT_TRUE(services.courrier.envois().empty());
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(Champs(), avant);
}

// Empties the provider too, through its edit text, as the list has no empty entry to select.
void Vider(TFmail& f, AdresseLocaleFixe&) {
    for (QLineEdit* champ : {f.Lexp, f.Ldest, f.Ldest2, f.Lid, f.Lpasse}) champ->clear();
    f.Lfour->setEditText({});
}

INSTANTIATE_TEST_SUITE_P(
    LesSixEtapes, RefusFenetre,
    testing::Values(
        CasRefus{"PasConnecteMemeFormulaireVide",
                 [](TFmail& f, AdresseLocaleFixe& a) {
                     Vider(f, a);
                     // With the form empty as well, several checks could refuse. Only the
                     // connection box is expected, so the address is checked before any field.
                     a.adresse = "127.0.0.1";
                 },
                 "pas connecté", "", IconeBoite::Information, nullptr},
        CasRefus{"DomaineVideFocusSurLeDestinataire",
                 [](TFmail& f, AdresseLocaleFixe&) { f.Ldest2->clear(); },
                 "Entrez l'adresse électronique du destinataire !", "Formulaire incomplet.",
                 IconeBoite::Aucune, &TFmail::Ldest},
        CasRefus{"DomaineSansPoint",
                 [](TFmail& f, AdresseLocaleFixe&) { f.Ldest2->setText(QStringLiteral("fr")); },
                 "L'adresse du destinataire n'est pas valide !", "Donnée incorrecte.",
                 IconeBoite::Aucune, &TFmail::Ldest2},
        CasRefus{"SaisieManuelle",
                 [](TFmail& f, AdresseLocaleFixe&) { f.Lfour->setCurrentIndex(4); },
                 "Le nom du fournisseur d'accès n'est pas valide !", "Donnée incorrecte.",
                 IconeBoite::Aucune, nullptr, true},
        CasRefus{"IdentifiantVide", [](TFmail& f, AdresseLocaleFixe&) { f.Lid->clear(); },
                 "Entrez votre identifiant de messagerie !", "Formulaire incomplet.",
                 IconeBoite::Aucune, &TFmail::Lid},
        CasRefus{"MotDePasseVide", [](TFmail& f, AdresseLocaleFixe&) { f.Lpasse->clear(); },
                 "Entrez votre mot de passe de messagerie !", "Formulaire incomplet.",
                 IconeBoite::Aucune, &TFmail::Lpasse},
        CasRefus{"SautDeLigneDansLeDestinataire",
                 [](TFmail& f, AdresseLocaleFixe&) {
                     // After a line break, the rest could be taken for an SMTP command of its own,
                     // so the whole text is refused as an invalid address and the focus goes to
                     // its field.
                     f.Ldest->setText(QStringLiteral("ami\r\nRCPT TO:<x@y.fr>"));
                 },
                 "L'adresse du destinataire n'est pas valide !", "Donnée incorrecte.",
                 IconeBoite::Aucune, &TFmail::Ldest},
        // libcurl would send "exemple.org> notify=success": parameters of the player's.
        CasRefus{"PleineChasseDansLeDomaine",
                 [](TFmail& f, AdresseLocaleFixe&) {
                     // The sign after "org", the space and the equals sign are full-width
                     // characters, not the ASCII ones, so a check for ASCII signs alone would let
                     // them through.
                     f.Ldest2->setText(QStringLiteral("exemple.org＞　NOTIFY＝SUCCESS"));
                 },
                 "L'adresse du destinataire n'est pas valide !", "Donnée incorrecte.",
                 IconeBoite::Aucune, &TFmail::Ldest2}),
    [](const testing::TestParamInfo<CasRefus>& info) { return info.param.nom; });

TEST_F(FenetreCourrier, AFailedAddressQueryGoesToTheGeneralErrorHandlerAlone) {
    Remplir();
    // Makes reading the address fail, which is different from reading a loopback address: the box
    // then carries the general title and the error icon, not "pas connecté".
    services.adresseLocale.echec = "Les connexions réseau de l'ordinateur sont illisibles : x";
    Envoyer();
    ASSERT_EQ(boites.size(), 1u);
    // The handler ends the sentence: "x" is shown as "x.". A message that already ends with a full
    // stop, as in the failed send test, does not get a second one.
    EXPECT_EQ(boites[0].texte,
              QStringLiteral("Les connexions réseau de l'ordinateur sont illisibles : x."));
    EXPECT_EQ(boites[0].titre, QStringLiteral("Zadimo"));
    EXPECT_EQ(boites[0].icone, IconeBoite::Erreur);
    EXPECT_TRUE(services.courrier.envois().empty());
    EXPECT_TRUE(fenetre.isVisible());
}

TEST_F(FenetreCourrier, SendsWhatTheFormSaysToTheProvidersServer) {
    Remplir();
    // The smallest domain that passes, since the check wants a dot: "fr" is refused, while "."
    // gives the address "ami@.".
    fenetre.Ldest2->setText(QStringLiteral("."));
    // The sender is optional; clearing it must not stop the send.
    fenetre.Lexp->clear();
    // Typed by hand and not in the list, so the provider is taken from the edit text, not from the
    // current entry.
    fenetre.Lfour->setEditText(QStringLiteral("mon-fai.net"));
    // The blank lines at the start are dropped and each remaining line break becomes CR LF:
    // "\n\nA\n\nB" is sent as "A\r\n\r\nB". The blank line in the middle stays.
    fenetre.Memo->setPlainText(QStringLiteral("\n\nA\n\nB"));

    Envoyer();

    const auto envois = services.courrier.envois();
    ASSERT_EQ(envois.size(), 1u);
    EXPECT_EQ(envois[0].fournisseur, "mon-fai.net");
    EXPECT_EQ(envois[0].identifiant, "compte");
    EXPECT_EQ(envois[0].motDePasse, "secret");
    // In order: sender, recipient, subject, body, then the attachment as its path on disk and the
    // name shown to the recipient.
    const Courriel attendu{"",
                           "ami@.",
                           "Un problème pour Zadimo.",
                           "A\r\n\r\nB",
                           {dossier / "Maison.zdp", "Maison.zdp"}};
    EXPECT_EQ(envois[0].courriel, attendu);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, QStringLiteral("Le message a bien été envoyé."));
    EXPECT_EQ(boites[0].titre, QStringLiteral("Opération terminée."));
    EXPECT_EQ(boites[0].icone, IconeBoite::Aucune);
    EXPECT_FALSE(fenetre.isVisible());
    // The window is hidden but will be used again, so the button must already be enabled for the
    // next opening.
    EXPECT_TRUE(fenetre.Button1->isEnabled());
    // The password served this send alone; the other texts stay for the next opening.
    EXPECT_TRUE(fenetre.Lpasse->text().isEmpty());
    EXPECT_EQ(fenetre.Lid->text(), QStringLiteral("compte"));
}

TEST_F(FenetreCourrier, NamesAFileNamedInTheGamesOwnEncodingAsText) {
    // The byte 0xe9 is "é" in Windows-1252 but is not valid UTF-8 here, so the name cannot be
    // passed on as text without a conversion.
    Selectionner("Maison d'\xe9t\xe9.zdp");
    Remplir();
    Envoyer();
    const auto envois = services.courrier.envois();
    ASSERT_EQ(envois.size(), 1u);
    // The path keeps its raw bytes, or the file could not be found; only the name given to the
    // recipient is converted to UTF-8.
    EXPECT_EQ(envois[0].courriel.pieceJointe.chemin, dossier / "Maison d'\xe9t\xe9.zdp");
    EXPECT_EQ(envois[0].courriel.pieceJointe.nom, "Maison d'été.zdp");
}

// During a send, ENVOYER and the mail program wait; each way of leaving the window stops the
// send at once and closes the window with nothing shown.
struct CasSortie {
    const char* nom;
    // Leaves the window in one particular way; it runs while a send is being held.
    std::function<void(TFmail&)> sortir;
};

void PrintTo(const CasSortie& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class SortieEnCoursDEnvoi : public FenetreCourrier,
                            public testing::WithParamInterface<CasSortie> {};

TEST_P(SortieEnCoursDEnvoi, StopsTheSendAndClosesTheWindowShowingNothing) {
    Remplir();
    // Must come before the click, so that the send is held once it starts and the window can be
    // examined in that state.
    services.courrier.Retenir();
    fenetre.Button1->click();
    // Waits until the mail service has received the send. Before that, leaving the window would
    // stop the earlier address check and not the send itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.courrier.envois().size() == 1; }, 5000));

    EXPECT_TRUE(fenetre.envoiEnCours());
    EXPECT_FALSE(fenetre.Button1->isEnabled());
    EXPECT_FALSE(fenetre.SpeedButton1->isEnabled());
    EXPECT_TRUE(fenetre.Annuler->isEnabled());
    // Calls the slot directly because a click on a disabled button does nothing. The slot itself
    // must refuse a second send while one is running.
    fenetre.Button1Click();
    EXPECT_EQ(services.courrier.envois().size(), 1u);

    GetParam().sortir(fenetre);
    // The held send ends only by the stop: nothing else releases it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.envoiEnCours(); }, 5000));
    EXPECT_FALSE(fenetre.isVisible());
    // A stop asked for by the player is not an error, so neither the success box nor an error box
    // may follow.
    EXPECT_TRUE(boites.empty());
    EXPECT_TRUE(fenetre.Lpasse->text().isEmpty());
    for (QToolButton* bouton : {fenetre.Button1, fenetre.Annuler, fenetre.SpeedButton1})
        EXPECT_TRUE(bouton->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    LesTroisFacons, SortieEnCoursDEnvoi,
    testing::Values(CasSortie{"Annuler", [](TFmail& f) { f.Annuler->click(); }},
                    CasSortie{"Echap", [](TFmail& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
                    CasSortie{"Fermeture", [](TFmail& f) { f.close(); }}),
    [](const testing::TestParamInfo<CasSortie>& info) { return info.param.nom; });

// Reads the address on whatever thread asks, held until the test lets it go.
class AdresseLocaleRetenue : public AdresseLocale {
  public:
    // Notes the calling thread, then waits. The wait gives the mutex back, so fil() can be read
    // from the test meanwhile. The predicate covers both a spurious wake-up and a release that
    // came before the wait.
    std::string Lire() override {
        std::unique_lock verrou(mutex_);
        fil_ = std::this_thread::get_id();
        condition_.wait(verrou, [this] { return relachee_; });
        return "192.168.1.20";
    }
    void Relacher() {
        {
            // The flag is set under the mutex so that a waiter cannot miss it between testing the
            // predicate and going to sleep. The inner block frees the mutex before the
            // notification.
            const std::scoped_lock verrou(mutex_);
            relachee_ = true;
        }
        condition_.notify_all();
    }
    // Empty until Lire() has been entered, which is how the test knows that the check has begun.
    // It returns a copy, so nothing is read outside the lock.
    std::optional<std::thread::id> fil() const {
        const std::scoped_lock verrou(mutex_);
        return fil_;
    }

  private:
    // Mutable because fil() is const and still has to lock it.
    mutable std::mutex mutex_;
    std::condition_variable condition_;
    std::optional<std::thread::id> fil_;
    bool relachee_ = false;
};

TEST_F(FenetreCourrier, TheNetworkCheckRunsOffTheWindowsThreadWhichGoesOnServingEvents) {
    // Declared before the window that uses it, so it is destroyed after that window.
    AdresseLocaleRetenue adresse;
    TFmail autre{partie, {services.boites, services.liens, services.courrier, adresse}};
    ASSERT_TRUE(autre.Preparer());
    autre.show();
    autre.Ldest->setText(QStringLiteral("ami"));
    autre.Ldest2->setText(QStringLiteral("exemple.fr"));
    autre.Lid->setText(QStringLiteral("compte"));
    autre.Lpasse->setText(QStringLiteral("secret"));

    autre.Button1->click();
    // The click has returned while the check still waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return adresse.fil().has_value(); }, 5000));
    EXPECT_NE(*adresse.fil(), std::this_thread::get_id());
    EXPECT_TRUE(autre.envoiEnCours());
    bool servi = false;
    // A zero timer runs only if this thread's event loop turns. That it runs while the address is
    // still held shows that the check does not block the window.
    QTimer::singleShot(0, [&] { servi = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return servi; }, 5000));

    // Without this, the check would go on waiting and the wait below would end by its time limit.
    adresse.Relacher();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !autre.envoiEnCours(); }, 5000));
    EXPECT_EQ(services.courrier.envois().size(), 1u);
}

TEST_F(FenetreCourrier, AFailedSendIsShownAndLeavesTheWindowAsItWas) {
    Remplir();
    fenetre.Memo->setPlainText(QStringLiteral("Salut"));
    // The message ends with a full stop already and is shown unchanged in the error box.
    services.courrier.Echouer("Le serveur smtp.orange.fr est injoignable.");
    // Not const: the password entry is cleared below to match what a failed send leaves behind.
    auto avant = Champs();
    Envoyer();

    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, QStringLiteral("Le serveur smtp.orange.fr est injoignable."));
    EXPECT_EQ(boites[0].titre, QStringLiteral("Zadimo"));
    EXPECT_EQ(boites[0].icone, IconeBoite::Erreur);
    EXPECT_TRUE(fenetre.isVisible());
    // All the texts stay but the password, which served this send alone.
    avant[5].clear();
    EXPECT_EQ(Champs(), avant);
    for (QToolButton* bouton : {fenetre.Button1, fenetre.Annuler, fenetre.SpeedButton1})
        EXPECT_TRUE(bouton->isEnabled());

    // Pressed again with the password, ENVOYER sends again, from the start.
    services.courrier.Echouer("");
    fenetre.Lpasse->setText(QStringLiteral("secret"));
    Envoyer();
    // The failed attempt was recorded as well, so the retry makes two.
    EXPECT_EQ(services.courrier.envois().size(), 2u);
    EXPECT_EQ(boites.back().titre, QStringLiteral("Opération terminée."));
}

TEST_F(FenetreCourrier, AnnulerClosesAndSendsNothing) {
    Remplir();
    fenetre.Annuler->click();
    EXPECT_FALSE(fenetre.isVisible());
    EXPECT_TRUE(services.courrier.envois().empty());
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(fenetre.Ldest->text(), QStringLiteral("ami"));
}

TEST_F(FenetreCourrier, TheMailProgramGetsTheLinkWithoutAnyCheckAndTheWindowCloses) {
    // The desktop's refusal to open the link must change nothing: the window closes all the same
    // and no box is shown.
    services.liens.reussite = false;
    // A loopback address would refuse ENVOYER. The link needs no connection, so the address must
    // not even be read.
    services.adresseLocale.adresse = "127.0.0.1";
    // A name without a domain does not make an address, so the link starts with "mailto:?" and has
    // no recipient.
    fenetre.Ldest->setText(QStringLiteral("ami"));
    fenetre.SpeedButton1->click();

    ASSERT_EQ(services.liens.adresses.size(), 1u);
    const std::string& lien = services.liens.adresses[0];
    // The path is encoded apart because the folder changes with each run; the fixed text around it
    // is spelled out already encoded.
    const std::string chemin = EncoderPourcent(dossier / "Maison.zdp");
    EXPECT_EQ(lien, "mailto:?subject=puzzle%20pour%20Zadimo&body=Ci-joint%20un%20probl%C3%A8me%20"
                    "pour%20Zadimo.%28n%27oubliez%20pas%20d%27attacher%20le%20fichier%20" +
                        chemin + "%29");
    EXPECT_FALSE(fenetre.isVisible());
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(services.adresseLocale.lectures, 0);
}

TEST_F(FenetreCourrier, TheLinkSurvivesTheDesktopsStrictParsingUnchanged) {
    // Left as they are, "&" would start a new parameter of the query and "#" would end it, cutting
    // the path short.
    Selectionner("Toi & moi #1.zdp");
    fenetre.Ldest->setText(QStringLiteral("a&b"));
    fenetre.Ldest2->setText(QStringLiteral("exemple.fr"));
    fenetre.SpeedButton1->click();
    ASSERT_EQ(services.liens.adresses.size(), 1u);
    const QString lien = QString::fromStdString(services.liens.adresses[0]);
    const QUrl url(lien, QUrl::StrictMode);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    // Parsing and encoding again must give the same text, so the desktop gets the link exactly as
    // the window built it.
    EXPECT_EQ(QString::fromUtf8(url.toEncoded()), lien);
    EXPECT_EQ(url.path(), QStringLiteral("a&b@exemple.fr"));
    EXPECT_EQ(url.query(QUrl::FullyDecoded),
              QStringLiteral("subject=puzzle pour Zadimo&body=Ci-joint un problème pour "
                             "Zadimo.(n'oubliez pas d'attacher le fichier ") +
                  QString::fromStdString(dossier / "Toi & moi #1.zdp") + QStringLiteral(")"));
}

// The main window opens the mail window for the selected problem only.
class OuvertureCourrier : public testing::Test {
  protected:
    // Clicks the toolbar button; whatever opens is looked at, then left by `sortie`.
    bool Ouvrir(const std::function<void(TFmail&)>& sortie) {
        bool ouverte = false;
        // Queued before the click because the opening may run its own event loop, in which case
        // the click returns only after the window has closed. The timer then runs inside that loop
        // and closes it through `sortie`.
        QTimer::singleShot(0, [&] {
            ouverte = fmail.isVisible();
            if (ouverte) sortie(fmail);
        });
        depart.SpeedButton7->click();
        // If nothing opened, the timer is still waiting. It must run before the return, as it
        // refers to the local `ouverte`, which would no longer exist.
        QCoreApplication::processEvents();
        return ouverte;
    }

    FenetrePrincipale f;
    TDepart& depart = f.depart;
    TFmail& fmail = *depart.Fmail;
};

TEST_F(OuvertureCourrier, DoesNothingWithoutASelectedProblem) {
    const auto annuler = [](TFmail& m) { m.AnnulerClick(); };
    EXPECT_FALSE(Ouvrir(annuler));
    EcrireOctets(f.dossier / "A.zdp", "a");
    EcrireOctets(f.dossier / "B.zdp", "b");
    // Listed, then the only one deleted: nothing is selected any more.
    f.partie.ChargerListe();
    // The deletion goes through the editor's logic without its window, which leaves the main
    // window's mail button as the only interface under test.
    Editeur editeur(f.partie);
    const auto suppression = editeur.Ouvrir(ModeEditeur::Suppression);
    ASSERT_TRUE(suppression);
    ASSERT_EQ(editeur.Valider(*suppression, {}), Validation::Faite);
    ASSERT_EQ(f.partie.nbProblemes(), 1);
    // One problem is still listed but none is selected, so the button has to follow the selection
    // and not the length of the list.
    ASSERT_EQ(f.partie.selection(), -1);
    EXPECT_FALSE(Ouvrir(annuler));
    // An opening that was refused must not leave an attachment behind either.
    EXPECT_TRUE(fmail.pieceJointe.empty());
}

TEST_F(OuvertureCourrier, ResetsTheMessageAtEachOpeningAndKeepsTheOtherTexts) {
    EcrireOctets(f.dossier / "A.zdp", "a");
    EcrireOctets(f.dossier / "B.zdp", "b");
    ASSERT_TRUE(ChoisirFichier(f.partie, "B.zdp"));

    // The function given runs while the window is open: it checks the first message, changes all
    // the texts, then cancels.
    ASSERT_TRUE(Ouvrir([](TFmail& m) {
        EXPECT_EQ(m.Memo->toPlainText(), QStringLiteral("Ci-joint un problème pour Zadimo."));
        m.Lexp->setText(QStringLiteral("moi"));
        m.Ldest->setText(QStringLiteral("ami"));
        m.Ldest2->setText(QStringLiteral("exemple.fr"));
        m.Lfour->setEditText(QStringLiteral("mon-fai.net"));
        m.Lid->setText(QStringLiteral("compte"));
        m.Lpasse->setText(QStringLiteral("secret"));
        m.Memo->setPlainText(QStringLiteral("Autre chose"));
        m.AnnulerClick();
    }));
    // The attachment is still set after the window has closed, and it is the selected file, not
    // the first one in the folder.
    EXPECT_EQ(fmail.pieceJointe, f.dossier / "B.zdp");

    ASSERT_TRUE(Ouvrir([](TFmail& m) {
        EXPECT_EQ(m.Memo->toPlainText(), QStringLiteral("Ci-joint un problème pour Zadimo."));
        EXPECT_EQ(m.Lexp->text(), QStringLiteral("moi"));
        EXPECT_EQ(m.Ldest->text(), QStringLiteral("ami"));
        EXPECT_EQ(m.Ldest2->text(), QStringLiteral("exemple.fr"));
        EXPECT_EQ(m.Lfour->currentText(), QStringLiteral("mon-fai.net"));
        EXPECT_EQ(m.Lid->text(), QStringLiteral("compte"));
        // Cancelling without a send keeps the password. Only a send clears it, whether it
        // succeeds, fails or is stopped.
        EXPECT_EQ(m.Lpasse->text(), QStringLiteral("secret"));
        m.AnnulerClick();
    }));
}

} // namespace
