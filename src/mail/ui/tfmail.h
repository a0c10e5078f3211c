#pragma once

#include <QDialog>

// Sends the selected problem's file to a friend.
class TFmail : public QDialog {
    Q_OBJECT

  public:
    explicit TFmail(QWidget* parent = nullptr);
};
