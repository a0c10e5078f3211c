#pragma once

#include "game/choix.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <unordered_map>
#include <vector>

// The problems as thumbnails on a grid, under their families' headings. Only the rows in view
// are painted, and a thumbnail is drawn the first time it comes into view, then kept while it
// stays within a few screens of the view: scrolling to and fro draws each one once, and paging
// through tens of thousands of problems keeps only a few hundred of them in memory.
class PlancheVignettes : public QAbstractScrollArea {
    Q_OBJECT

  public:
    static constexpr int largeurCase = 104;
    static constexpr int hauteurCase = 140;
    static constexpr int tailleVignette = 80;
    static constexpr int hauteurEntete = 30;
    // How many screens above and below the view keep their thumbnails.
    static constexpr int margeEnEcrans = 2;
    // The chooser's colours, which the dialog around the sheet shares.
    static constexpr QColor fond{0, 91, 0};
    static constexpr QColor jaune{255, 255, 0};
    static constexpr QColor vertPale{160, 220, 160};

    // "Résolus : 12 sur 407".
    static QString TexteResolus(int resolus, int total);

    // A title as its cell shows it: on one line or two, broken between words, in the largest
    // face from 12 pixels down that holds it whole in `largeurTitre`; only a title that even
    // the smallest face cannot hold in two lines is cut.
    static constexpr int largeurTitre = largeurCase - 8;
    static constexpr int hauteurTitre = 28;
    struct TitreEnCase {
        QFont police;
        QStringList lignes;
    };
    static TitreEnCase DisposerTitre(const QString& titre);

    explicit PlancheVignettes(QWidget* parent = nullptr);

    // Shows `choix` (which must outlive its showing) with `courant` in view. The thumbnails
    // drawn so far are kept when `memesFigures`: the list they were drawn from has not changed.
    void Montrer(Choix& choix, int courant, bool memesFigures);
    // After a change of the filter.
    void Redisposer();
    int courant() const { return courant_; }
    // Makes `probleme` the current one and scrolls it into view.
    void DefinirCourant(int probleme);
    int colonnes() const { return colonnes_; }
    // Where the problem's cell is in the viewport; empty when it is not shown.
    QRect CaseVisible(int probleme) const;
    // How many thumbnails were drawn since the figures last changed.
    int vignettesDessinees() const { return dessinees_; }
    // The thumbnails kept now, and the memory their pixels take.
    int vignettesGardees() const { return static_cast<int>(vignettes_.size()); }
    qsizetype octetsGardes() const;

  signals:
    void choisi(int probleme);

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* evenement) override;

  private:
    // The rows' tops for the viewport's width, and the scroll bar's range.
    void Disposer();
    // The cell of `probleme` in the grid's own coordinates, before scrolling.
    QRect Case(int probleme) const;
    int ProblemeEn(QPoint point) const;
    const QImage& VignetteDe(int probleme);
    // Lets go of the thumbnails beyond the margin once there are more than it holds.
    void Elaguer();
    void PeindreCase(class QPainter& peintre, int probleme, QRect zone);
    void PeindreEntete(class QPainter& peintre, const Choix::Famille& famille, QRect zone);
    // Typing a title's first letters.
    bool Rechercher(const QString& texte);

    Choix* choix_ = nullptr;
    std::vector<Choix::Rangee> rangees_;
    std::vector<int> hauts_; // the top of each row
    int colonnes_ = 1;
    int marge_ = 0;             // left of the first column, so that the grid sits centred
    std::vector<int> rangeeDe_; // each problem's row, -1 when it is not shown
    std::unordered_map<int, QImage> vignettes_;
    int dessinees_ = 0;
    int courant_ = -1;
    int survole_ = -1;
    QString recherche_;
    QElapsedTimer derniereTouche_;
    QPixmap ampoule_; // the mark of a problem solved only with hints
};
