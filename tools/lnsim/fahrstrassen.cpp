// The command station's route memories: the three private requests in
// OPC_IMM_PACKET frames marked "VL" (entry read 0x26, entry write 0x25,
// serial number 0x07) and the 4207 module of the second generation.
// Answer bytes that carry nothing are 0.

#include "lnsim/bus.h"

namespace lnsim {

namespace {

constexpr uint8_t Lesen = 0x26, Schreiben = 0x25, Seriennr = 0x07;

// An OPC_PEER_XFER answer with byte 5 and data bytes 7..13 (packed here).
Bytes peer(uint8_t byte5, const std::array<uint8_t, 7>& d) {
    Bytes m = {0xE5, 0x0F, 0x00, 0x00, 0x00, byte5, 0x00};
    for (int k = 0; k < 7; ++k) {
        if (d[size_t(k)] & 0x80) m[6] = uint8_t(m[6] | (1 << k));
        m.push_back(uint8_t(d[size_t(k)] & 0x7F));
    }
    return mitPruefsumme(m);
}

// A session answer of some other device: what a stray peer message is.
const Bytes FremdePeer =
    mitPruefsumme({0xE5, 0x0F, 0x05, 0x00, 0x00, 0x1F, 0x00, 0x11, 0x11, 0x00, 0x00, 0x05, 0x00, 0x00});

} // namespace

void Bus::fahrstrassenZentrale(uint64_t seriennummer) {
    m_fsZentrale = true;
    m_seriennummer = seriennummer;
    for (auto& r : m_vl1)
        r.fill(0xFFFF);
    Modul m = modul(FsArtikel, uint16_t(seriennummer % 1000000 + 1000), FsLncvAnzahl);
    for (size_t n = 5; n < FsLncvAnzahl; ++n)
        m.lncv[n] = 8;
    m_module.push_back(m);
}

Modul* Bus::vl2() {
    for (Modul& m : m_module)
        if (m.artikel == FsArtikel) return &m;
    return nullptr;
}

bool Bus::fahrstrassenMeldung(const Bytes& m, std::vector<Ausgabe>& aus) {
    if (!m_fsZentrale || m.size() != 15 || m[0] != 0xED || m[1] != 0x0F || m[2] != 0x01 || m[3] != 0x56 ||
        m[4] != 0x4C)
        return false;
    if (!modulDa()) return true; // silent, or gone with the modules
    uint8_t d[7];
    for (int k = 0; k < 7; ++k)
        d[k] = uint8_t(m[size_t(7 + k)] | (((m[6] >> k) & 1) << 7));
    const int nr = d[0], idx = d[1];
    const bool gueltig = nr >= 1 && nr <= 48 && idx <= 9;
    switch (m[5]) {
    case Lesen: {
        if (!gueltig) return true; // no such entry: no answer
        const uint16_t e = m_vl1[size_t(nr - 1)][size_t(idx)];
        // The stray message comes alone, well before the answer.
        if (m_st.fremdePeerBeimLesen) aus.push_back({FremdePeer, 0});
        const size_t vorher = aus.size();
        antworte(peer(0, {0, 0, uint8_t(e >> 8), uint8_t(e & 0xFF), 0, 0, 0}), 10, aus);
        if (m_st.fremdePeerBeimLesen) aus[vorher].pauseVorherMs = 50;
        return true;
    }
    case Schreiben: {
        const bool angenommen = gueltig && !m_st.schreibenAblehnen;
        if (angenommen) m_vl1[size_t(nr - 1)][size_t(idx)] = uint16_t(d[2] << 8 | d[3]);
        antworte(mitPruefsumme({0xB4, 0x00, uint8_t(angenommen ? 0x7F : 0x00)}), 2, aus);
        return true;
    }
    case Seriennr: {
        // Ten decimal digits, two a byte, high nibble first.
        std::array<uint8_t, 7> bcd{};
        uint64_t sn = m_seriennummer;
        for (int i = 4; i >= 0; --i) {
            const uint8_t z = uint8_t(sn % 100);
            sn /= 100;
            bcd[size_t(i)] = uint8_t((z / 10) << 4 | (z % 10));
        }
        antworte(peer(m_st.seriennrOhne9 ? 0 : 9, bcd), 11, aus);
        return true;
    }
    default:
        return false;
    }
}

} // namespace lnsim
