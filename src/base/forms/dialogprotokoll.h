#pragma once
// The window side of the automation dialogs' protocol (base/dlgprotokoll.h),
// attached to a dialog instead of built into it:
// - the dialog stays above the main window, is hidden and never destroyed;
// - when shown with DlgStatus -1 it takes the shared position, loads its
//   controls (the `laden` callback) and sets -2; re-activations keep the
//   entries;
// - the normal caption is the one the program sets (setTitel), never read
//   back from the title bar;
// - every registered number box is judged on every change, together with
//   all the others: an invalid one is red, the caption shows the warning,
//   and OK_But is enabled only while every box is valid;
// - Escape and the window frame count as "abbrechen" (the `abbrechen`
//   callback), F1 opens the window's help chapter (none for an empty one);
// - it is a window of the open project (base/forms/projektfenster.h): before
//   the project is replaced it closes through `abbrechen`.

#include "base/dlgprotokoll.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QButtonGroup;
class QDialog;
class QKeyEvent;
class QLineEdit;
class QWidget;

class DialogProtokoll : public QObject {
    Q_OBJECT
public:
    DialogProtokoll(QDialog* fenster, QString hilfeKapitel);

    std::function<void()> laden;     // fills the controls from the model
    std::function<void()> abbrechen; // the dialog's own cancel
    // Escape first asks this one: true when it took the key (a plan pick of
    // the dialog was given up), and the dialog stays open.
    std::function<bool()> escape;
    // Whether a registered box counts in the check; without it, a visible,
    // enabled box counts (a window with tabs counts the boxes of every tab).
    std::function<bool(const QLineEdit*)> zaehlt;
    // A further condition OK needs beyond the boxes' limits (a lower bound);
    // while it fails OK is disabled and the caption stays the normal one.
    std::function<bool()> untergrenze;

    // A number box judged on every change: a whole number 0..grenze. A box
    // without a rule of its own gets the one every box has (eingabefilter.h),
    // taking any character that rule takes.
    void feld(QLineEdit* f, int grenze, Lesart art = Lesart::Nachsichtig);
    // A new limit for a registered box, judged at once.
    void grenzeSetzen(QLineEdit* f, int grenze);
    // The normal caption.
    void setTitel(const QString& titel);
    QString titel() const { return m_titel; }
    void setHilfeKapitel(const QString& kapitel) { m_kapitel = kapitel; }
    // Judges every visible, enabled box: colours, caption, OK_But. True when
    // all are valid and the module the dialog is bound to (Modulfenster_binden)
    // is still in its cell. A dialog that enables or disables a box calls it
    // again.
    bool pruefen();
    // The value of a registered box (0 when it is invalid).
    int wert(QLineEdit* f) const;
    // The shared position: take it, or keep the window's for the next dialog.
    void positionUebernehmen();
    void positionMerken();
    // Ends a use of the dialog: DlgStatus becomes `status` (DlgOK while OK
    // is still being carried out, else DlgZu), the position is kept for the
    // next dialog, and the window is hidden.
    void schliessen(int16_t status);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    struct Feld {
        QLineEdit* f;
        int grenze;
        Lesart art;
    };
    void aktivieren();
    void hilfeTaste(QKeyEvent* e);
    QDialog* m_fenster;
    QString m_kapitel;
    QString m_titel;
    std::vector<Feld> m_felder;
};

// The caller's side: DlgStatus -1, show the dialog without blocking, wait
// while DlgStatus is -1 or less, hide it. A dialog that goes without an
// answer (closed, hidden or destroyed by any way, or never shown) ends the
// wait as cancelled: its own cancel runs and DlgStatus is DlgZu. The same
// holds for a window it handed the answer over to (Dlg_uebergeben).
void Dlg_zeigen_und_warten(QDialog* dlg);
// A dialog that a caller waits on hands the answer over to window `an`
// (shown by now), or takes it back: the wait goes on while `an` is shown.
// Nothing happens when nobody waits on `von`.
void Dlg_uebergeben(QWidget* von, QWidget* an);
// Waits until `fertig` holds while window `fenster` is shown. A window
// closed, hidden or destroyed by any way, or one that never showed, ends
// the wait too: true only when `fertig` came true.
bool Fenster_abwarten(QWidget* fenster, const std::function<bool()>& fertig);
// Switches every option button of an exclusive group off.
void Optionen_abwaehlen(QButtonGroup* gruppe);
// Brings a shown window to the front.
void Fenster_vorholen(QWidget* w);

// The window the automation windows stay above (the main window); null
// while there is none.
QWidget* Dialog_Elternfenster();
void Dialog_Elternfenster_setzen(QWidget* w);
