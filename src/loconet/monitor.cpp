/*
 * Turns each complete bus message into monitor text and trace lines, and keeps the monitor's
 * shared state: the text, its change counter and the trace file. decode_ln_mes copies MonLaenge
 * bytes of MonBuf, formats them through the monitortext functions as hex or as wrapped text, and
 * appends the result with anhaengen, which bumps MonTextStand on every real change. The same line
 * then goes to the open trace file. TraceUmschalten owns g_trace, and Monitor_Zuruecksetzen closes
 * it before clearing everything else.
 */
#include "loconet/monitor.h"

#include "base/codepage.h"
#include "base/fehler.h"
#include "base/pfade.h"
#include "loconet/lnnachricht.h"
#include "loconet/monitortext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <memory>
#include <vector>

QString MonText;
uint64_t MonTextStand = 0;
uint64_t MonTextEndeStand = 0;
bool TraceAn = false;
QString TraceDatei;

namespace {
std::unique_ptr<QFile> g_trace;

// An empty text leaves MonTextStand unchanged, so a message that gets no line causes no repaint.
void anhaengen(const QString& t) {
    if (t.isEmpty()) return;
    MonText += t;
    ++MonTextStand;
}

void traceZeile(const QString& s) {
    // Writes only when tracing is on, a name is set and the file is open.
    if (s.isEmpty() || !TraceAn || TraceDatei.isEmpty() || !g_trace) return;
    g_trace->write(toCp1252(monTraceZeile(QTime::currentTime(), s)));
    // Flushed line by line, so the file can be read while the monitor runs.
    g_trace->flush();
}

void traceSchliessen() {
    if (g_trace) g_trace->close();
    g_trace.reset();
}
} // namespace

void decode_ln_mes() {
    FEHLER_ORT("LocoNet : decode_ln_mes");
    // The cut comes before the new line is appended, so MonText can stand a line above MonTextMax
    // until the next message.
    if (MonText.size() > MonTextMax) {
        MonText = monGekuerzt(MonText);
        ++MonTextStand;
    }
    std::vector<uint8_t> m;
    // A negative MonLaenge gives an empty message, and at most MonBufGroesse bytes are read.
    const int laenge = std::clamp(int(MonLaenge), 0, MonBufGroesse);
    m.reserve(size_t(laenge));
    for (int i = 0; i < laenge; ++i)
        m.push_back(uint8_t(MonBuf[size_t(i)]));
    QString s;
    // Hex lines are appended whole, without the 80-character wrap that ZeilenUmbruch applies to
    // text lines.
    if (LNM_hex) {
        s = monHex(m);
        anhaengen(s + MonZeilenende);
    } else {
        s = monText(m);
        ZeilenUmbruch(s);
    }
    // The newest line comes into view.
    if (!s.isEmpty()) MonTextEndeStand = MonTextStand;
    traceZeile(s);
}

void ZeilenUmbruch(const QString& s) {
    FEHLER_ORT("LocoNet : ZeilenUmbruch");
    anhaengen(monZeilen(s));
}

void MonitorLoeschen() {
    MonText.clear();
    ++MonTextStand;
}

void MonitorStartStop(bool starten) {
    MonitorLaeuft = starten;
    const QString s = starten ? MonStartText : MonStopText;
    anhaengen(MonZeilenende + s + MonZeilenende);
    traceZeile(s);
}

QString TraceVollName() {
    return QDir::toNativeSeparators(SchreibOrdner() + TraceDatei + QStringLiteral(".txt"));
}

bool TraceUmschalten(QString& fehler) {
    if (TraceAn) {
        TraceAn = false;
        traceSchliessen();
        return true;
    }
    // TraceDatei is set before the open, so after a failure it names a file that was not created,
    // while TraceAn stays false.
    TraceDatei = monTraceName(QDateTime::currentDateTime());
    auto f = std::make_unique<QFile>(SchreibOrdner() + TraceDatei + QStringLiteral(".txt"));
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fehler = f->errorString();
        return false;
    }
    g_trace = std::move(f);
    TraceAn = true;
    return true;
}

void Monitor_verbinden() {
    AufrufDecodeLnMes = [] { abgesichert(QStringLiteral("LocoNet : decode_ln_mes"), decode_ln_mes); };
}

// The trace file is closed first, so no handle outlives the reset.
void Monitor_Zuruecksetzen() {
    traceSchliessen();
    TraceAn = false;
    TraceDatei.clear();
    MonText.clear();
    MonTextStand = 0;
    MonTextEndeStand = 0;
    MonitorText_Zuruecksetzen();
}
