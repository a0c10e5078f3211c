#pragma once

#include <QDialog>

// The about window.
class TFap : public QDialog {
    Q_OBJECT

  public:
    explicit TFap(QWidget* parent = nullptr);
};
