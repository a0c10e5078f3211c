#pragma once

#include "game/partie.h"
#include "mail/formulaire.h"

#include <QDialog>

class AdresseLocale;
class Boites;
class Courrier;
class Liens;

#include <exception>
#include <optional>
#include <string>
#include <thread>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// Sends the selected problem's file to a friend: over SMTP through the player's provider, or
// through the player's usual mail program. The texts typed stay from one opening to the next.
// What the mail window uses of the platform: boxes, the mail program, the SMTP exchange and the
// local address query.
struct ServicesCourrier {
    Boites& boites;
    Liens& liens;
    Courrier& courrier;
    AdresseLocale& adresseLocale;
};

class TFmail : public QDialog {
    Q_OBJECT

  public:
    static constexpr int largeurFenetre = 321;
    static constexpr int hauteurFenetre = 393;

    TFmail(Partie& partie, const ServicesCourrier& services, QWidget* parent = nullptr);
    // Stops a send under way and waits for its thread, which the stop ends at once.
    ~TFmail() override;

    // For an opening: the selected problem's file and a fresh message; false, changing
    // nothing, when no problem is selected.
    bool Preparer();

    void FormCreate();
    void Button1Click();
    void AnnulerClick();
    void SpeedButton1Click();

    // A send has started and its outcome is not shown yet.
    bool envoiEnCours() const { return envoi_.joinable(); }

    // Full path of the file to send, as the system names it.
    std::string pieceJointe;

    QLabel* Image1 = nullptr;
    QLabel* Ltitre = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label5 = nullptr;
    QFrame* Bevel3 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Lexp = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Ldest = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Ldest2 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* Lfour = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Lid = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Lpasse = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QFrame* Bevel2 = nullptr;
    QToolButton* Button1 = nullptr;
    QToolButton* Annuler = nullptr;
    QFrame* Bevel4 = nullptr;
    QToolButton* SpeedButton1 = nullptr;

  public slots:
    // During a send, leaving the window (ANNULER, Escape) stops the send first; the window
    // closes once its thread has ended, showing nothing.
    void reject() override;

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

  private:
    void CreerControles();
    Formulaire LireFormulaire() const;
    void Refuser(const Refus& refus);
    // Called by the sending thread, by name, once its outcome is in erreurEnvoi_ or
    // refusEnvoi_.
    Q_INVOKABLE void EnvoiTermine();
    void BoutonsActifs(bool actifs);
    void ArreterEnvoi();

    Partie& partie_;
    ServicesCourrier services_;
    // The sending thread, from ENVOYER until its outcome is shown.
    std::jthread envoi_;
    // Written by the sending thread alone, read here once it has been joined.
    std::exception_ptr erreurEnvoi_;
    std::optional<Refus> refusEnvoi_;
    Acheminement acheminement_ = Acheminement::Chiffre;
};
