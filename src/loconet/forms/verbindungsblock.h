#pragma once
// The connection block of the first-start dialog: interface kind, port
// number and the search for the port of the USB LocoNet interface. The
// first-start dialog holds it and calls Form_Activate and uebernehmen.

#include <QGroupBox>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class VerbindungsBlock : public QGroupBox {
    Q_OBJECT
public:
    explicit VerbindungsBlock(QWidget* parent = nullptr);

    std::array<QRadioButton*, 3> IntOpt{};
    QLabel* portLabel;
    QLineEdit* ComPortNr_Txt;
    QPushButton* USB_But;

    // Shows the current settings; the search is offered only for the USB kind.
    void Form_Activate();
    void IntOpt_Click();
    void USB_But_Click();
    // Takes the block over into the settings when the dialog is accepted;
    // a failure (the port field holds no number) when it is not a number.
    void uebernehmen();
};
