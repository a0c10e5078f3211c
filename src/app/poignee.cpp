/*
 * Moves a whole window when one widget in it is dragged with the left button. A press is first
 * offered to the window system; if it declines, the filter moves the window itself until the
 * button is released.
 */
#include "app/poignee.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

Poignee::Poignee(QWidget* poignee) : QObject(poignee), poignee_(poignee) {
    poignee->installEventFilter(this);
}

bool Poignee::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet != poignee_) return false;
    QWidget* fenetre = poignee_->window();
    switch (evenement->type()) {
    case QEvent::MouseButtonPress: {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        if (souris->button() != Qt::LeftButton) return false;
        QWindow* systeme = fenetre->windowHandle();
        suivre_ = !(systeme && systeme->startSystemMove());
        pointeurDepart_ = souris->globalPosition().toPoint();
        fenetreDepart_ = fenetre->pos();
        return true;
    }
    case QEvent::MouseMove: {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        if (!suivre_ || !(souris->buttons() & Qt::LeftButton)) return false;
        // Measured from the press, not from the last move, so no error adds up: window at (100,
        // 50), press at (120, 60), pointer now at (130, 65) gives (110, 55).
        fenetre->move(fenetreDepart_ + souris->globalPosition().toPoint() - pointeurDepart_);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(evenement)->button() != Qt::LeftButton) return false;
        suivre_ = false;
        return true;
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}
