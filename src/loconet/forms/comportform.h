#pragma once
// The interface settings dialog "ComPort Einstellungen": interface kind and
// port number; OK closes the port, takes the settings over and saves them.

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ComPortForm : public QDialog {
    Q_OBJECT
public:
    explicit ComPortForm(QWidget* parent = nullptr);
    static ComPortForm* instanz(); // created on first use, hidden between showings

    QGroupBox* Frame1;
    std::array<QRadioButton*, 3> IntOpt{};
    QLabel* portLabel;
    QLineEdit* ComPortNr_Txt;
    QPushButton* OK_But;
    QPushButton* Abbruch_Cmd;

    void Form_Activate();
    void ComPortNr_Txt_Change();
    void OK_But_Click();
    void Abbruch_Cmd_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void reject() override;
};

// Shows the dialog without blocking and waits, keeping events flowing,
// until it has been closed with OK or cancel.
void ComPortNummer_aendern();
