#pragma once
// The station dialog Zid_Bahnhof "Bahnhofsteuerung (nur für ZIDO oder QUENDo
// Module)", with its track chooser GleisAusw (gleisausw.h). The dialog lists
// the stations of Typ 0, creates, renames and deletes them, adds and deletes
// their tracks, switches their entry manager, exit manager and bypass on and
// off, and configures each through the function assignment (BhfZidoKonfHook).
// OK turns the station into module LNCVs (Set_bhf). Modeless, above the main
// window, created once and then hidden and shown again.
//
// The dialog keeps the station chosen in its own list: every button and box
// acts on that one, whatever station a plan click or another window has made
// current (AktBhf) meanwhile.

#include <QDialog>
#include <cstdint>

class DialogProtokoll;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class GleisAusw;
struct BhfSatz;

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
    // The record of the chosen station; null when none is chosen or it is
    // no longer a station of this dialog.
    BhfSatz* satz() const;
    // Chooses station `nr` (0 none) as the one every handler acts on.
    void waehlen(int nr);
    // The assignment started next works for this dialog's station and track.
    void fuerAuftrag(int16_t gleis) const;
    // The three use boxes set without their change handlers.
    void boxenSetzen(bool einf, bool ausf, bool umf);
    void benutzenSpeichern();
    // A plan edit (deleting, pasting, undoing, resetting a module) changed
    // the tracks of the station shown: the count and the track list follow.
    void stationNachfuehren();
    void auswahlAus();
    void handler(QPushButton* b, const char* name, void (Zid_Bahnhof::*f)());
    DialogProtokoll* m_prot;
    int16_t m_bhf = 0;
    // The station's use of its entry manager, exit manager and bypass as
    // they stood after the last change of the project: a plan edit that
    // changes them shows in the boxes; a box the user changed and did not
    // store yet stays.
    bool m_benutzt[3] = {};
    void benutztMerken();
    // The boxes of a use the station changed since follow it.
    void benutztNachfuehren();
};

// Opens the station dialog (menu "Bahnhofssteuerung einrichten").
void Bahnhof_Start(bool neu);
