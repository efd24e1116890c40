#pragma once
// The live plan of the monitor view (view 4): every switchable element shows
// the picture of its accessories' present states, every receiver the train
// it reported last ("-" while its block is free). Entering the view draws
// the grid Mon and asks the layout once for the state of every mapped
// accessory and receiver; afterwards the view follows the bus through
// Get_Adr_from_LN. A left click switches an element to its next aspect, a
// right click opens the display options (TauschForm). Widget-free: the
// options dialog is reached through a hook that the shell connects.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// ---- Pure rules -----------------------------------------------------------

// Prefix of the state pictures: MonBild up to and including its first "_",
// empty when it has none.
QString monBildPraefix(const QString& monBild);

// What the picture of a switchable element depends on.
struct MonBildLage {
    int art = 0;                    // ElementNr
    QString monBild;                // the element's live-view picture (M)
    int32_t s = 0;                  // the state just shown
    int32_t s1 = 0, s2 = 0, s3 = 0; // stored states of ADR1, ADR2, ADR3
    int32_t adr2 = 0;
    int32_t tausch1 = 0, tausch2 = 0, adrTausch = 0; // STATTAUSCH1, STATTAUSCH2, ADRTAUSCH
};
// The picture file name (without folder) for that state; none for a kind
// the picture table does not list.
std::optional<QString> monBildName(const MonBildLage& l);

// One switch request of a click: accessory address and MagZustand.
struct MonSchaltBefehl {
    int32_t adresse = 0;
    int32_t zustand = 0;
    bool operator==(const MonSchaltBefehl&) const = default;
};
// The requests a left click sends to move an element to its next aspect:
// one for each of its addresses whose bit in the next value differs from its
// stored state, in the order ADR1, ADR2, ADR3, never one for address 0.
std::vector<MonSchaltBefehl> monSchaltBefehle(int art, int32_t adr1, int32_t adr2, int32_t adr3, int32_t s1,
                                              int32_t s2, int32_t s3);
// The next value v of the element's aspect (bit 0 ADR1 and so on, as the
// table of the kind says); none for a kind that switches nothing.
std::optional<int> monNaechsterWert(int art, int32_t adr2, int32_t s1, int32_t s2, int32_t s3);

// Which of the three display options a kind offers; none where the dialog
// keeps the enabled states it had.
std::optional<std::array<bool, 3>> monTauschFreigabe(int art, int32_t adr2);

// What a completed reply slot means for the live view: an accessory switched
// with the "on" bit, a receiver's train report, or its block-free status.
struct LnLiveMeldung {
    enum Art { Magnetartikel, Zug, BlockFrei } art = Magnetartikel;
    int32_t adresse = 0;
    int32_t wert = 0; // accessory: MagZustand; train report: the train's address
};
std::optional<LnLiveMeldung> lnLiveMeldung(int slot, std::span<const int16_t> bytes);

// ---- The live view --------------------------------------------------------

// Draws the whole monitor grid, rebuilding the address maps from the plan
// as it is now, and, while the port is open and the bus is free, asks the
// state of every mapped accessory (ascending), then queries every mapped
// receiver (ascending, 0.02 s apart). The queries stop at the next element
// once Monitorabfragen_beenden was called or the program ends; their
// progress text in status line 2 stops with them.
void Show_Monitor();
// The view is left: running start-up queries stop at the next element.
void Monitorabfragen_beenden();
// Draws plan cell (x, y) in Mon and enters its addresses into the maps.
void set_mon(int x, int y);
// Draws (x, y) as an empty cell.
void Clr_Mon(int x, int y);
// Shows a new state of accessory a on the cell that shows it and stores it.
void set_mon_mag(int32_t a, int32_t state);
// The view-4 half of Get_Adr_from_LN: shows what a completed slot reports.
void Mon_Meldung(int slot, std::span<const int16_t> bytes);
// Mouse-up on Mon (button 1 left, 2 right) over grid row `row`, column `col`.
void Mon_MouseUp(int button, int shift, int row, int col);

// ---- The display options dialog (TauschForm) ------------------------------

// TauschStatus: -1 while the dialog is open, 0 after OK, 1 after it was
// closed by its frame or Escape (nothing changes then).
constexpr int16_t TauschOffen = -1;
constexpr int16_t TauschOK = 0;
constexpr int16_t TauschAbgebrochen = 1;
extern int16_t TauschStatus;

// The check boxes "Rot/Grün tauschen für Adresse 1", "... Adresse 2" and
// "Adresse 1 und Adresse 2 tauschen": their values (0 or 1) and whether
// they are enabled. The dialog shows them when it opens and writes the
// values back on OK; they keep their values between uses.
struct TauschFelder {
    std::array<int16_t, 3> wert{};
    std::array<bool, 3> aktiv{true, true, true};
};
extern TauschFelder TauschChk;

// Shows the dialog without blocking (connected by the shell).
extern std::function<void()> TauschFormZeigen;
// True while a right click waits for the dialog: a second right click then
// does nothing, so one dialog's values never reach two cells.
bool TauschFormWartet();

// Back to the state at program start (tests).
void LiveBild_Zuruecksetzen();
