#pragma once
// The bus monitor without its window: decoding each complete message into
// the bounded monitor text, the start and stop lines, and the trace file.
// The window (frmMonitor) shows MonText and drives these routines.

#include <QString>
#include <cstdint>

// The monitor text as the window shows it, and a counter that grows with
// every change, so the window repaints only when something changed.
extern QString MonText;
extern uint64_t MonTextStand;
// The MonTextStand of the last change after which the view goes to the end
// of the text: a decoded message's line. The start and stop lines leave
// the view where it is.
extern uint64_t MonTextEndeStand;

// Tracing is on; TraceDatei is the trace file's name without folder and
// ".txt" (kept after tracing is switched off).
extern bool TraceAn;
extern QString TraceDatei;

// Decodes the message in MonBuf (MonLaenge bytes), appends its line to
// MonText and writes its trace line. The message layer calls it through
// AufrufDecodeLnMes while MonitorLaeuft.
void decode_ln_mes();

// Appends S as one or two lines (cut after 80 characters).
void ZeilenUmbruch(const QString& s);
// Empties the monitor text (also when its window is closed by its close
// box: the window goes together with its text).
void MonitorLoeschen();
// The "Start"/"Stop" button: runs or stops the decoding and writes the line
// that says so, to the text and the trace.
void MonitorStartStop(bool starten);

// Full name of the trace file (folder, TraceDatei, ".txt"), native separators.
QString TraceVollName();
// Switches the trace on (a new file named from the current date and time)
// or off. Returns false when the file cannot be created: tracing is then
// off again and `fehler` says why.
bool TraceUmschalten(QString& fehler);

// Connects the decoder to the message layer.
void Monitor_verbinden();
// Back to the state at program start (closes an open trace file).
void Monitor_Zuruecksetzen();
