#pragma once
// The route manager: one grid row per station route with its kind, number
// in the command station, trigger and command lines, and the two small
// questions for a number and a feedback trigger.

#include "routes/fs.h"

#include <QDialog>

class DialogProtokoll;
class FaStrChgForm;
class FlexGrid;
class GridState;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FaStrNrForm : public QDialog {
    Q_OBJECT
public:
    explicit FaStrNrForm(QWidget* parent = nullptr);
    QLineEdit* FSTNrTxt;
    QPushButton* OK_But;
    DialogProtokoll* prot() const { return m_prot; }
    void setMax(int max);
    int wert() const;

private:
    DialogProtokoll* m_prot;
};

class FaStrRmForm : public QDialog {
    Q_OBJECT
public:
    explicit FaStrRmForm(QWidget* parent = nullptr);
    QLineEdit* FSTRMAdrTxt;
    QRadioButton* RMStatOpt[2];
    QButtonGroup* RMStat;
    QPushButton* OK_But;
    DialogProtokoll* prot() const { return m_prot; }
    int adresse() const;
    int status() const; // -1 none, 0 frei, 1 belegt

private:
    DialogProtokoll* m_prot;
};

class FaStrEditForm : public QDialog {
    Q_OBJECT
public:
    explicit FaStrEditForm(QWidget* parent = nullptr);
    ~FaStrEditForm() override;
    static FaStrEditForm* instanz();
    static void zeigen();
    // Rebuilds the grid of the open window from the route table (after a
    // take-over).
    static void auffrischen();

    FlexGrid* FSTab;
    QPushButton* FSSetBut;
    QPushButton* FSChgBut;
    QPushButton* FSClearBut;
    QPushButton* OK_But;
    QPushButton* FS_But[3];
    FaStrNrForm* nrForm() const { return m_nr; }
    FaStrRmForm* rmForm() const { return m_rm; }
    // The command editor, once "Fahrstraße ändern" has opened it.
    FaStrChgForm* chgForm() const { return m_chg; }
    GridState& tab() { return *m_tab; }

    void Form_Activate();
    void FSTab_MouseDown(int row, int col);
    void FSSetBut_Click();
    void FSChgBut_Click();
    void FSClearBut_Click();
    void FS_But_Click(int index);
    void OK_But_Click();

protected:
    bool event(QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void zeileFuellen(int r, int s);
    // The kind cells of row r for kind `quelle`: the tick in its column, the
    // empty box in the other columns from VL1 up to `bisSpalte`, no picture beyond.
    void artZeigen(int r, int quelle, int bisSpalte);
    void slotZeigen(int s);
    int aktSlot() const;
    // Asks question `d` about the route in slot `s`, bound to that route: a
    // route freed while the question waits ends it as cancelled, and a
    // slot handed on meanwhile receives no answer. True for an OK.
    bool fragen(QDialog* d, int s);
    // A route changed: the project is modified, the stations' words follow.
    void geaendert();
    void bedienbar(bool ja);

    GridState* m_tab;
    FaStrNrForm* m_nr;
    FaStrRmForm* m_rm;
    FaStrChgForm* m_chg = nullptr;
    std::vector<int> m_zeilen; // ZeilenFS: row r shows slot m_zeilen[r − 1]
    bool m_fragt = false;
    FSBindung m_frage; // the route the open question was asked for
    QDialog* m_frageDlg = nullptr;
};
