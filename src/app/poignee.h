#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Makes a widget the handle of its frameless window: dragging it with the left button moves
// the window. The window system's own move is asked for first (it knows the screens' edges
// and the desktop's habits); where none is offered, the window follows the pointer itself.
// A double click does nothing: there is no title bar to maximise or roll up.
class Poignee : public QObject {
    Q_OBJECT

  public:
    explicit Poignee(QWidget* poignee);

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    QWidget* poignee_;
    bool suivre_ = false;
    QPoint pointeurDepart_;
    QPoint fenetreDepart_;
};
