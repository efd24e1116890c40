#pragma once
// ZusSchaltfkt ("zusätzliche Schaltfunktionen"): the two extra switching
// commands of a module (LNCV7, LNCV8). Created once, hidden and shown again;
// it works on ZusSchaltWert and tells its caller through ZusSchaltStatus.

#include <QDialog>

class DialogProtokoll;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ZusSchaltfkt : public QDialog {
    Q_OBJECT
public:
    explicit ZusSchaltfkt(QWidget* parent = nullptr);
    static ZusSchaltfkt* instanz();
    // The window when it exists (no creation).
    static ZusSchaltfkt* vorhanden();

    QGroupBox* SchaltFrame[2] = {};
    QLineEdit* SigAdrTxt[2] = {};
    QPushButton* Ausw_But[2] = {};
    QRadioButton* Statusr[2] = {};
    QRadioButton* Statusg[2] = {};
    QRadioButton* Statusf[2] = {};
    QRadioButton* Statusb[2] = {};
    QPushButton* OK_But;
    QPushButton* Abbruch_But;

    void Form_Activate();
    void werte_uebernehmen();
    void Ausw_But_Click(int i);
    void OK_But_Click();
    void Abbruch_But_Click();
    // True while every shown address box holds a usable value.
    bool gueltig();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    int zustand(int i) const;
    QButtonGroup* m_status[2] = {};
    DialogProtokoll* m_prot;
    bool m_pick = false; // a pick of an Ausw_But runs
};

// The caller's side (the SchaltfktBut of a dialog): loads LNCV7 and LNCV8 of
// module cell (x, y), shows the dialog and waits; accepted, it writes them
// back. `nurZweite` offers only the second function and writes only LNCV8.
void ZusSchaltfkt_oeffnen(int x, int y, bool nurZweite);
// For the OK of the dialog that opened it: false when the window is open
// with an unusable value (it is brought forward then; the OK must write
// nothing); otherwise the open window counts as accepted.
bool ZusSchaltfkt_uebernehmen();
// For that dialog's abbrechen: an open window counts as cancelled.
void ZusSchaltfkt_verwerfen();
