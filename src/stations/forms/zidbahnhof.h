#pragma once
// The station dialog Zid_Bahnhof "Bahnhofsteuerung (nur für ZIDO oder QUENDo
// Module)", with its track chooser GleisAusw (gleisausw.h). The dialog lists
// the stations of Typ 0, creates, renames and deletes them, adds and deletes
// their tracks, switches their entry manager, exit manager and bypass on and
// off, and configures each through the function assignment (BhfZidoKonfHook).
// OK turns the station into module LNCVs (Set_bhf). Modeless, above the main
// window, created once and then hidden and shown again.

#include <QDialog>

class DialogProtokoll;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class GleisAusw;

// The name entry renames the selected station (true) or creates one (false).
extern bool BhfNameAendern;

class Zid_Bahnhof : public QDialog {
    Q_OBJECT
public:
    explicit Zid_Bahnhof(QWidget* parent = nullptr);
    static Zid_Bahnhof* instanz();   // created on first use
    static Zid_Bahnhof* vorhanden(); // null before the first use

    QGroupBox* BhfNameFrame[2] = {};
    QComboBox* BhfNameCombo;
    QPushButton* ClrBhf_But;
    QPushButton* NameBut;
    QPushButton* BhfNeu_But;
    QLineEdit* BhfNameTxt;
    QPushButton* BhfNeu;
    QGroupBox* Bhfgleisframe;
    QComboBox* GleisCombo;
    QPushButton* NewGl_But;
    QPushButton* ClrGleis_But;
    QLabel* GlAnzTxt;
    QCheckBox* EinfahrChk;
    QCheckBox* AusfahrChk;
    QCheckBox* UmfahrChk;
    QPushButton* Ausw_But[4] = {};
    QPushButton* OK_But;
    QPushButton* Abbruch_But;
    QLabel* Image1;
    GleisAusw* Auswahl;

    void Bahnhof_Start(bool neu);
    void sort_GleisCombo();

    void BhfNameCombo_Click();
    void BhfNeu_But_Click();
    void NameBut_Click();
    void BhfNeu_Click();
    void ClrBhf_But_Click();
    void GleisCombo_Click();
    void NewGl_But_Click();
    void ClrGleis_But_Click();
    void Ausw_But_Click(int index);
    void EinfahrChk_Click();
    void AusfahrChk_Click();
    void UmfahrChk_Click();
    void OK_But_Click();
    void Abbruch_But_Click();

protected:
    void changeEvent(QEvent* e) override;

private:
    void Form_Activate();
    // The three use boxes set without their change handlers.
    void boxenSetzen(bool einf, bool ausf, bool umf);
    void benutzenSpeichern();
    void auswahlAus();
    void handler(QPushButton* b, const char* name, void (Zid_Bahnhof::*f)());
    DialogProtokoll* m_prot;
};

// Opens the station dialog (menu "Bahnhofssteuerung einrichten").
void Bahnhof_Start(bool neu);
