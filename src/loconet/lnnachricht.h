#pragma once
// The LocoNet message layer: sending one message with its checksum, the
// PXCT1 byte of 15-byte messages, and the receive routine that assembles the
// bytes from the port into the monitor buffer and into the reply slots. The
// framing itself is pure (lnrahmen.h); this layer holds the message layer's
// globals and feeds them from the port.

#include "loconet/lnrahmen.h"

#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

constexpr int InBufSlotAnzahl = 11;
constexpr int InBufMarker = 33; // entry holding the completion marker (-1 complete)

// Reply slots: [slot 0..10][entry 0..33]; entries 0.. hold the last message of
// the slot's kind, checksum included; entry 33 is the completion marker.
extern std::array<std::array<int16_t, InBufMarker + 1>, InBufSlotAnzahl> InBuf;
// The outgoing message, entries 0..13; the checksum is appended by send.
extern std::array<int16_t, 14> OutBuf;

// Slot assembly state, mirrored from the slot assembler after every byte.
extern bool InBufAktiv;
extern int16_t InBufSlot;
extern int16_t InBufIdx;
extern int16_t InBufLaenge;

// Monitor assembly state, mirrored from the monitor assembler after every
// byte. MonBuf holds the last complete monitor message (entries 0 to
// MonLaenge - 1 when it has just completed).
extern std::array<int32_t, MonBufGroesse> MonBuf;
extern int32_t MonLaenge;
extern bool MonEmpfang;
extern int32_t MonIdx;
// Whether the complete message in MonBuf carries a correct checksum; the
// monitor shows a faulty message as such.
extern bool MonPruefsummeOk;

// The bus monitor runs: complete messages go to the monitor's decoder.
extern bool MonitorLaeuft;
// Receive events of the port reach empfang (off while the command station
// answers in text during the opening).
extern bool EmpfangsEreignis;

// Called by empfang for every complete monitor message while the monitor
// runs (the monitor's decoder) and after every completed reply slot (the
// live view and the address capture). Empty until those parts install them.
extern std::function<void()> AufrufDecodeLnMes;
extern std::function<void()> AufrufGetAdrFromLN;

// Writes msg[0..lastIndex] and the checksum to the port. err: 0 sent, 1 not
// sent within the send limit (or the port is closed, or the message is not
// a list of byte values). A port whose device went away (Port::verloren,
// also set here when the port refuses a write) fails at once. Never shows a
// box.
void send(std::span<const int16_t> msg, int lastIndex, int32_t& err);

// Waits up to `ms` milliseconds until `da` holds (an answer has come into
// the reply slots), on a steady clock with the events running. A port that
// loses its device meanwhile ends the wait at once: no answer can come.
// Returns `da` at the end.
bool Antwort_abwarten(const std::function<bool()>& da, int ms);

// True when reply slot `slot` holds a message identical to one of the last
// messages the program sent itself. An interface that echoes hands every
// message back; the echo of an end message looks like a module's answer to
// the next start, so a waiting sender never takes such a message as an
// answer (a module's answer differs from our messages in its source bytes).
bool EigeneNachricht(int slot);

// Moves bit 7 of entries 7..13 into entry 6 and clears it in those entries
// (lnMitPxct1 on the entries as bytes).
void make_pxct1(std::span<int16_t> msg);
// Adds the PXCT1 bits of a slot back into its entries 7..13: 128 for each
// set bit, so a second call adds them again.
void decode_pxct1(int slot);

// Takes what waits at the port and feeds each byte to both assemblies.
void empfang();
// Both assemblies for one received byte: runs the monitor and the slot
// assembler, mirrors their state into the globals above, copies a completed
// message into MonBuf (and calls AufrufDecodeLnMes while the monitor runs)
// or, when its checksum holds, into its reply slot (marker -1, then
// AufrufGetAdrFromLN). A slot message with a wrong checksum is dropped.
void empfangByte(uint8_t b);

// The port's receive event and the 150 ms poll.
void Comm1_OnComm();
void Timer1_Timer();
// The poll timer; enabled when first asked for (at program start).
QTimer& Timer1();

// Back to the state at program start: buffers, assembly state, monitor flag.
void LnEmpfangZuruecksetzen();
