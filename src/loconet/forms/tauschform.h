#pragma once
// "Anzeigeoptionen": the display options of a switchable element on the
// live plan. Three check boxes swap red and green per address or the first
// two addresses; OK hands them back (TauschStatus 0), the frame or Escape
// ends the dialog without change (TauschStatus 1). It stays loaded, so the
// boxes keep their values and enabled states between uses.

#include <QDialog>

class QCheckBox;
class QPushButton;

class TauschForm : public QDialog {
    Q_OBJECT
public:
    explicit TauschForm(QWidget* parent = nullptr);
    static TauschForm* instanz(QWidget* parent = nullptr);
    // Shows the dialog without blocking, its boxes from TauschChk.
    static void zeigen(QWidget* parent = nullptr);

    QCheckBox* TauschChk1;
    QCheckBox* TauschChk2;
    QCheckBox* TauschChk3;
    QPushButton* OK_But;

    void OK_But_Click();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void laden();
    void abbrechen();
};
