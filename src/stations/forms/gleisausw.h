#pragma once
// The track chooser GleisAusw "Gleisauswahl" of the station dialog: offers
// the track numbers 1..10 not yet in the dialog's track list. OK adds the
// chosen one and selects it; closed by its frame or Escape it adds nothing.
// It has no cancel button; the station dialog waits on DlgStatus.

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

class GleisAusw : public QDialog {
    Q_OBJECT
public:
    explicit GleisAusw(QWidget* parent = nullptr);
    QGroupBox* GleisFrame;
    QRadioButton* GleisNrOpt[10] = {};
    QPushButton* OK_But;

    // Offers the numbers 1..10 not yet in the station dialog's track list, none chosen.
    void Form_Activate();
    // Adds the chosen number to the station dialog's track list, then closes.
    void OK_But_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void schliessen(bool mitWahl);
};
