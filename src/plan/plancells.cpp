#include "plan/plancells.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/modulbindung.h"
#include "base/notifier.h"
#include "plan/gridstate.h"

#include <array>
#include <cstring>
#include <list>
#include <type_traits>
#include <utility>

std::function<void(int x, int y)> BhfZelleEntfernenHook;
std::function<void(int nr)> ClrBhfHook;
std::function<void(int x, int y)> BhfRollePruefenHook;
std::function<void()> ProjekttabellenLeerenHook;
std::function<QList<int>(int x, int y)> BhfStationsworteHook;
std::function<void(int altX, int altY, int neuX, int neuY)> UniHauptrolleHook;

GridState& Pult() {
    static GridState g;
    return g;
}
GridState& PultAdr() {
    static GridState g;
    return g;
}
GridState& Mon() {
    static GridState g;
    return g;
}

namespace {
// The decimal text of `n`. An accessory's label is its address: the texts
// of the addresses a plan mostly holds are made once and shared, so that a
// label written again is the very text the cell holds already.
QString zahlText(int n) {
    constexpr int gemerkt = 4096;
    if (n < 0 || n >= gemerkt) return QString::number(n);
    static std::array<QString, gemerkt> texte;
    QString& t = texte[size_t(n)];
    if (t.isNull()) t = QString::number(n);
    return t;
}

QString mitBlank(int n) {
    return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

// The heading of column or row n (1..XY_MAX) of the grids. Made once, it is
// the very text a grid laid out again holds already.
const QString& kopf(int n) {
    static const auto koepfe = [] {
        std::array<QString, XY_MAX + 1> k;
        for (int i = 0; i <= XY_MAX; ++i)
            k[size_t(i)] = mitBlank(i);
        return k;
    }();
    return koepfe[size_t(n)];
}

const ElementSatz& element(int idx) {
    if (idx < 0 || idx > KATALOG_MAX) wirfIndex();
    return ElementKatalog[idx];
}

// The pictures of the address grid, while the plan grid collects its
// changes (a load or an import lays the plan out empty and then places
// every cell). That grid holds three rows for each plan row: its cells lie
// far apart, and writing each one between the reading of two file lines
// fetched it from memory, twice for every cell. The pictures are noted here
// and written in one sweep, the last one of each cell, when the collecting
// ends.
struct AdrBilder {
    int sammeln = 0;
    bool offen = false;
    std::array<std::array<QString, XY_MAX + 1>, XY_MAX + 1> bild;
    std::array<std::array<bool, XY_MAX + 1>, XY_MAX + 1> notiert{};
};
AdrBilder& adrBilder() {
    static AdrBilder a;
    return a;
}

// Writes the noted pictures into the address grid, with one refresh.
void adrBilderSchreiben() {
    AdrBilder& a = adrBilder();
    if (!a.offen) return;
    a.offen = false;
    GridState& g = PultAdr();
    g.beginUpdate();
    for (int x = 0; x <= XY_MAX; ++x)
        for (int y = 0; y <= XY_MAX; ++y) {
            if (!std::exchange(a.notiert[size_t(x)][size_t(y)], false)) continue;
            const QString bild = std::exchange(a.bild[size_t(x)][size_t(y)], QString());
            // A grid laid out smaller since has no such cell any more.
            if (g.inside(3 * y - 2, x)) g.setPictureAt(3 * y - 2, x, bild);
        }
    g.endUpdate();
}

// A load and a plan laid out place their cells in the order of the table:
// the cell two after (x, y) is asked from memory now, so that it is at hand
// when its turn comes rather than waited for then. Comparing a cell with
// the empty one waited on memory more than all else placing it does.
void naechsteZellenHolen(int x, int y) {
    constexpr int spalte = XY_MAX + 1;
    const int n = x * spalte + y + 2;
    if (n >= spalte * spalte) return;
    const auto* z = reinterpret_cast<const char*>(&XY[size_t(n / spalte)][size_t(n % spalte)]);
    for (size_t o = 0; o < sizeof(XYZelle); o += 64)
        __builtin_prefetch(z + o);
}

// Every input 1 that names input 2 (x, y) as its partner names none.
void eingang1Loesen(int x, int y) {
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j) {
            XYZelle& p = XY[size_t(i)][size_t(j)];
            if (!(i == x && j == y) && istEingang1Zelle(p) && p.SenX == x && p.SenY == y) {
                Modulwechsel wechsel(i, j);
                p.SenX = 0;
                p.SenY = 0;
            }
        }
}

// Links of other cells that point at (x, y) lose their target with it.
void verweiseLoesen(int x, int y) {
    const XYZelle& z = XY[x][y];
    Einzelsensor_trennen(x, y);
    // Any module may be named by a station: as its manager, as a track it
    // watches (also without carrying the station's number), or as the main
    // cell of a controller that still manages one.
    if (BhfZelleEntfernenHook && istModulElement(ElementKatalog[z.ElementIDX].ElementNr))
        BhfZelleEntfernenHook(x, y);
}
} // namespace

// A cell outside the address grid is a caller's fault, as when written at once.
void PultAdrBild(int x, int y, const QString& bild) {
    GridState& g = PultAdr();
    if (!g.inside(3 * y - 2, x)) wirfIndex();
    AdrBilder& a = adrBilder();
    if (a.sammeln == 0) return g.setPictureAt(3 * y - 2, x, bild);
    if (QString& b = a.bild[size_t(x)][size_t(y)]; !gleicherText(b, bild)) b = bild;
    a.notiert[size_t(x)][size_t(y)] = true;
    a.offen = true;
}

const QString& ElementBild(int k) {
    static const QString keins;
    if (k < 0 || k > ElementMax || ElementKatalog[k].Bild.isEmpty()) return keins;
    // Every cell of a plan laid out or loaded asks for its picture: the
    // names are made once and shared as long as the folder and the
    // catalogue's picture stay what they were. The cells of both grids
    // hold a name without a count of their own (a count raised and dropped
    // for each cell as it is laid out and placed cost more than the rest of
    // writing its picture), so its characters are kept for the program's
    // run, one copy for each folder and picture the program has seen.
    struct Bildname {
        QString ordner, bild, pfad;
    };
    static std::array<Bildname, KATALOG_MAX + 1> namen;
    static std::list<QString> gemacht;
    Bildname& n = namen[size_t(k)];
    const QString& bild = ElementKatalog[k].Bild;
    if (n.pfad.isEmpty() || !gleicherText(n.ordner, ConfPfad) || !gleicherText(n.bild, bild)) {
        const QString& pfad = gemacht.emplace_back(ConfPfad + bild);
        n = {ConfPfad, bild, QString::fromRawData(pfad.constData(), pfad.size())};
    }
    return n.pfad;
}

void init_flexgrid() {
    FEHLER_ORT("Funktionen : init_flexgrid");
    KopfBreite = 30;
    KopfHoehe = 20;
    const int nx = DimensionenX, ny = DimensionenY;
    if (nx < 1 || ny < 1 || nx > XY_MAX || ny > XY_MAX) wirfIndex();

    GridState& p = Pult();
    p.beginUpdate();
    p.setDefaultSizes(ZellBreite, ZellHoehe);
    p.setCols(nx + 1);
    p.setRows(ny + 1);
    p.setColWidth(0, KopfBreite);
    p.setRowHeight(0, KopfHoehe);
    for (int c = 1; c <= nx; ++c) {
        p.setColWidth(c, ZellBreite);
        p.setTextAt(0, c, kopf(c));
    }
    for (int r = 1; r <= ny; ++r) {
        p.setRowHeight(r, ZellHoehe);
        p.setTextAt(r, 0, kopf(r));
    }
    p.setTextAt(0, 0, QStringLiteral("Y/X"));
    p.endUpdate();

    GridState& a = PultAdr();
    a.beginUpdate();
    a.setDefaultSizes(ZellBreite, 13);
    a.setCols(nx + 1);
    a.setRows(3 * ny + 1);
    a.setTextAt(0, 0, QStringLiteral("  Y / X"));
    a.setColWidth(0, 90);
    a.setRowHeight(0, 20);
    for (int c = 1; c <= nx; ++c) {
        a.setColWidth(c, ZellBreite);
        a.setTextAt(0, c, kopf(c));
    }
    for (int y = 1; y <= ny; ++y) {
        a.setRowHeight(3 * y - 2, ZellHoehe);
        a.setTextAt(3 * y - 2, 0, kopf(y));
        a.setRowHeight(3 * y - 1, 13);
        a.setTextAt(3 * y - 1, 0, QStringLiteral("Adr:"));
        a.setRowHeight(3 * y, 13);
        a.setTextAt(3 * y, 0, QStringLiteral("Adr:"));
    }
    a.endUpdate();

    GridState& m = Mon();
    m.beginUpdate();
    m.setDefaultSizes(40, 25);
    m.setCols(nx + 1);
    m.setRows(ny + 1);
    m.setColWidth(0, KopfBreite);
    m.setRowHeight(0, KopfHoehe);
    for (int c = 1; c <= nx; ++c) {
        m.setColWidth(c, 40);
        m.setTextAt(0, c, kopf(c));
    }
    for (int r = 1; r <= ny; ++r) {
        m.setRowHeight(r, 25);
        m.setTextAt(r, 0, kopf(r));
    }
    m.setTextAt(0, 0, QStringLiteral("Y/X"));
    m.endUpdate();
}

QString ZellText(const XYZelle& z) {
    if (z.ElementIDX < 0 || z.ElementIDX > KATALOG_MAX) wirfIndex();
    const int k = ElementKatalog[z.ElementIDX].ElementNr;
    QString t;
    if (imMagnetBereich(k)) {
        if (z.ADR1 > 0) t = zahlText(z.ADR1);
        if (z.ADR2 != 0) t += QStringLiteral("/") + QString::number(z.ADR2);
        if (z.ADR3 != 0) t += QStringLiteral("/") + QString::number(z.ADR3);
    } else if (istEmpfaengerElement(k) || istEingang1Element(k)) {
        if (z.BETR != -1) {
            // A function code outside the name table gets an empty label.
            if (z.BETR >= 0 && z.BETR <= 20) {
                t = FktKurzname[z.BETR];
                if (istEingang1Element(k) && z.ArtNr == Artikel45280) t = QStringLiteral("Einzels.45280");
                if (z.GleisIDX != 0) t += mitBlank(z.GleisIDX);
            }
        } else if (z.ArtNr != 0) {
            t = QString::number(z.ArtNr);
            if (z.Version != 0) t += QStringLiteral("-") + QString::number(z.Version);
        }
    } else if (istEingang2Element(k)) {
        if (z.SenStat == 2)
            t = QStringLiteral("X/Y ") + QChar(0x2013) + QChar(0x203A) + mitBlank(z.SenX) +
                QStringLiteral("/") + QString::number(z.SenY);
    } else if (istUniBlockElement(k)) {
        if (z.ArtNr == 0) {
            t = QStringLiteral("UniSt.");
        } else {
            t = QStringLiteral("Block") + QString::number(z.GleisIDX);
            if (z.BETR == 21 || z.BETR == 22)
                t += QStringLiteral("/Einfm.");
            else if (z.BETR == 23)
                t += QStringLiteral("/Ausfm.");
        }
    }
    return t;
}

namespace {
// The label `text` of plan cell (x, y), in the label font and at the place
// the cell's element gives it.
void zellTextSchreiben(GridState& p, int x, int y, int textPos, const QString& text) {
    p.setLabelAt(y, x, QStringLiteral("Arial"), 8, textPos, text);
}
} // namespace

namespace {
// SetzeText of cell z, (x, y) of the table.
void zellTextSetzen(GridState& p, int x, int y, const XYZelle& z) {
    if (x == 0 || y == 0 || x > p.Cols() - 1 || y > p.Rows() - 1) return;
    const QString label = ZellText(z);
    // A cell that is current already stays so without a word to the views.
    if (p.Col() != x || p.Row() != y || p.ColSel() != x || p.RowSel() != y) p.setCurrent(x, y);
    zellTextSchreiben(p, x, y, ElementKatalog[z.ElementIDX].TextPos, label);
}
} // namespace

void SetzeText(int x, int y) {
    FEHLER_ORT("Funktionen : SetzeText");
    // A negative cell is a caller's fault and is reported, not passed over.
    const XYZelle& z = Zelle(x, y);
    zellTextSetzen(Pult(), x, y, z);
}

void Eingang2_freigeben(int x, int y) {
    // It stood for the module of its input 1, which it holds no more.
    Modulwechsel wechsel(x, y);
    // The link goes on both sides.
    eingang1Loesen(x, y);
    XYZelle& z = Zelle(x, y);
    // The article and the module address came from input 1 with the link and
    // leave with it, so the cell writes no LNCV file and holds no module
    // address. Its own address (LNCV 1) stays, as after it was entered.
    z.ArtNr = 0;
    z.LNCV[0] = 0;
    z.SenStat = 2;
    z.SenX = 0;
    z.SenY = 0;
    SetzeText(x, y);
}

void Einzelsensor_trennen(int x, int y) {
    const XYZelle& z = Zelle(x, y);
    if (z.ElementIDX < 0 || z.ElementIDX > KATALOG_MAX) return;
    const int k = ElementKatalog[size_t(z.ElementIDX)].ElementNr;
    if (istEingang2Element(k)) {
        eingang1Loesen(x, y);
    } else if (istEingang1Element(k)) {
        for (int i = 1; i <= DimensionenX; ++i)
            for (int j = 1; j <= DimensionenY; ++j) {
                const XYZelle& p = XY[size_t(i)][size_t(j)];
                if (!(i == x && j == y) && istEingang2Zelle(p) && p.SenX == x && p.SenY == y)
                    Eingang2_freigeben(i, j);
            }
        Modulwechsel wechsel(x, y);
        XYZelle& e = Zelle(x, y);
        e.SenX = 0;
        e.SenY = 0;
    }
}

bool imPlan(int x, int y) {
    return x >= 1 && y >= 1 && x <= DimensionenX && y <= DimensionenY;
}

bool istEingang1Zelle(const XYZelle& z) {
    return z.ElementIDX >= 0 && z.ElementIDX <= KATALOG_MAX &&
           istEingang1Element(ElementKatalog[size_t(z.ElementIDX)].ElementNr) && z.SenStat == 1;
}

bool Eingang2_ohnePartner(const XYZelle& z) {
    if (!istEingang2Zelle(z)) return false;
    return !imPlan(z.SenX, z.SenY) || !istEingang1Zelle(XY[size_t(z.SenX)][size_t(z.SenY)]);
}

bool Modulzelle(int& x, int& y) {
    const XYZelle& z = Zelle(x, y);
    // A linked input 2 stands for its single sensor, whose LNCVs input 1 holds.
    if (istEingang2Zelle(z)) {
        if (Eingang2_ohnePartner(z)) return false;
        x = z.SenX;
        y = z.SenY;
        return true;
    }
    // Every block of a universal controller stands for the controller,
    // whose LNCVs its main cell holds.
    if (istUniversalArtikel(z.ArtNr) && imPlan(z.SenX, z.SenY) &&
        istUniversalArtikel(XY[size_t(z.SenX)][size_t(z.SenY)].ArtNr)) {
        x = z.SenX;
        y = z.SenY;
    }
    return true;
}

bool gleichesModul(int x1, int y1, int x2, int y2) {
    return Modulzelle(x1, y1) && Modulzelle(x2, y2) && x1 == x2 && y1 == y2;
}

void Eingang2_ohneModul_melden(int x, int y, const QString& titel) {
    MsgBox(QStringLiteral("Der Eingang 2 an Position %1, %2 ist mit keinem Eingang 1 verbunden\r"
                          "und hat daher kein Modul!")
               .arg(x)
               .arg(y),
           vbExclamation | vbOKOnly, titel);
}

void SetzePultElement(int k) {
    FEHLER_ORT("Funktionen : SetzePultElement");
    const ElementSatz& e = element(k);
    GridState& p = Pult();
    const int x = p.Col(), y = p.Row();
    XYZelle& z = Zelle(x, y);
    // The windows opened for the element that stood here end.
    Modulwechsel wechsel(x, y);
    if (istPlanElement(e.ElementNr)) {
        Geaendert = 1;
        // What hangs on the old module (station, sensor pair, controller role)
        // is released as on deleting, before the cell is overwritten.
        const bool modul = istModulElement(ElementKatalog[z.ElementIDX].ElementNr);
        if (modul) {
            LoeschePultElement(x, y);
            p.setCurrent(x, y);
        }
        // A cell that is empty already (every cell of a plan just laid
        // out) is not written again.
        naechsteZellenHolen(x, y);
        Zelle_leeren(z);
        z.ElementIDX = int16_t(k);
        const QString& bild = ElementBild(k);
        p.setCellPictureAlignment(4);
        p.setCellPicture(bild);
        zellTextSetzen(p, x, y, z);
        PultAdrBild(x, y, bild);
        emit notifier().projektGeaendert();
    } else if (e.ElementNr == ElementLoeschen) {
        Geaendert = 1;
        UndoElement = z.ElementIDX;
        UndoZelle = Zelle_als_Kopie(x, y);
        UndoX = x;
        UndoY = y;
        UndoGueltig = -1;
        emit notifier().undoVerfuegbar(true);
        LoeschePultElement(x, y);
        emit notifier().projektGeaendert();
    }
}

bool Uni_Hauptrolle_abgeben(int x, int y) {
    FEHLER_ORT("Funktionen : Uni_Hauptrolle_abgeben");
    const XYZelle& z = Zelle(x, y);
    if (z.SenStat != 3) return false;
    int gefunden = 0;
    int hx = 0, hy = 0;
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j) {
            if (i == x && j == y) continue;
            XYZelle& b = XY[i][j];
            if (b.SenStat != 4 || b.ArtNr != z.ArtNr || b.SenX != z.SenX || b.SenY != z.SenY) continue;
            // Linked to another main cell, the block stands for the
            // controller under another cell.
            Modulwechsel wechsel(i, j);
            if (gefunden == 0) {
                const int anz = ElementKatalog[z.ElementIDX].LNCVAnz;
                for (int n = 0; n <= anz && n <= LNCV_MAX; ++n)
                    b.LNCV[n] = z.LNCV[n];
                const int g = z.GleisIDX;
                for (int n = 10 * g; n <= 10 * g + 9; ++n)
                    if (n >= 0 && n <= LNCV_MAX) b.LNCV[n] = 0;
                b.SenStat = 3;
                b.SenX = int16_t(i);
                b.SenY = int16_t(j);
                hx = i;
                hy = j;
            } else {
                b.SenX = int16_t(hx);
                b.SenY = int16_t(hy);
            }
            ++gefunden;
        }
    if (gefunden > 0 && UniHauptrolleHook) UniHauptrolleHook(x, y, hx, hy);
    return gefunden > 0;
}

void LoeschePultElement(int x, int y) {
    FEHLER_ORT("Funktionen : LoeschePultElement");
    // The windows opened for what stood here end, once the cell is empty.
    Modulwechsel wechsel(x, y);
    XYZelle& z = Zelle(x, y);
    if ((z.BETR == 7 || z.BETR == 8) && z.BhfIDX != 0 && ClrBhfHook) ClrBhfHook(z.BhfIDX);
    Uni_Hauptrolle_abgeben(x, y);
    verweiseLoesen(x, y);
    XY[x][y] = LeerZelle;
    Pult().setCurrent(x, y);
    Pult().setCellPicture(QString());
    Pult().setText(QString());
    if (3 * y - 2 < PultAdr().Rows() && x < PultAdr().Cols()) {
        PultAdr().setCurrent(x, 3 * y - 2);
        PultAdrBild(x, y, QString());
    }
    emit notifier().zelleGeleert(x, y);
}

void neues_pult_setzen() {
    FEHLER_ORT("Funktionen : neues_pult_setzen");
    PultVorhanden = true;
    emit notifier().pultEingerichtet();

    init_flexgrid();

    // Every cell is empty: each gets the one label of the empty cell.
    GridState& p = Pult();
    GridState& a = PultAdr();
    const QString leer = ZellText(LeerZelle);
    const int textPos = ElementKatalog[LeerZelle.ElementIDX].TextPos;
    // Every cell, not only those of the new size: a plan enlarged later must
    // not bring back elements of an earlier project. The grids, which hold
    // nothing of the table, are laid out meanwhile; what they tell their
    // views comes once the table is empty.
    p.beginUpdate();
    a.beginUpdate();
    Tabelle_leeren([&] {
        for (int x = 1; x <= DimensionenX; ++x)
            for (int y = 1; y <= DimensionenY; ++y) {
                p.setPictureAt(y, x, QString());
                PultAdrBild(x, y, QString());
                zellTextSchreiben(p, x, y, textPos, leer);
            }
    });
    Module_alle_abgeloest();
    a.endUpdate();
    p.endUpdate();

    p.setCurrent(1, 1);
    AuswahlElement = 0;
    if (ProjekttabellenLeerenHook) ProjekttabellenLeerenHook();
}

XYZelle Zelle_als_Kopie(int x, int y) {
    XYZelle k = Zelle(x, y);
    if (BhfStationsworteHook && istModulElement(element(k.ElementIDX).ElementNr))
        for (int n : BhfStationsworteHook(x, y))
            k.LNCV[size_t(n)] = 0;
    return k;
}

void SetzePultElementBei(int x, int y, int k) {
    Pult().setCurrent(x, y);
    SetzePultElement(k);
}

void PultSammeln(bool an) {
    AdrBilder& a = adrBilder();
    if (an) {
        ++a.sammeln;
        Pult().beginUpdate();
        return;
    }
    if (a.sammeln > 0 && --a.sammeln == 0) adrBilderSchreiben();
    Pult().endUpdate();
}

void PultMauszeiger(int code) {
    Pult().setMousePointer(code);
}

int PultMauszeigerAktuell() {
    return Pult().mousePointer();
}

void PultZellBild(int x, int y, const QString& bild) {
    if (Pult().inside(y, x)) Pult().setPictureAt(y, x, bild);
}

void PultZelleWaehlen(int x, int y) {
    Pult().setCurrent(x, y);
}
