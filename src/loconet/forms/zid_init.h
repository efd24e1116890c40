#pragma once
// The dialog "Modul initialisieren": gives a new module (the only one on the
// bus) its module address, second address and sensor configuration.

#include <QDialog>
#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Zid_Init : public QDialog {
    Q_OBJECT
public:
    explicit Zid_Init(QWidget* parent = nullptr);
    // Created on first use and kept (hidden, not destroyed) between uses.
    static Zid_Init* instanz(QWidget* parent = nullptr);
    // The menu command: progress back to its start, then shown without blocking.
    static void zeigen(QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QComboBox* ArtNrCb;
    QLineEdit *Adr_Txt1, *Adr_Txt2;
    QGroupBox* SensorFrame;
    std::array<QRadioButton*, 2> SenOpt{}; // SenOpt(0) two single sensors, SenOpt(1) double sensor
    QPushButton *OK_But, *Abbruch_Cmd;
    QFrame *ProzFrame, *ProzHinterg, *ProzBalken;
    QLabel* ProzTxt;

    void Form_Activate();
    void SenOpt_Click();
    void ArtNrCb_Click();
    void OK_But_Click();
    void Abbruch_Cmd_Click();
    // Progress display: bar and percentage for LNCV n of 127 (n = 0: start).
    void fortschritt(int n);

protected:
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void knoepfeFreigeben(bool frei);
    bool m_laeuft = false;
};
