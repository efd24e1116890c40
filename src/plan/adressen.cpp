#include "plan/adressen.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/modulbindung.h"
#include "base/notifier.h"
#include "base/warten.h"
#include "plan/gridstate.h"
#include "plan/moduldefaults.h"
#include "plan/planauswahl.h"
#include "plan/plancells.h"

bool Eing2Wartet = false;
int Eing2X = 0;
int Eing2Y = 0;
int16_t FrageAntwort = 0;
bool AdrArbeitLaeuft = false;

const int ArtikelSuchliste[9] = {0, 4526, 4527, 4516, 4528, 4499, 4528, 4517, 4525};

std::function<void()> AdrEingabeZeigen;
std::function<void()> UniAdrZeigen;
std::function<void()> Adr12AbfrageZeigen;

std::function<int(int, int)> AdrProg_On;
std::function<int(int, int)> AdrProg_Off;
std::function<void(int, int)> AdrGet_Zido_Version;

namespace {

// Mouse pointer codes of the address grid.
constexpr int ZeigerStandard = 0;
constexpr int ZeigerSanduhr = 11;
constexpr int ZeigerFrage = 14;

// FrageAntwort when Adr12_Abfrage was closed without choosing.
constexpr int16_t FrageAbgebrochen = -1;

// The input 2 that waits for its input 1, as it was before it got the
// address that started the wait. Valid while Eing2Wartet.
XYZelle g_eing2Vorher{};

int elementArt(const XYZelle& z) {
    if (z.ElementIDX < 0 || z.ElementIDX > KATALOG_MAX) wirfIndex();
    return ElementKatalog[z.ElementIDX].ElementNr;
}

void geaendert() {
    Geaendert = 1;
    emit notifier().projektGeaendert();
}

// Holds AdrArbeitLaeuft for the time of one piece of work that pumps messages.
struct ArbeitSperre {
    ArbeitSperre() { AdrArbeitLaeuft = true; }
    ~ArbeitSperre() { AdrArbeitLaeuft = false; }
    ArbeitSperre(const ArbeitSperre&) = delete;
    ArbeitSperre& operator=(const ArbeitSperre&) = delete;
};

// Tries the article codes 1..`bis` of the search list on module address a.
// Returns the article number of the first module that answers, 0 when none.
int32_t modulSuchen(int a, int bis) {
    if (!AdrProg_On) return 0;
    for (int i = 1; i <= bis; ++i) {
        const int code = ArtikelSuchliste[i];
        const int err = AdrProg_On(code, a);
        if (err == 0) {
            if (AdrProg_Off) AdrProg_Off(code, a);
            return i == 5 ? code : code * 10;
        }
        // Without the bus no further article can answer either.
        if (err == 1) return 0;
    }
    return 0;
}

// Turns the receiver symbol of cell (x, y) into its mirrored twin in both
// grids; the module stays. A catalogue without the twin leaves the symbol as
// it is.
void symbolSpiegeln(int x, int y, int k) {
    const int zwilling = (k % 2 == 0) ? k + 1 : k - 1;
    int j = -1;
    for (int i = 0; i <= ElementMax && i <= KATALOG_MAX; ++i)
        if (ElementKatalog[i].ElementNr == zwilling) {
            j = i;
            break;
        }
    if (j < 0) return;
    {
        Modulwechsel wechsel(x, y);
        Zelle(x, y).ElementIDX = int16_t(j);
    }
    const QString bild = ElementBild(j);
    PultAdrBild(x, y, bild);
    Pult().setCurrent(x, y);
    Pult().setCellPicture(bild);
}

void richtungPruefen(int x, int y, int k) {
    if (LN_Richtung == -1) return;
    QString t;
    if (LN_Richtung == 0)
        t = QStringLiteral("           von Sensor 1 nach Sensor 2 ");
    else if (LN_Richtung == 1)
        t = QStringLiteral("           von Sensor 2 nach Sensor 1 ");
    const QString text =
        QStringLiteral("           Es wurde die Fahrtrichtung \r") + t +
        QStringLiteral("\r           empfangen !! \r\r        Ist das Symbol im Gleisplan richtig? ");
    if (MsgBox(text, vbYesNo, QStringLiteral("Fahrtrichtung über die Sensoren prüfen!")) == vbNo)
        symbolSpiegeln(x, y, k);
}

// Looks for the module that answers at captured address `a` among the first
// `bis` articles of the search list and, when one answers, gives it to cell
// (x, y). The search waits on the bus: a cell that meanwhile holds another
// module than `bindung` gets nothing.
void modulZuordnen(int x, int y, int a, int bis, int16_t senStat, const Modulbindung& bindung) {
    PultAdr().setMousePointer(ZeigerSanduhr);
    const int32_t art = modulSuchen(a, bis);
    if (!bindung.gilt()) return;
    if (art) {
        {
            Modulwechsel wechsel(x, y);
            XYZelle& z = Zelle(x, y);
            z.ArtNr = art;
            z.LNCV[0] = int16_t(a);
            z.SenStat = senStat;
        }
        const Modulbindung neu = Modul_binden(x, y);
        if (AdrGet_Zido_Version) AdrGet_Zido_Version(x, y);
        if (!neu.gilt()) return;
    }
    set_modul_optionen(x, y);
}

void empfaengerUebernehmen(int x, int y, int k) {
    geaendert();
    const int a = LN_EmpfAdr;
    {
        Modulwechsel wechsel(x, y);
        XYZelle& z = Zelle(x, y);
        z.LNCV[0] = int16_t(a);
        z.SenStat = 0;
    }
    const Modulbindung bindung = Modul_binden(x, y);
    richtungPruefen(x, y, k);
    modulZuordnen(x, y, a, 8, 0, bindung);
}

void eingang1Uebernehmen(int x, int y) {
    geaendert();
    modulZuordnen(x, y, LN_EmpfAdr, 6, 1, Modul_binden(x, y));
}

void eingang2Uebernehmen(int x, int y) {
    geaendert();
    const XYZelle vorher = Zelle(x, y);
    {
        Modulwechsel wechsel(x, y);
        // It waits for its input 1 anew: the link goes on both sides.
        Einzelsensor_trennen(x, y);
        XYZelle& z = Zelle(x, y);
        z.ArtNr = 0;
        z.LNCV[1] = int16_t(LN_EmpfAdr);
        z.SenStat = 2;
        z.SenX = 0;
        z.SenY = 0;
    }
    Eing2_Warten_starten(x, y, vorher);
    set_PultAdr(x, y);
}

// Asks whether a captured accessory address is address 1 or 2 of cell
// (x, y); an element that meanwhile left the cell gets neither.
void zweiAdressenUebernehmen(int x, int y) {
    const Modulbindung bindung = Modul_binden(x, y);
    FrageAntwort = 0;
    if (Adr12AbfrageZeigen)
        Adr12AbfrageZeigen();
    else
        FrageAntwort = FrageAbgebrochen;
    wartenBis([] { return FrageAntwort != 0; });
    if (!bindung.gilt()) return;
    XYZelle& z = Zelle(x, y);
    if (FrageAntwort == 1)
        z.ADR1 = int16_t(LN_MagAdr);
    else if (FrageAntwort == 2)
        z.ADR2 = int16_t(LN_MagAdr);
    else
        return; // closed without an answer: nothing assigned
    geaendert();
}

void erfassteAdresseUebernehmen(int k) {
    FEHLER_ORT("Main : PultAdr_MouseDown");
    ArbeitSperre sperre;
    // The cell clicked: the current cell may move while the capture waits.
    const int x = AktZelleX, y = AktZelleY;
    XYZelle& z = Zelle(x, y);
    // A module address another module has is refused as in the address
    // dialog: two modules at one address could not be told apart on the bus,
    // and both would write one module file. The cell keeps what it had.
    const bool belegt = LN_EmpfAdr != 0 && (istEmpfaengerElement(k) || istEinzelsensorElement(k)) &&
                        chk_zido_adr(x, y, LN_EmpfAdr);
    if (belegt) {
        // the common end only
    } else if (istEinAdressElement(k)) {
        if (LN_MagAdr != 0) {
            z.ADR1 = int16_t(LN_MagAdr);
            geaendert();
        }
    } else if (istZweiAdressElement(k)) {
        if (LN_MagAdr != 0) zweiAdressenUebernehmen(x, y);
    } else if (istEmpfaengerElement(k)) {
        if (LN_EmpfAdr != 0) empfaengerUebernehmen(x, y, k);
    } else if (istEingang1Element(k)) {
        if (LN_EmpfAdr != 0) eingang1Uebernehmen(x, y);
    } else if (istEingang2Element(k)) {
        if (LN_EmpfAdr != 0) {
            eingang2Uebernehmen(x, y);
            Modulwerte_geaendert(x, y);
            return;
        }
    }
    // What the stations make of the module's address follows it.
    if (!belegt) Modulwerte_geaendert(x, y);
    set_PultAdr(x, y);
    SetzeText(x, y);
    LN_AdrNeu = false;
    LN_MagAdr = 0;
    LN_EmpfAdr = 0;
    PultAdr().setMousePointer(ZeigerStandard);
}

void eingang2Verbinden(int k) {
    if (!istEingang1Element(k)) {
        MsgBox(QStringLiteral("Das ausgewählte Modul ist kein Einzelsensor am Eingang 1!\r"
                              "          Bitte die Auswahl wiederholen! "),
               vbCritical, QStringLiteral("Fehler"));
        return;
    }
    geaendert();
    XYZelle& z = Zelle(AktZelleX, AktZelleY);
    if (z.ArtNr == 0 || z.SenStat != 1) {
        MsgBox(QStringLiteral("Das ausgewählte Modul ist noch nicht initialisiert!\r"
                              "  Bitte zuerst Eingang 1 initialisieren und dann  \r"
                              "     den Vorgang mit Eingang 2 wiederholen!"),
               vbOKOnly, QStringLiteral("Fehler"));
        PultAdr().setMousePointer(ZeigerStandard);
        return;
    }
    {
        // Both inputs are one module now. Each takes the other as its only
        // partner: an input 2 that this input 1 served goes back to
        // waiting, an input 1 that named this input 2 names none.
        Modulwechsel wechsel1(AktZelleX, AktZelleY), wechsel2(Eing2X, Eing2Y);
        Einzelsensor_trennen(AktZelleX, AktZelleY);
        Einzelsensor_trennen(Eing2X, Eing2Y);
        XYZelle& e = Zelle(Eing2X, Eing2Y);
        z.SenX = int16_t(Eing2X);
        z.SenY = int16_t(Eing2Y);
        e.SenX = int16_t(AktZelleX);
        e.SenY = int16_t(AktZelleY);
        // Input 2's own address is the module's second address now.
        z.LNCV[1] = e.LNCV[1];
    }
    // Input 2 carries the module's article and address as input 1 holds them.
    Eingang2_nachfuehren(AktZelleX, AktZelleY);
    Modulwerte_geaendert(AktZelleX, AktZelleY);
    Eing2Wartet = false;
    PultAdr().setMousePointer(ZeigerStandard);
    SetzeText(Eing2X, Eing2Y);
    SetzeText(AktZelleX, AktZelleY);
    set_PultAdr(Eing2X, Eing2Y);
    set_PultAdr(AktZelleX, AktZelleY);
}

} // namespace

void Beschrifte_Spalte_0() {
    FEHLER_ORT("Main : Beschrifte_Spalte_0");
    GridState& g = PultAdr();
    for (int y = 1; y <= DimensionenY; ++y) {
        g.setAlignmentAt(3 * y - 1, 0, 5);
        g.setAlignmentAt(3 * y, 0, 5);
        if (EditModus == 2) {
            g.setTextAt(3 * y - 1, 0, QStringLiteral("Mag.Art.:"));
            g.setTextAt(3 * y, 0, QStringLiteral("ZIDO/QUENDo:"));
        }
    }
}

void Show_LNCV_in_PultAdr() {
    FEHLER_ORT("Main : Show_LNCV_in_PultAdr");
    GridState& g = PultAdr();
    g.beginUpdate();
    struct Ende {
        GridState& g;
        ~Ende() { g.endUpdate(); }
    } ende{g};
    Beschrifte_Spalte_0();
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y) {
            if (Zelle(x, y).ElementIDX != LeerIDX)
                set_PultAdr(x, y);
            else
                Clr_LNCV_in_PultAdr(x, y);
        }
}

void Clr_LNCV_in_PultAdr(int x, int y) {
    GridState& g = PultAdr();
    g.setTextAt(3 * y - 1, x, QString());
    g.setTextAt(3 * y, x, QString());
}

void set_PultAdr(int x, int y) {
    FEHLER_ORT("Main : set_PultAdr");
    const XYZelle& z = Zelle(x, y);
    const int k = elementArt(z);
    GridState& g = PultAdr();
    g.setCurrent(x, 3 * y - 1);
    g.setCellAlignment(5);
    g.setText(QString());
    g.setCurrent(x, 3 * y);
    g.setCellAlignment(5);
    g.setText(QString());
    if (EditModus != 2) return;

    QString oben, unten;
    if (istMagnetartikelElement(k)) {
        if (z.ADR1 > 0) oben = QString::number(z.ADR1);
        if (z.ADR2 > 0) oben += QStringLiteral("/") + QString::number(z.ADR2);
        if (z.ADR3 > 0) oben += QStringLiteral("/") + QString::number(z.ADR3);
    } else if (istEmpfaengerElement(k) || istEingang1Element(k)) {
        if (z.LNCV[0] >= 1) unten = QString::number(z.LNCV[0]);
    } else if (istEingang2Element(k)) {
        if (z.LNCV[0] >= 1) unten = QString::number(z.LNCV[1]);
    } else if (istUniBlockElement(k)) {
        const XYZelle& h = Zelle(z.SenX, z.SenY);
        if (h.LNCV[0] >= 1)
            unten = QString::number(h.LNCV[0]) + QStringLiteral("/Gl.") + QString::number(z.GleisIDX);
    }
    g.setTextAt(3 * y - 1, x, oben);
    g.setTextAt(3 * y, x, unten);
}

void PultAdr_MouseDown(int button, int /*shift*/, int /*mouseRow*/, int /*mouseCol*/) {
    FEHLER_ORT("Main : PultAdr_MouseDown");
    // A click while earlier work of this view still pumps messages would
    // start a second search or question on top of it.
    if (AdrArbeitLaeuft) return;
    const GridState& g = PultAdr();
    const int r = g.Row();
    if (button != 1 || r % 3 != 1) return;
    const int c = g.Col();
    if (c < 1 || c > DimensionenX || r / 3 + 1 > DimensionenY) return;
    AktZelleX = c;
    AktZelleY = r / 3 + 1;
    const int k = elementArt(Zelle(AktZelleX, AktZelleY));
    if (LN_AdrNeu) {
        erfassteAdresseUebernehmen(k);
        return;
    }
    if (Eing2Wartet) {
        eingang2Verbinden(k);
        return;
    }
    if (EditModus != 2) return;
    if (istMagnetartikelElement(k) || istEmpfaengerElement(k) || istEinzelsensorElement(k)) {
        if (AdrEingabeZeigen) AdrEingabeZeigen();
    } else if (istUniBlockElement(k)) {
        if (UniAdrZeigen) UniAdrZeigen();
    }
}

void PultAdr_MouseMove(int /*button*/, int /*shift*/, int /*mouseRow*/, int mouseCol) {
    FEHLER_ORT("Main : PultAdr_MouseMove");
    if (EditModus == 2 && mouseCol != 0) PultAdr().setToolTipText(QString());
}

void Adr12_Abfrage_Antwort(int index) {
    FrageAntwort = (index == 1 || index == 2) ? int16_t(index) : FrageAbgebrochen;
}

bool ZidoAdrBelegt(int x, int y, int adr, int& bx, int& by) {
    const bool eingang2 = istEingang2Zelle(Zelle(x, y));
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j) {
            const XYZelle& z = Zelle(i, j);
            // The cells of the module (x, y) stands for are that module; so
            // is the input 1 that still names an input 2 in (x, y), which
            // waits to be linked to it again.
            if ((i == x && j == y) || gleichesModul(i, j, x, y) ||
                (eingang2 && istEingang1Zelle(z) && z.SenX == x && z.SenY == y))
                continue;
            // An input 1 whose input 2 left the plan keeps that input's
            // address in LNCV 1: an input 2 placed anew may take it, to be
            // linked to that input 1.
            const bool freieEingang2Adresse =
                eingang2 && istEingang1Zelle(z) &&
                !(imPlan(z.SenX, z.SenY) && istEingang2Zelle(XY[z.SenX][z.SenY]));
            if (adr == z.LNCV[0] || (adr == z.LNCV[1] && !freieEingang2Adresse)) {
                bx = i;
                by = j;
                return true;
            }
        }
    return false;
}

bool chk_zido_adr(int x, int y, int adr) {
    FEHLER_ORT("AdrEingabe : chk_zido_adr");
    int i = 0, j = 0;
    if (!ZidoAdrBelegt(x, y, adr, i, j)) return false;
    MsgBox(QStringLiteral("ZIDO/QUENDo Adresse schon vorhanden \ran Position: %1, %2 !!").arg(i).arg(j),
           vbCritical, QStringLiteral("Fehler"));
    return true;
}

int ModuladressLncv(const XYZelle& z) {
    return istEingang2Element(elementArt(z)) ? 1 : 0;
}

bool ModulAdresseBelegt(int x, int y, int adr, int& bx, int& by) {
    const XYZelle& z = Zelle(x, y);
    if (!istUniBlockElement(elementArt(z))) return ZidoAdrBelegt(x, y, adr, bx, by);
    // A controller is its article and address; its further blocks carry the
    // main cell's address and are the same controller.
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j) {
            const XYZelle& o = Zelle(i, j);
            if ((i == x && j == y) || !istUniBlockElement(elementArt(o)) || o.SenStat == 4 ||
                o.ArtNr != z.ArtNr || o.LNCV[0] != adr)
                continue;
            bx = i;
            by = j;
            return true;
        }
    return false;
}

bool ModulAdresseBelegtMelden(int x, int y, int adr) {
    if (!istUniBlockElement(elementArt(Zelle(x, y)))) return chk_zido_adr(x, y, adr);
    int i = 0, j = 0;
    if (!ModulAdresseBelegt(x, y, adr, i, j)) return false;
    MsgBox(QStringLiteral(
               "Universalsteuerung mit gleicher Moduladresse schon vorhanden  \ran Position: %1, %2 !!")
               .arg(i)
               .arg(j),
           vbCritical, QStringLiteral("Fehler"));
    return true;
}

void Eingang2_nachfuehren(int x, int y) {
    if (!imPlan(x, y) || !istEingang1Zelle(Zelle(x, y))) return;
    const XYZelle& e = Zelle(x, y);
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j) {
            XYZelle& p = XY[size_t(i)][size_t(j)];
            if ((i == x && j == y) || !istEingang2Zelle(p) || p.SenX != x || p.SenY != y) continue;
            if (p.ArtNr == e.ArtNr && p.LNCV[0] == e.LNCV[0] && p.LNCV[1] == e.LNCV[1]) continue;
            {
                Modulwechsel wechsel(i, j);
                p.ArtNr = e.ArtNr;
                p.LNCV[0] = e.LNCV[0];
                p.LNCV[1] = e.LNCV[1];
            }
            SetzeText(i, j);
            set_PultAdr(i, j);
        }
}

bool Eingang2_wiederverbinden(int x, int y) {
    const XYZelle& z = Zelle(x, y);
    bool gut = !Eingang2_ohnePartner(z);
    // Input 1 serves one input 2 only.
    for (int i = 1; gut && i <= DimensionenX; ++i)
        for (int j = 1; gut && j <= DimensionenY; ++j) {
            const XYZelle& o = XY[size_t(i)][size_t(j)];
            if (!(i == x && j == y) && istEingang2Zelle(o) && o.SenX == z.SenX && o.SenY == z.SenY)
                gut = false;
        }
    if (!gut) {
        Eingang2_freigeben(x, y);
        return false;
    }
    // Its input 1 names it again, as linking them did, and it carries the
    // addresses input 1 holds now.
    const int ex = z.SenX, ey = z.SenY;
    {
        Modulwechsel wechsel(ex, ey);
        XYZelle& e = Zelle(ex, ey);
        e.SenX = int16_t(x);
        e.SenY = int16_t(y);
    }
    Eingang2_nachfuehren(ex, ey);
    return true;
}

void Eing2_Warten_starten(int x, int y, const XYZelle& vorher) {
    FEHLER_ORT("Main : Eing2_Warten_starten");
    // The same input 2 given an address again while it waits keeps what it
    // held before the first: that is what giving the wait up gives back.
    if (!(Eing2Wartet && Eing2X == x && Eing2Y == y)) {
        Eing2_Warten_beenden();
        g_eing2Vorher = vorher;
    }
    PultAdr().setMousePointer(ZeigerStandard);
    MsgBox(QStringLiteral("Bitte wählen Sie mit der Maus im Plan das Modul aus,\r"
                          "dass den zughörigen Eingang 1 enthält!"),
           vbOKOnly, QStringLiteral("Einzelsensor Eingang2 ausgewählt:"));
    PultAdr().setMousePointer(ZeigerFrage);
    LN_AdrNeu = false;
    Eing2Wartet = true;
    Eing2X = x;
    Eing2Y = y;
}

void Eing2_Warten_beenden() {
    FEHLER_ORT("Main : Eing2_Warten_beenden");
    if (!Eing2Wartet) return;
    Eing2Wartet = false;
    PultAdr().setMousePointer(ZeigerStandard);
    const int x = Eing2X, y = Eing2Y;
    // Another element that meanwhile took the cell is not the input 2 that
    // waited: it keeps what it has.
    if (!imPlan(x, y) || Zelle(x, y).ElementIDX != g_eing2Vorher.ElementIDX) return;
    // The address it got for the wait is dropped: half given, it showed
    // under input 2 in this view while its module, its file and the next
    // load knew another or none.
    Zelle_setzen(x, y, g_eing2Vorher);
    if (Eingang2_wiederverbinden(x, y)) {
        const int ex = Zelle(x, y).SenX, ey = Zelle(x, y).SenY;
        Modulwerte_geaendert(ex, ey);
        SetzeText(ex, ey);
        set_PultAdr(ex, ey);
    }
    SetzeText(x, y);
    set_PultAdr(x, y);
}

void Eing2_Escape() {
    FEHLER_ORT("Main : Eing2_Escape");
    // A pick of the plan that waits as well takes the key itself.
    if (!Eing2Wartet || PlanAuswahl_laeuft() || ModulAuswAktiv) return;
    if (PlanAuswahl_abbrechenFragen()) Eing2_Warten_beenden();
}
