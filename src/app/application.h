#pragma once

#include <QApplication>

class Boites;

// The general error handler: a failure that no event handler caught ends that handler and
// is shown here, and the program goes on.
class ApplicationZadimo : public QApplication {
    Q_OBJECT

  public:
    ApplicationZadimo(int& argc, char** argv);

    void definirBoites(Boites* boites) { boites_ = boites; }
    bool notify(QObject* destinataire, QEvent* evenement) override;

    // Shows one failure's text: title "Zadimo", error icon, OK.
    static void SignalerErreur(Boites& boites, const QString& texte);

  private:
    Boites* boites_ = nullptr;
};

// The failure's text as shown: a full stop is added when the last character sorts after ".".
QString TexteErreur(const QString& message);
