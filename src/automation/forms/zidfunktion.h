#pragma once
// The single-module function dialogs: one window class serves the four
// members, each created once and then hidden and shown again:
//   Zid_Pendel_Zeit    time-controlled shuttle end (function 0)
//   Zid_Pendel_Signal  signal-controlled shuttle end (function 1)
//   Zid_Aufenthalt     stop point (function 2)
//   Zid_Blockstrecke   block section (3) and station entry (4)
// They edit the module cell they were opened for, under the dialog protocol.

#include "automation/zidokonfig.h"

#include <QDialog>

class DialogProtokoll;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct ZidFktEingabe;

class Zid_Funktion : public QDialog {
    Q_OBJECT
public:
    // `fkt` 0..3: the member of the family.
    Zid_Funktion(int fkt, QWidget* parent = nullptr);
    // The member for function fkt (0..4), created on first use.
    static Zid_Funktion* instanz(int fkt);

    QGroupBox* RichtFrame;
    QRadioButton* RichtOpt[3] = {};
    QLineEdit* AufenthaltsZeitTxt = nullptr;
    QLineEdit* SigAdrTxt = nullptr;
    QLineEdit* SigAdr2Txt = nullptr;
    QLineEdit* SigAdr3Txt = nullptr;
    QPushButton* Ausw_But[3] = {};
    QPushButton* Opt_But;
    QPushButton* ErwFkt_But;
    QPushButton* SchaltfktBut = nullptr;
    QPushButton* OK_But;
    QPushButton* Abbruch_But;

    // The function whose values the window shows now (3 or 4 for the block dialog).
    int funktion() const { return m_fkt; }
    // The module (and station) this use of the window edits.
    const ZidAuftrag& auftrag() const { return m_a; }
    void setAuftrag(const ZidAuftrag& a) { m_a = a; }
    QString normalTitel() const;

    void Form_Activate();
    void OK_But_Click();
    void Abbruch_But_Click();
    void Ausw_But_Click(int index);
    void Opt_But_Click();
    void ErwFkt_But_Click();
    void SchaltfktBut_Click();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    // OK's work: true when the cell was written and the dialog closed.
    bool schreiben();
    ZidFktEingabe eingabe() const;
    QLineEdit* zahlFeld(const char* name, int laenge);
    void handler(QPushButton* b, const char* name, void (Zid_Funktion::*f)());
    bool istBlock() const { return m_art == 3; }
    int m_art; // the member: 0..3
    int m_fkt; // the function shown: m_art, or 4 for a station entry
    DialogProtokoll* m_prot;
    bool m_pick = false; // a pick of an Ausw_But runs
    ZidAuftrag m_a;      // taken when the window was opened
};

// Opens the dialog of function fkt (0..4) for module `a` and waits until it
// is closed.
void Zid_Funktion_oeffnen(int fkt, const ZidAuftrag& a);
