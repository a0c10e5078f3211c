#pragma once

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

// Where the program's modules stand once installed, from the program's own folder; given by the
// build (src/services/CMakeLists.txt).
#ifndef ZADIMO_MODULES_INSTALLES
#error "ZADIMO_MODULES_INSTALLES: link the target with modules_zadimo"
#endif

// The folder of the running program's own file, ending in "/", whatever folder it was started
// from and whatever link started it; empty when the system does not say.
inline std::string DossierDuProgramme() {
    std::string programme(4096, '\0');
    const ssize_t taille = ::readlink("/proc/self/exe", programme.data(), programme.size());
    if (taille <= 0 || static_cast<std::size_t>(taille) >= programme.size()) return {};
    programme.resize(static_cast<std::size_t>(taille));
    return programme.substr(0, programme.rfind('/') + 1);
}

// The folder of the program's modules, by an absolute path from the program's own file: the
// `modules` folder beside it in the build folder, its private library folder once installed.
// Never the working directory, which may be any folder of problems from anyone, and never a
// search along the library path, where an empty entry means the working directory too. Empty
// when the program's own file cannot be found.
inline std::string DossierModules() {
    const std::string dossier = DossierDuProgramme();
    if (dossier.empty()) return {};
    struct stat etat {};
    const std::string construit = dossier + "modules";
    if (::stat(construit.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode)) return construit + "/";
    return dossier + ZADIMO_MODULES_INSTALLES "/";
}

// A part of the program built apart, with the libraries only it needs, and loaded when it is
// first wanted: the program starts without them. The file is looked for in DossierModules()
// alone. Never unloaded: the libraries it brings keep threads and handlers of their own until
// the end.
class Module {
  public:
    explicit Module(const char* fichier) {
        const std::string dossier = DossierModules();
        if (dossier.empty()) {
            erreur_ = std::string(fichier) + " : le programme ne trouve pas son propre fichier";
            return;
        }
        poignee_ = dlopen((dossier + fichier).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!poignee_) erreur_ = Erreur();
    }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // The module's function of that name, or nullptr, with erreur() saying why.
    template <typename Fonction> Fonction* Trouver(const char* nom) {
        if (!poignee_) return nullptr;
        void* adresse = dlsym(poignee_, nom);
        if (!adresse) erreur_ = Erreur();
        return reinterpret_cast<Fonction*>(adresse);
    }
    const std::string& erreur() const { return erreur_; }

  private:
    static std::string Erreur() {
        const char* texte = dlerror();
        return texte ? texte : "";
    }

    void* poignee_ = nullptr;
    std::string erreur_;
};
