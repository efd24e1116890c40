#pragma once
// The entry manager window (Uni_Einf_Fst) and the exit manager window
// (Uni_Ausf_Fst) of a universal controller, on one base: twelve station
// tracks with block and route, the bypass tab, and the side's own boxes.
// The block dialog hands over to them and gets control back at OK and
// "abbrechen"; their OK is UniManager_schreiben.

#include "unictl/unimanager.h"

#include <QDialog>

class DialogProtokoll;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class Uni_Manager_Fst : public QDialog {
    Q_OBJECT
public:
    // The window of the side the block (x, y) runs, shown without blocking;
    // the block dialog waits hidden meanwhile.
    static void zeigen(UniManagerSeite seite, int x, int y);
    static Uni_Manager_Fst* instanz(UniManagerSeite seite);

    QTabWidget* BhfGlTab;
    QPushButton* BhfGl_But[BhfUniGleisMax] = {};
    QLabel* BhfGlKoor_Lbl[BhfUniGleisMax] = {};
    QListWidget* FSListe[BhfUniGleisMax + 1] = {};
    QPushButton* FsAendern_But[BhfUniGleisMax + 1] = {};
    QPushButton* FsLoesch_But[BhfUniGleisMax + 1] = {};
    QListWidget* LokListe[BhfUniGleisMax + 1] = {};
    QPushButton* LokListeAendern_But[BhfUniGleisMax + 1] = {};
    QPushButton* LokListeLoesch_But[BhfUniGleisMax + 1] = {};
    QPushButton* BhfGlClr_But[BhfUniGleisMax] = {};
    QCheckBox* UmfahrChk;
    QLineEdit* ZIDAdrTxt; // UmfZIDAdrTxt on the exit side
    QPushButton* UmfZIDAdrBut = nullptr;
    QGroupBox* UmfFSFr;
    QGroupBox* UmfvirtAdrFr;
    // entry side
    QGroupBox* EinfSigFrame = nullptr;
    QLineEdit* EinfSigTxt = nullptr;
    QPushButton* EinfSigAuswBut = nullptr;
    QLineEdit* MagAdrTxt = nullptr;
    QGroupBox* UmfMagFr = nullptr;
    QGroupBox* UmfLokListFr = nullptr;
    QGroupBox* UmfOptFrame = nullptr;
    QRadioButton* UmfOpt[2] = {};
    // exit side
    QLineEdit* AktAusfManTxt = nullptr;
    QRadioButton* AusfmodOpt[2] = {};
    QGroupBox* UmfMagAdr1Fr = nullptr;
    QGroupBox* UmfMagAdr2Fr = nullptr;
    QLineEdit* UmfMagAdr1Txt = nullptr;
    QLineEdit* UmfMagAdr2Txt = nullptr;
    QPushButton* Ausw_But[3] = {};
    QPushButton* OK_But;
    QPushButton* Abbruch_But;

    // The picked block of track index k.
    int16_t BhfGlX[BhfUniGleisMax + 1] = {};
    int16_t BhfGlY[BhfUniGleisMax + 1] = {};

    void Form_Activate();
    void OK_But_Click();
    void Abbruch_But_Click();
    void BhfGl_But_Click(int k);
    void BhfGlClr_But_Click(int k);
    void FsAendern_But_Click(int k);
    void FsLoesch_But_Click(int k);
    void LokListeAendern_But_Click(int k);
    void LokListeLoesch_But_Click(int k);
    void UmfahrChk_Click();
    void UmfZIDAdrBut_Click();

protected:
    Uni_Manager_Fst(UniManagerSeite seite, QWidget* parent);
    void hideEvent(QHideEvent* e) override;

private:
    bool einfahrt() const { return m_seite == UniManagerSeite::Einfahrt; }
    UniManagerEingabe eingabe() const;
    void zurueck();
    void koordinaten(int k);
    // A plan edit took the module out of cell (x, y) or put another there.
    void zelleAbgeloest(int x, int y);
    // The block of each track as the station has it, as far as the window
    // knows: a track showing another holds the user's pick.
    int16_t m_bhfGlX[BhfUniGleisMax] = {};
    int16_t m_bhfGlY[BhfUniGleisMax] = {};
    UniManagerSeite m_seite;
    DialogProtokoll* m_prot;
    QButtonGroup* m_umfOpt = nullptr;
    QButtonGroup* m_ausfmod = nullptr;
    int m_x = 0, m_y = 0;
    bool m_pick = false;
};
