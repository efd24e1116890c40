#pragma once
// "Ausfahrmanger allgemein": a receiver module as the general exit manager
// (function 8) of a station of its own, optionally linked with a general
// entry manager or running several block sections per station track.
// Created once, hidden and shown again; opened by the function assignment
// under the dialog protocol.

#include "stations/forms/zidmanagerallg.h"

class Zid_Ausf_allg : public Zid_Manager_allg {
    Q_OBJECT
public:
    explicit Zid_Ausf_allg(QWidget* parent = nullptr);
    static Zid_Ausf_allg* instanz();

    QRadioButton* AusfmodOpt[2] = {};
    QGroupBox* VerkEinfFr;
    QCheckBox* VerkEinfChk;
    QPushButton* VerkEinfBut;
    QLabel* VerkEinfLbl;
    QLabel* VerkEinfLbl1;
    QLabel* VerkEinfLbl2;
    QCheckBox* MultiBlockChk;
    QPushButton* SchaltfktBut;
    QGroupBox* GlBlkSig1Fr[BhfGleisMax] = {};
    QGroupBox* GlBlkSig2Fr[BhfGleisMax] = {};
    QLineEdit* GlBlkSig1Txt[BhfGleisMax] = {};
    QLineEdit* GlBlkSig2Txt[BhfGleisMax] = {};
    QPushButton* Ausw1Gl_But[BhfGleisMax] = {};
    QPushButton* Ausw2Gl_But[BhfGleisMax] = {};
    QGroupBox* UmfvirtAdrFr;
    QLineEdit* UmfZIDAdrTxt;
    QPushButton* UmfZIDAdrBut;
    QGroupBox* UmfMagAdr1Fr;
    QGroupBox* UmfMagAdr2Fr;
    QLineEdit* UmfMagAdr1Txt;
    QLineEdit* UmfMagAdr2Txt;
    QGroupBox* UmfFSFr;

    // The entry manager cell of the link.
    int16_t VerkEinfX = 0, VerkEinfY = 0;

    void BhfGlClr_But_Click(int i) override;
    void MultiBlockChk_Click();
    void VerkEinfChk_Click();
    void UmfahrChk_Click();
    void VerkEinfBut_Click();
    void UmfZIDAdrBut_Click();
    void SchaltfktBut_Click();

protected:
    ManagerAllgEingabe laden(int x, int y) const override;
    ManagerOK schreiben(int x, int y, const ManagerAllgEingabe& e) override;
    QLineEdit* auswFeld(int i) const override;
    bool einfahrt() const override { return false; }
    void zeigen(const ManagerAllgEingabe& e) override;
    ManagerAllgEingabe eingabe() const override;
    bool vorOK(const ManagerAllgEingabe& e) override;
    void modulGegangen(int x, int y, const ManagerAllgEingabe& jetzt) override;

private:
    void gleisSignaleSetzen(bool sichtbar, bool aktiv, bool leeren);
    QButtonGroup* m_ausfmod;
};

// Opens the window for module cell (x, y) and waits until it is closed.
void Zid_Ausf_allg_oeffnen(int x, int y);
