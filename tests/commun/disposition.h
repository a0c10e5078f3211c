#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

// What a window's layout gets wrong where the player would see it: a control sticking out of
// its parent, a text that its label or button cuts short, two controls drawn over each other.
// Labels count by the text they draw, not by their box, which may reach under a neighbour;
// neighbours may share their edge, one pixel wide, as flat buttons in a row do.
namespace disposition {

inline std::string Nom(const QWidget* w) {
    QString texte;
    if (const auto* label = qobject_cast<const QLabel*>(w)) texte = label->text();
    if (const auto* bouton = qobject_cast<const QAbstractButton*>(w)) texte = bouton->text();
    const QRect g = w->geometry();
    return std::string(w->metaObject()->className()) + " \"" + texte.toStdString() + "\" at " +
           std::to_string(g.x()) + "," + std::to_string(g.y());
}

inline int Drapeaux(const QLabel* label) {
    return static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
}

// The part of its parent a control covers: for a label, the lines of text it draws, without
// the spaces that end a single line, which draw nothing.
inline QRect Occupe(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label || label->text().isEmpty()) return w->geometry();
    const QFontMetrics m = label->fontMetrics();
    const QString texte = label->text();
    QRect zone = m.boundingRect(label->contentsRect(), Drapeaux(label), texte);
    if (!label->wordWrap()) {
        qsizetype fin = texte.size();
        while (fin > 0 && texte[fin - 1].isSpace()) --fin;
        zone.setRight(zone.right() -
                      (m.horizontalAdvance(texte) - m.horizontalAdvance(texte.left(fin))));
    }
    return zone.translated(label->pos());
}

// A label's lines fit when each is no wider than the label, and the last one's capitals and
// accents are within its height (a descender may touch the edge below).
inline void TexteTient(const QWidget* w, std::vector<std::string>& defauts) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty()) return;
        const QFontMetrics m = label->fontMetrics();
        const QRect zone = label->contentsRect();
        const QRect lignes =
            m.boundingRect(QRect(0, 0, zone.width(), 1 << 20), Drapeaux(label), label->text());
        const int nombre = std::max(1, (lignes.height() + m.leading()) / m.lineSpacing());
        const int largeur =
            label->wordWrap() ? lignes.width() - 1 : m.horizontalAdvance(label->text());
        if (largeur > zone.width() || (nombre - 1) * m.lineSpacing() + m.ascent() > zone.height())
            defauts.push_back(Nom(w) + ": text cut short");
    } else if (const auto* bouton = qobject_cast<const QAbstractButton*>(w)) {
        if (bouton->fontMetrics().horizontalAdvance(bouton->text()) > bouton->width())
            defauts.push_back(Nom(w) + ": text wider than the button");
    }
}

inline bool SeChevauchent(const QRect& a, const QRect& b) {
    const QRect commun = a.intersected(b);
    return commun.width() > 1 && commun.height() > 1;
}

// Only plain panels are looked into: the inside of an edit or a list is Qt's own.
inline bool EstPanneau(const QWidget* w) {
    return w->metaObject() == &QFrame::staticMetaObject ||
           w->metaObject() == &QWidget::staticMetaObject;
}

inline void Verifier(const QWidget* parent, const std::vector<const QWidget*>& dessousVoulus,
                     std::vector<std::string>& defauts) {
    std::vector<const QWidget*> enfants;
    for (const QObject* objet : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(objet);
        if (!w || w->isWindow() || w->isHidden()) continue;
        enfants.push_back(w);
        if (!parent->rect().contains(w->geometry()))
            defauts.push_back(Nom(w) + ": outside its parent");
        TexteTient(w, defauts);
        if (EstPanneau(w)) Verifier(w, dessousVoulus, defauts);
    }
    const auto voulu = [&](const QWidget* w) {
        return std::find(dessousVoulus.begin(), dessousVoulus.end(), w) != dessousVoulus.end();
    };
    for (std::size_t i = 0; i < enfants.size(); ++i)
        for (std::size_t j = i + 1; j < enfants.size(); ++j)
            if (!voulu(enfants[i]) && !voulu(enfants[j]) &&
                SeChevauchent(Occupe(enfants[i]), Occupe(enfants[j])))
                defauts.push_back(Nom(enfants[i]) + " overlaps " + Nom(enfants[j]));
}

} // namespace disposition

// Every fault of the window's layout, described; none when it is sound. `dessousVoulus` are
// drawn under others on purpose (a shadow), and may overlap them.
inline std::vector<std::string>
DefautsDeDisposition(const QWidget* fenetre,
                     const std::vector<const QWidget*>& dessousVoulus = {}) {
    std::vector<std::string> defauts;
    disposition::Verifier(fenetre, dessousVoulus, defauts);
    return defauts;
}
