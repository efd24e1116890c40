/*
 * Turns the bytes in the switch-request and receiver reply slots into an LnErfasst. From the
 * receive hook, it hands the slot to Mon_Meldung when EditModus is 4. When EditModus is 2, it asks
 * whether the received address should be assigned with the mouse. A yes stores the address in the
 * shared LN_ capture globals, clears the other capture kind's address and changes the address
 * grid's pointer. The flag g_frageOffen keeps a second question from opening while a box is up.
 */
#include "loconet/adrerfassung.h"

#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "loconet/livebild.h"
#include "loconet/lnnachricht.h"
#include "loconet/schalten.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"

namespace {
constexpr int EmpfaengerMitRichtung = 0x40;
constexpr int BitAn = 0x10;
const QString Titel = QStringLiteral("Adresszuordnung mit der Maus");

// Bytes past the end of the slot read as 0, so a short message fails the opcode and bit tests
// instead of being read out of range.
int byte(std::span<const int16_t> m, size_t i) {
    return i < m.size() ? (m[i] & 0xFF) : 0;
}

void erfassungFragen(const LnErfasst& e) {
    if (e.art == LnErfasst::Magnetartikel) {
        const QString t = QStringLiteral("Magnetartikeladresse %1 empfangen:  \r"
                                         "  Soll die Adresse einer Weiche oder einem   \r"
                                         "  Signal mit der Maus zugeordnet werden?")
                              .arg(e.adresse);
        if (MsgBox(t, vbYesNo, Titel) != vbYes) return;
        // One capture at a time: a receiver address still waiting is dropped.
        LN_MagAdr = e.adresse;
        LN_EmpfAdr = 0;
        LN_AdrNeu = true;
        PultAdr().setMousePointer(ZeigerErfasstMag);
        return;
    }
    const QString t = QStringLiteral("  ZIDO/QUENDo Meldung vom Empfänger %1 empfangen:  \r"
                                     "  Soll die Adresse einem ZIDO/QUENDo Empfänger  \r"
                                     "  mit der Maus zugeordnet werden?         ")
                          .arg(e.adresse);
    if (MsgBox(t, vbYesNo, Titel) != vbYes) return;
    LN_EmpfAdr = e.adresse;
    LN_MagAdr = 0;
    LN_Richtung = e.richtung;
    LN_AdrNeu = true;
    PultAdr().setMousePointer(ZeigerErfasstEmpf);
}

// A question box pumps messages; further reports meanwhile are dropped, not
// asked about on top of the open box.
bool g_frageOffen = false;
} // namespace

std::optional<LnErfasst> lnErfassung(int slot, std::span<const int16_t> m) {
    LnErfasst e;
    if (slot == SlotSwReq) {
        if (byte(m, 0) != OPC_SW_REQ || !(byte(m, 2) & BitAn)) return std::nullopt;
        e.art = LnErfasst::Magnetartikel;
        // Example: byte 1 = 5 and byte 2 = 0x13 give 3 * 128 + 5 + 1 = 390. The "on" bit 0x10 is
        // set, and state is bit 5, which is 0.
        e.adresse = (byte(m, 2) & 0x0F) * 128 + byte(m, 1) + 1;
        e.state = (byte(m, 2) >> 5) & 1;
        return e;
    }
    if (slot == SlotEmpfaenger) {
        if (byte(m, 0) != OPC_RECEIVER_REP) return std::nullopt;
        const int b3 = byte(m, 3);
        if ((b3 & EmpfaengerTypMaske) == EmpfaengerStatus) return std::nullopt;
        e.art = LnErfasst::Empfaenger;
        e.adresse = lnEmpfaengerAdresse(uint8_t(b3), uint8_t(byte(m, 4)));
        // The train address is split into seven high bits and a low byte: byte 5 = 1 and byte 6 =
        // 2 give 130.
        e.wert = (byte(m, 5) & 0x7F) * 128 + byte(m, 6);
        // A direction is decoded only when bit 0x40 of byte 3 is set; it is then bit 5.
        e.richtung = (b3 & EmpfaengerMitRichtung) ? (b3 >> 5) & 1 : -1;
        return e;
    }
    return std::nullopt;
}

void Get_Adr_from_LN() {
    FEHLER_ORT("Funktionen : Get_Adr_from_LN");
    // An out-of-range slot index is dropped before InBuf is indexed.
    if (InBufSlot < 0 || InBufSlot >= InBufSlotAnzahl) return;
    if (EditModus == 4) {
        Mon_Meldung(InBufSlot, InBuf[size_t(InBufSlot)]);
        return;
    }
    if (EditModus != 2 || g_frageOffen) return;
    const auto e = lnErfassung(InBufSlot, InBuf[size_t(InBufSlot)]);
    if (!e) return;
    g_frageOffen = true;
    // The destructor clears the flag on every way out of erfassungFragen, also on a throw. Without
    // it, a failed question would block every later report.
    struct Ende {
        ~Ende() { g_frageOffen = false; }
    } ende;
    erfassungFragen(*e);
}
