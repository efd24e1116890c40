#pragma once
// A simulated LocoNet as the program's peers see it: modules with an
// article code, a module address and LNCV memory that answer LNCV sessions,
// a LocoNet interface that echoes every message, and optionally a command
// station that first talks text on its serial port and then switches into
// LocoNet operation. Independent of the program's own code: it frames,
// checks and builds messages by itself. No transport: bytes go in, bytes
// come out; pty.h puts it on a pseudo-terminal.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lnsim {

using Bytes = std::vector<uint8_t>;

// Checksum of a message whose last byte is still missing.
uint8_t pruefsumme(const Bytes& ohneLetztes);
// The message with its checksum appended.
Bytes mitPruefsumme(Bytes b);
// Hex text "ED 0F ..." of a byte list, and back (blanks between bytes).
std::string hex(const Bytes& b);
Bytes ausHex(const std::string& s);

struct Modul {
    uint16_t artikel = 0;                                       // article code as in the messages
    std::vector<uint16_t> lncv = std::vector<uint16_t>(128, 0); // LNCV 0 is the module address
    bool inSitzung = false;
    uint16_t adresse() const { return lncv.empty() ? 0 : lncv[0]; }
};
Modul modul(uint16_t artikel, uint16_t adresse, size_t lncvAnzahl = 128);

// Faults to inject; each applies from the moment it is set.
struct Stoerungen {
    bool schweigen = false;             // no module answers anything
    bool schreibenAblehnen = false;     // writes are acknowledged as refused
    std::vector<uint16_t> ablehnendeLncvs; // writes of these LNCVs are acknowledged as refused
    int verfaelschteAntworten = 0;      // the next n answers are preceded by a copy with
                                        // a changed data byte and the original checksum
    bool fremdeMeldungen = false;       // before each answer a message of another device
    int verschwindetNachAntworten = -1; // after n more answers every module (and route memory) is gone
    int zentraleSchweigtAbBefehl = -1;  // command station: no answer from text command n (0 first)
    bool zentraleStueckweise = false;   // command station answers in three pieces
    bool fremdePeerBeimLesen = false;   // route memory: a peer message of another device
                                        // comes 50 ms before each read answer
    bool seriennrOhne9 = false;         // route memory: the serial answer's byte 5 is not 9
};

// The command station's route memories. The first generation keeps 48
// routes of 10 entries (bit 15 the state, bits 0..14 the accessory address;
// 0xFFFF empty); the second generation is the module of article code 4207
// at module address serial number Mod 1000000 + 1000 (low 16 bits) with
// LNCV 0..2004, route LNCVs 5..2004 starting at 8 ("no command").
constexpr uint16_t FsArtikel = 4207;
constexpr size_t FsLncvAnzahl = 2005;
using Vl1Speicher = std::array<std::array<uint16_t, 10>, 48>;

struct Optionen {
    bool echo = true;      // the interface echoes every message it puts on the bus
    bool zentrale = false; // start as a command station in text mode
    std::string modusBefehl = "LNMD:4C6E";
};

// What to send back: bytes, after a pause.
struct Ausgabe {
    Bytes daten;
    int pauseVorherMs = 0;
};

class Bus {
public:
    explicit Bus(Optionen o = {});

    void hinzufuegen(const Modul& m) { m_module.push_back(m); }
    std::vector<Modul>& module() { return m_module; }
    Stoerungen& stoerungen() { return m_st; }

    // Makes the bus carry a command station with both route memories.
    void fahrstrassenZentrale(uint64_t seriennummer);
    // Entry k of first-generation route n is vl1()[n - 1][k].
    Vl1Speicher& vl1() { return m_vl1; }
    // The route memory of the second generation, null without it.
    Modul* vl2();

    // Takes bytes from the program and returns what the peers send back.
    std::vector<Ausgabe> empfange(const uint8_t* d, size_t n);

    // Every sound LocoNet message received, in order.
    const std::vector<Bytes>& meldungen() const { return m_meldungen; }
    // Messages dropped for a wrong checksum.
    int verworfen() const { return m_verworfen; }
    // Text commands received by the command station (without CR).
    const std::vector<std::string>& texte() const { return m_texte; }
    bool imLocoNetModus() const { return m_loconet; }
    // Answers sent by modules so far.
    int antworten() const { return m_antworten; }
    // True once the peers answer nothing more: in text mode the command
    // station from the command its fault names on, in LocoNet operation
    // every module and route memory (silenced, gone after their last answer,
    // or none there). Accessories are no modules: they answer on unless
    // silenced. A fault stays set, so once true it stays true; a test asks
    // before a request goes out whether an answer can come.
    bool verstummt() const;
    // Last state of accessory 1..2048 that a switch request with the "on"
    // bit set (0 red, 1 green); the state query is answered from it.
    int weiche(int adresse) const { return adresse >= 1 && adresse <= 2048 ? m_weichen[size_t(adresse)] : 0; }
    // A message some other device put on the bus: the accessories take its
    // switch requests as well, and each receiver keeps its last report (a
    // train report or a block state) to answer a receiver query with.
    void mitgehoert(const Bytes& m);
    // The last report of receiver 0..4095, empty when it made none.
    Bytes empfaengerMeldung(int adresse) const {
        return adresse >= 0 && adresse < int(m_empfaenger.size()) ? m_empfaenger[size_t(adresse)] : Bytes{};
    }

    // A session message, unpacked; and its handlers, chosen by the rule
    // table in bus.cpp.
    struct Sitzungsmeldung {
        uint16_t artikel, nummer, wert;
        uint8_t kennung;
    };
    void start(const Sitzungsmeldung& s, std::vector<Ausgabe>& aus);
    void ende(const Sitzungsmeldung& s, std::vector<Ausgabe>& aus);
    void lesen(const Sitzungsmeldung& s, std::vector<Ausgabe>& aus);
    void schreiben(const Sitzungsmeldung& s, std::vector<Ausgabe>& aus);

private:
    static bool entpacke(const Bytes& m, Sitzungsmeldung& s);
    static Bytes peerAntwort(uint16_t artikel, uint16_t nummer, uint16_t wert);

    void textByte(uint8_t b, std::vector<Ausgabe>& aus);
    void loconetByte(uint8_t b, std::vector<Ausgabe>& aus);
    void meldung(const Bytes& m, std::vector<Ausgabe>& aus);
    void antworte(Bytes antwort, size_t verfaelschIndex, std::vector<Ausgabe>& aus);
    bool modulDa();
    bool fahrstrassenMeldung(const Bytes& m, std::vector<Ausgabe>& aus);
    bool zubehoerMeldung(const Bytes& m, std::vector<Ausgabe>& aus); // zubehoer.cpp

    Optionen m_opt;
    Stoerungen m_st;
    std::vector<Modul> m_module;
    bool m_loconet;
    Bytes m_rahmen;
    size_t m_laenge = 0;
    std::string m_text;
    std::vector<std::string> m_texte;
    std::vector<Bytes> m_meldungen;
    int m_verworfen = 0;
    int m_antworten = 0;
    size_t m_fremdIdx = 0;
    bool m_fsZentrale = false;
    uint64_t m_seriennummer = 0;
    Vl1Speicher m_vl1{};
    std::array<uint8_t, 2049> m_weichen{};
    std::vector<Bytes> m_empfaenger = std::vector<Bytes>(4096);
};

} // namespace lnsim
