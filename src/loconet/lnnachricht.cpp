#include "loconet/lnnachricht.h"

#include "base/fehler.h"
#include "base/logging.h"
#include "base/warten.h"
#include "loconet/lngrenzen.h"
#include "loconet/port.h"
#include "loconet/schnittstelle.h"

#include <algorithm>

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

// The two assemblies of the receive path; empfangByte mirrors them into the
// message layer's globals.
LnMonitorRahmen s_monitor;
LnSlotRahmen s_slots;

// The last messages sent, checksum included, oldest overwritten first.
constexpr size_t GesendetMerken = 8;
std::array<LnBytes, GesendetMerken> s_gesendet;
size_t s_gesendetIdx = 0;

void merkeGesendet(LnBytes m) {
    s_gesendet[s_gesendetIdx] = std::move(m);
    s_gesendetIdx = (s_gesendetIdx + 1) % GesendetMerken;
}

// Bytes read from the port and not yet handled, from s_eingangPos on.
QByteArray s_eingang;
qsizetype s_eingangPos = 0;

void monitorByte(uint8_t b) {
    const auto fertig = s_monitor.nimm(b);
    MonLaenge = s_monitor.laenge();
    MonIdx = s_monitor.idx();
    MonEmpfang = s_monitor.empfaengt();
    if (!fertig) return;
    std::copy(fertig->bytes.begin(), fertig->bytes.end(), MonBuf.begin());
    MonPruefsummeOk = fertig->pruefsummeOk;
    if (MonPruefsummeOk)
        qCDebug(lcBus).noquote() << "empfangen" << lnHex(fertig->bytes);
    else
        qCDebug(lcBus).noquote() << "empfangen" << lnHex(fertig->bytes) << "(Prüfsumme falsch)";
    if (MonitorLaeuft && AufrufDecodeLnMes) AufrufDecodeLnMes();
}

void slotByte(uint8_t b) {
    const auto fertig = s_slots.nimm(b);
    InBufAktiv = s_slots.aktiv();
    InBufSlot = int16_t(s_slots.slot());
    InBufIdx = int16_t(s_slots.idx());
    InBufLaenge = int16_t(s_slots.laenge());
    // A corrupted message is dropped; its slot keeps what it had, so a slot
    // never holds half a message or a corrupted one.
    if (!fertig || !fertig->pruefsummeOk) return;
    auto& slot = InBuf[size_t(fertig->slot)];
    std::copy(fertig->bytes.begin(), fertig->bytes.end(), slot.begin());
    slot[InBufMarker] = -1;
    if (AufrufGetAdrFromLN) AufrufGetAdrFromLN();
}

} // namespace

void send(std::span<const int16_t> msg, int lastIndex, int32_t& err) {
    err = 1;
    try {
        Port& port = Comm1();
        if (!port.istOffen() || port.verloren() || lastIndex < 0 || size_t(lastIndex) >= msg.size()) return;
        // The entries as bytes, up to the first that is not a byte value:
        // the bytes before it still go out, then the send fails.
        LnBytes bytes;
        bytes.reserve(size_t(lastIndex) + 1);
        for (int i = 0; i <= lastIndex && msg[size_t(i)] >= 0 && msg[size_t(i)] <= 255; ++i)
            bytes.push_back(uint8_t(msg[size_t(i)]));
        const bool alleBytes = bytes.size() == size_t(lastIndex) + 1;
        const QDeadlineTimer frist(LnGrenzen.sendeGrenzeMs, Qt::PreciseTimer);
        const bool cmdStation = !LocoNetInterface;
        // Bytes of an earlier message still on their way are let out first,
        // so a message is never cut off in the middle. A device that went
        // away ends every wait at once: its bytes will never leave.
        auto ausgangLeer = [&] {
            port.weitergeben();
            return port.ausstehend() == 0 || port.verloren();
        };
        auto ctsDa = [&] {
            return !cmdStation || wartenBis([&] { return port.cts() || port.verloren(); }, frist);
        };
        // A write the port refuses means the device is gone.
        auto schreibeByte = [&](uint8_t b) {
            if (port.schreiben(QByteArray(1, char(b)))) return true;
            port.verlorenMelden();
            return false;
        };
        auto schreibe = [&]() -> bool {
            if (!wartenBis(ausgangLeer, frist) || port.verloren()) return false;
            for (uint8_t b : bytes) {
                if (frist.hasExpired()) return false;
                DoEvents();
                if (!ctsDa() || port.verloren() || !schreibeByte(b)) return false;
            }
            if (!alleBytes || !ctsDa() || port.verloren()) return false;
            if (!schreibeByte(lnPruefsumme(bytes))) return false;
            return wartenBis(ausgangLeer, frist) && !port.verloren();
        };
        if (!schreibe()) {
            qCDebug(lcBus).noquote() << "nicht gesendet" << lnHex(bytes);
            return;
        }
        err = 0;
        LnBytes gesendet = lnMitPruefsumme(bytes);
        qCDebug(lcBus).noquote() << "gesendet" << lnHex(gesendet);
        merkeGesendet(std::move(gesendet));
    } catch (...) {
        // Any failure means the message did not go out; the caller reports it.
        fehlerOrtZuruecksetzen();
        err = 1;
    }
}

bool Antwort_abwarten(const std::function<bool()>& da, int ms) {
    wartenBis([&] { return da() || Comm1().verloren(); }, QDeadlineTimer(ms, Qt::PreciseTimer));
    return da();
}

bool EigeneNachricht(int slot) {
    if (slot < 0 || slot >= InBufSlotAnzahl) return false;
    const auto& s = InBuf[size_t(slot)];
    for (const LnBytes& m : s_gesendet) {
        if (m.empty() || m.size() > size_t(InBufMarker)) continue;
        bool gleich = true;
        for (size_t i = 0; i < m.size() && gleich; ++i)
            gleich = s[i] == m[i];
        if (gleich) return true;
    }
    return false;
}

void make_pxct1(std::span<int16_t> msg) {
    FEHLER_ORT("LocoNet : make_pxct1");
    if (msg.size() < 14) wirfIndex();
    // Only the low eight bits of an entry count for its bit 7 and its low
    // seven bits, so the entries go through the pure form as bytes.
    LnBytes m(14);
    for (size_t i = 0; i < 14; ++i)
        m[i] = uint8_t(msg[i]);
    m = lnMitPxct1(std::move(m));
    for (size_t i = 6; i <= 13; ++i)
        msg[i] = m[i];
}

void decode_pxct1(int slot) {
    FEHLER_ORT("LocoNet : decode_pxct1");
    if (slot < 0 || slot >= InBufSlotAnzahl) wirfIndex();
    auto& s = InBuf[size_t(slot)];
    for (int k = 0; k <= 6; ++k)
        s[size_t(7 + k)] = int16_t(s[size_t(7 + k)] + pxct1Bit7(s[6], k));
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
    s_monitor = {};
    s_slots = {};
    s_eingang.clear();
    s_eingangPos = 0;
    for (auto& m : s_gesendet)
        m.clear();
    s_gesendetIdx = 0;
    InBufAktiv = false;
    InBufSlot = InBufIdx = InBufLaenge = 0;
    MonBuf.fill(0);
    MonLaenge = MonIdx = 0;
    MonEmpfang = false;
    MonPruefsummeOk = false;
    MonitorLaeuft = false;
    EmpfangsEreignis = true;
}
