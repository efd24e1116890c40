#include "loconet/lncvtab.h"

#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/modulbindung.h"
#include "plan/adressen.h"
#include "plan/gridstate.h"
#include "stations/bhf.h"
#include "unictl/uniadr.h"

#include <QColor>
#include <list>

QString LNCVEingabe;
bool CursorAn = false;

namespace {
bool TabAufbau = false;
// The value the current cell's LNCV had when the cell was entered.
int16_t BeimBetreten = 0;

constexpr int32_t WertMax = 65535;
constexpr int PufferMax = 5; // digits of 65535
constexpr int KopfSpalteBreite = 40;
constexpr int SpalteBreite = 50;
constexpr int ZeileHoehe = 20;
constexpr int TasteRueck = 8;
constexpr int TasteEntf = 46;
const QColor Schwarz(Qt::black);
const QColor Rot(Qt::red);

// Numeric value of the buffer; the empty buffer counts as 0.
int32_t pufferWert() {
    return LNCVEingabe.isEmpty() ? 0 : LNCVEingabe.toInt();
}

bool kopfZelle(const GridState& g) {
    return g.Row() < 1 || g.Col() < 1;
}

// LNCV number of grid cell (row, col).
int nummer(int row, int col) {
    return LNCVTabSpalten * (row - 1) + (col - 1);
}

XYZelle& quelle() {
    int x = 0, y = 0;
    LNCVTabQuelle(x, y);
    return Zelle(x, y);
}

// The stored value of the cell as the table shows it.
QString gespeichert(int row, int col) {
    const int n = nummer(row, col);
    if (row < 1 || col < 1 || n >= LNCVTabAnzahl()) return LNCVTabLeer;
    return QString::number(Int_to_Unsig(quelle().LNCV[n]));
}

// LNCV n of module z is an address it answers by on the bus: its module
// address, or on a single sensor's input 1 the address of its input 2,
// which that input reports at.
bool busAdresse(const XYZelle& z, int n) {
    if (n == ModuladressLncv(z)) return true;
    const int idx = z.ElementIDX;
    return n == LNCV_BlockStatRMAdr && idx >= 0 && idx <= KATALOG_MAX &&
           istEingang1Element(ElementKatalog[size_t(idx)].ElementNr);
}

// True when LNCV n holds an address the module answers by and the buffer is
// an address another module uses: two modules at one address could not be
// told apart on the bus (and two module addresses would write one module
// file). The address the LNCV has, and 0 (no address), are never refused.
bool fremdeAdresse(int n, int& bx, int& by) {
    int x = 0, y = 0;
    LNCVTabQuelle(x, y);
    const XYZelle& z = Zelle(x, y);
    const auto adr = int16_t(Unsig_to_Int(pufferWert()));
    return busAdresse(z, n) && adr != 0 && adr != z.LNCV[size_t(n)] && ModulAdresseBelegt(x, y, adr, bx, by);
}

// True when LNCV n holds the module's address and the buffer is no address
// its address dialog takes: empty, 0 or above that dialog's limit. A module
// without an address has no module file, so a save would lose every other
// value it holds.
bool keineAdresse(int n) {
    const XYZelle& z = quelle();
    if (n != ModuladressLncv(z)) return false;
    const int idx = z.ElementIDX;
    const bool uni =
        idx >= 0 && idx <= KATALOG_MAX && istUniBlockElement(ElementKatalog[size_t(idx)].ElementNr);
    const int32_t adr = pufferWert();
    return LNCVEingabe.isEmpty() || adr == 0 || adr > (uni ? UniModuladresseMax : EmpfaengerAdresseMax);
}

// True when the buffer is refused as the module's address in LNCV n: no
// address, or another module's.
bool abgewiesen(int n) {
    int bx = 0, by = 0;
    return keineAdresse(n) || fremdeAdresse(n, bx, by);
}

// Stores the buffer into LNCV n; the project counts as changed only where
// the value really changes. False when it is refused as the module's address
// (no address, or another module's): the LNCV then holds what it held when
// its cell was entered.
bool speichern(int n) {
    // The module keeps the address it had before this cell was typed into,
    // not a shorter one typed on the way.
    const bool verweigert = abgewiesen(n);
    const auto neu = verweigert ? BeimBetreten : int16_t(Unsig_to_Int(pufferWert()));
    int x = 0, y = 0;
    LNCVTabQuelle(x, y);
    if (Zelle(x, y).LNCV[size_t(n)] != neu) {
        {
            // The module address typed: the cell holds another module, and
            // so does every further block of a controller, whose address is
            // its main cell's.
            std::list<Modulwechsel> wechsel;
            wechsel.emplace_back(x, y);
            if (n == ModuladressLncv(Zelle(x, y)))
                for (int i = 1; i <= DimensionenX; ++i)
                    for (int j = 1; j <= DimensionenY; ++j)
                        if (const XYZelle& b = Zelle(i, j); b.SenStat == 4 && b.SenX == x && b.SenY == y)
                            wechsel.emplace_back(i, j);
            Zelle(x, y).LNCV[size_t(n)] = neu;
        }
        if (!verweigert) Geaendert = 1;
        // What the stations make of the value follows it at once, also
        // when it is emptied: "Programmieren" takes the words as they stand.
        Bhf_Modul_geaendert(x, y);
    }
    return !verweigert;
}

// When the buffer of grid cell (row, col) holds another module's address:
// the address dialog's "Fehler" box that names that module; true then.
bool adresseMelden(int row, int col) {
    if (TabAufbau || row < 1 || col < 1 || LNCVEingabe == LNCVTabLeer || pufferWert() > WertMax) return false;
    const int n = nummer(row, col);
    int bx = 0, by = 0;
    if (n >= LNCVTabAnzahl() || !fremdeAdresse(n, bx, by)) return false;
    int x = 0, y = 0;
    LNCVTabQuelle(x, y);
    return ModulAdresseBelegtMelden(x, y, Unsig_to_Int(pufferWert()));
}
} // namespace

void LNCVTabQuelle(int& x, int& y) {
    const XYZelle& z = Zelle(AktZelleX, AktZelleY);
    if (z.SenStat == 4) {
        x = z.SenX;
        y = z.SenY;
    } else {
        x = AktZelleX;
        y = AktZelleY;
    }
}

int LNCVTabAnzahl() {
    const int idx = Zelle(AktZelleX, AktZelleY).ElementIDX;
    if (idx < 0 || idx > KATALOG_MAX) return 0;
    return Min(int(ElementKatalog[size_t(idx)].LNCVAnz), LNCV_MAX + 1);
}

bool LNCVTabImAufbau() {
    return TabAufbau;
}

void LNCVTabAufbauen(GridState& g) {
    FEHLER_ORT("LNCV_Tab : Form_Activate");
    TabAufbau = true;
    const int anz = LNCVTabAnzahl();
    g.beginUpdate();
    g.setCols(LNCVTabSpalten + 1);
    g.setRows(anz % LNCVTabSpalten == 0 ? anz / LNCVTabSpalten + 1 : anz / LNCVTabSpalten + 2);
    g.setColWidth(0, KopfSpalteBreite);
    g.setRowHeight(0, ZeileHoehe);
    for (int i = 1; i < g.Cols(); ++i) {
        g.setColWidth(i, SpalteBreite);
        g.setTextAt(0, i, QStringLiteral("_ ") + QString::number(i - 1));
    }
    for (int i = 1; i < g.Rows(); ++i) {
        g.setRowHeight(i, ZeileHoehe);
        g.setTextAt(i, 0, QStringLiteral(" ") + QString::number(i - 1) + QStringLiteral("_"));
    }
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 1; c < g.Cols(); ++c) {
            g.setTextAt(r, c, gespeichert(r, c));
            g.setForeColorAt(r, c, Schwarz);
        }
    g.endUpdate();
    TabAufbau = false;
    LNCVEingabe = g.text();
    g.setCol(1);
    g.setRow(1);
}

bool LNCVTabBetreten(GridState& g, int row, int col) {
    FEHLER_ORT("LNCV_Tab : Tabelle_EnterCell");
    if (TabAufbau || !g.inside(row, col)) return false;
    LNCVEingabe = g.textAt(row, col);
    if (const int n = nummer(row, col); row >= 1 && col >= 1 && n < LNCVTabAnzahl())
        BeimBetreten = quelle().LNCV[n];
    g.setTextAt(row, col, LNCVEingabe + LNCVTabMarke);
    return true;
}

void LNCVTabVerlassen(GridState& g, int row, int col) {
    FEHLER_ORT("LNCV_Tab : Tabelle_LeaveCell");
    if (TabAufbau || !g.inside(row, col) || row < 1 || col < 1) return;
    // Another module's address left behind is told, as OK tells it.
    adresseMelden(row, col);
    // The cell goes back to what is stored: an emptied or too large buffer,
    // or another module's address, was never written and must not stay on
    // show.
    g.setTextAt(row, col, gespeichert(row, col));
    g.setForeColorAt(row, col, Schwarz);
}

void LNCVTabTaste(GridState& g, QChar k) {
    FEHLER_ORT("LNCV_Tab : Tabelle_KeyPress");
    if (k < QLatin1Char('0') || k > QLatin1Char('9')) return;
    if (kopfZelle(g) || LNCVEingabe == LNCVTabLeer) return;
    if (pufferWert() == 0)
        LNCVEingabe = QString(k);
    else if (LNCVEingabe.size() < PufferMax)
        LNCVEingabe += k;
    const int n = nummer(g.Row(), g.Col());
    const bool modul = n < LNCVTabAnzahl();
    // No address takes the module back to the one it had, also above 65535.
    const bool zuruecknehmen = modul && keineAdresse(n);
    const bool genommen = !zuruecknehmen && pufferWert() <= WertMax && !(modul && abgewiesen(n));
    // The cell shows the new buffer before it is stored: storing may show a
    // box (a station's word that no longer fits), which takes this key's
    // release, so the release would never show it.
    g.setCellForeColor(genommen ? Schwarz : Rot);
    g.setText(LNCVEingabe + LNCVTabMarke);
    if (zuruecknehmen || (modul && pufferWert() <= WertMax)) speichern(n);
}

void LNCVTabTasteLos(GridState& g, int keyCode, bool& okAn) {
    FEHLER_ORT("LNCV_Tab : Tabelle_KeyUp");
    if (kopfZelle(g) || LNCVEingabe == LNCVTabLeer) return;
    if (keyCode == TasteRueck || keyCode == TasteEntf) LNCVEingabe.chop(1);
    const int n = nummer(g.Row(), g.Col());
    // What the cell shows is settled before anything is stored, as for a
    // typed digit: storing may show a box.
    bool schreiben = false;
    if (n < LNCVTabAnzahl() && keineAdresse(n)) {
        // No address: red and unstored, and OK is not offered, as in the
        // address dialog; the module keeps the address it had.
        schreiben = true;
        g.setCellForeColor(Rot);
        okAn = false;
    } else if (LNCVEingabe.isEmpty()) {
        okAn = false;
    } else if (pufferWert() <= WertMax) {
        if (n >= LNCVTabAnzahl()) {
            g.setCellForeColor(Schwarz);
            return;
        }
        // Another module's address stays red, unstored; OK then says whose
        // it is, as the address dialog's OK does.
        schreiben = true;
        g.setCellForeColor(abgewiesen(n) ? Rot : Schwarz);
        okAn = true;
    } else {
        g.setCellForeColor(Rot);
        okAn = false;
    }
    g.setText(LNCVEingabe + LNCVTabMarke);
    if (schreiben) speichern(n);
}

bool LNCVTabAdresseMelden(const GridState& g) {
    FEHLER_ORT("LNCV_Tab : OK_But_Click");
    return adresseMelden(g.Row(), g.Col());
}

void LNCVTabBlinken(GridState& g) {
    FEHLER_ORT("LNCV_Tab : Timer_LNCV_TAB_Timer");
    if (kopfZelle(g)) return;
    QString t = g.text();
    const QString marke = CursorAn ? LNCVTabMarke : QStringLiteral(" ");
    if (t.isEmpty())
        t = marke;
    else
        t.replace(t.size() - 1, 1, marke);
    g.setText(t);
    CursorAn = !CursorAn;
}
