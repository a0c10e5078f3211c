#pragma once

#include <dlfcn.h>

#include <string>

// A part of the program built apart, with the libraries only it needs, and loaded when it is
// first wanted: the program starts without them. The file is looked up by name along the
// program's own run path (beside the program in the build folder, its private library folder
// once installed), never in the working directory, which may be any folder of problems.
// Never unloaded: the libraries it brings keep threads and handlers of their own until the end.
class Module {
  public:
    explicit Module(const char* fichier) : poignee_(dlopen(fichier, RTLD_NOW | RTLD_LOCAL)) {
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

    void* poignee_;
    std::string erreur_;
};
