#pragma once

#include <QApplication>

class Boites;

// The last resort of the general error handler: every handler is entered through Proteger,
// and a failure that still escapes one reaches this, is shown, and the program goes on.
class ApplicationZadimo : public QApplication {
    Q_OBJECT

  public:
    ApplicationZadimo(int& argc, char** argv);

    void definirBoites(Boites* boites) { boites_ = boites; }
    bool notify(QObject* destinataire, QEvent* evenement) override;

  private:
    Boites* boites_ = nullptr;
};
