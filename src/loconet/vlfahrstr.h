#pragma once
// The command station's route memories over LocoNet: the three private
// exchanges of the first generation's entries and of the serial number, and
// the transfer of the route table into both generations (Prog_FS). Entry
// and LNCV layouts are in routes/vlfs.h.

#include "routes/fsimport.h"

#include <QString>
#include <cstdint>
#include <functional>

// Request bytes 3, 4 ("VL") and 5 of the three private messages.
constexpr int VLKennung1 = 0x56;
constexpr int VLKennung2 = 0x4C;
constexpr int VLBefehlLesen = 0x26;
constexpr int VLBefehlSchreiben = 0x25;
constexpr int VLBefehlSeriennr = 0x07;
// Byte 5 of a serial-number answer.
constexpr int VLSeriennrAntwort = 9;

// Reads entry Idx (0..9) of first-generation route Nr (1..48): Adr 1..2000
// (0 for an empty entry) and Stat (0 "rot", 1 "grün"), set only when
// Fehler (FehlerNr) is 0.
void Read_VL1FS(int32_t Nr, int32_t Idx, int32_t& Adr, int32_t& Stat, int32_t& Fehler);
// Writes entry Idx of route Nr. Fehler: 0 accepted, 3 refused, 2 no answer,
// 1 not sent.
void Prog_VL1FS(int32_t Nr, int32_t Idx, int32_t Adr, int32_t Stat, int32_t& Fehler);
// Asks for the serial number; SN is set only by an answer that carries it
// (byte 5 = 9). Any other message in the reply slot is not the answer.
void Read_VL_SN(double& SN, int32_t& Fehler);

// Copies the routes of kind VL1 and VL2 into the command station, writing
// only what differs. Holds the bus; the caller closes the port afterwards.
// A port that loses its device stops it at once: the loss is told once, and
// the routes not transferred are named.
void Prog_FS();

// Highest module address the 16-bit LNCV messages carry.
constexpr int32_t ModuladresseMax = 65535;

// The module address of the second-generation route memory, from the serial
// number, which is asked for when not known yet. A failure is reported;
// `folge` is the last line of the message for an address the messages
// cannot carry.
// PortWeg: the port lost its device while asking (told, and closed).
enum class VL2Adresse { Ok, KeineSeriennr, Unerreichbar, PortWeg };
VL2Adresse VL2_Adresse_ermitteln(int32_t& addr, const QString& folge);

// The route import's load (source 1 or 2): reads the command station's
// routes into VL1FS or VL2FS, marking each entry whose read failed, and
// calls routeGelesen(n) once route n is in. Holds the bus; every failure
// is reported before it returns.
FSLadeErgebnis VL_FS_laden(int16_t quelle, const std::function<void(int)>& routeGelesen);
