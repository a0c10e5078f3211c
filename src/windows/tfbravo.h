#pragma once

#include <QDialog>

// The congratulations window, shown modally after a drop that solves the problem.
class TFbravo : public QDialog {
    Q_OBJECT

  public:
    explicit TFbravo(QWidget* parent = nullptr);
};
