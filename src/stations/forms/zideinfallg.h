#pragma once
// "Einfahrmanger allgemein": a receiver module as the general entry manager
// (function 7) of a station of its own. Created once, hidden and shown
// again; opened by the function assignment under the dialog protocol.

#include "stations/forms/zidmanagerallg.h"

class Zid_Einf_allg : public Zid_Manager_allg {
    Q_OBJECT
public:
    explicit Zid_Einf_allg(QWidget* parent = nullptr);
    static Zid_Einf_allg* instanz();

    QLineEdit* SigAdr2Txt;
    QLineEdit* SigAdr3Txt;
    QListWidget* LokListe[BhfUmfIdx] = {};
    QPushButton* LokListeAendern_But[BhfUmfIdx] = {};
    QPushButton* LokListeLoesch_But[BhfUmfIdx] = {};
    QGroupBox* UmfMagFr;
    QGroupBox* UmfvirtAdrFr;
    QGroupBox* UmfLokListFr;
    QLineEdit* MagAdrTxt;
    QLineEdit* ZIDAdrTxt;

    void BhfGlClr_But_Click(int i) override;
    void LokListeAendern_But_Click(int i);
    void LokListeLoesch_But_Click(int i);
    void UmfahrChk_Click();

protected:
    ManagerAllgEingabe laden(int x, int y) const override;
    ManagerOK schreiben(int x, int y, const ManagerAllgEingabe& e) override;
    QLineEdit* auswFeld(int i) const override;
    bool einfahrt() const override { return true; }
    void zeigen(const ManagerAllgEingabe& e) override;
    ManagerAllgEingabe eingabe() const override;
    void beimSchliessen() override;
    void gleisZeigen(int i, const ManagerGleis& g) override;

private:
    QGroupBox* lokRahmen(int i, const QString& titel, const QString& text);
};

// Opens the window for module cell (x, y) and waits until it is closed.
void Zid_Einf_allg_oeffnen(int x, int y);
