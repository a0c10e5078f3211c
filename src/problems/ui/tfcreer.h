#pragma once

#include <QDialog>

// The problem editor: creates a problem from the board, modifies or deletes one.
class TFcreer : public QDialog {
    Q_OBJECT

  public:
    explicit TFcreer(QWidget* parent = nullptr);
};
