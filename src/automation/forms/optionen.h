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

// The sheet is bound to the module it was opened for until it closes.

// Whether the sheet may be filled for module cell (x, y) now. While it is
// open, false: it is brought forward, and for another module the user is
// told which module's sheet is open.
bool Optionen_frei(int x, int y);
// Fills the sheet from module cell (x, y) and shows it without waiting;
// while it is open (Optionen_frei), nothing is filled.
void Optionen_einstellen(int x, int y);
// The sheet is open for module cell (x, y).
bool Optionen_offen_fuer(int x, int y);
// For the OK of the dialog of module cell (x, y): the sheet, when it is open
// for that module, is applied and closed; a sheet of another module is left
// alone. False when it holds an unusable value: then nothing is written and
// the sheet is brought forward (the OK must write nothing).
bool Optionen_uebernehmen(int x, int y);
// True while the sheet is open for module cell (x, y) and holds an unusable
// value (it is brought forward then).
bool Optionen_ungueltig_vorholen(int x, int y);
