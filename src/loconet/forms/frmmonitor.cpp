/*
 * Shows the shared monitor text MonText in a read-only window and lets the user clear it, start
 * and stop the decoding, choose the output format and switch the trace file. A 50 ms timer calls
 * anzeigen, which redraws only when MonTextStand differs from the stand last shown.
 * MonTextEndeStand decides whether the view jumps to the end. Start_TextMonitor and
 * Stop_TextMonitor are guarded by MonitorLaeuft and create the window lazily into g_fenster. That
 * pointer becomes null once the close box has deleted the window. Every handler runs inside
 * abgesichert with a location string for error reports.
 */
#include "loconet/forms/frmmonitor.h"

#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/forms/frmhelp.h"
#include "loconet/lnnachricht.h"
#include "loconet/monitor.h"
#include "loconet/monitortext.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A QPointer clears itself when the window is deleted, so Start_TextMonitor builds a new one.
QPointer<frmMonitor> g_fenster;
const QString Kapitel = QStringLiteral("#Kapitel_5_4");
const QString TitelStart = QStringLiteral(" LocoNet-Monitor");
// The caption of cmdStartStop is the decoding state: "Start" means stopped.
const QString StartCaption = QStringLiteral("Start");
const QString StopCaption = QStringLiteral("Stop");
// The window follows the text at most this often: a burst of messages costs
// one repaint per interval, not one per message.
constexpr int AnzeigeMs = 50;
constexpr int KnopfBreite = 113; // 1695 twips
constexpr int KnopfHoehe = 25;   // 375 twips

// Converts the UTF-8 location text and runs f under abgesichert.
template <typename F> void handler(const char* ort, F f) {
    abgesichert(QString::fromUtf8(ort), f);
}
} // namespace

frmMonitor::frmMonitor(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmMonitor"));
    setWindowTitle(TitelStart);
    // The close box deletes the window, whereas btnCancel only hides it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto knopf = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(KnopfBreite, KnopfHoehe);
        return b;
    };
    Toolbar1 = new QWidget(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    btnClear = knopf(QStringLiteral("Monitor Löschen?"), "btnClear");
    btnTraceOnOff = knopf(QStringLiteral("Verlauf speichern"), "btnTraceOnOff");
    // The window starts with "Stop", that is, with decoding running.
    cmdStartStop = knopf(StopCaption, "cmdStartStop");
    btnCancel = knopf(QStringLiteral("Abbruch"), "btnCancel");
    LNM_hex_chk = new QCheckBox(QStringLiteral("HEX Ausgabe"), this);
    LNM_hex_chk->setObjectName(QStringLiteral("LNM_hex_chk"));
    // Set before the toggled connections are made, so loading the stored values writes nothing
    // back.
    LNM_hex_chk->setChecked(LNM_hex);
    LNM_ascii_hex_chk = new QCheckBox(QStringLiteral("ASCII+HEX"), this);
    LNM_ascii_hex_chk->setObjectName(QStringLiteral("LNM_ascii_hex_chk"));
    LNM_ascii_hex_chk->setChecked(LNM_ascii_hex);
    auto* leiste = new QHBoxLayout(Toolbar1);
    leiste->setContentsMargins(4, 4, 4, 4);
    for (QPushButton* b : {btnClear, btnTraceOnOff, cmdStartStop, btnCancel})
        leiste->addWidget(b);
    auto* optionen = new QVBoxLayout;
    optionen->setSpacing(0);
    optionen->addWidget(LNM_hex_chk);
    optionen->addWidget(LNM_ascii_hex_chk);
    leiste->addLayout(optionen);
    leiste->addStretch();
    rtbMoni = new QPlainTextEdit(this);
    rtbMoni->setObjectName(QStringLiteral("rtbMoni"));
    rtbMoni->setReadOnly(true);
    // Without wrapping there is a horizontal scroll position, which anzeigen keeps.
    rtbMoni->setLineWrapMode(QPlainTextEdit::NoWrap);
    StatusBar1 = new QWidget(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(17);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(Toolbar1);
    l->addWidget(rtbMoni, 1);
    l->addWidget(StatusBar1);

    connect(btnClear, &QPushButton::clicked, this, &frmMonitor::btnClear_Click);
    connect(btnTraceOnOff, &QPushButton::clicked, this, &frmMonitor::btnTraceOnOff_Click);
    connect(cmdStartStop, &QPushButton::clicked, this, &frmMonitor::cmdStartStop_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmMonitor::btnCancel_Click);
    connect(LNM_hex_chk, &QCheckBox::toggled, this,
            [](bool an) { handler("frmMonitor : LNM_hex_chk_Click", [an] { LNM_hex = an; }); });
    connect(LNM_ascii_hex_chk, &QCheckBox::toggled, this,
            [](bool an) { handler("frmMonitor : LNM_ascii_hex_chk_Click", [an] { LNM_ascii_hex = an; }); });
    m_anzeige = new QTimer(this);
    m_anzeige->setInterval(AnzeigeMs);
    connect(m_anzeige, &QTimer::timeout, this, &frmMonitor::anzeigen);
    m_anzeige->start();
    resize(760, 420);
    // Does nothing here because the new window is not yet visible; m_stand stays UINT64_MAX until
    // the first visible showing.
    anzeigen();
}

frmMonitor* frmMonitor::instanz() {
    return g_fenster;
}

void frmMonitor::anzeigen() {
    // While hidden, m_stand is not advanced, so the first tick after showing catches up. Example:
    // if m_stand and MonTextStand are both 7, nothing is redrawn.
    if (m_stand == MonTextStand || !isVisible()) return;
    // A decoded line since the last showing brings the end into view (so does
    // the first showing); the start and stop lines leave the view where it is.
    const bool ansEnde = m_stand == UINT64_MAX || MonTextEndeStand > m_stand;
    QScrollBar* senkrecht = rtbMoni->verticalScrollBar();
    QScrollBar* waagerecht = rtbMoni->horizontalScrollBar();
    // setPlainText replaces the whole document and moves the view, so both positions are read
    // before it.
    const int oben = senkrecht->value(), links = waagerecht->value();
    m_stand = MonTextStand;
    rtbMoni->setPlainText(MonText);
    if (ansEnde) {
        senkrecht->setValue(senkrecht->maximum());
    } else {
        senkrecht->setValue(oben);
        waagerecht->setValue(links);
    }
}

void frmMonitor::btnClear_Click() {
    handler("frmMonitor : btnClear_Click", [this] {
        MonitorLoeschen();
        // Redraws at once instead of on the next tick.
        anzeigen();
    });
}

void frmMonitor::btnTraceOnOff_Click() {
    handler("frmMonitor : btnTraceOnOff_Click", [this] {
        QString fehler;
        // On failure a message shows the file name and the error, and the caption and title stay
        // unchanged.
        if (!TraceUmschalten(fehler)) {
            MsgBox(QStringLiteral("Der Verlauf kann nicht gespeichert werden: ") + TraceVollName() +
                       QStringLiteral("\n") + fehler,
                   vbExclamation, TitelStart.trimmed());
            return;
        }
        // TraceAn is read after the switch and so gives the new state.
        if (TraceAn) {
            btnTraceOnOff->setText(QStringLiteral("Speichern aus"));
            setWindowTitle(QStringLiteral("Speichern: ") + TraceVollName());
        } else {
            setWindowTitle(QStringLiteral("Gespeichert unter: ") + TraceVollName());
            btnTraceOnOff->setText(QStringLiteral("Verlauf speichern"));
        }
    });
}

void frmMonitor::cmdStartStop_Click() {
    handler("frmMonitor : cmdStartStop_Click", [this] {
        // The caption "Start" means the click starts decoding, after which the caption becomes
        // "Stop".
        const bool starten = cmdStartStop->text() == StartCaption;
        cmdStartStop->setText(starten ? StopCaption : StartCaption);
        MonitorStartStop(starten);
        anzeigen();
    });
}

void frmMonitor::btnCancel_Click() {
    // Only hides; the window and its text remain.
    handler("frmMonitor : btnCancel_Click", [this] { hide(); });
}

void frmMonitor::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        handler("frmMonitor : Form_Activate", [] { MonitorLaeuft = true; });
}

void frmMonitor::closeEvent(QCloseEvent* e) {
    // The close box discards the window together with its text; a window
    // made anew starts empty.
    MonitorLoeschen();
    // Accepting the close deletes the window through WA_DeleteOnClose, which also clears
    // g_fenster.
    QWidget::closeEvent(e);
}

void frmMonitor::keyReleaseEvent(QKeyEvent* e) {
    HilfeTaste(e, Kapitel);
}

void Start_TextMonitor() {
    handler("LocoNet : Start_TextMonitor", [] {
        if (MonitorLaeuft) return;
        // Monitor_verbinden runs before the flag is set and before the window exists.
        Monitor_verbinden();
        MonitorLaeuft = true;
        if (!g_fenster) g_fenster = new frmMonitor;
        g_fenster->show();
        // Called right after show, when isVisible is true, so the text appears without waiting for
        // the timer.
        g_fenster->anzeigen();
    });
}

void Stop_TextMonitor() {
    handler("LocoNet : Stop_TextMonitor", [] {
        if (!MonitorLaeuft) return;
        MonitorLaeuft = false;
        // Hides without deleting, so the window keeps its text and options.
        if (g_fenster) g_fenster->hide();
    });
}
