#pragma once
// The station dialog, opened from the configuration menu.

#include <QDialog>

class QComboBox;

class Zid_Bahnhof : public QDialog {
    Q_OBJECT
public:
    explicit Zid_Bahnhof(QWidget* parent = nullptr);
    QComboBox* BhfNameCombo;
    // Lists the stations 1..20 that have a name.
    void auffuellen();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
};

// Opens the station dialog; with neu = false no station is chosen
// (AktBhf = 0, AktGleis = 0).
void Bahnhof_Start(bool neu, QWidget* eltern = nullptr);
