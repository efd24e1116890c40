/*
 * Turns bytes from the program into what the peers send back. In text mode it collects CR-ended
 * commands for the command station; in LocoNet mode it frames messages by opcode length, drops any
 * with a wrong checksum and passes sound ones first to the route memories, then to the
 * accessories, then to the LNCV session rule table. The session handlers share the module list and
 * the fault state: modulDa applies silence and the disappearance of modules, and antworte adds
 * stray messages and falsified copies and counts answers.
 */
#include "lnsim/bus.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace lnsim {

// Starting at 0xFF makes a whole message, checksum included, XOR to 0xFF. Example {B4,6D,7F}:
// FF^B4=4B, ^6D=26, ^7F=59, so the checksum is 0x59; empty input gives 0xFF.
uint8_t pruefsumme(const Bytes& ohneLetztes) {
    uint8_t x = 0xFF;
    for (uint8_t b : ohneLetztes)
        x ^= b;
    return x;
}

Bytes mitPruefsumme(Bytes b) {
    b.push_back(pruefsumme(b));
    return b;
}

std::string hex(const Bytes& b) {
    std::string s;
    char buf[4];
    for (size_t i = 0; i < b.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02X", b[i]);
        if (i) s += ' ';
        s += buf;
    }
    return s;
}

Bytes ausHex(const std::string& s) {
    Bytes b;
    std::istringstream in(s);
    std::string w;
    while (in >> w)
        b.push_back(uint8_t(std::stoul(w, nullptr, 16)));
    return b;
}

Modul modul(uint16_t artikel, uint16_t adresse, size_t lncvAnzahl) {
    Modul m;
    m.artikel = artikel;
    // At least one LNCV, so lncv[0] can hold the address even when 0 is asked for.
    m.lncv.assign(lncvAnzahl < 1 ? 1 : lncvAnzahl, 0);
    m.lncv[0] = adresse;
    return m;
}

// Which session message a received 15-byte message is: opcode, byte 5 and
// the flag byte (the last data byte) decide.
struct Regel {
    uint8_t opcode;
    uint8_t byte5;
    int kennung; // -1: any
    // Handler called on this Bus through the member pointer.
    void (Bus::*tun)(const Bus::Sitzungsmeldung&, std::vector<Ausgabe>&);
};

namespace {
// The first matching rule wins. Under 0xED with byte 5 0x21, the flag picks start (0x80), end
// (0x40) or read (0x00); any other flag gets nothing. Byte 5 0x20 is a write whatever the flag.
const Regel Regeln[] = {
    {0xED, 0x21, 0x80, &Bus::start}, {0xED, 0x21, 0x40, &Bus::ende},    {0xE5, 0x21, 0x40, &Bus::ende},
    {0xED, 0x21, 0x00, &Bus::lesen}, {0xED, 0x20, -1, &Bus::schreiben},
};

// Messages of other devices, sent in turn before answers while that fault
// is set. One is cut off by the next message; one is a long acknowledge of
// something else; one is a session answer of another article.
const Bytes FremdeMeldungen[] = {
    mitPruefsumme({0xB2, 0x12, 0x35}),
    mitPruefsumme({0xB0, 0x05, 0x30}),
    Bytes{0xB2, 0x21},
    mitPruefsumme({0xB4, 0x3F, 0x7F}),
    mitPruefsumme({0xA0, 0x03, 0x20}),
    mitPruefsumme({0xE4, 0x08, 0x00, 0x05, 0x12, 0x34, 0x00}),
    mitPruefsumme({0xE5, 0x0F, 0x05, 0x00, 0x00, 0x1F, 0x00, 0x11, 0x11, 0x00, 0x00, 0x05, 0x00, 0x00}),
};
} // namespace

// Without a command station the bus starts straight in LocoNet mode.
Bus::Bus(Optionen o) : m_opt(std::move(o)), m_loconet(!m_opt.zentrale) {}

std::vector<Ausgabe> Bus::empfange(const uint8_t* d, size_t n) {
    std::vector<Ausgabe> aus;
    for (size_t i = 0; i < n; ++i) {
        if (m_loconet)
            loconetByte(d[i], aus);
        else
            textByte(d[i], aus);
    }
    return aus;
}

void Bus::textByte(uint8_t b, std::vector<Ausgabe>& aus) {
    if (b != '\r') {
        m_text += char(b);
        return;
    }
    const std::string befehl = m_text;
    m_text.clear();
    const int nr = int(m_texte.size());
    m_texte.push_back(befehl);
    // The command is recorded before the silence check, so verstummt and texte() still count it.
    if (m_st.zentraleSchweigtAbBefehl >= 0 && nr >= m_st.zentraleSchweigtAbBefehl) return;
    const bool modus = befehl == m_opt.modusBefehl;
    if (!modus && befehl != "xB19200") return; // unknown commands get no answer
    const std::string antwort = "[" + befehl + "]\r";
    if (m_st.zentraleStueckweise) {
        // Example "xB19200" gives "[xB19200]\r" of 10 bytes, drittel 3: pieces of 3, 3 and 4
        // bytes, the last two after 40 ms each.
        const size_t drittel = antwort.size() / 3;
        aus.push_back({Bytes(antwort.begin(), antwort.begin() + long(drittel)), 0});
        aus.push_back({Bytes(antwort.begin() + long(drittel), antwort.begin() + long(2 * drittel)), 40});
        aus.push_back({Bytes(antwort.begin() + long(2 * drittel), antwort.end()), 40});
    } else {
        aus.push_back({Bytes(antwort.begin(), antwort.end()), 0});
    }
    // Switched only after the answer is queued, so it still goes out as text and only later bytes
    // are framed.
    if (modus) m_loconet = true;
}

void Bus::loconetByte(uint8_t b, std::vector<Ausgabe>& aus) {
    if (b & 0x80) {
        m_rahmen.assign(1, b);
        // A byte with bit 7 set always opens a new frame and drops a partial one. 0x80-0x9F are 2
        // bytes long, 0xA0-0xBF 4, 0xC0-0xDF 6; 0xE0 and up take their length from the second
        // byte.
        m_laenge = b < 0xA0 ? 2 : b < 0xC0 ? 4 : b < 0xE0 ? 6 : 0;
        return;
    }
    if (m_rahmen.empty()) return; // no opcode yet
    m_rahmen.push_back(b);
    if (m_laenge == 0 && m_rahmen.size() == 2) {
        m_laenge = b;
        // A length below 2 cannot hold opcode and checksum, so the frame is dropped.
        if (m_laenge < 2) {
            m_rahmen.clear();
            return;
        }
    }
    if (m_laenge == 0 || m_rahmen.size() < m_laenge) return;
    Bytes m;
    // Swapping empties m_rahmen, so data bytes that follow without an opcode are ignored.
    m.swap(m_rahmen);
    Bytes ohne(m.begin(), m.end() - 1);
    if (pruefsumme(ohne) != m.back()) {
        ++m_verworfen;
        return;
    }
    m_meldungen.push_back(m);
    // The echo goes out before any answer the message draws.
    if (m_opt.echo) aus.push_back({m, 0});
    meldung(m, aus);
}

bool Bus::entpacke(const Bytes& m, Sitzungsmeldung& s) {
    if (m.size() != 15 || m[1] != 0x0F) return false;
    uint8_t d[7];
    for (int k = 0; k < 7; ++k)
        d[k] = uint8_t(m[size_t(7 + k)] | (((m[6] >> k) & 1) << 7));
    s.artikel = uint16_t(d[0] | d[1] << 8);
    s.nummer = uint16_t(d[2] | d[3] << 8);
    s.wert = uint16_t(d[4] | d[5] << 8);
    s.kennung = d[6];
    return true;
}

Bytes Bus::peerAntwort(uint16_t artikel, uint16_t nummer, uint16_t wert) {
    const uint8_t d[7] = {uint8_t(artikel & 0xFF),
                          uint8_t(artikel >> 8),
                          uint8_t(nummer & 0xFF),
                          uint8_t(nummer >> 8),
                          uint8_t(wert & 0xFF),
                          uint8_t(wert >> 8),
                          0x00};
    // The reverse of entpacke: bit 7 of each data byte moves into bit k of byte 6; the flag byte
    // stays 0.
    Bytes m = {0xE5, 0x0F, 0x05, 0x00, 0x00, 0x1F, 0x00};
    for (int k = 0; k < 7; ++k) {
        if (d[k] & 0x80) m[6] = uint8_t(m[6] | (1 << k));
        m.push_back(uint8_t(d[k] & 0x7F));
    }
    return mitPruefsumme(m);
}

void Bus::meldung(const Bytes& m, std::vector<Ausgabe>& aus) {
    // Route memory frames (ED 0F 01 56 4C) are claimed first, so the session rules never see them.
    if (fahrstrassenMeldung(m, aus)) return;
    if (zubehoerMeldung(m, aus)) return;
    Sitzungsmeldung s{};
    if (!entpacke(m, s)) return;
    for (const Regel& r : Regeln) {
        if (m[0] == r.opcode && m[5] == r.byte5 && (r.kennung < 0 || s.kennung == r.kennung)) {
            (this->*r.tun)(s, aus);
            return;
        }
    }
}

bool Bus::modulDa() {
    if (m_st.schweigen) return false;
    // The disappearance fault fires on the first request after its count reaches 0. It clears
    // every module, the route memory module included, and -1 keeps it from firing again.
    if (m_st.verschwindetNachAntworten == 0) {
        m_module.clear();
        m_st.verschwindetNachAntworten = -1;
    }
    return !m_module.empty();
}

bool Bus::verstummt() const {
    if (!m_loconet)
        return m_st.zentraleSchweigtAbBefehl >= 0 && m_texte.size() >= size_t(m_st.zentraleSchweigtAbBefehl);
    // Predicts without changing state: a count of 0 already means silent, though modulDa clears
    // the modules only later.
    return m_st.schweigen || m_st.verschwindetNachAntworten == 0 || m_module.empty();
}

// verfaelschIndex is the byte whose bit 0 the false copy flips: 11 is the low data byte of a peer
// answer, 2 the code of an acknowledge. Stray messages cycle through all seven in order.
void Bus::antworte(Bytes antwort, size_t verfaelschIndex, std::vector<Ausgabe>& aus) {
    if (m_st.fremdeMeldungen) {
        aus.push_back({FremdeMeldungen[m_fremdIdx], 0});
        m_fremdIdx = (m_fremdIdx + 1) % (sizeof FremdeMeldungen / sizeof FremdeMeldungen[0]);
    }
    if (m_st.verfaelschteAntworten > 0) {
        --m_st.verfaelschteAntworten;
        Bytes falsch = antwort; // the checksum stays that of the true answer
        falsch[verfaelschIndex] ^= 0x01;
        aus.push_back({falsch, 0});
    }
    aus.push_back({std::move(antwort), 0});
    ++m_antworten;
    if (m_st.verschwindetNachAntworten > 0) --m_st.verschwindetNachAntworten;
}

void Bus::start(const Sitzungsmeldung& s, std::vector<Ausgabe>& aus) {
    if (!modulDa()) return;
    for (Modul& m : m_module) {
        // A value of 0xFFFF addresses every module of the article, whatever its address.
        if (m.artikel != s.artikel || (s.wert != 0xFFFF && m.adresse() != s.wert)) continue;
        m.inSitzung = true;
        antworte(peerAntwort(m.artikel, 0, m.adresse()), 11, aus);
        return; // the first module that fits answers
    }
}

void Bus::ende(const Sitzungsmeldung& s, std::vector<Ausgabe>&) {
    // No answer, and not subject to modulDa: every session of the article ends even while the
    // modules are silent.
    for (Modul& m : m_module)
        if (m.artikel == s.artikel) m.inSitzung = false;
}

void Bus::lesen(const Sitzungsmeldung& s, std::vector<Ausgabe>& aus) {
    if (!modulDa()) return;
    for (Modul& m : m_module) {
        // A read beyond a module's LNCV memory gets no answer at all.
        if (!m.inSitzung || m.artikel != s.artikel || s.nummer >= m.lncv.size()) continue;
        antworte(peerAntwort(m.artikel, s.nummer, m.lncv[s.nummer]), 11, aus);
        return;
    }
}

void Bus::schreiben(const Sitzungsmeldung& s, std::vector<Ausgabe>& aus) {
    if (!modulDa()) return;
    for (Modul& m : m_module) {
        if (!m.inSitzung || m.artikel != s.artikel) continue;
        const bool eigens = std::find(m_st.ablehnendeLncvs.begin(), m_st.ablehnendeLncvs.end(), s.nummer) !=
                            m_st.ablehnendeLncvs.end();
        // A refused write still draws an acknowledge with code 0x00; an LNCV beyond the memory is
        // refused as well.
        const bool angenommen = !m_st.schreibenAblehnen && !eigens && s.nummer < m.lncv.size();
        if (angenommen) m.lncv[s.nummer] = s.wert;
        // The acknowledge names the opcode it answers (without bit 7).
        antworte(mitPruefsumme({0xB4, 0x6D, uint8_t(angenommen ? 0x7F : 0x00)}), 2, aus);
        return;
    }
}

} // namespace lnsim
