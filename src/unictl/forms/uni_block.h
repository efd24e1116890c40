#pragma once
// The dialog of one universal-controller block (AktModulX, AktModulY), the
// function dialog of the block modes 20 to 23. For now it carries its
// caption by mode and the protocol's buttons; the block values come with the
// controller's own windows.

#include <QDialog>

class DialogProtokoll;
class QLabel;
class QPushButton;

class Uni_Block : public QDialog {
    Q_OBJECT
public:
    explicit Uni_Block(QWidget* parent = nullptr);
    static Uni_Block* instanz();

    QLabel* HinweisLbl;
    QPushButton* OK_But;
    QPushButton* Abbruch_But;

    void Form_Activate();
    void OK_But_Click();
    void Abbruch_But_Click();

private:
    DialogProtokoll* m_prot;
};

// Shows Uni_Block under the dialog protocol and returns when it is closed.
void Uni_Block_oeffnen();
// The caption of the block dialog for a block of mode `betr` at (x, y).
QString Uni_Block_Titel(int betr, int x, int y);
