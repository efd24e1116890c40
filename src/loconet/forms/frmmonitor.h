#pragma once
// The bus monitor window: the decoded LocoNet traffic as text, the start and
// stop of the decoding, the display options and the trace file. Shown with
// view 4, not owned by the main window; its close box discards it.

#include <QWidget>
#include <cstdint>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class frmMonitor : public QWidget {
    Q_OBJECT
public:
    explicit frmMonitor(QWidget* parent = nullptr);
    // The window while it exists; nullptr after its close box discarded it.
    static frmMonitor* instanz();

    QWidget* Toolbar1 = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnTraceOnOff = nullptr;
    QPushButton* cmdStartStop = nullptr;
    QPushButton* btnCancel = nullptr;
    QCheckBox* LNM_hex_chk = nullptr;
    QCheckBox* LNM_ascii_hex_chk = nullptr;
    QPlainTextEdit* rtbMoni = nullptr;
    QWidget* StatusBar1 = nullptr;

    void btnClear_Click();
    void btnTraceOnOff_Click();
    void cmdStartStop_Click();
    void btnCancel_Click();
    // Shows what the monitor text holds now (normally done by a timer).
    void anzeigen();
    // The MonTextStand the window shows.
    uint64_t gezeigterStand() const { return m_stand; }

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QTimer* m_anzeige = nullptr;
    uint64_t m_stand = UINT64_MAX;
};

// Entering view 4 runs the monitor and shows the window; leaving it stops
// the monitor and hides the window. Both do nothing when already so.
void Start_TextMonitor();
void Stop_TextMonitor();
