#pragma once
// The module options sheet "Moduloptionen einstellen": one window for the
// whole run, hidden and shown again. It shows an OptBlatt (automation/
// optionen.h) and reads it back; open means OptOffen.

#include "automation/optionen.h"

#include <QDialog>

class DialogProtokoll;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Optionen : public QDialog {
    Q_OBJECT
public:
    explicit Optionen(QWidget* parent = nullptr);
    static Optionen* instanz();
    static Optionen* vorhanden();

    QGroupBox *Autom1Frame, *Autom2Frame, *Autom3Frame, *Autom4Frame, *GeschwFrame, *Autom5Frame, *Frame7,
        *BlockStatRMFrame, *StartupZeitFrame, *AutoZeitFrame;
    QRadioButton* opZugKat[3] = {};
    QLineEdit *ZugKat1_Txt, *ZugKat2_Txt;
    QCheckBox* AutoAbschaltChk;
    QLineEdit* AbschaltMag_Txt;
    QRadioButton* optAutoAktiv[2] = {};
    QLineEdit* BlockOptSek_Txt;
    QCheckBox* BlockOptChk;
    QLineEdit* WartezeitTxt;
    QCheckBox* ZielbremsChk;
    QLineEdit* Zielbrems_Txt;
    QCheckBox* GeschwChk;
    QRadioButton* opSpur[5] = {};
    QLineEdit* Geschw_Txt;
    QCheckBox* BlkStatChk;
    QCheckBox* AllgOptChk[3] = {};
    QCheckBox* BlockStatRMChk;
    QLabel *BlockStatRMAdrLbl, *BlockStatRMAdrLbl2;
    QLineEdit *BlockStatRMAdrTxt, *BlockStatRMAdrTxt2;
    QLineEdit* StartupZeitTxt;
    QLineEdit* AutoZeitTxt;
    QPushButton* OK_But;
    QPushButton* Abbruch_But;

    // Shows the sheet's state; and reads it back from the controls.
    void zeigen(const OptBlatt& b);
    OptBlatt blatt() const;
    // Marks the boxes that hold no usable value; true when there is none.
    bool pruefen();

    void OK_But_Click();
    void Abbruch_But_Click();

private:
    QLineEdit* zahlFeld(QWidget* eltern, const char* name, int laenge = 0);
    OptBlatt m_blatt; // the frames shown: they decide what the sheet writes
    DialogProtokoll* m_prot;
    QButtonGroup *m_zugKat, *m_autoAktiv, *m_spur;
    bool m_laedt = false;
};

// Fills the sheet from module cell (x, y) and shows it without waiting.
void Optionen_einstellen(int x, int y);
// For the OK of a dialog that opened the sheet: an open sheet is applied to
// its cell and closed. False when it holds an unusable value: then nothing
// is written and the sheet is brought forward (the OK must write nothing).
bool Optionen_uebernehmen();
// True while the sheet holds an unusable value (it is brought forward then).
bool Optionen_ungueltig_vorholen();
