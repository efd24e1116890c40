#pragma once
// The window of the very first start, while no configuration file exists:
// a greeting and the connection block, so that the interface (and the port
// of a USB interface) is named before anything else. OK takes the block
// over into the settings; "abbrechen" keeps the start values. The program
// end writes the configuration file as after every run.

#include <QDialog>

class QLabel;
class QPushButton;
class VerbindungsBlock;

class Erststart : public QDialog {
    Q_OBJECT
public:
    explicit Erststart(QWidget* parent = nullptr);

    QLabel* Label1;
    VerbindungsBlock* Frame2;
    QPushButton* OK_But;
    QPushButton* Abbruch_Cmd;

    // Takes the block over and closes; a port field that holds no number is
    // reported and the window stays open.
    void OK_But_Click();

protected:
    void showEvent(QShowEvent* e) override;
};

// Shows Erststart and waits until it is closed; true when it was closed with OK.
bool ErststartZeigen();
