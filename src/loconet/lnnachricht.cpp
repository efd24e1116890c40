#include "loconet/lnnachricht.h"

#include "base/fehler.h"
#include "base/warten.h"
#include "loconet/lngrenzen.h"
#include "loconet/port.h"
#include "loconet/schnittstelle.h"

std::array<std::array<int16_t, InBufMarker + 1>, InBufSlotAnzahl> InBuf{};
std::array<int16_t, 14> OutBuf{};
bool InBufAktiv = false;
int16_t InBufSlot = 0;
int16_t InBufIdx = 0;
int16_t InBufLaenge = 0;
std::array<int32_t, MonBufGroesse> MonBuf{};
int32_t MonLaenge = 0;
bool MonEmpfang = false;
int32_t MonIdx = 0;
bool MonPruefsummeOk = false;
bool MonitorLaeuft = false;
bool EmpfangsEreignis = true;
std::function<void()> AufrufDecodeLnMes;
std::function<void()> AufrufGetAdrFromLN;

namespace {

struct SlotArt {
    int opcode;
    int slot;
    int laenge;
};
constexpr SlotArt SlotTabelle[] = {
    {OPC_LONG_ACK, 0, 4},    {OPC_PEER_XFER, 1, 15}, {OPC_IMM_PACKET, 2, 15},
    {OPC_SL_RD_DATA, 3, 14}, {OPC_SW_REQ, 4, 4},     {OPC_RECEIVER_REP, 5, 8},
};

// The slot message being assembled. It reaches its slot only when complete
// and sound, so a slot never holds half a message or a corrupted one.
std::array<int16_t, 15> s_slotNeu{};

// Bytes read from the port and not yet handled, from s_eingangPos on.
QByteArray s_eingang;
qsizetype s_eingangPos = 0;

bool pruefsummeStimmt(const int16_t* b, int n) {
    int x = 0;
    for (int i = 0; i < n; ++i)
        x ^= b[i];
    return (x & 0xFF) == 0xFF;
}

void monitorByte(uint8_t b) {
    if (b & 0x80) {
        MonLaenge = b < 0xA0 ? 2 : b < 0xC0 ? 4 : b < 0xE0 ? 6 : 255;
        MonEmpfang = true;
        MonIdx = 0;
    }
    if (!MonEmpfang) return;
    if (MonIdx >= MonBufGroesse) {
        // A count byte of 0 or 1 never completes; rather than run past the
        // buffer the message is dropped and the next opcode starts afresh.
        MonEmpfang = false;
        return;
    }
    MonBuf[size_t(MonIdx)] = b;
    ++MonIdx;
    if (MonLaenge == 255 && MonIdx == 2) MonLaenge = b;
    if (MonIdx == MonLaenge) {
        MonEmpfang = false;
        int x = 0;
        for (int i = 0; i < MonLaenge; ++i)
            x ^= MonBuf[size_t(i)];
        MonPruefsummeOk = (x & 0xFF) == 0xFF;
        if (MonitorLaeuft && AufrufDecodeLnMes) AufrufDecodeLnMes();
    }
}

void slotByte(uint8_t b) {
    if (b & 0x80) {
        // Every opcode ends the message being filled; only the slot kinds start one.
        InBufAktiv = false;
        const int slot = InBufSlotVon(b);
        if (slot >= 0) {
            InBufSlot = int16_t(slot);
            InBufLaenge = int16_t(InBufLaengeVon(slot));
            InBufIdx = 0;
            InBufAktiv = true;
        }
    }
    if (!InBufAktiv) return;
    s_slotNeu[size_t(InBufIdx)] = b;
    ++InBufIdx;
    if (InBufIdx < InBufLaenge) return;
    InBufAktiv = false;
    if (!pruefsummeStimmt(s_slotNeu.data(), InBufLaenge))
        return; // a corrupted message is dropped; its slot keeps what it had
    auto& slot = InBuf[size_t(InBufSlot)];
    for (int i = 0; i < InBufLaenge; ++i)
        slot[size_t(i)] = s_slotNeu[size_t(i)];
    slot[InBufMarker] = -1;
    if (AufrufGetAdrFromLN) AufrufGetAdrFromLN();
}

} // namespace

int InBufSlotVon(int opcode) {
    for (const auto& s : SlotTabelle)
        if (s.opcode == opcode) return s.slot;
    return -1;
}

int InBufLaengeVon(int slot) {
    for (const auto& s : SlotTabelle)
        if (s.slot == slot) return s.laenge;
    return 0;
}

void send(std::span<const int16_t> msg, int lastIndex, int32_t& err) {
    err = 1;
    try {
        Port& port = Comm1();
        if (!port.istOffen() || lastIndex < 0 || size_t(lastIndex) >= msg.size()) return;
        const QDeadlineTimer frist(LnGrenzen.sendeGrenzeMs, Qt::PreciseTimer);
        const bool cmdStation = !LocoNetInterface;
        // Bytes of an earlier message still on their way are let out first,
        // so a message is never cut off in the middle.
        auto ausgangLeer = [&] {
            port.weitergeben();
            return port.ausstehend() == 0;
        };
        if (!wartenBis(ausgangLeer, frist)) return;
        int pruef = 0xFF;
        for (int i = 0; i <= lastIndex; ++i) {
            const int16_t b = msg[size_t(i)];
            if (b < 0 || b > 255) return;
            if (frist.hasExpired()) return;
            DoEvents();
            if (cmdStation && !wartenBis([&] { return port.cts(); }, frist)) return;
            if (!port.schreiben(QByteArray(1, char(b)))) return;
            pruef ^= b;
        }
        if (cmdStation && !wartenBis([&] { return port.cts(); }, frist)) return;
        if (!port.schreiben(QByteArray(1, char(pruef & 0xFF)))) return;
        if (!wartenBis(ausgangLeer, frist)) return;
        err = 0;
    } catch (...) {
        // Any failure means the message did not go out; the caller reports it.
        fehlerOrtZuruecksetzen();
        err = 1;
    }
}

void make_pxct1(std::span<int16_t> msg) {
    FEHLER_ORT("LocoNet : make_pxct1");
    if (msg.size() < 14) wirfIndex();
    msg[6] = 0;
    for (int k = 7; k <= 13; ++k)
        if (msg[size_t(k)] & 0x80) msg[6] = int16_t(msg[6] + (1 << (k - 7)));
    for (int k = 7; k <= 13; ++k)
        msg[size_t(k)] = int16_t(msg[size_t(k)] & 0x7F);
}

void decode_pxct1(int slot) {
    FEHLER_ORT("LocoNet : decode_pxct1");
    if (slot < 0 || slot >= InBufSlotAnzahl) wirfIndex();
    auto& s = InBuf[size_t(slot)];
    for (int k = 0; k <= 6; ++k)
        if (s[6] & (1 << k)) s[size_t(7 + k)] = int16_t(s[size_t(7 + k)] + 128);
}

void empfangByte(uint8_t b) {
    monitorByte(b);
    slotByte(b);
}

void empfang() {
    FEHLER_ORT("LocoNet : empfang");
    // A routine called on a completed message may pump events (a message
    // box) and so receive again inside this loop. The newer bytes queue up
    // behind the ones not yet handled, and whichever call runs takes them
    // in the order they arrived.
    const QByteArray neu = Comm1().lesen();
    if (s_eingangPos >= s_eingang.size()) {
        s_eingang = neu;
        s_eingangPos = 0;
    } else {
        s_eingang += neu;
    }
    try {
        while (s_eingangPos < s_eingang.size())
            empfangByte(uint8_t(s_eingang[s_eingangPos++]));
    } catch (...) {
        // The bytes of this read not yet handled are lost.
        s_eingang.clear();
        s_eingangPos = 0;
        throw;
    }
}

void Comm1_OnComm() {
    if (!EmpfangsEreignis) return;
    abgesichert(QStringLiteral("MainWin : Comm1_OnComm"), [] { empfang(); });
}

void Timer1_Timer() {
    abgesichert(QStringLiteral("MainWin : Timer1_Timer"), [] {
        while (Comm1().istOffen() && Comm1().verfuegbar() > 0)
            empfang();
    });
}

QTimer& Timer1() {
    static QTimer* t = [] {
        auto* timer = new QTimer();
        timer->setInterval(LnGrenzen.pollMs);
        QObject::connect(timer, &QTimer::timeout, [] { Timer1_Timer(); });
        timer->start();
        return timer;
    }();
    return *t;
}

void LnEmpfangZuruecksetzen() {
    for (auto& s : InBuf)
        s.fill(0);
    OutBuf.fill(0);
    s_slotNeu.fill(0);
    s_eingang.clear();
    s_eingangPos = 0;
    InBufAktiv = false;
    InBufSlot = InBufIdx = InBufLaenge = 0;
    MonBuf.fill(0);
    MonLaenge = MonIdx = 0;
    MonEmpfang = false;
    MonPruefsummeOk = false;
    MonitorLaeuft = false;
    EmpfangsEreignis = true;
}
