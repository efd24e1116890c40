#pragma once
// The question what starts the entry manager of a universal-controller
// block: a train arriving in this block (answer 1, mode 21) or on any track
// of the station (answer 2, mode 22). OK stays disabled until a choice is
// made; there is no cancel button, but the window frame and Escape give up
// the question (the block then keeps its mode).

#include <QDialog>
#include <cstdint>

class QPushButton;
class QRadioButton;

class Uni_Eiinf_Frage : public QDialog {
    Q_OBJECT
public:
    explicit Uni_Eiinf_Frage(QWidget* parent = nullptr);
    static Uni_Eiinf_Frage* instanz();

    QRadioButton* Opt[2];
    QPushButton* OK_But;

    void Form_Activate();
    void Opt_Click();
    void OK_But_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
};

// Asks the question for the block in cell (x, y) and waits for the answer:
// 1 or 2, 0 when the window was closed without one. The window is bound to
// the block: when the block goes meanwhile, it closes without an answer.
int16_t Uni_Eiinf_Frage_stellen(int x, int y);
