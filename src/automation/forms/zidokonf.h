#pragma once
// The function assignment: the one way a module cell of the plan gets an
// automation function, is reset, or has the dialog of its function opened.
// With a pick the user chooses the module on the plan (prompt window
// Zid_Frage); without, the caller has set AktModulX, AktModulY.
//
// One assignment runs at a time: a call while one is running starts nothing
// and brings its open window to the front.

#include <QDialog>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

class Zid_Frage : public QDialog {
    Q_OBJECT
public:
    explicit Zid_Frage(QWidget* parent = nullptr);
    static Zid_Frage* instanz();

    QLabel* FrageTxt;
    QPushButton* Abbruch_Cmd;

    void Form_Activate();
    void Form_Deactivate();
    void Abbruch_Cmd_Click();

protected:
    bool event(QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
};

// The universal controller's windows lie above this layer; the shell
// connects them. The question, asked for the block in cell (x, y), answers
// 1 or 2, or 0 when it was closed without an answer (also when the block
// went meanwhile); the block dialog returns when it has been closed.
extern std::function<int16_t(int x, int y)> UniEiinfFrageHook;
extern std::function<void(int x, int y)> UniBlockHook;

// The module, station (AktBhf) and track (AktGleis) are taken when the call
// starts; the windows it opens keep them.
void ZidoKonf(int16_t& Fkt, bool Pick);
// Without a pick, for module cell (x, y), which becomes the current module
// only when the assignment starts.
void ZidoKonf(int16_t& Fkt, int x, int y);
// True while an assignment runs; its open window is brought forward then.
bool ZidoKonf_laeuft();
