#pragma once

class AdresseLocale;
class Boites;
class Courrier;
class Liens;
class Sons;

// What the platform gives the windows, made once by the program entry and handed to each
// window when it is made; tests hand in recording stand-ins.
struct Services {
    Boites& boites;
    Sons& sons;
    Liens& liens;
    // The SMTP exchange and the local address query (mail/courriel.h, mail/adresse_locale.h).
    Courrier& courrier;
    AdresseLocale& adresseLocale;
};
