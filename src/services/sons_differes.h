#pragma once

#include "services/sons.h"

#include <future>
#include <memory>

class QWidget;

// The sound effects, with the sound output (services/sons_sdl.h) loaded apart from the program
// in a thread of its own: the window shows without waiting for it. A sound asked for before it
// is ready waits for it; where it cannot load, the game runs silently, as with no output.
class SonsDifferes : public Sons {
  public:
    // `fichier`: the module's file name (services/module.h).
    explicit SonsDifferes(const char* fichier = "zadimo-sons.so");
    ~SonsDifferes() override;
    SonsDifferes(const SonsDifferes&) = delete;
    SonsDifferes& operator=(const SonsDifferes&) = delete;

    // Starts loading now; does nothing once started.
    void Preparer();
    // Starts loading once `fenetre` has drawn its first frame.
    void PreparerApres(QWidget& fenetre);

    void Demarrer(Son son, bool attendre = false) override;
    void Arreter(Son son) override;

  private:
    Sons& Pret();

    const char* fichier_;
    std::future<std::unique_ptr<Sons>> chargement_;
    std::unique_ptr<Sons> sons_;
};
