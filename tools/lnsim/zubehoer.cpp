/*
 * Builds the checksummed messages of accessories, feedback sensors and receivers from 1-based
 * addresses, and turns a text command line into such messages. Bus::mitgehoert records what goes
 * over the bus: switch requests with the "on" bit update the stored accessory state, and receiver
 * reports other than queries are kept per receiver. Bus::zubehoerMeldung answers accessory state
 * queries and receiver queries from these records and sends nothing while m_st.schweigen is set.
 */
#include "lnsim/zubehoer.h"

#include <sstream>
#include <stdexcept>

namespace lnsim {

// Address 1 goes out as 0; e.g. accessory 200 gives a=199, second byte 0x47 and upper bits 1 in
// the third byte, plus 0x20 for green and 0x10 for "on".
Bytes weicheMeldung(int adresse, int zustand, bool an) {
    const int a = adresse - 1;
    return mitPruefsumme(
        {0xB0, uint8_t(a & 0x7F), uint8_t(((a >> 7) & 0x0F) | (zustand ? 0x20 : 0) | (an ? 0x10 : 0))});
}

// The lowest bit of a selects 0x20 and the rest is shifted down by one; e.g. sensor 5 gives a=4,
// second byte 2 and no 0x20.
Bytes rueckmeldung(int adresse, int zustand) {
    const int a = adresse - 1;
    return mitPruefsumme({0xB2, uint8_t((a >> 1) & 0x7F),
                          uint8_t(0x40 | ((a & 1) ? 0x20 : 0) | (zustand ? 0x10 : 0) | ((a >> 8) & 0x0F))});
}

Bytes zugMeldung(int empfaenger, int zug, int richtung) {
    uint8_t b3 = uint8_t((empfaenger >> 7) & 0x1F);
    // With richtung -1 only the receiver's upper bits go into the fourth byte.
    if (richtung >= 0) b3 = uint8_t(b3 | 0x40 | (richtung ? 0x20 : 0));
    return mitPruefsumme(
        {0xE4, 0x08, 0x00, b3, uint8_t(empfaenger & 0x7F), uint8_t((zug >> 7) & 0x7F), uint8_t(zug & 0x7F)});
}

Bytes blockFreiMeldung(int empfaenger) {
    return mitPruefsumme({0xE4, 0x08, 0x01, uint8_t(0x20 | ((empfaenger >> 7) & 0x1F)),
                          uint8_t(empfaenger & 0x7F), 0x00, 0x02});
}

std::optional<std::vector<Bytes>> befehl(const std::string& zeile) {
    std::istringstream in(zeile);
    std::string wort;
    if (!(in >> wort)) return std::nullopt;
    int a = 0, b = 0;
    // A failed parse or an out-of-range number falls through to the final nullopt.
    if (wort == "weiche" && in >> a >> b && a >= 1 && a <= 2048)
        return std::vector<Bytes>{weicheMeldung(a, b, true), weicheMeldung(a, b, false)};
    if (wort == "rm" && in >> a >> b && a >= 1 && a <= 4096) return std::vector<Bytes>{rueckmeldung(a, b)};
    if (wort == "zug" && in >> a >> b && a >= 0 && a <= 4095) {
        int r = -1;
        // A failed read sets r to 0 under the stream rules, so it is put back to -1.
        if (!(in >> r)) r = -1;
        return std::vector<Bytes>{zugMeldung(a, b, r)};
    }
    if (wort == "frei" && in >> a && a >= 0 && a <= 4095) return std::vector<Bytes>{blockFreiMeldung(a)};
    if (wort == "hex") {
        std::string rest;
        std::getline(in, rest);
        Bytes m;
        try {
            m = ausHex(rest);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // The first byte must have its top bit set, as an opcode does.
        if (m.empty() || !(m[0] & 0x80)) return std::nullopt;
        return std::vector<Bytes>{mitPruefsumme(m)};
    }
    return std::nullopt;
}

namespace {
// A receiver message E4 08 ...: its receiver, and whether it is the query
// (a status message with value 0) that asks for the last report.
bool istEmpfaengerMeldung(const Bytes& m) {
    return m.size() == 8 && m[0] == 0xE4 && m[1] == 0x08;
}
int empfaengerVon(const Bytes& m) {
    return (m[3] & 0x1F) * 128 + (m[4] & 0x7F);
}
bool istEmpfaengerAbfrage(const Bytes& m) {
    return (m[3] & 0x60) == 0x20 && m[5] == 0 && m[6] == 0;
}
} // namespace

void Bus::mitgehoert(const Bytes& m) {
    if (!m.empty() && m[0] == 0xB0) {
        std::vector<Ausgabe> keine;
        zubehoerMeldung(m, keine);
    }
    // Queries are not stored, so a query never overwrites the report it asks for.
    if (istEmpfaengerMeldung(m) && !istEmpfaengerAbfrage(m)) m_empfaenger[size_t(empfaengerVon(m))] = m;
}

bool Bus::zubehoerMeldung(const Bytes& m, std::vector<Ausgabe>& aus) {
    if (istEmpfaengerMeldung(m) && istEmpfaengerAbfrage(m)) {
        // A receiver that has reported answers the query with that report.
        const Bytes& letzte = m_empfaenger[size_t(empfaengerVon(m))];
        if (!m_st.schweigen && !letzte.empty()) aus.push_back({letzte, 0});
        return true;
    }
    if (m.size() != 4) return false;
    // Reverses weicheMeldung's encoding: bytes 0x47 and 0x01 give 128 + 71 + 1 = 200.
    const int adresse = ((m[2] & 0x0F) << 7) + m[1] + 1;
    if (m[0] == 0xB0) {
        // Every accessory takes the request; the "off" half changes nothing.
        if (m[2] & 0x10) m_weichen[size_t(adresse)] = (m[2] & 0x20) ? 1 : 0;
        return true;
    }
    if (m[0] == 0xBC) {
        if (m_st.schweigen) return true;
        // An accessory never switched answers with 0x50, the same as a stored 0.
        aus.push_back({mitPruefsumme({0xB4, 0x3C, uint8_t(m_weichen[size_t(adresse)] ? 0x30 : 0x50)}), 0});
        return true;
    }
    return false;
}

} // namespace lnsim
