#include "app/banniere.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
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

} // namespace

Banniere::Banniere(QWidget* parent) : QWidget(parent) {
    setFixedSize(largeurBanniere, hauteurBanniere);
    // Every frame covers the whole banner: nothing beneath it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    images_.reserve(nbImages);
    for (int i = 0; i < nbImages; ++i) images_.push_back(DessinerImage(i));
    minuterie_.setInterval(100);
    connect(&minuterie_, &QTimer::timeout, this, [this] {
        courante_ = (courante_ + 1) % nbImages;
        update();
    });
}

// The frames only turn while someone can see them.
void Banniere::showEvent(QShowEvent*) {
    minuterie_.start();
}

void Banniere::hideEvent(QHideEvent*) {
    minuterie_.stop();
}

void Banniere::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, images_[static_cast<std::size_t>(courante_)]);
}
