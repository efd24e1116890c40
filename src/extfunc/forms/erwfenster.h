#pragma once
// The extended-function dialogs as far as the automation dialogs need them
// now: Zic_erwFkt (double-sensor mode) and Zic_erwFktSensor (single-sensor
// mode, one tab per input), with their OK, "&Abbrechen" and "Optionen". They
// are created for one opening and destroyed when they close; whatever way
// they close, ErwOffen is 0 afterwards.
//
// The one seam through which the automation layer opens them: the shell
// connects ErwFensterZeigenHook and ErwFensterVorholenHook to the two
// functions at the end.

#include <QDialog>

struct ErwAnzeige;
class QPushButton;
class QTabWidget;

class ErwFenster : public QDialog {
    Q_OBJECT
public:
    // Zic_erwFktSensor when `a.einzelsensorDialog`, else Zic_erwFkt.
    explicit ErwFenster(const ErwAnzeige& a, QWidget* parent = nullptr);
    ~ErwFenster() override;

    QTabWidget* sstSensor = nullptr; // single-sensor dialog only
    QPushButton* Optionen_But;
    QPushButton* OK;        // cmdOK, cmdWeiter
    QPushButton* Abbrechen; // cmdAbbruch, cmdZurueck

    void OK_Click();
    void Abbrechen_Click();
    void Optionen_But_Click();

private:
    void schliessen();
    bool m_zu = false; // committed or cancelled: the closing is done
};

// Shows the dialog an opening asks for (ErwFkt_laden has loaded the copy).
void Erw_Fenster_zeigen(const ErwAnzeige& a);
// Brings an open extended-function dialog to the front; false when none is open.
bool Erw_Fenster_vorholen();
