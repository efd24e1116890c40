#pragma once
// The bus monitor's text for one LocoNet message, as pure functions over
// bytes plus the little state the decoding keeps (the locomotive address of
// each slot, a pending switch-state request). Also the line wrap, the trace
// line and the trace file name, so that the window only shows and writes.

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <span>

constexpr int SlotAnzahl = 129;
constexpr int SlotBytes = 21;
// Bytes 0 to 12 of the last slot-data message per slot (locomotive address).
extern std::array<std::array<int32_t, SlotBytes>, SlotAnzahl> SlotAdr;
// OPC_SW_STATE after a switch-state request, so the next acknowledge reads
// as its answer; 0 otherwise.
extern int32_t MonAnfrage;
// Display options: every message as hex bytes / messages without text as hex.
extern bool LNM_hex;
extern bool LNM_ascii_hex;

constexpr int MonZeileMax = 80;       // longer texts go on a second line
constexpr int MonTextMax = 5000;      // the monitor text is cut beyond this...
constexpr int MonTextBehalten = 4900; // ...to its last this many characters
inline const QString MonZeilenende = QStringLiteral("\r\n");
inline const QString MonStartText = QStringLiteral(" START: Monitor läuft!");
inline const QString MonStopText = QStringLiteral(" STOP: Monitor angehalten!");

// "B2 05 50 18 ": each byte as two upper-case hex digits and a blank.
QString monHex(std::span<const uint8_t> m);
// The German text of a message (checksum included), empty for a message
// that gets no line. Updates SlotAdr and MonAnfrage as the decoding does.
QString monText(std::span<const uint8_t> m);
// The line S as appended to the monitor: nothing for an empty S, else S (cut
// after 80 characters onto a second line) with its line ends.
QString monZeilen(const QString& s);
// A monitor text cut to its last 4900 characters once it is above 5000.
QString monGekuerzt(const QString& text);
// The trace line: seconds since midnight "000000.000", " - ", S, CR LF.
QString monTraceZeile(const QTime& zeit, const QString& s);
// Trace file name without folder and extension, from date and time, made of
// characters every file system takes: "2026-12-12__17_05_09".
QString monTraceName(const QDateTime& t);

// Back to the state at program start.
void MonitorText_Zuruecksetzen();
