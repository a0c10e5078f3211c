#include "app/banniere.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace {

constexpr int largeurBanniere = 252;
constexpr int hauteurBanniere = 23;

// A frame of the banner: the name in gold on dark green, a light band sweeping across it and
// a small tangram triangle turning at each end.
QPixmap DessinerImage(int numero) {
    QPixmap image(largeurBanniere, hauteurBanniere);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fond(0, 0, 0, hauteurBanniere);
    fond.setColorAt(0, QColor(0, 110, 0));
    fond.setColorAt(1, QColor(0, 60, 0));
    p.fillRect(image.rect(), fond);

    const double phase = static_cast<double>(numero) / Banniere::nbImages;
    const double centre = -40 + phase * (largeurBanniere + 80);
    QLinearGradient reflet(centre - 30, 0, centre + 30, 0);
    reflet.setColorAt(0, QColor(255, 255, 255, 0));
    reflet.setColorAt(0.5, QColor(255, 255, 255, 90));
    reflet.setColorAt(1, QColor(255, 255, 255, 0));

    QFont police(QStringLiteral("DejaVu Sans"));
    police.setBold(true);
    police.setPixelSize(17);
    police.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    QPainterPath texte;
    texte.addText(0, 0, police, QStringLiteral("ZADIMO"));
    const QRectF boite = texte.boundingRect();
    texte.translate((largeurBanniere - boite.width()) / 2 - boite.x(),
                    (hauteurBanniere - boite.height()) / 2 - boite.y());
    p.fillPath(texte.translated(1, 1), QColor(0, 30, 0));
    p.fillPath(texte, QColor(255, 204, 0));
    p.fillPath(texte, reflet);

    const QColor couleurs[] = {QColor(220, 40, 40), QColor(40, 120, 230)};
    for (int cote = 0; cote < 2; ++cote) {
        p.save();
        p.translate(cote == 0 ? 20 : largeurBanniere - 20, hauteurBanniere / 2.0);
        p.rotate((cote == 0 ? 1 : -1) * phase * 360.0);
        QPolygonF triangle;
        triangle << QPointF(-7, 5) << QPointF(7, 5) << QPointF(0, -7);
        p.setPen(QPen(QColor(255, 255, 239), 1));
        p.setBrush(couleurs[cote]);
        p.drawPolygon(triangle);
        p.restore();
    }
    return image;
}

// The columns where two frames differ, grouped into a few rectangles each as high as the rows
// that differ within it: the light band and the two triangles.
QRegion Differences(const QImage& a, const QImage& b) {
    constexpr int ecartMax = 8; // columns this close belong to one rectangle
    QRegion region;
    QRect zone; // the rectangle being grown
    for (int x = 0; x < a.width(); ++x) {
        int haut = -1;
        int bas = -1;
        for (int y = 0; y < a.height(); ++y) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            if (haut < 0) haut = y;
            bas = y;
        }
        if (haut < 0) continue;
        const QRect colonne(x, haut, 1, bas - haut + 1);
        if (!zone.isNull() && x - zone.right() > ecartMax) {
            region += zone;
            zone = QRect();
        }
        zone = zone.isNull() ? colonne : zone.united(colonne);
    }
    if (!zone.isNull()) region += zone;
    return region;
}

} // namespace

Banniere::Banniere(QWidget* parent) : QWidget(parent) {
    setFixedSize(largeurBanniere, hauteurBanniere);
    // Every frame covers the whole banner: nothing beneath it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    minuterie_.setInterval(100);
    connect(&minuterie_, &QTimer::timeout, this, &Banniere::Avancer);
}

const QPixmap& Banniere::Image(int numero) {
    QPixmap& image = images_[static_cast<std::size_t>(numero)];
    if (image.isNull()) image = DessinerImage(numero);
    return image;
}

void Banniere::Avancer() {
    const int suivante = (courante_ + 1) % nbImages;
    const auto i = static_cast<std::size_t>(courante_);
    if (!changementsConnus_[i]) {
        changements_[i] = Differences(Image(courante_).toImage(), Image(suivante).toImage());
        changementsConnus_[i] = true;
    }
    courante_ = suivante;
    update(changements_[i]);
}

Banniere::~Banniere() {
    if (fenetreX_) qApp->removeNativeEventFilter(this);
}

void Banniere::showEvent(QShowEvent*) {
    if (QWindow* fenetre = window()->windowHandle()) fenetre->installEventFilter(this);
    GuetterRecouvrement();
    Suivre();
}

// Qt tells a window's exposure when it is mapped or unmapped, not when other windows cover it
// on an X server without compositing; the server says so itself to a window that asks.
void Banniere::GuetterRecouvrement() {
    // Only on Qt's X platform: others (the offscreen one among them) may answer for X without
    // a connection of their own.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* const connexion = x11 ? x11->connection() : nullptr;
    if (!connexion) return;
    const auto fenetre = static_cast<xcb_window_t>(window()->winId());
    if (fenetre == fenetreX_) return;
    if (!fenetreX_) qApp->installNativeEventFilter(this);
    fenetreX_ = fenetre;
    recouverte_ = false;
    // The events Qt asked for stay: the visibility ones join them.
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributs(
        xcb_get_window_attributes_reply(connexion, xcb_get_window_attributes(connexion, fenetre),
                                        nullptr),
        &std::free);
    if (!attributs) return;
    const uint32_t masque = attributs->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    xcb_change_window_attributes(connexion, fenetre, XCB_CW_EVENT_MASK, &masque);
    xcb_flush(connexion);
}

bool Banniere::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* evenement = static_cast<const xcb_generic_event_t*>(message);
    if ((evenement->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY) return false;
    const auto* visibilite = static_cast<const xcb_visibility_notify_event_t*>(message);
    if (visibilite->window != fenetreX_) return false;
    recouverte_ = visibilite->state == XCB_VISIBILITY_FULLY_OBSCURED;
    Suivre();
    return false;
}

void Banniere::hideEvent(QHideEvent*) {
    minuterie_.stop();
}

// A window minimised, or moved to another desktop, is taken off the screen without being
// hidden: its exposure says so.
bool Banniere::eventFilter(QObject*, QEvent* evenement) {
    if (evenement->type() == QEvent::Expose) QTimer::singleShot(0, this, &Banniere::Suivre);
    return false;
}

void Banniere::Suivre() {
    const QWindow* fenetre = window()->windowHandle();
    const bool vue = isVisible() && fenetre && fenetre->isExposed() && !recouverte_;
    if (vue && !minuterie_.isActive())
        minuterie_.start();
    else if (!vue)
        minuterie_.stop();
}

void Banniere::paintEvent(QPaintEvent* evenement) {
    QPainter p(this);
    const QPixmap& image = Image(courante_);
    for (const QRect& zone : evenement->region()) p.drawPixmap(zone, image, zone);
}
