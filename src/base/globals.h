#pragma once
// The shared panel model, the foundation every layer stands on: the plan grid
// XY, the element catalogue, the project settings and the editor state. Every
// layer reads and writes these tables directly on the one UI thread.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

constexpr int LNCV_MAX = 460;     // highest LNCV index of any module
constexpr int XY_MAX = 99;        // highest column and row index of XY
constexpr int KATALOG_MAX = 100;  // highest catalogue index
constexpr int DREHLISTE_MAX = 20; // highest index of a rotation list

constexpr int16_t DimensionStandard = 30; // plan columns and rows of a new project
constexpr int EditModusStandard = 1;      // the plan view

// One cell of the plan.
struct XYZelle {
    int32_t ArtNr = 0;
    int16_t Version = 0;
    int16_t ElementIDX = 0;
    std::array<int16_t, LNCV_MAX + 1> LNCV{};
    int16_t ADR1 = 0;
    int16_t ADR2 = 0;
    int16_t ADR3 = 0;
    int16_t BETR = 0;
    int16_t BlkZustMeld = 0;
    int16_t BhfIDX = 0;
    int16_t GleisIDX = 0;
    int16_t STATTAUSCH1 = 0;
    int16_t STATTAUSCH2 = 0;
    int16_t ADRTAUSCH = 0;
    int16_t SenStat = 0;
    int16_t SenX = 0;
    int16_t SenY = 0;
};

// One entry of the element catalogue.
struct ElementSatz {
    QString Bild;
    QString MonBild;
    QString Bezeichnung;
    int16_t ElementNr = 0;
    int16_t LNCVAnz = 0;
    int16_t InPalette = 0;
    int16_t DrehGruppe = 0;
    std::array<int16_t, DREHLISTE_MAX + 1> DrehListe{};
    int16_t TextPos = 0;
};

struct GrundeinstSatz {
    int16_t BlkZustMeld = 1;
    int16_t BetriebszustSpeichern = 1;
    int16_t LocoNetStatMessage = 1;
    int16_t ZugKatVL2_45271 = 0;
    int16_t LNCV14 = 0;
    int16_t LNCV17 = 8;
    int16_t LNCV18 = 10;
    int16_t LNCV19 = 10;
};

using XYTabelle = std::array<std::array<XYZelle, XY_MAX + 1>, XY_MAX + 1>;

// XY[x][y]: column x, row y.
extern XYTabelle XY;
extern XYZelle LeerZelle;

extern std::array<ElementSatz, KATALOG_MAX + 1> ElementKatalog;
extern int ElementMax;
extern int LeerIDX;
extern std::array<std::array<int16_t, 6>, 9> PalettenMap; // [column 0..8][row 0..5]
extern int PalettenAnz;                                   // palette entries read
extern int PalettenBreite;                                // twips

extern GrundeinstSatz Grundeinst;

// Editor state.
extern int EditModus;
extern int16_t Geaendert;
// Counts the projects of this program run. Only the shell's project change
// counts it up: a command that waited for a window can tell that the
// project it worked on is gone and must not go on with the next one.
extern int ProjektNr;
extern bool PultOptGPLocked;
extern int16_t DimensionenX;
extern int16_t DimensionenY;
extern QString Pfad;     // project folder with its trailing separator
extern QString File;     // project file name without folder
extern QString ConfPfad; // configuration folder with its trailing separator
extern QString ProgVersion;
extern bool PultVorhanden;
extern int16_t AuswahlElement;
extern int16_t ZellBreite;
extern int16_t ZellHoehe;
extern int16_t KopfBreite;
extern int16_t KopfHoehe;
extern bool StartOK;
extern QString HilfeKapitel;

// Selection, clipboard and undo of the plan editor.
extern bool AuswahlWerkzeug;
extern bool BereichAktiv;
extern int BereichX, BereichY, BereichDX, BereichDY;
extern std::array<std::array<XYZelle, 51>, 51> Ablage;
extern bool AblageGueltig;
extern int AblageDX, AblageDY;
extern int AblageX, AblageY; // plan position the stored block was taken from
extern XYZelle UndoZelle;
extern int16_t UndoElement;
extern int UndoX, UndoY;
extern int16_t UndoGueltig;
// Plan cell named in the plan grid's tool tip (0, 0 = none).
extern int TipZelleX, TipZelleY;
// Cell handed to the LNCV table and the address dialogs.
extern int AktZelleX, AktZelleY;

// Pick requests on the plan grid.
extern bool ModulAuswAktiv;
extern int ModulAuswX, ModulAuswY;
extern bool ModulAuswFertig;
extern bool MausAuswAktiv;
extern int MausAuswX, MausAuswY;
extern bool MausAuswFertig;
extern bool MausAuswLaeuft;

// Address capture from the bus, offered in the address view.
extern bool LN_AdrNeu;
extern int LN_MagAdr;
extern int LN_EmpfAdr;
extern int LN_Richtung;

// Code tables filled at start-up.
extern std::array<QString, 21> FktKurzname;
extern std::array<int16_t, 16> BetriebscodeZuFkt;

// Program settings kept in the program configuration file.
extern int MainWinLeft, MainWinTop, MainWinWidth, MainWinHeight, MainWinState;
extern int StartHilfe;

// Conversions between the unsigned 16-bit view of LNCVs and their storage.
constexpr int32_t Int_to_Unsig(int16_t v) {
    return v >= 0 ? int32_t(v) : int32_t(v) + 65536;
}
constexpr int32_t Unsig_to_Int(int32_t v) {
    return v >= 32768 ? v - 65536 : v;
}

template <typename A, typename B> constexpr auto Max(A a, B b) {
    return a >= b ? a : b;
}
template <typename A, typename B> constexpr auto Min(A a, B b) {
    return a <= b ? a : b;
}

// Bounds-checked cell access: a cell outside 0..99 is a run-time failure.
XYZelle& Zelle(int x, int y);
// The cell of a single sensor's input 2 (an input-2 element, or SenStat 2;
// the address dialog leaves an input 2 of the single-sensor article at
// SenStat 1): it carries its module's article and address, but the
// module's LNCVs live in the input-1 cell, so the module is programmed,
// read, found and saved through that one.
bool istEingang2Zelle(const XYZelle& z);

// Cell `zelle` made equal to LeerZelle, writing only what differs.
void Zelle_leeren(XYZelle& zelle);
// Every cell of XY, the whole table and not only the plan, made equal to
// LeerZelle. `nebenbei`, when given, runs on the caller meanwhile (while
// other threads empty the table): it must not touch XY.
void Tabelle_leeren(const std::function<void()>& nebenbei = {});

// Resets every global declared here that belongs to one project to its
// state at program start (the catalogue and the code tables excepted); what
// outlives a project (Sitzung_Zuruecksetzen) is left as it is. Part of
// Projekt_Zuruecksetzen and of every project change.
void Modell_Zuruecksetzen();
// Back to program start, what outlives a project: the clipboard and the
// tool chosen in the palette (a block copied in one project is pasted into
// the next), the help page last asked for, the start window's answer. Part
// of Projekt_Zuruecksetzen only.
void Sitzung_Zuruecksetzen();

// Fills the start-up code tables FktKurzname and BetriebscodeZuFkt.
void Codetabellen_setzen();
