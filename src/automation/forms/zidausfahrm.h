#pragma once
// The station exit manager dialog Zid_Ausfahrm "Ausfahrmanager": direction,
// exit signal, exit mode and second extra switching function of the exit
// manager's module, and for its station the link with the entry manager and
// the HALT route. Opened by the function assignment (function 5) for module
// AktModulX, AktModulY; OK writes the cell and the route and turns the
// station into LNCVs.

#include "automation/zidokonfig.h"

#include <QDialog>

class DialogProtokoll;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class Zid_Ausfahrm : public QDialog {
    Q_OBJECT
public:
    explicit Zid_Ausfahrm(QWidget* parent = nullptr);
    static Zid_Ausfahrm* instanz();

    QRadioButton* RichtOpt[2] = {};
    QLineEdit* SigAdrTxt;
    QPushButton* Ausw_But = nullptr;
    QRadioButton* AusfmodOpt[2] = {};
    QCheckBox* AusfmodChk;
    QListWidget* FSListe;
    QPushButton* AuswListe_But;
    QPushButton* LoeschBut;
    QPushButton* SchaltfktBut;
    QPushButton* Opt_But;
    QPushButton* OK_But;
    QPushButton* Abbruch_But;

    // The module, station and track this use of the window edits.
    void setAuftrag(const ZidAuftrag& a) { m_a = a; }
    const ZidAuftrag& auftrag() const { return m_a; }
    void Form_Activate();
    void OK_But_Click();
    void Abbruch_But_Click();
    void Ausw_But_Click();
    void AuswListe_But_Click();
    void LoeschBut_Click();
    void SchaltfktBut_Click();
    void Opt_But_Click();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    DialogProtokoll* m_prot;
    bool m_pick = false;
    ZidAuftrag m_a; // the module, station and track of this use, taken at its opening
};

// Opens the dialog for module `a` (the current module without it) and
// waits until it is closed.
void Zid_Ausfahrm_oeffnen(const ZidAuftrag& a);
void Zid_Ausfahrm_oeffnen();
