#pragma once

#include <QString>

class QWidget;

enum class IconeBoite { Aucune, Information, Erreur };

// Message boxes with an OK button. The windows show every box through this, so that tests
// read what the player would have been told without a modal loop.
class Boites {
  public:
    virtual ~Boites() = default;
    virtual void Afficher(const QString& texte, const QString& titre, IconeBoite icone) = 0;
};

// The real boxes, modal over `parent` (or the active window when parent is null).
class BoitesQt : public Boites {
  public:
    explicit BoitesQt(QWidget* parent = nullptr) : parent_(parent) {}
    void Afficher(const QString& texte, const QString& titre, IconeBoite icone) override;

  private:
    QWidget* parent_;
};
