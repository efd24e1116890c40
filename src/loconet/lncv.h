#pragma once
// The LNCV session with one module: start, read, write, end. Every result
// is a FehlerNr: 0 success, 1 message not sent, 2 module does not answer,
// 3 value not accepted.

#include <cstdint>

namespace FehlerNr {
constexpr int32_t Ok = 0;
constexpr int32_t NichtGesendet = 1;
constexpr int32_t KeineAntwort = 2;
constexpr int32_t Abgelehnt = 3;
} // namespace FehlerNr

// Module address that lets any module of the article code answer the start.
constexpr int32_t JedesModul = 65535;

// Starts a session with module `addr` of article code `art`.
void Prog_On(int32_t art, int32_t addr, int32_t& err);
// Ends the session; err is the result of sending the message.
void Prog_Off(int32_t art, int32_t addr, int32_t& err);
// Reads LNCV n; value is set (0..65535) only on success.
void Read_Lncv(int32_t art, int32_t n, int32_t& value, int32_t& err);
// Writes LNCV n; value is the signed 16-bit pattern held in the model.
void Prog_Lncv(int32_t art, int32_t n, int32_t value, int32_t& err);
