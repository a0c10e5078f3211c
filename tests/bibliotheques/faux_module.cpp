// A shared object that says it was loaded: its constructor appends its own path to the file
// named by ZADIMO_MARQUES. It stands for a library or a module that a stranger's folder holds.
#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void Marquer() {
    const char* marques = std::getenv("ZADIMO_MARQUES");
    Dl_info info{};
    if (!marques || !dladdr(reinterpret_cast<void*>(&Marquer), &info) || !info.dli_fname) return;
    // The name it was loaded by may be relative to the working directory: made whole here.
    char* chemin = ::realpath(info.dli_fname, nullptr);
    if (std::FILE* fichier = std::fopen(marques, "a")) {
        std::fprintf(fichier, "%s\n", chemin ? chemin : info.dli_fname);
        std::fclose(fichier);
    }
    std::free(chemin);
}

} // namespace
