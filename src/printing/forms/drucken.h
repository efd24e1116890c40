#pragma once
// The printing window (plan, module LNCV list, route list), shown without
// blocking from the file menu.

#include <QDialog>

class Drucken : public QDialog {
    Q_OBJECT
public:
    explicit Drucken(QWidget* parent = nullptr);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
};

// Shows the printing window without blocking (one window, raised when open).
void Drucken_zeigen(QWidget* eltern);
