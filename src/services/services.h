#pragma once

class Boites;
class Liens;
class Sons;

// What the platform gives the windows, made once by the program entry and handed to each
// window when it is made; tests hand in recording stand-ins.
struct Services {
    Boites& boites;
    Sons& sons;
    Liens& liens;
};
