// The entry of the sound module: the program loads it once its window is on the screen, with
// SDL and the sound server's libraries behind it.
#include "services/sons_sdl.h"

extern "C" __attribute__((visibility("default"))) Sons*
zadimo_sons_creer(const FichiersSons* fichiers) {
    return new SonsSdl(*fichiers);
}
