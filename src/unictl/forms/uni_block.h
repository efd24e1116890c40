#pragma once
// The dialog of one universal-controller block (AktModulX, AktModulY), the
// function dialog of the block modes 20 to 23: block automatic, signals,
// report address and kind, wait, switch-off accessory. Its caption and the
// manager frame follow the block's mode at every activation; the values are
// loaded only when it is opened (DlgStatus -1), so a return from the basic
// settings or a manager dialog keeps what the user typed.

#include <QDialog>

class DialogProtokoll;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct UniBlockEingabe;

class Uni_Block : public QDialog {
    Q_OBJECT
public:
    explicit Uni_Block(QWidget* parent = nullptr);
    static Uni_Block* instanz();

    QLineEdit* SigAdrTxt;
    QLineEdit* SigAdr2Txt;
    QLineEdit* SigAdr3Txt;
    QPushButton* Ausw_But[3];
    QCheckBox* BlkZidADr_Chk;
    QLineEdit* BlkZidADr_Txt;
    QRadioButton* ZIDOOpt[2];
    QRadioButton* BlkSt_Opt[3];
    QLineEdit* BlkStZeit_Txt;
    QLineEdit* BlkStAdr_Txt[2];
    QPushButton* AuswZido_But[2];
    QLabel* BlkautoLbl;
    QLineEdit* WartezeitTxt;
    QCheckBox* AutoAbschaltChk;
    QLineEdit* AbschaltMag_Txt;
    QGroupBox* EinAusFrame;
    QPushButton* EinAus_But;
    QPushButton* Opt_But;
    QPushButton* Abbruch_But;
    QPushButton* OK_But;

    // The block cell this use of the window edits.
    void setZelle(int x, int y) {
        m_x = x;
        m_y = y;
    }
    void Form_Activate();
    void BlkSt_Opt_Click();
    void BlkZidADr_Chk_Click();
    void AutoAbschaltChk_Click();
    void Ausw_But_Click(int index);
    void AuswZido_But_Click(int index);
    void EinAus_But_Click();
    void Opt_But_Click();
    void OK_But_Click();
    void Abbruch_But_Click();

protected:
    bool event(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void laden();
    UniBlockEingabe eingabe() const;
    bool mitVorherBlock() const;
    DialogProtokoll* m_prot;
    QButtonGroup* m_automatik;
    QButtonGroup* m_meldeart;
    bool m_pick = false;      // a pick of this dialog runs
    bool m_uebergabe = false; // hidden for the manager window, which hands back
    int m_x = 0, m_y = 0;     // the block cell of this use, taken at its opening
};

// Shows Uni_Block for block cell (x, y) (without it: AktModulX, AktModulY)
// under the dialog protocol and returns when it is closed.
void Uni_Block_oeffnen(int x, int y);
void Uni_Block_oeffnen();
// The caption of the block dialog for a block of mode `betr` at (x, y).
QString Uni_Block_Titel(int betr, int x, int y);
