#pragma once
// The route command editor: the command lines of one route slot as a
// working copy, switch commands and pauses inserted, a line's state
// swapped, lines deleted and moved; OK stores the copy into the slot.

#include "routes/fs.h"
#include "routes/fsbefehle.h"

#include <QDialog>

class DialogProtokoll;
class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class FaStrChgForm : public QDialog {
    Q_OBJECT
public:
    explicit FaStrChgForm(QWidget* parent = nullptr);

    QListWidget* FSListe;
    QLineEdit* MagAdrTxt;
    QRadioButton* MagStatOpt[2]; // 0 "rot", 1 "grün"
    QButtonGroup* MagStat;
    QPushButton* BehfehlEinfBut;
    QLineEdit* PauseTxt;
    QPushButton* BehfehlPauseEinfBut;
    QPushButton* BefehlAendern;
    QPushButton* BefehlClrBut;
    QPushButton* Fst_Versch[2]; // 0 down, 1 up
    QPushButton* OK_But;
    DialogProtokoll* prot() const { return m_prot; }

    // The route slot being edited (AktFS).
    int aktFS() const { return m_aktFS; }
    // Shows the editor for route slot s. Its working copy is loaded from the
    // slot when the editor was hidden or edited another slot; a return to
    // the open editor for the same slot keeps what was not stored yet.
    void bearbeiten(int s);

    void BehfehlEinfBut_Click();
    void BehfehlPauseEinfBut_Click();
    void BefehlAendern_Click();
    void BefehlClrBut_Click();
    void Fst_Versch_Click(int index);
    void OK_But_Click();

signals:
    // The lines were stored into slot s.
    void gespeichert(int s);

private:
    void laden();
    FSBefehlsliste arbeitskopie() const;
    // Applies an edit to the working copy; the list shows its result.
    void bearbeite(bool (*schritt)(FSBefehlsliste&));
    void einfuegen(const QString& zeile);
    void zeigen(const FSBefehlsliste& l);

    DialogProtokoll* m_prot;
    int m_aktFS = 0;
    FSSchluessel m_schluessel; // the keys of the slot when it was loaded
    FSBindung m_bindung;       // and the route it held then
};
