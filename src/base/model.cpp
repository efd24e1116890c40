#include "base/globals.h"
#include "base/modulbindung.h"

#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/nebenlaeufig.h"

#include <cstring>
#include <type_traits>

XYTabelle XY;
XYZelle LeerZelle;

std::array<ElementSatz, KATALOG_MAX + 1> ElementKatalog;
int ElementMax = -1;
int LeerIDX = 0;
std::array<std::array<int16_t, 6>, 9> PalettenMap{};
int PalettenAnz = 0;
int PalettenBreite = 0;

GrundeinstSatz Grundeinst;

int EditModus = EditModusStandard;
int16_t Geaendert = 0;
int ProjektNr = 0;
bool PultOptGPLocked = false;
int16_t DimensionenX = DimensionStandard;
int16_t DimensionenY = DimensionStandard;
QString Pfad;
QString File;
QString ConfPfad;
QString ProgVersion;
bool PultVorhanden = false;
int16_t AuswahlElement = 0;
int16_t ZellBreite = 84;
int16_t ZellHoehe = 54;
int16_t KopfBreite = 30;
int16_t KopfHoehe = 20;
bool StartOK = false;
QString HilfeKapitel;

bool AuswahlWerkzeug = false;
bool BereichAktiv = false;
int BereichX = 0, BereichY = 0, BereichDX = 0, BereichDY = 0;
std::array<std::array<XYZelle, 51>, 51> Ablage;
bool AblageGueltig = false;
int AblageDX = 0, AblageDY = 0;
int AblageX = 0, AblageY = 0;
XYZelle UndoZelle;
int16_t UndoElement = 0;
int UndoX = 0, UndoY = 0;
int16_t UndoGueltig = 0;
int TipZelleX = 0, TipZelleY = 0;
int AktZelleX = 0, AktZelleY = 0;

bool ModulAuswAktiv = false;
int ModulAuswX = 0, ModulAuswY = 0;
bool ModulAuswFertig = false;
bool MausAuswAktiv = false;
int MausAuswX = 0, MausAuswY = 0;
bool MausAuswFertig = false;
bool MausAuswLaeuft = false;

bool LN_AdrNeu = false;
int LN_MagAdr = 0;
int LN_EmpfAdr = 0;
int LN_Richtung = 0;

std::array<QString, 21> FktKurzname;
std::array<int16_t, 16> BetriebscodeZuFkt{};

int MainWinLeft = 0, MainWinTop = 0, MainWinWidth = 0, MainWinHeight = 0, MainWinState = 0;
int StartHilfe = 0;

XYZelle& Zelle(int x, int y) {
    if (x < 0 || y < 0 || x > XY_MAX || y > XY_MAX) wirfIndex();
    return XY[x][y];
}

bool istEingang2Zelle(const XYZelle& z) {
    if (z.SenStat == 2) return !istUniversalArtikel(z.ArtNr);
    // The address dialog gives an input 2 of the single-sensor article link
    // state 1, as it gives input 1: its element says what it is.
    return z.ElementIDX >= 0 && z.ElementIDX <= KATALOG_MAX &&
           istEingang2Element(ElementKatalog[size_t(z.ElementIDX)].ElementNr);
}

namespace {
// Sixteen bytes, compared at once.
using Block = uint64_t __attribute__((vector_size(16)));

// Does the stretch of `n` bytes at `a` differ from the one at `b`?
template <size_t n> bool verschieden(const unsigned char* a, const unsigned char* b) {
    static_assert(n % sizeof(uint32_t) == 0);
    Block d{};
    size_t i = 0;
    for (; i + sizeof(Block) <= n; i += sizeof(Block)) {
        Block u, v;
        std::memcpy(&u, a + i, sizeof u);
        std::memcpy(&v, b + i, sizeof v);
        d |= u ^ v;
    }
    uint64_t r = d[0] | d[1];
    for (; i < n; i += sizeof(uint32_t)) {
        uint32_t u, v;
        std::memcpy(&u, a + i, sizeof u);
        std::memcpy(&v, b + i, sizeof v);
        r |= u ^ v;
    }
    return r != 0;
}

// Makes the stretch of `n` bytes at `z` what it is at `leer`, written only
// where it differs.
template <size_t n> void angleichen(unsigned char* z, const unsigned char* leer) {
    if (verschieden<n>(z, leer)) std::memcpy(z, leer, n);
}
} // namespace

void Zelle_leeren(XYZelle& zelle) {
    // A cell that is not empty differs from the empty one mostly in a few
    // words (its element, addresses, label fields; a module's LNCVs): it is
    // compared stretch by stretch and only what differs is written. Reading
    // a cell costs a fraction of writing it, and most cells a new plan or
    // project empties are empty already.
    static_assert(std::has_unique_object_representations_v<XYZelle>, "compared byte by byte");
    constexpr size_t stueck = 64, ganze = sizeof(XYZelle) / stueck * stueck;
    const auto* leer = reinterpret_cast<const unsigned char*>(&LeerZelle);
    auto* z = reinterpret_cast<unsigned char*>(&zelle);
    if (std::memcmp(z, leer, sizeof(XYZelle)) == 0) return;
    angleichen<stueck>(z, leer);
    // Between the first stretch and the last lie the LNCVs, which only a
    // module's cell holds: one look at all of them first.
    if (std::memcmp(z + stueck, leer + stueck, ganze - stueck) != 0)
        for (size_t o = stueck; o < ganze; o += stueck)
            angleichen<stueck>(z + o, leer + o);
    angleichen<sizeof(XYZelle) - ganze>(z + ganze, leer + ganze);
}

void Tabelle_leeren(const std::function<void()>& nebenbei) {
    // The table is many times a core's cache: reading it is bound by the
    // memory, and several cores read it faster than one. Each part empties
    // columns of its own.
    constexpr qsizetype spalten = XY_MAX + 1, teile = 16;
    const auto teil = [](qsizetype t) {
        for (qsizetype x = t * spalten / teile; x < (t + 1) * spalten / teile; ++x)
            for (auto& zelle : XY[size_t(x)])
                Zelle_leeren(zelle);
    };
    if (!nebenbei) return Parallel(teile, teil);
    Nebenher leeren(teile, teil);
    nebenbei();
    leeren.abwarten();
}

void Modell_Zuruecksetzen() {
    Tabelle_leeren();
    // Nothing bound to a cell of the old project holds in the next.
    Module_alle_abgeloest();
    Grundeinst = GrundeinstSatz{};
    EditModus = EditModusStandard;
    Geaendert = 0;
    PultOptGPLocked = false;
    DimensionenX = DimensionStandard;
    DimensionenY = DimensionStandard;
    Pfad.clear();
    File.clear();
    PultVorhanden = false;
    AuswahlElement = 0;
    BereichAktiv = false;
    BereichX = BereichY = BereichDX = BereichDY = 0;
    // A deleted cell does not come back into another project: undo would
    // overwrite whatever that project holds in the same place.
    UndoZelle = XYZelle{};
    UndoElement = 0;
    UndoX = UndoY = 0;
    UndoGueltig = 0;
    TipZelleX = TipZelleY = 0;
    AktZelleX = AktZelleY = 0;
    ModulAuswAktiv = ModulAuswFertig = false;
    ModulAuswX = ModulAuswY = 0;
    MausAuswAktiv = MausAuswFertig = MausAuswLaeuft = false;
    MausAuswX = MausAuswY = 0;
    LN_AdrNeu = false;
    LN_MagAdr = LN_EmpfAdr = LN_Richtung = 0;
}

void Sitzung_Zuruecksetzen() {
    StartOK = false;
    HilfeKapitel.clear();
    AuswahlWerkzeug = false;
    AblageGueltig = false;
    AblageDX = AblageDY = 0;
    AblageX = AblageY = 0;
}

void Codetabellen_setzen() {
    static const char* const namen[11] = {"PV Zeit",       "PV Sig",        "Aufenthalt",    "Block",
                                          "Einfahrt Bhf.", "Ausfahrt Bhf.", "Bhfgl.",        "Einfahrt",
                                          "Ausfahrt",      "Einzelsensor",  "Fkten./Geschw."};
    for (int i = 0; i <= 20; ++i)
        FktKurzname[i] = i <= 10 ? QString::fromUtf8(namen[i]) : QString();

    static const int16_t codes[16] = {-1, -1, 10, 9, 0, 1, 2, 3, 7, 8, 8, 8, 8, -1, -1, -1};
    for (int i = 0; i < 16; ++i)
        BetriebscodeZuFkt[i] = codes[i];
}
