#pragma once
// The station track dialog Zid_Bahnhofsgleis: direction and exit signal of a
// station track's module, the routes from the entry manager into the track
// and from the track to the exit manager, and the track's loco list. Opened
// by the function assignment (function 6) for module AktModulX, AktModulY,
// track AktGleis of station AktBhf; OK writes the cell, the routes and the
// loco list and turns the station into LNCVs.

#include "automation/zidokonfig.h"

#include <QDialog>

class DialogProtokoll;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class Zid_Bahnhofsgleis : public QDialog {
    Q_OBJECT
public:
    explicit Zid_Bahnhofsgleis(QWidget* parent = nullptr);
    static Zid_Bahnhofsgleis* instanz();

    QRadioButton* RichtOpt[2] = {};
    QLineEdit* SigAdrTxt;
    QPushButton* Ausw_But[3] = {};
    QListWidget* FSListe[2] = {};
    QPushButton* LoeschBut[2] = {};
    QListWidget* LokListe;
    QPushButton* LokListeAendernBut;
    QPushButton* LokListeLoescheElementBut;
    QPushButton* Opt_But;
    QPushButton* ErwFkt_But;
    QPushButton* OK_But;
    QPushButton* Abbruch_But;

    // The module, station and track this use of the window edits.
    void setAuftrag(const ZidAuftrag& a) { m_a = a; }
    const ZidAuftrag& auftrag() const { return m_a; }
    void Form_Activate();
    void OK_But_Click();
    void Abbruch_But_Click();
    void Ausw_But_Click(int index);
    void LoeschBut_Click(int index);
    void LokListeAendernBut_Click();
    void LokListeLoescheElementBut_Click();
    void Opt_But_Click();
    void ErwFkt_But_Click();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    bool schreiben();
    DialogProtokoll* m_prot;
    bool m_pick = false;
    ZidAuftrag m_a; // the module, station and track of this use, taken at its opening
};

// Opens the dialog for module `a`, track a.gleis of station a.bhf (the
// current ones without it) and waits until it is closed.
void Zid_Bahnhofsgleis_oeffnen(const ZidAuftrag& a);
void Zid_Bahnhofsgleis_oeffnen();
