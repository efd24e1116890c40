#pragma once
// The basic settings of a universal controller (LNCV 2, 5, 8, 9), opened
// from the block dialog. It is bound to the controller's main cell when it
// opens: its OK writes there, whatever block another dialog shows meanwhile,
// and it closes when the block dialog closes.

#include <QDialog>

class DialogProtokoll;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct UniGrundeinstEingabe;

class Uni_Grundeinst : public QDialog {
    Q_OBJECT
public:
    explicit Uni_Grundeinst(QWidget* parent = nullptr);
    static Uni_Grundeinst* instanz();
    // Opens (or brings forward) the settings of the controller of block
    // cell (x, y), loaded from its main cell.
    static void zeigen(int x, int y);

    QLineEdit* StartupZeitTxt;
    QRadioButton* BooKsOpt[3];
    QLineEdit* PwrOffAdrTxt;
    QLineEdit* ClrZustTxt;
    QLineEdit* StellzeitTxt;
    QPushButton* OK_But;
    QPushButton* Abbruch_But;

    void Form_Activate();
    void BooKsOpt_Click();
    void OK_But_Click();
    void Abbruch_But_Click();

    // The main cell the window is bound to.
    int hauptX() const { return m_hx; }
    int hauptY() const { return m_hy; }

private:
    UniGrundeinstEingabe eingabe() const;
    DialogProtokoll* m_prot;
    QButtonGroup* m_ks;
    int m_hx = 0, m_hy = 0;
};

// Closes the basic settings without writing, when they are open.
void Uni_Grundeinst_schliessen();
