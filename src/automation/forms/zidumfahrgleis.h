#pragma once
// The bypass track dialog Zid_Umfahrgleis "Umfahrgleis" of station AktBhf:
// the route over the bypass, its loco list, the accessory address that
// switches its use and the virtual receiver address that reports it. Opened
// by the function assignment (request 99); OK stores them in memory only,
// the managers' LNCVs follow at the next Set_bhf of the station.

#include "automation/zidokonfig.h"
#include "base/modulbindung.h"

#include <QDialog>

class DialogProtokoll;
class QLineEdit;
class QListWidget;
class QPushButton;

class Zid_Umfahrgleis : public QDialog {
    Q_OBJECT
public:
    explicit Zid_Umfahrgleis(QWidget* parent = nullptr);
    static Zid_Umfahrgleis* instanz();

    QLineEdit* ZIDAdrTxt;
    QListWidget* LokListe;
    QPushButton* LokListeAendernBut;
    QPushButton* LokListeLoescheElementBut;
    QListWidget* FSListe;
    QPushButton* Ausw_But;
    QPushButton* LoeschBut;
    QLineEdit* MagAdrTxt;
    QPushButton* OK_But;
    QPushButton* Abbruch_But;

    // The module, station and track this use of the window edits; the
    // window is bound to the station's entry and exit manager as they are.
    void setAuftrag(const ZidAuftrag& a);
    const ZidAuftrag& auftrag() const { return m_a; }
    void Form_Activate();
    void OK_But_Click();
    void Abbruch_But_Click();
    void Ausw_But_Click();
    void LoeschBut_Click();
    void LokListeAendernBut_Click();
    void LokListeLoescheElementBut_Click();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    DialogProtokoll* m_prot;
    bool m_pick = false;
    ZidAuftrag m_a; // the module, station and track of this use, taken at its opening
    // The managers whose words the bypass goes into: when one of them leaves
    // its cell or another takes its place, the window ends as cancelled.
    Modulbindung m_einf, m_ausf;
    bool managerGilt() const { return m_einf.gilt() && m_ausf.gilt(); }
};

// Opens the dialog for station a.bhf (the current one without it) and
// waits until it is closed.
void Zid_Umfahrgleis_oeffnen(const ZidAuftrag& a);
void Zid_Umfahrgleis_oeffnen();
