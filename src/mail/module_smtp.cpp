// The entry of the mail module: the program loads it on the first send, with libcurl and the
// network libraries behind it.
#include "mail/smtp.h"

extern "C" __attribute__((visibility("default"))) Courrier* zadimo_courrier_creer() {
    return new CourrierCurl();
}
