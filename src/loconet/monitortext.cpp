/*
 * Builds the monitor's German text for one LocoNet message. monText dispatches on the opcode byte,
 * and b() reads every other byte as 0 past the end, so short messages are read safely. A slot-data
 * message stores its bytes in SlotAdr; later speed, direction and function messages name their
 * slot, and lokAdresse turns that slot into a locomotive address. A switch-state request sets
 * MonAnfrage, so that only the next long acknowledge is shown as its answer. The wrap, the cut,
 * the trace line and the trace name are pure formatting.
 */
#include "loconet/monitortext.h"

#include "loconet/lnrahmen.h"
#include "loconet/schalten.h"

std::array<std::array<int32_t, SlotBytes>, SlotAnzahl> SlotAdr{};
int32_t MonAnfrage = 0;
bool LNM_hex = false;
bool LNM_ascii_hex = false;

namespace {
constexpr int OPC_BUSY = 0x81;
constexpr int OPC_GPOFF = 0x82;
constexpr int OPC_GPON = 0x83;
constexpr int OPC_LOCO_SPD = 0xA0;
constexpr int OPC_LOCO_DIRF = 0xA1;
constexpr int OPC_LOCO_SND = 0xA2;
constexpr int OPC_RQ_SL_DATA = 0xBB;
constexpr int OPC_LOCO_ADR = 0xBF;
constexpr uint8_t SwStateKennung = 0x3C;
constexpr int SlotDatenBytes = 13; // bytes of a slot-data message kept per slot
constexpr int ZidoAnzahl = 8;      // count byte of a receiver report

// " 5", "-5": the number with its blank or sign.
QString n(int32_t x) {
    return x < 0 ? QString::number(x) : QStringLiteral(" ") + QString::number(x);
}

// Byte i of the message, 0 beyond its end (a short message must not read
// past it).
int b(std::span<const uint8_t> m, size_t i) {
    return i < m.size() ? m[i] : 0;
}

// Address = byte 9 × 128 + byte 4 of the stored slot data, e.g. 1 and 3 give 131. A slot that
// never got slot data gives 0, and so does a slot byte of 129 to 255.
int32_t lokAdresse(int slot) {
    if (slot < 0 || slot >= SlotAnzahl) return 0;
    return SlotAdr[size_t(slot)][9] * 128 + SlotAdr[size_t(slot)][4];
}

QString richtungF0bisF4(int dirf) {
    // Example: dirf 0x31 gives "rückwärts F0 F1 ".
    QString s = (dirf & 0x20) ? QStringLiteral("rückwärts ") : QStringLiteral("vorwärts ");
    if (dirf & 0x10) s += QStringLiteral("F0 ");
    for (int k = 0; k < 4; ++k)
        if (dirf & (1 << k)) s += QStringLiteral("F%1 ").arg(k + 1);
    return s;
}

QString f5bisF8(int snd) {
    QString s;
    for (int k = 0; k < 4; ++k)
        if (snd & (1 << k)) s += QStringLiteral("F%1 ").arg(k + 5);
    return s;
}

QString empfaenger(std::span<const uint8_t> m) {
    // Only a receiver report whose byte 1 is 8 gets a line.
    if (b(m, 1) != ZidoAnzahl) return {};
    const int b2 = b(m, 2), b3 = b(m, 3), b5 = b(m, 5), b6 = b(m, 6);
    const QString e =
        QStringLiteral("ZIDO/QUENDo Empf.") + n(lnEmpfaengerAdresse(uint8_t(b3), uint8_t(b(m, 4))));
    // Top three bits of byte 3 other than 001 mean an address report. Example: b5 = 1 and b6 = 10
    // give " 138", and the category is the low two bits of b2 plus 1.
    if ((b3 & 0xE0) != 0x20) {
        QString s = e + QStringLiteral(": Adr.=") + n(b5 * 128 + b6) + QStringLiteral(" Kat.=") +
                    n((b2 & 3) + 1) + QStringLiteral(" ");
        if (b3 & 0x40)
            s += (b3 & 0x20) ? QStringLiteral(", von S2 nach S1") : QStringLiteral(", von S1 nach S2");
        return s;
    }
    // Otherwise b2 = 0 reports a speed. With b2 = 1 and b5 = 0, b6 picks the text; every other
    // combination gets no line.
    if (b2 == 0) return e + QStringLiteral(": Geschw.=") + n(b5 * 128 + b6) + QStringLiteral(" Km/h");
    if (b2 == 1 && b5 == 0) {
        switch (b6) {
        case 0:
            return e + QStringLiteral(" Senderabfrage ");
        case 2:
            return e + QStringLiteral(": Block frei");
        case 3:
            return e + QStringLiteral(": Block belegt");
        default:
            return {};
        }
    }
    return {};
}

QString slotDaten(std::span<const uint8_t> m) {
    // A slot of 129 or more is not stored but still shown. Bytes missing from a short message are
    // stored as 0.
    const int slot = b(m, 2);
    if (slot < SlotAnzahl)
        for (int k = 0; k < SlotDatenBytes; ++k)
            SlotAdr[size_t(slot)][size_t(k)] = b(m, size_t(k));
    return QStringLiteral("Slot ") + n(slot) + QStringLiteral(" = Lokadr.") + n(b(m, 9) * 128 + b(m, 4)) +
           QStringLiteral(", Geschw.") + n(b(m, 5)) + QStringLiteral(" ,") + richtungF0bisF4(b(m, 6)) +
           f5bisF8(b(m, 10));
}
} // namespace

QString monHex(std::span<const uint8_t> m) {
    QString s;
    s.reserve(int(m.size()) * 3);
    for (uint8_t x : m)
        s += QStringLiteral("%1 ").arg(x, 2, 16, QLatin1Char('0')).toUpper();
    return s;
}

QString monText(std::span<const uint8_t> m) {
    if (m.empty()) return {};
    const int b1 = b(m, 1), b2 = b(m, 2);
    // Switch address = low nibble of b2 × 128 + b1 + 1. Example: b1 = 4 and b2 = 0x31 give 133,
    // "grün" and "ein".
    const int32_t a = (b2 & 0x0F) * 128 + b1 + 1;
    switch (m[0]) {
    case OPC_BUSY:
        return {};
    case OPC_GPOFF:
        return QStringLiteral("Gleisspannung ausgeschaltet");
    case OPC_GPON:
        return QStringLiteral("Gleisspannung eingeschaltet");
    case OPC_LOCO_SPD:
        return QStringLiteral("Lok") + n(lokAdresse(b1)) + QStringLiteral(" = Geschw.") + n(b2);
    case OPC_LOCO_DIRF:
        return QStringLiteral("Lok") + n(lokAdresse(b1)) + QStringLiteral(" = ") + richtungF0bisF4(b2);
    case OPC_LOCO_SND:
        return QStringLiteral("Lok") + n(lokAdresse(b1)) + QStringLiteral(" = ") + f5bisF8(b2);
    case OPC_SW_REQ:
        return QStringLiteral("Mag.-Art.:") + n(a) +
               ((b2 & 0x20) ? QStringLiteral(" - grün ") : QStringLiteral(" - rot ")) +
               ((b2 & 0x10) ? QStringLiteral("- ein ") : QStringLiteral("- aus "));
    case OPC_INPUT_REP:
        // Example: b1 = 2 and b2 = 0x30 give 2 × 2 + 1 + 0 + 1 = 6, "belegt".
        return QStringLiteral("Rückmelder") + n(b1 * 2 + 1 + (b2 & 0x0F) * 256 + (b2 & 0x20) / 32) +
               ((b2 & 0x10) ? QStringLiteral(" = belegt") : QStringLiteral(" = frei"));
    case OPC_LONG_ACK: {
        // MonAnfrage is cleared on every acknowledge, so one request matches at most the next one.
        const bool antwort = MonAnfrage == OPC_SW_STATE && b1 == SwStateKennung;
        MonAnfrage = 0;
        if (!antwort) return {};
        return QStringLiteral(" Antwort: ") + ((b2 & 0x20) ? QStringLiteral("grün") : QStringLiteral("rot"));
    }
    case OPC_RQ_SL_DATA:
        return QStringLiteral("Statusanfrage nach Slot") + n(b1);
    case OPC_SW_STATE:
        MonAnfrage = OPC_SW_STATE;
        return QStringLiteral("Statusanfrage nach Mag.-Art.") + n(a);
    case OPC_LOCO_ADR:
        return QStringLiteral("Anfrage nach Lokadresse:") + n(b1 * 128 + b2);
    case OPC_RECEIVER_REP:
        return empfaenger(m);
    case OPC_SL_RD_DATA:
        return slotDaten(m);
    default:
        // Unknown opcodes get a hex line only when LNM_ascii_hex is set, otherwise none.
        return LNM_ascii_hex ? QStringLiteral("HEX: ") + monHex(m) : QString();
    }
}

QString monZeilen(const QString& s) {
    if (s.isEmpty()) return {};
    if (s.size() <= MonZeileMax) return s + MonZeilenende;
    // Only one wrap is made: 200 characters become lines of 80 and 120.
    return s.left(MonZeileMax) + MonZeilenende + s.mid(MonZeileMax) + MonZeilenende;
}

QString monGekuerzt(const QString& text) {
    // 5000 characters are kept whole, while 5001 are cut to their last 4900.
    return text.size() > MonTextMax ? text.right(MonTextBehalten) : text;
}

QString monTraceZeile(const QTime& zeit, const QString& s) {
    // Example: 17:05:09.250 is 61509.25 s, formatted zero-padded as "061509.250".
    const double sek = zeit.msecsSinceStartOfDay() / 1000.0;
    return QStringLiteral("%1").arg(sek, 10, 'f', 3, QLatin1Char('0')) + QStringLiteral(" - ") + s +
           MonZeilenende;
}

QString monTraceName(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-dd__HH_mm_ss"));
}

// Zeroes every slot, so locomotive addresses read 0 until new slot data arrives.
void MonitorText_Zuruecksetzen() {
    SlotAdr = {};
    MonAnfrage = 0;
    LNM_hex = false;
    LNM_ascii_hex = false;
}
