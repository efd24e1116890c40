#pragma once
// What the general entry and exit manager windows (Zid_Einf_allg,
// Zid_Ausf_allg) share: the direction, the block's exit signal, the tab
// strip with ten station tracks and the bypass tab, the pick of a track's
// module, the route lists, the removal of a track, the buttons and the
// dialog protocol. The two windows add their own controls and their OK.
//
// The automation windows they open (signal and accessory picks, options
// sheet, extra switching functions) lie above the stations; the shell
// connects them through BhfAutomatik.

#include "stations/managerallg.h"

#include <QDialog>
#include <functional>

class DialogProtokoll;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct XYZelle;

struct BhfAutomatikAnschluss {
    // Fills `feld` with a signal's address picked on the plan (`laeuft` is
    // true while the pick runs); empty text when the user gave up.
    std::function<void(QWidget* dialog, QLineEdit* feld, bool& laeuft)> signalPicken;
    // A route command line picked on the plan; empty when given up.
    std::function<QString()> befehlPicken;
    // The options sheet for module cell (x, y), and the apply of a sheet
    // open for that module (false: it holds an invalid value and came
    // forward); a sheet of another module is left alone.
    std::function<void(int x, int y)> optionenOeffnen;
    std::function<bool(int x, int y)> optionenUngueltig;
    std::function<bool(int x, int y)> optionenUebernehmen;
    // Extra switching functions of module cell (x, y), waiting; and for the
    // opener's OK (false: an invalid value, the window came forward) and
    // cancel.
    std::function<void(int x, int y, bool nurZweite)> zusSchaltOeffnen;
    std::function<bool()> zusSchaltUebernehmen;
    std::function<void()> zusSchaltVerwerfen;
};
extern BhfAutomatikAnschluss BhfAutomatik;

class Zid_Manager_allg : public QDialog {
    Q_OBJECT
public:
    QGroupBox* RichtFrame;
    QRadioButton* RichtOpt[2] = {};
    QLineEdit* SigAdrTxt;
    QPushButton* Ausw_But[3] = {};
    QTabWidget* BhfGlTab;
    QPushButton* BhfGl_But[BhfGleisMax] = {};
    QLabel* BhfGlKoor_Lbl[BhfGleisMax] = {};
    QListWidget* FSListe[12] = {};
    QPushButton* FsAendern_But[12] = {};
    QPushButton* FsLoesch_But[12] = {};
    QGroupBox* FrClr[BhfGleisMax] = {};
    QPushButton* BhfGlClr_But[BhfGleisMax] = {};
    QCheckBox* UmfahrChk;
    QPushButton* Opt_But;
    QPushButton* OK_But;
    QPushButton* Abbruch_But;

    // The picked module cell of track k at index k − 1.
    int16_t BhfGlX[BhfGleisMax + 1] = {};
    int16_t BhfGlY[BhfGleisMax + 1] = {};

    // The module being edited.
    int modulX() const { return m_x; }
    int modulY() const { return m_y; }
    // Shows the window for module cell (x, y) and waits until it is closed.
    void oeffnen(int x, int y);

    void Form_Activate();
    void OK_But_Click();
    void Abbruch_But_Click();
    void Ausw_But_Click(int i);
    void BhfGl_But_Click(int i);
    virtual void BhfGlClr_But_Click(int i);
    void FsAendern_But_Click(int i);
    void FsLoesch_But_Click(int i);
    void Opt_But_Click();

protected:
    Zid_Manager_allg(const char* name, const QString& titel, const QString& kapitel, QWidget* parent);
    // The window's own part.
    virtual ManagerAllgEingabe laden(int x, int y) const = 0;
    virtual ManagerOK schreiben(int x, int y, const ManagerAllgEingabe& e) = 0;
    virtual QLineEdit* auswFeld(int i) const = 0;
    // The entry manager's window (true) or the exit manager's.
    virtual bool einfahrt() const = 0;
    // Fills the controls; reads them back (the shared ones here).
    virtual void zeigen(const ManagerAllgEingabe& e);
    virtual ManagerAllgEingabe eingabe() const;
    // Before OK writes anything: false keeps the window open, nothing written.
    virtual bool vorOK(const ManagerAllgEingabe&) { return true; }
    // Track i (0-based) shows `g`: its module cell and its routes (the
    // windows add their own boxes of the track).
    virtual void gleisZeigen(int i, const ManagerGleis& g);
    // A plan edit took the module out of cell (x, y) or put another there;
    // `jetzt` is what the window would show now. The tracks follow in the
    // window itself; a window with other picked cells takes them back here.
    virtual void modulGegangen(int /*x*/, int /*y*/, const ManagerAllgEingabe& /*jetzt*/) {}
    virtual void beimSchliessen() {}

    void hideEvent(QHideEvent* e) override;

    // Building blocks for the windows.
    QLineEdit* zahlFeld(QWidget* eltern, const QString& name, int grenze);
    QGroupBox* adressRahmen(const QString& titel, const QString& text, QLineEdit* feld, QPushButton*& knopf,
                            const QString& knopfName, const QString& auswahlText);
    QGroupBox* routenRahmen(int i, const QString& text);
    void listeFuellen(QListWidget* l, const QStringList& texte);
    static QStringList texte(const QListWidget* l);
    // A handler run under the error report "<window> : <name>".
    void handler(QPushButton* b, const QString& name, std::function<void()> f);
    // Picks a module cell (x, y) on the plan that `annehmen` takes; true with
    // it in MausAuswX, MausAuswY while the window is still open.
    bool modulPicken(const std::function<bool(int x, int y)>& annehmen);
    // The same with a test of the cell alone.
    bool modulPicken(bool (*annehmen)(const XYZelle&, int));
    // The bypass tab and the page of track k (1..10) with its grid.
    QWidget* umfahrSeite() const { return m_umfSeite; }
    QGridLayout* gleisRaster(int k) const { return m_raster[k - 1]; }
    QGridLayout* kopfRaster() const { return m_kopf; }
    void umfahrTabSetzen(bool an);
    // Grows the window to show whatever frames have appeared.
    void passend();

    DialogProtokoll* m_prot;
    bool m_pick = false;
    QString m_name;

private:
    // A plan edit took the module out of cell (x, y) or put another there.
    void zelleAbgeloest(int x, int y);
    // The module cell of each track as the station has it, as far as the
    // window knows: a track showing another holds the user's pick.
    int16_t m_bhfGlX[BhfGleisMax] = {};
    int16_t m_bhfGlY[BhfGleisMax] = {};

    QButtonGroup* m_richt;
    QWidget* m_umfSeite;
    QGridLayout* m_raster[BhfGleisMax] = {};
    QGridLayout* m_kopf;
    int m_x = 0, m_y = 0;
};
