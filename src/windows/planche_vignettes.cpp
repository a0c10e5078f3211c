/*
 * Shows the problems as a scrolling grid of thumbnails under family headings, and reports the one
 * picked by click or Enter through the choisi signal. Nothing shows until Montrer hands over the
 * list; Disposer then turns it into rows, their tops and a problem-to-row index. Those tables use
 * content coordinates: the scroll bar's value is subtracted to paint and added to find what lies
 * under the pointer. Painting makes the thumbnails missing from the cache, then prunes those far
 * from view. Keys, typed letters and clicks meet in DefinirCourant, which also scrolls.
 */
#include "windows/planche_vignettes.h"

#include "board/catalogue.h"
#include "problems/apercu.h"
#include "problems/vignette.h"
#include "services/erreurs.h"
#include "services/texte.h"
#include "windows/fenetre.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

constexpr QColor fondCourant(0, 128, 0);

std::size_t Indice(int i) {
    return static_cast<std::size_t>(i);
}

// "12 coups", "1 coup".
QString TexteCoups(int coups) {
    return QStringLiteral("%1 coup%2").arg(coups).arg(coups > 1 ? QStringLiteral("s") : QString());
}

// A tick in a yellow disc, the solved mark.
void PeindreCoche(QPainter& peintre, QPointF centre, qreal rayon) {
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(PlancheVignettes::jaune);
    peintre.drawEllipse(centre, rayon, rayon);
    QPainterPath coche;
    coche.moveTo(centre + QPointF(-0.5 * rayon, 0.0));
    coche.lineTo(centre + QPointF(-0.1 * rayon, 0.45 * rayon));
    coche.lineTo(centre + QPointF(0.55 * rayon, -0.4 * rayon));
    peintre.setPen(
        QPen(PlancheVignettes::fond, rayon / 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    peintre.setBrush(Qt::NoBrush);
    peintre.drawPath(coche);
}

// The hint's light bulb, the mark of a problem solved so far only with hints: a shape of its
// own beside the tick, so that the two never need their colours to be told apart.
void PeindreAmpoule(QPainter& peintre, const QPixmap& ampoule, QPointF centre, qreal rayon) {
    const qreal cote = 2.4 * rayon;
    peintre.drawPixmap(QRectF(centre.x() - cote / 2, centre.y() - cote / 2, cote, cote), ampoule,
                       QRectF(ampoule.rect()));
}

// "12 solutions", "1 seule solution", "Aucune solution".
QString TexteSolutions(int solutions) {
    if (solutions == 0) return QStringLiteral("Aucune solution");
    if (solutions == 1) return QStringLiteral("1 seule solution");
    return QStringLiteral("%1 solutions").arg(solutions);
}

} // namespace

QString PlancheVignettes::TexteResolus(int resolus, int total) {
    return QStringLiteral("Résolus : %1 sur %2").arg(resolus).arg(total);
}

// Tries sizes from 12 down to 9 pixels, filling lines greedily word by word, and keeps the first
// size at which the title takes at most two lines, none too wide. An empty title fits at once,
// with no line. The loop has no end condition of its own: the return at the smallest size stops
// it.
PlancheVignettes::TitreEnCase PlancheVignettes::DisposerTitre(const QString& titre) {
    const QStringList mots = titre.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    constexpr int plusPetite = 9;
    for (int taille = 12;; --taille) {
        const QFont police = Police(taille);
        const QFontMetrics mesure(police);
        QStringList lignes;
        for (const QString& mot : mots) {
            if (!lignes.isEmpty() &&
                mesure.horizontalAdvance(lignes.back() + QLatin1Char(' ') + mot) <= largeurTitre)
                lignes.back() += QLatin1Char(' ') + mot;
            else
                lignes.push_back(mot);
        }
        // The widths are checked again because a word that opens a line is added without being
        // measured, and may be too wide alone.
        const bool tient =
            lignes.size() <= 2 && std::ranges::all_of(lignes, [&](const QString& ligne) {
                return mesure.horizontalAdvance(ligne) <= largeurTitre;
            });
        if (tient) return {police, lignes};
        if (taille == plusPetite) {
            // Too long for any face: the first line as it broke, the rest cut on the second.
            const QString premiere = lignes.isEmpty() ? QString() : lignes.takeFirst();
            QStringList coupees = {
                mesure.elidedText(premiere, Qt::ElideRight, largeurTitre),
                mesure.elidedText(lignes.join(QLatin1Char(' ')), Qt::ElideRight, largeurTitre)};
            return {police, coupees};
        }
    }
}

PlancheVignettes::PlancheVignettes(QWidget* parent)
    : QAbstractScrollArea(parent),
      ampoule_(QIcon(QStringLiteral(":/glyphes/indice.svg")).pixmap(QSize(20, 20))) {
    setFrameStyle(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown even when not needed, so that its coming and going never changes the width and with it
    // the number of columns.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    // Every pixel is painted: nothing behind needs to be drawn first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    Colorer(viewport(), QPalette::Window, fond);
    verticalScrollBar()->setSingleStep(hauteurCase / 4);
}

// Keeps a pointer to `choix`, which must outlive its use here. Pass `memesFigures` only when each
// index still stands for the same figure, since the thumbnails are cached by index.
void PlancheVignettes::Montrer(Choix& choix, int courant, bool memesFigures) {
    choix_ = &choix;
    if (!memesFigures) {
        vignettes_.clear();
        dessinees_ = 0;
    }
    courant_ = courant >= 0 && courant < choix.total() ? courant : -1;
    survole_ = -1;
    recherche_.clear();
    Redisposer();
}

void PlancheVignettes::Redisposer() {
    // Comes first, even without a list: Voisin and DefinirCourant below work from the rows it
    // builds.
    Disposer();
    if (!choix_) return;
    // The current problem stays current while it is shown; otherwise the first shown one.
    if (courant_ < 0 || !choix_->Visible(courant_))
        courant_ = Choix::Voisin(rangees_, courant_, Choix::Direction::Debut);
    DefinirCourant(courant_);
    // DefinirCourant returns without repainting when the problem has no cell, yet the rows may
    // have changed.
    viewport()->update();
}

// Lays out the rows from the viewport's width. With cells 100 wide, say, a width of 750 gives 7
// columns and a margin of 25 on each side. At least one column is kept, however narrow the window.
void PlancheVignettes::Disposer() {
    const int largeur = viewport()->width();
    colonnes_ = std::max(1, largeur / largeurCase);
    marge_ = std::max(0, (largeur - colonnes_ * largeurCase) / 2);
    rangees_ = choix_ ? choix_->Disposer(colonnes_) : std::vector<Choix::Rangee>();
    hauts_.clear();
    hauts_.reserve(rangees_.size());
    rangeeDe_.assign(choix_ ? Indice(choix_->total()) : 0, -1);
    int y = 0;
    for (std::size_t r = 0; r < rangees_.size(); ++r) {
        hauts_.push_back(y);
        // A row with a family number is a heading; the others hold cells.
        y += rangees_[r].famille >= 0 ? hauteurEntete : hauteurCase;
        for (const int p : rangees_[r].problemes) rangeeDe_[Indice(p)] = static_cast<int>(r);
    }
    QScrollBar* barre = verticalScrollBar();
    // The range ends where the last row touches the bottom: 1000 pixels of rows in a view of 400
    // scroll up to 600. Shorter contents do not scroll.
    barre->setRange(0, std::max(0, y - viewport()->height()));
    barre->setPageStep(viewport()->height());
}

// In content coordinates, before scrolling. The result is null for a problem that is not shown,
// which the callers test.
QRect PlancheVignettes::Case(int probleme) const {
    for (std::size_t r = 0; r < rangees_.size(); ++r) {
        const auto& ps = rangees_[r].problemes;
        const auto trouve = std::find(ps.begin(), ps.end(), probleme);
        if (trouve != ps.end())
            return {marge_ + static_cast<int>(trouve - ps.begin()) * largeurCase, hauts_[r],
                    largeurCase, hauteurCase};
    }
    return {};
}

QRect PlancheVignettes::CaseVisible(int probleme) const {
    const QRect zone = Case(probleme);
    if (zone.isNull()) return {};
    return zone.translated(0, -verticalScrollBar()->value()).intersected(viewport()->rect());
}

int PlancheVignettes::ProblemeEn(QPoint point) const {
    const int y = point.y() + verticalScrollBar()->value();
    const auto apres = std::upper_bound(hauts_.begin(), hauts_.end(), y);
    if (apres == hauts_.begin()) return -1;
    const std::size_t r = static_cast<std::size_t>(apres - hauts_.begin()) - 1;
    // The left margin is ruled out here because integer division rounds towards zero: a point 15
    // pixels left of the first column would count as column 0.
    if (rangees_[r].famille >= 0 || point.x() < marge_) return -1;
    const std::size_t colonne = static_cast<std::size_t>((point.x() - marge_) / largeurCase);
    return colonne < rangees_[r].problemes.size() ? rangees_[r].problemes[colonne] : -1;
}

void PlancheVignettes::DefinirCourant(int probleme) {
    courant_ = probleme;
    const QRect zone = Case(probleme);
    if (zone.isNull()) return;
    // The family's heading stays in view above the first row of its problems.
    const std::size_t r = static_cast<std::size_t>(
        std::find(hauts_.begin(), hauts_.end(), zone.top()) - hauts_.begin());
    const int haut = r > 0 && rangees_[r - 1].famille >= 0 ? hauts_[r - 1] : zone.top();
    QScrollBar* barre = verticalScrollBar();
    // Scrolls no more than needed: up until the top shows, down until the bottom does, not at all
    // when both are in view. A cell ending at 450 in a view of 400 scrolled to 0 moves it to 50.
    if (haut < barre->value())
        barre->setValue(haut);
    else if (zone.bottom() + 1 > barre->value() + viewport()->height())
        barre->setValue(zone.bottom() + 1 - viewport()->height());
    viewport()->update();
}

const QImage& PlancheVignettes::VignetteDe(int probleme) {
    // The lookup adds a null image when the problem has none yet. The reference is good until the
    // entry is erased, so paintEvent must prune after painting its cells, not between them.
    QImage& image = vignettes_[probleme];
    if (!image.isNull()) return image;
    std::optional<Raster> vignette;
    try {
        if (choix_->memeListe()) vignette = Vignette(choix_->probleme(probleme), tailleVignette);
    } catch (const ErreurIndice&) {
        // A piece the catalogue does not hold: the cell shows the empty green square.
    }
    // The empty square is cached like a real thumbnail, so a figure that cannot be drawn is not
    // tried again at each paint.
    if (!vignette) vignette.emplace(tailleVignette, tailleVignette, vertApercu);
    // This QImage only borrows the raster's pixels; copy() takes its own before the raster goes at
    // the end of the function.
    image = QImage(reinterpret_cast<const uchar*>(vignette->donnees()), vignette->largeur(),
                   vignette->hauteur(), vignette->octetsParLigne(), QImage::Format_RGB32)
                .copy();
    ++dessinees_;
    return image;
}

void PlancheVignettes::Elaguer() {
    const int hauteur = viewport()->height();
    const int marge = margeEnEcrans * hauteur;
    // Twice the cells the margin spans, so that the sweep runs once every few screens.
    const auto limite = Indice(2 * colonnes_ * ((hauteur + 2 * marge) / hauteurCase + 2));
    if (vignettes_.size() <= limite) return;
    const int haut = verticalScrollBar()->value() - marge;
    const int bas = verticalScrollBar()->value() + hauteur + marge;
    // Drops the thumbnails of problems no longer shown and those whose row lies wholly outside the
    // band from `haut` to `bas`. The height tested is that of a row of cells, since headings have
    // no thumbnail.
    std::erase_if(vignettes_, [&](const auto& vignette) {
        const int r = rangeeDe_[Indice(vignette.first)];
        return r < 0 || hauts_[Indice(r)] + hauteurCase <= haut || hauts_[Indice(r)] >= bas;
    });
}

qsizetype PlancheVignettes::octetsGardes() const {
    qsizetype octets = 0;
    for (const auto& vignette : vignettes_) octets += vignette.second.sizeInBytes();
    return octets;
}

void PlancheVignettes::paintEvent(QPaintEvent* evenement) {
    QPainter peintre(viewport());
    const QRect zone = evenement->rect();
    // The viewport promises opaque painting, so nothing else clears the zone.
    peintre.fillRect(zone, fond);
    if (!choix_) return;
    if (rangees_.empty()) {
        peintre.setPen(Qt::white);
        peintre.setFont(Police(14));
        peintre.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         choix_->total() == 0
                             ? QStringLiteral("Il n'y a aucun problème dans le dossier.")
                             : QStringLiteral("Tu as résolu tous les problèmes. Bravo !"));
        return;
    }
    const int decalage = verticalScrollBar()->value();
    // bottom() is the last line inside, so + 1 makes `bas` the first line outside, in content
    // coordinates like the rows' tops.
    const int haut = zone.top() + decalage, bas = zone.bottom() + 1 + decalage;
    // The first row that reaches into the zone, then on while they start above its end.
    auto debut = std::upper_bound(hauts_.begin(), hauts_.end(), haut);
    if (debut != hauts_.begin()) --debut;
    for (auto it = debut; it != hauts_.end() && *it < bas; ++it) {
        const Choix::Rangee& rangee = rangees_[static_cast<std::size_t>(it - hauts_.begin())];
        const int y = *it - decalage;
        if (rangee.famille >= 0) {
            PeindreEntete(peintre, choix_->familles()[Indice(rangee.famille)],
                          QRect(marge_, y, colonnes_ * largeurCase, hauteurEntete));
            continue;
        }
        for (std::size_t c = 0; c < rangee.problemes.size(); ++c) {
            const QRect cellule(marge_ + static_cast<int>(c) * largeurCase, y, largeurCase,
                                hauteurCase);
            // Skipping cells outside the zone also spares making their thumbnails.
            if (cellule.intersects(zone)) PeindreCase(peintre, rangee.problemes[c], cellule);
        }
    }
    Elaguer();
}

void PlancheVignettes::PeindreEntete(QPainter& peintre, const Choix::Famille& famille, QRect zone) {
    const QRect texte = zone.adjusted(6, 4, -6, -6);
    peintre.setPen(jaune);
    peintre.setFont(Police(15, true));
    peintre.drawText(texte, Qt::AlignLeft | Qt::AlignVCenter, VersQString(famille.nom));
    peintre.setPen(Qt::white);
    peintre.setFont(Police(12));
    peintre.drawText(texte, Qt::AlignRight | Qt::AlignVCenter,
                     TexteResolus(famille.resolus, static_cast<int>(famille.problemes.size())));
    peintre.setPen(QColor(0, 60, 0));
    peintre.drawLine(zone.left() + 4, zone.bottom() - 2, zone.right() - 4, zone.bottom() - 2);
    peintre.setPen(vertPale);
    peintre.drawLine(zone.left() + 4, zone.bottom() - 1, zone.right() - 4, zone.bottom() - 1);
}

void PlancheVignettes::PeindreCase(QPainter& peintre, int probleme, QRect zone) {
    // The painter is shared by the cells and the previous one left smoothing on; the straight
    // frames need it off to stay sharp.
    peintre.setRenderHint(QPainter::Antialiasing, false);
    const QRect cadre = zone.adjusted(3, 3, -3, -3);
    if (probleme == courant_) {
        peintre.fillRect(cadre, fondCourant);
        peintre.setPen(QPen(jaune, 2));
        // A pen of 2 spills one pixel on each side of the rectangle, so the inset keeps the frame
        // within `cadre`.
        peintre.drawRect(cadre.adjusted(1, 1, -1, -1));
    } else if (probleme == survole_) {
        peintre.setPen(QPen(vertPale, 1));
        peintre.drawRect(cadre.adjusted(0, 0, -1, -1));
    }

    const QRect image((zone.width() - tailleVignette) / 2 + zone.left(), zone.top() + 8,
                      tailleVignette, tailleVignette);
    peintre.drawImage(image.topLeft(), VignetteDe(probleme));
    peintre.setPen(QColor(0, 50, 0));
    // A pen of 1 draws its right and bottom lines one pixel past the rectangle: the frame runs
    // just around the image and covers none of it.
    peintre.drawRect(image.adjusted(-1, -1, 0, 0));

    const auto coups = choix_->meilleursCoups(probleme);
    peintre.setRenderHint(QPainter::Antialiasing, true);
    if (coups) {
        const QPointF marque(image.right() - 4, image.top() + 5);
        if (choix_->resoluAvecIndice(probleme))
            PeindreAmpoule(peintre, ampoule_, marque, 8);
        else
            PeindreCoche(peintre, marque, 8);
    }

    const QRect titre(zone.left() + 4, image.bottom() + 3, largeurTitre, hauteurTitre);
    const TitreEnCase texte = DisposerTitre(VersQString(choix_->titre(probleme)));
    peintre.setFont(texte.police);
    peintre.setPen(Qt::white);
    peintre.drawText(titre, Qt::AlignHCenter | Qt::AlignVCenter,
                     texte.lignes.join(QLatin1Char('\n')));

    // How hard: five dots, as many filled as the level.
    const int niveau = choix_->Niveau(probleme);
    const int ligne = titre.bottom() + 10;
    for (int d = 0; d < 5; ++d) {
        // The centres fall at 10, 18, 26, 34 and 42 from the left, which leaves the move count
        // free to start at 50.
        const QPointF centre(zone.left() + 10 + d * 8, ligne);
        peintre.setPen(QPen(vertPale, 1));
        // Level 3 fills dots 0, 1 and 2; level 0 leaves five rings.
        peintre.setBrush(d < niveau ? QBrush(vertPale) : Qt::NoBrush);
        peintre.drawEllipse(centre, 2.5, 2.5);
    }
    // Otherwise the last dot's brush could fill the frames that drawRect draws for the next cell.
    peintre.setBrush(Qt::NoBrush);
    if (coups) {
        peintre.setFont(Police(11, true));
        peintre.setPen(jaune);
        peintre.drawText(QRect(zone.left() + 50, ligne - 8, zone.width() - 54, 16),
                         Qt::AlignRight | Qt::AlignVCenter, TexteCoups(*coups));
    }
}

void PlancheVignettes::resizeEvent(QResizeEvent* evenement) {
    QAbstractScrollArea::resizeEvent(evenement);
    // The number of columns may change, and a cell's place with it, so the current problem is then
    // brought back into view.
    Disposer();
    DefinirCourant(courant_);
}

void PlancheVignettes::scrollContentsBy(int dx, int dy) {
    // Moves what is painted already: only the strip that comes into view is painted.
    viewport()->scroll(dx, dy);
}

bool PlancheVignettes::viewportEvent(QEvent* evenement) {
    if (evenement->type() == QEvent::ToolTip && choix_) {
        const auto* aide = static_cast<QHelpEvent*>(evenement);
        const int p = ProblemeEn(aide->pos());
        if (p < 0) {
            QToolTip::hideText();
            return true;
        }
        // A tooltip reads markup in what looks like it: the title, anyone's text, is escaped.
        QString texte = QStringLiteral("<p style='white-space:pre'>") +
                        VersQString(choix_->titre(p)).toHtmlEscaped();
        if (const int niveau = choix_->Niveau(p); niveau > 0)
            texte += QStringLiteral("<br>Difficulté : %1 sur 5").arg(niveau);
        if (const auto solutions = choix_->Solutions(p))
            texte += QStringLiteral("<br>") + TexteSolutions(*solutions);
        if (const auto coups = choix_->meilleursCoups(p)) {
            texte += QStringLiteral("<br>Résolu en %1").arg(TexteCoups(*coups));
            if (choix_->resoluAvecIndice(p)) texte += QStringLiteral(" avec l'aide des indices");
        }
        QToolTip::showText(aide->globalPos(), texte + QStringLiteral("</p>"), viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(evenement);
}

void PlancheVignettes::keyPressEvent(QKeyEvent* evenement) {
    using D = Choix::Direction;
    // Takes all the steps on the rows before moving the current problem, so Page Down scrolls
    // once, not once per row. A negative result changes nothing.
    const auto aller = [this](D direction, int fois = 1) {
        int p = courant_;
        for (int i = 0; i < fois; ++i) p = Choix::Voisin(rangees_, p, direction);
        if (p >= 0) DefinirCourant(p);
    };
    // A view 500 high with rows of 150 would move 3 rows; a view lower than one row still moves 1.
    const int parPage = std::max(1, viewport()->height() / hauteurCase);
    switch (evenement->key()) {
    case Qt::Key_Left:
        aller(D::Gauche);
        return;
    case Qt::Key_Right:
        aller(D::Droite);
        return;
    case Qt::Key_Up:
        aller(D::Haut);
        return;
    case Qt::Key_Down:
        aller(D::Bas);
        return;
    case Qt::Key_PageUp:
        aller(D::Haut, parPage);
        return;
    case Qt::Key_PageDown:
        aller(D::Bas, parPage);
        return;
    case Qt::Key_Home:
        aller(D::Debut);
        return;
    case Qt::Key_End:
        aller(D::Fin);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (courant_ >= 0) emit choisi(courant_);
        return;
    default:
        break;
    }
    // Ctrl and Alt combinations are left to the base class, and so is a key that Rechercher does
    // not take.
    if (!(evenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        Rechercher(evenement->text()))
        return;
    QAbstractScrollArea::keyPressEvent(evenement);
}

// Returns whether the key was taken as part of a title, not whether a title was found: a search
// with no match still keeps the key from the base class.
bool PlancheVignettes::Rechercher(const QString& texte) {
    if (!choix_ || texte.isEmpty() || !texte.at(0).isPrint()) return false;
    // A space can only go on with a title already begun.
    if (texte.at(0).isSpace() && recherche_.isEmpty()) return false;
    // A pause longer than the system's typing interval starts a new search; the timer is not valid
    // before the first letter.
    if (!derniereTouche_.isValid() ||
        derniereTouche_.elapsed() > QApplication::keyboardInputInterval())
        recherche_.clear();
    derniereTouche_.start();
    recherche_ += texte;
    const auto octets = DepuisQString(recherche_);
    // No stored title can hold such a character, so nothing is searched and the current problem
    // stays.
    if (!octets) return true;
    // A first letter looks past the current problem, so that striking it again goes on to the
    // next title it begins; more letters keep the current one while it still matches.
    const int depuis = recherche_.size() == 1 ? courant_ + 1 : std::max(0, courant_);
    // The remainder wraps the start: with 10 problems and the last, 9, current, a first letter
    // searches from 10 % 10 = 0. An empty list would divide by zero, hence the test.
    const int p = choix_->Chercher(*octets, choix_->total() > 0 ? depuis % choix_->total() : 0);
    if (p >= 0) DefinirCourant(p);
    return true;
}

void PlancheVignettes::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) return;
    const int p = ProblemeEn(evenement->position().toPoint());
    if (p < 0) return;
    DefinirCourant(p);
    emit choisi(p);
}

void PlancheVignettes::mouseMoveEvent(QMouseEvent* evenement) {
    const int p = ProblemeEn(evenement->position().toPoint());
    if (p == survole_) return;
    const int avant = std::exchange(survole_, p);
    for (const int q : {avant, p})
        if (q >= 0) viewport()->update(CaseVisible(q));
    viewport()->setCursor(p >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PlancheVignettes::leaveEvent(QEvent* evenement) {
    // exchange hands over the old cell and clears the hover before the repaint, which then finds
    // no frame to draw.
    if (survole_ >= 0) viewport()->update(CaseVisible(std::exchange(survole_, -1)));
    QAbstractScrollArea::leaveEvent(evenement);
}
