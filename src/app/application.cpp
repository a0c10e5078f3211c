#include "app/application.h"

#include "services/boites.h"
#include "services/erreurs.h"

ApplicationZadimo::ApplicationZadimo(int& argc, char** argv) : QApplication(argc, argv) {}

bool ApplicationZadimo::notify(QObject* destinataire, QEvent* evenement) {
    bool resultat = false;
    const auto transmettre = [&] { resultat = QApplication::notify(destinataire, evenement); };
    if (boites_) {
        Proteger(*boites_, transmettre);
    } else {
        // Before the boxes exist there is no one to tell, but the program still goes on.
        try {
            transmettre();
        } catch (...) {
        }
    }
    return resultat;
}
