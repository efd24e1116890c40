#pragma once
// The extended-function dialogs Zic_erwFkt (double-sensor receivers, and
// 45280 in mode 1) and Zic_erwFktSensor (single-sensor pairs, one tab per
// input). Each window shows its dialog model (extfunc/erwdialog.h): every
// control of the model is a widget whose objectName is the control's name
// with its index ("Check1(3)"). The user's clicks, choices and typing go to
// the handlers of extfunc/erwbedienung.h, which work on the model; then the
// window shows the model again. Only user signals reach a handler, so
// neither a fill nor the window's own mirroring stores anything.
//
// The windows are created for one opening and destroyed when they close;
// whatever way they close, ErwOffen is 0 afterwards. The automation layer
// opens them through the hooks the shell connects to the two functions at
// the end (ErwFensterZeigenHook, ErwFensterVorholenHook).

#include "extfunc/erwdialog.h"

#include <QDialog>
#include <functional>
#include <map>
#include <utility>

struct ErwAnzeige;
class DialogProtokoll;
class QPushButton;
class QTabWidget;

class ErwFenster : public QDialog {
    Q_OBJECT
public:
    // Zic_erwFktSensor when `a.einzelsensorDialog`, else Zic_erwFkt.
    explicit ErwFenster(const ErwAnzeige& a, QWidget* parent = nullptr);
    ~ErwFenster() override;

    ErwDlgModell modell;
    // The place text under which a failure in the handler of control
    // name(index) for `ereignis` ("Click", "KeyUp"...) is reported.
    QString fehlerOrt(const QString& name, int index, const QString& ereignis) const;
    // The widget of control name(index); nullptr when there is none.
    QWidget* steuer(const QString& name, int index = KeinIndex) const;

    QTabWidget* sstSensor = nullptr; // single-sensor dialog only
    QPushButton* Optionen_But = nullptr;
    QPushButton* OK = nullptr;        // cmdOK, cmdWeiter
    QPushButton* Abbrechen = nullptr; // cmdAbbruch, cmdZurueck

    void OK_Click();
    void Abbrechen_Click();
    void Optionen_But_Click();
    // Form_Activate: lays out and fills the whole dialog from cvWork.
    void Form_Activate();
    // Shows the model in the widgets, with their signals held back.
    void spiegeln();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    using Schluessel = std::pair<QString, int>;
    // Runs a handler on this dialog's model and shows the outcome.
    void tun(const QString& ort, const std::function<void()>& f);
    void schliessen();
    // Builders (erwseiten.cpp).
    QWidget* aktionsseite(int g, int t, int p, bool doppel);
    QWidget* warteseite(int t);
    QWidget* hauptstreifen(bool doppel);
    QWidget* sensorstreifen();
    // Registers the widget of control name(index) and connects its user signals.
    QWidget* reg(QWidget* w, const QString& name, int index);
    QWidget* neu(const QString& name, int index, QWidget* eltern = nullptr);

    DialogProtokoll* m_prot = nullptr;
    std::map<Schluessel, QWidget*> m_w;
    bool m_einzel = false;       // the single-sensor dialog
    bool m_zu = false;           // committed or cancelled: the closing is done
    bool m_beschaeftigt = false; // a handler or a fill is running
    // Filled, and no other window of the program active since.
    bool m_gefuellt = false;
    bool m_spiegelt = false;
};

// Shows the dialog an opening asks for (ErwFkt_laden has loaded the copy).
void Erw_Fenster_zeigen(const ErwAnzeige& a);
// Brings an open extended-function dialog to the front; false when none is open.
bool Erw_Fenster_vorholen();
// The open extended-function window, or nullptr.
ErwFenster* Erw_Fenster_offen();
