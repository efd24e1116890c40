#include "plan/editor.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/modulbindung.h"
#include "base/notifier.h"
#include "plan/adressen.h"
#include "plan/gridstate.h"
#include "plan/planauswahl.h"
#include "plan/plancells.h"

EditMenuZustand EditMenus;
std::function<void(int16_t& betr, bool pick)> ZidoKonfHook;
std::function<void(int x, int y)> ModulGewaehltHook;
std::function<void()> LNCVTabHook;
std::function<void(int keyCode)> PultHilfeHook;

namespace {

constexpr int TasteEscape = 27;
constexpr int TasteEntf = 46;
constexpr int TasteC = 67;
constexpr int TasteV = 86;
constexpr int TasteX = 88;
constexpr int TasteZ = 90;
constexpr int NurStrg = 2;
constexpr int AblageMax = 50; // highest index of the clipboard in each direction

const ElementSatz& eintrag(int k) {
    if (k < 0 || k > KATALOG_MAX) wirfIndex();
    return ElementKatalog[k];
}

int art(const XYZelle& z) {
    return eintrag(z.ElementIDX).ElementNr;
}

QString mitBlank(int n) {
    return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

bool istUniBlock(const XYZelle& z) {
    return istUniBlockElement(art(z));
}

// A pasted cell takes the whole stored record only for elements that carry
// addresses or module data; every other element is placed fresh. Those are
// the kinds above the track pieces up to 898, and kind 920.
constexpr int KopieMitDatenLetzter = 898;
constexpr int KopieMitDatenEinzeln = 920;
bool wirdMitDatenKopiert(int k) {
    return (k > ElementGleisLetzter && k <= KopieMitDatenLetzter) || k == KopieMitDatenEinzeln;
}

bool gleichBisAufElement(const XYZelle& a, const XYZelle& b) {
    return a.ArtNr == b.ArtNr && a.Version == b.Version && a.LNCV == b.LNCV && a.ADR1 == b.ADR1 &&
           a.ADR2 == b.ADR2 && a.ADR3 == b.ADR3 && a.BETR == b.BETR && a.BlkZustMeld == b.BlkZustMeld &&
           a.BhfIDX == b.BhfIDX && a.GleisIDX == b.GleisIDX && a.STATTAUSCH1 == b.STATTAUSCH1 &&
           a.STATTAUSCH2 == b.STATTAUSCH2 && a.ADRTAUSCH == b.ADRTAUSCH && a.SenStat == b.SenStat &&
           a.SenX == b.SenX && a.SenY == b.SenY;
}

// Shows the picture of the element that cell (x, y) now holds.
void bildZeigen(int x, int y) {
    const int k = Zelle(x, y).ElementIDX;
    const QString bild = istPlanElement(eintrag(k).ElementNr) ? ElementBild(k) : QString();
    GridState& p = Pult();
    if (x < p.Cols() && y < p.Rows()) {
        p.setCurrent(x, y);
        p.setCellPictureAlignment(4);
        p.setCellPicture(bild);
    }
    GridState& a = PultAdr();
    if (x < a.Cols() && 3 * y - 2 < a.Rows()) PultAdrBild(x, y, bild);
}

// A further controller block without its holding block keeps no link. It
// holds no controller either: what its own cell still carries (the address
// and values of a controller it once held) belongs to none, and would give
// it that controller's module file beside the controller's own.
void senLoesen(XYZelle& z) {
    z.SenStat = 0;
    z.SenX = z.SenY = 0;
    z.LNCV.fill(0);
}

// A cell placed by undo or paste keeps a station role only where a station
// names it for it; the stations judge that. Without them the cell keeps no
// station number.
void bahnhofPruefen(int x, int y) {
    if (BhfRollePruefenHook) {
        BhfRollePruefenHook(x, y);
        return;
    }
    XYZelle& z = Zelle(x, y);
    z.BhfIDX = 0;
    // A controller block's GleisIDX is its track input, not a station track.
    if (!istUniBlock(z)) z.GleisIDX = 0;
}

// The input 2 in cell (x, y) waits for an input 1 as deleting its input 1
// left it: linked to none, named by no input 1 but the one in (e1x, e1y),
// its own address `adr`, and the address view is not waiting for the user
// to pick its input 1.
bool wartetAufEingang1(int x, int y, int e1x, int e1y, int16_t adr) {
    if (!imPlan(x, y) || adr == 0) return false;
    const XYZelle& e = XY[x][y];
    if (!istEingang2Zelle(e) || !Eingang2_ohnePartner(e) || e.LNCV[1] != adr) return false;
    if (Eing2Wartet && Eing2X == x && Eing2Y == y) return false;
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j) {
            const XYZelle& o = XY[i][j];
            if (!(i == e1x && j == e1y) && istEingang1Zelle(o) && o.SenX == x && o.SenY == y) return false;
        }
    return true;
}

// After a cell record came back to the plan (undo): every link that finds no
// partner expecting it is cleared, on both sides; an input 2 without its
// input 1 goes back to waiting for one.
void verweisePruefen(int x, int y) {
    XYZelle& z = Zelle(x, y);
    if (istEingang2Zelle(z)) {
        Eingang2_wiederverbinden(x, y);
    } else if (istEingang1Zelle(z)) {
        // Its input 2 went back to waiting when this one was deleted. While
        // it waits as the delete left it (its own address still the one this
        // input 1 holds for it, no other input 1 taken meanwhile), both
        // sides are linked again, as the link was before.
        const bool partner = imPlan(z.SenX, z.SenY) && istEingang2Zelle(XY[z.SenX][z.SenY]) &&
                             XY[z.SenX][z.SenY].SenX == x && XY[z.SenX][z.SenY].SenY == y;
        if (!partner && wartetAufEingang1(z.SenX, z.SenY, x, y, z.LNCV[1])) {
            {
                Modulwechsel wechsel(z.SenX, z.SenY);
                XYZelle& e = XY[z.SenX][z.SenY];
                e.SenX = int16_t(x);
                e.SenY = int16_t(y);
            }
            Eingang2_nachfuehren(x, y);
        } else if (!partner) {
            z.SenX = z.SenY = 0;
        }
    } else if (z.SenStat == 3) {
        z.SenX = int16_t(x);
        z.SenY = int16_t(y);
        // Deleting this holding block handed its role to another block of
        // the same controller: the block comes back as a further block of
        // that holder, with its own ten block settings returned to it.
        for (int i = 1; i <= DimensionenX; ++i)
            for (int j = 1; j <= DimensionenY; ++j) {
                XYZelle& h = XY[i][j];
                if ((i == x && j == y) || h.SenStat != 3 || h.SenX != i || h.SenY != j || !istUniBlock(h) ||
                    h.ArtNr != z.ArtNr || h.LNCV[0] != z.LNCV[0])
                    continue;
                const int g = z.GleisIDX;
                for (int n = 10 * g; n <= 10 * g + 9; ++n)
                    if (n >= 0 && n <= LNCV_MAX) h.LNCV[n] = z.LNCV[n];
                z.SenStat = 4;
                z.SenX = int16_t(i);
                z.SenY = int16_t(j);
                i = DimensionenX + 1;
                break;
            }
    } else if (z.SenStat == 4) {
        bool gut = imPlan(z.SenX, z.SenY);
        if (gut) {
            const XYZelle& h = XY[z.SenX][z.SenY];
            gut = h.SenStat == 3 && h.SenX == z.SenX && h.SenY == z.SenY && h.ArtNr == z.ArtNr &&
                  istUniBlock(h);
        }
        if (!gut) senLoesen(z);
    }
    bahnhofPruefen(x, y);
}

// Links of a pasted cell: a partner that came along in the stored block is
// the pasted partner; a link to anything outside the block is cleared, and an
// input 2 pasted without its input 1 goes back to waiting for one.
void verweiseEinsetzen(int i, int j, int c0, int r0) {
    const XYZelle& q = Ablage[i][j];
    XYZelle& z = Zelle(c0 + i, r0 + j);
    const int pi = q.SenX - AblageX, pj = q.SenY - AblageY;
    const bool partnerImBlock =
        pi >= 0 && pj >= 0 && pi <= AblageDX && pj <= AblageDY && wirdMitDatenKopiert(art(Ablage[pi][pj]));
    if (istEingang2Zelle(q)) {
        if (partnerImBlock && istEingang1Zelle(Ablage[pi][pj])) {
            z.SenX = int16_t(c0 + pi);
            z.SenY = int16_t(r0 + pj);
        } else {
            Eingang2_freigeben(c0 + i, r0 + j);
        }
    } else if (istEingang1Zelle(q)) {
        // Input 1 names its input 2 as that names it: a pasted pair names
        // itself. Pasted without it, it names none: the input 2 it named
        // stays with the original (or waits for an input 1 after a cut).
        const bool paar = partnerImBlock && istEingang2Zelle(Ablage[pi][pj]) &&
                          Ablage[pi][pj].SenX == AblageX + i && Ablage[pi][pj].SenY == AblageY + j;
        z.SenX = paar ? int16_t(c0 + pi) : int16_t(0);
        z.SenY = paar ? int16_t(r0 + pj) : int16_t(0);
    } else if (q.SenStat == 3) {
        z.SenX = int16_t(c0 + i);
        z.SenY = int16_t(r0 + j);
    } else if (q.SenStat == 4) {
        const XYZelle* h = partnerImBlock ? &Ablage[pi][pj] : nullptr;
        if (h && h->SenStat == 3 && h->SenX == q.SenX && h->SenY == q.SenY && h->ArtNr == q.ArtNr &&
            istUniBlock(*h)) {
            z.SenX = int16_t(c0 + pi);
            z.SenY = int16_t(r0 + pj);
        } else {
            senLoesen(z);
        }
    }
    bahnhofPruefen(c0 + i, r0 + j);
}

void infoText(int zeile, const QString& text) {
    emit notifier().infoText(zeile, text);
}

// The address by which the module of cell z answers on the bus, 0 for none:
// an input 2 has its own in LNCV 1, a controller's further block none (its
// controller's is that of the main cell).
int moduladresse(const XYZelle& z) {
    const int k = art(z);
    if (!istModulElement(k)) return 0;
    if (istEingang2Element(k)) return z.LNCV[1];
    if (istUniBlock(z) && z.SenStat == 4) return 0;
    return z.LNCV[0];
}

// A controller is its article and module address: the address dialog of a
// block links it to the main cell that has both. Another block with the
// address and article of block (x, y) that holds its controller's values (no
// further block, which has its main cell's) would be the same controller,
// in (bx, by).
bool uniAdresseBelegt(int x, int y, int& bx, int& by) {
    const XYZelle& z = Zelle(x, y);
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j) {
            const XYZelle& o = XY[i][j];
            if ((i == x && j == y) || !istUniBlock(o) || o.SenStat == 4 || o.ArtNr != z.ArtNr ||
                o.LNCV[0] != z.LNCV[0])
                continue;
            bx = i;
            by = j;
            return true;
        }
    return false;
}

// Cell (x, y) keeps its element only, as placing it gives: a module without
// address, values or links. Whatever named it as its partner lets go.
void alsNeuesModul(int x, int y) {
    Modulwechsel wechsel(x, y);
    Einzelsensor_trennen(x, y);
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j) {
            XYZelle& o = XY[i][j];
            if ((i == x && j == y) || o.SenX != x || o.SenY != y) continue;
            if (o.SenStat == 4) {
                Modulwechsel gebunden(i, j);
                senLoesen(o);
                SetzeText(i, j);
            }
        }
    XYZelle& z = Zelle(x, y);
    const int16_t k = z.ElementIDX;
    z = LeerZelle;
    z.ElementIDX = k;
    SetzeText(x, y);
}

// Two modules at one address could not be told apart on the bus, and both
// would write the same module file. A module that comes back into the plan
// (pasted, undone) whose address another one uses, by the test its address
// dialog makes, arrives as a new module without address; one line each for
// the report: "Position x, y: Moduladresse a, schon an Position i, j".
bool ohneDoppelteAdresse(int x, int y, QStringList& gemeldet) {
    const XYZelle& z = Zelle(x, y);
    const int adr = moduladresse(z);
    int i = 0, j = 0;
    if (adr == 0 || !(istUniBlock(z) ? uniAdresseBelegt(x, y, i, j) : ZidoAdrBelegt(x, y, adr, i, j)))
        return false;
    alsNeuesModul(x, y);
    gemeldet << QStringLiteral("Position %1, %2: Moduladresse %3, schon an Position %4, %5")
                    .arg(x)
                    .arg(y)
                    .arg(adr)
                    .arg(i)
                    .arg(j);
    return true;
}

// Reports the modules that came without their address: `einzeln` heads the
// report of one, `mehrere` that of several.
void ohneAdresseMelden(const QStringList& gemeldet, const QString& titel, const QString& einzeln,
                       const QString& mehrere) {
    if (gemeldet.isEmpty()) return;
    constexpr int ZeilenMax = 20;
    QStringList zeilen = gemeldet.mid(0, ZeilenMax);
    if (gemeldet.size() > ZeilenMax)
        zeilen << QStringLiteral("und %1 weitere Module").arg(gemeldet.size() - ZeilenMax);
    MsgBox((gemeldet.size() == 1 ? einzeln : mehrere) + QStringLiteral("\r") +
               zeilen.join(QStringLiteral("\r")),
           vbExclamation | vbOKOnly, titel);
}

// The undo entry of the last turn within one element: its cell and the
// element the turn gave it, and the cell's module count after it. While the
// count is the same, the cell holds the module that was turned.
struct Drehung {
    bool gilt = false;
    int x = 0, y = 0;
    int16_t element = 0;
    uint32_t generation = 0;
};
Drehung g_drehung;

} // namespace

void EditorZuruecksetzen() {
    EditMenus = EditMenuZustand{};
    TipZelleX = TipZelleY = 0;
}

void ClipBoardFlags() {
    FEHLER_ORT("Funktionen : ClipBoardFlags");
    GridState& p = Pult();
    if (EditModus == 1) {
        if (!PultOptGPLocked && AuswahlWerkzeug) {
            EditMenus.Copy = BereichAktiv;
            EditMenus.Cut = BereichAktiv;
            EditMenus.Paste = AblageGueltig;
            p.setHighLight(1);
        } else {
            p.setHighLight(0);
            EditMenus.Copy = EditMenus.Cut = EditMenus.Paste = false;
        }
        EditMenus.Del = !PultOptGPLocked;
        EditMenus.EleDrehen = !PultOptGPLocked;
    } else {
        p.setHighLight(0);
        EditMenus.Copy = EditMenus.Cut = EditMenus.Paste = false;
    }
    emit notifier().menusGeaendert();
}

void Elemente_Click(int col, int row) {
    FEHLER_ORT("Main : Elemente_Click");
    if (col < 0 || row < 0 || col >= int(PalettenMap.size()) || row >= int(PalettenMap[0].size())) return;
    AuswahlElement = PalettenMap[col][row];
    const ElementSatz& e = eintrag(AuswahlElement);
    infoText(2, QStringLiteral(" Auswahl: ") + e.Bezeichnung);
    if (e.ElementNr == ElementAuswahl) {
        Pult().setMousePointer(1);
        AuswahlWerkzeug = true;
    } else if (e.ElementNr == ElementLoeschen) {
        Pult().setMousePointer(ZeigerLoeschen);
        AuswahlWerkzeug = false;
    } else {
        Pult().setMousePointer(2);
        AuswahlWerkzeug = false;
    }
    ClipBoardFlags();
}

void Pult_MouseDown(int button, int /*shift*/, int mouseRow, int mouseCol) {
    FEHLER_ORT("Main : Pult_MouseDown");
    GridState& p = Pult();
    if (EditModus == 1) {
        // Headers and the space beyond the last row or column are no cells.
        if (!imPlan(mouseCol, mouseRow)) return;
        // Only a left press moves the current cell, as the grid does; a right
        // press leaves it (and a dragged block) where it was.
        if (button == 1 && (p.Col() != mouseCol || p.Row() != mouseRow)) p.setCurrent(mouseCol, mouseRow);
        const int c = p.Col(), r = p.Row();
        if (PultOptGPLocked) {
            if (ModulAuswAktiv && button == 1) {
                ModulAuswX = c;
                ModulAuswY = r;
                ModulAuswFertig = true;
            }
            return;
        }
        if (MausAuswAktiv) {
            if (button == 1) {
                MausAuswX = c;
                MausAuswY = r;
                MausAuswFertig = true;
            }
            return;
        }
        if (button != 1) return;
        if (eintrag(AuswahlElement).ElementNr == ElementAuswahl) {
            XYZelle& z = Zelle(c, r);
            if (istModulElement(art(z))) {
                if (ModulGewaehltHook) ModulGewaehltHook(c, r);
                if (ZidoKonfHook) ZidoKonfHook(z.BETR, false);
            }
        } else {
            SetzePultElement(AuswahlElement);
        }
        const XYZelle& z = Zelle(c, r);
        QString t = QStringLiteral(" X: ") + mitBlank(c) + QStringLiteral(" - Y: ") + mitBlank(r) +
                    QStringLiteral("  : ");
        if (istPlanElement(art(z))) t += eintrag(z.ElementIDX).Bezeichnung;
        infoText(1, t);
        EditMenus.EleDrehen = z.ElementIDX != LeerIDX;
        emit notifier().menusGeaendert();
    } else if (EditModus == 3 && button == 1) {
        const int c = p.Col(), r = p.Row();
        const XYZelle& z = Zelle(c, r);
        if (!istModulElement(art(z))) return;
        // Input 2 of a single sensor keeps its LNCVs in the cell of input 1;
        // without one it has none to show.
        int x = c, y = r;
        if (!Modulzelle(x, y)) {
            Eingang2_ohneModul_melden(c, r, QStringLiteral("LNCV Tabelle"));
            return;
        }
        AktZelleX = x;
        AktZelleY = y;
        if (LNCVTabHook) LNCVTabHook();
    }
}

void Pult_MouseMove(int mouseRow, int mouseCol) {
    FEHLER_ORT("Main : Pult_MouseMove");
    GridState& p = Pult();
    if (mouseRow <= 0 || mouseCol < 1 || mouseRow >= p.Rows() || mouseCol >= p.Cols()) return;
    const XYZelle& z = Zelle(mouseCol, mouseRow);
    if (z.ElementIDX > 0) {
        if (mouseCol != TipZelleX || mouseRow != TipZelleY) {
            p.setToolTipText(QString());
            p.setToolTipText(eintrag(z.ElementIDX).Bezeichnung);
            TipZelleX = mouseCol;
            TipZelleY = mouseRow;
        }
    } else {
        p.setToolTipText(QString());
        TipZelleX = TipZelleY = 0;
    }
}

void Pult_MouseUp(int button, int /*shift*/, int mouseRow, int mouseCol) {
    FEHLER_ORT("Main : Pult_MouseUp");
    if (EditModus == 2 || PultOptGPLocked) return;
    GridState& p = Pult();
    if (button == 1 && AuswahlWerkzeug) {
        const int c1 = p.Col(), r1 = p.Row(), c2 = p.ColSel(), r2 = p.RowSel();
        if (c1 != c2 || r1 != r2) {
            BereichAktiv = true;
            BereichX = Min(c1, c2);
            BereichDX = c1 > c2 ? c1 - c2 : c2 - c1;
            BereichY = Min(r1, r2);
            BereichDY = r1 > r2 ? r1 - r2 : r2 - r1;
        } else {
            BereichAktiv = false;
        }
        ClipBoardFlags();
    } else if (button == 2) {
        // A release over a header or beyond the plan turns nothing.
        if (!imPlan(mouseCol, mouseRow)) return;
        p.setCurrent(mouseCol, mouseRow);
        EditMenus.EleDrehen = Zelle(mouseCol, mouseRow).ElementIDX != LeerIDX;
        emit notifier().menusGeaendert();
        ElementDrehen();
    }
}

void Pult_KeyUp(int keyCode, int shift) {
    FEHLER_ORT("Main : Pult_KeyUp");
    if (PultHilfeHook) PultHilfeHook(keyCode);
    if (keyCode == TasteEscape) {
        PlanAuswahl_Escape();
        Eing2_Escape();
    }
    if (PultOptGPLocked) return;
    if (AuswahlWerkzeug && shift == NurStrg) {
        if (keyCode == TasteZ)
            Cntrl_Z();
        else if (keyCode == TasteC || keyCode == TasteX)
            Cntrl_C_X(keyCode);
        else if (keyCode == TasteV)
            Cntrl_V();
        ClipBoardFlags();
    }
    if (keyCode == TasteEntf && shift == 0) SetzePultElement(1);
}

void Cntrl_C_X(int keyCode) {
    FEHLER_ORT("Main : Cntrl_C_X");
    if (!BereichAktiv) return;
    if (BereichDX > AblageMax || BereichDY > AblageMax) {
        MsgBox(QStringLiteral("Der markierte Bereich ist zu groß für die Ablage,\r\n"
                              "es können höchstens 51 × 51 Felder kopiert werden."),
               vbExclamation, QStringLiteral("Fehler beim Kopieren"));
        return;
    }
    for (int i = 0; i <= BereichDX; ++i)
        for (int j = 0; j <= BereichDY; ++j)
            Ablage[i][j] = Zelle_als_Kopie(BereichX + i, BereichY + j);
    AblageGueltig = true;
    AblageDX = BereichDX;
    AblageDY = BereichDY;
    AblageX = BereichX;
    AblageY = BereichY;
    if (keyCode == TasteX) {
        for (int i = 0; i <= BereichDX; ++i)
            for (int j = 0; j <= BereichDY; ++j)
                LoeschePultElement(BereichX + i, BereichY + j);
        // A cut changes the plan like any deletion: the project must be saved.
        Geaendert = 1;
        emit notifier().projektGeaendert();
    }
}

void Cntrl_V() {
    FEHLER_ORT("Main : Cntrl_V");
    if (!AblageGueltig) return;
    GridState& p = Pult();
    const int c0 = p.Col(), r0 = p.Row();
    if (c0 + AblageDX > p.Cols() - 1 || r0 + AblageDY > p.Rows() - 1) {
        MsgBox(QStringLiteral("Der gespeicherter Teil kann hier nicht eingesetzt werden,") +
                   QStringLiteral("\r\n") +
                   QStringLiteral("         da er zu groß für diese Position ist!          "),
               vbCritical, QStringLiteral("Fehler beim Einsetzen"));
        return;
    }
    // First every target cell gets its element (which releases what the
    // target held), only then the stored records come in: releasing a target
    // must never touch a record that was pasted a moment before.
    for (int i = 0; i <= AblageDX; ++i)
        for (int j = 0; j <= AblageDY; ++j) {
            p.setCurrent(c0 + i, r0 + j);
            SetzePultElement(Ablage[i][j].ElementIDX);
        }
    for (int i = 0; i <= AblageDX; ++i)
        for (int j = 0; j <= AblageDY; ++j)
            if (wirdMitDatenKopiert(art(Ablage[i][j]))) {
                Modulwechsel wechsel(c0 + i, r0 + j);
                Zelle(c0 + i, r0 + j) = Ablage[i][j];
                verweiseEinsetzen(i, j, c0, r0);
            }
    // A copy of a module in the plan must not share its address; a block
    // cut from the plan finds its addresses free again.
    QStringList ohneAdresse;
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (int i = 0; i <= AblageDX; ++i)
            for (int j = 0; j <= AblageDY; ++j)
                if (wirdMitDatenKopiert(art(Ablage[i][j])) &&
                    ohneDoppelteAdresse(c0 + i, r0 + j, ohneAdresse))
                    weiter = true;
    }
    for (int i = 0; i <= AblageDX; ++i)
        for (int j = 0; j <= AblageDY; ++j)
            SetzeText(c0 + i, r0 + j);
    ohneAdresseMelden(ohneAdresse, QStringLiteral("Einsetzen"),
                      QStringLiteral("Ein anderes Modul hat schon die Moduladresse dieses Moduls,\r"
                                     "daher wurde es als neues Modul ohne Adresse eingesetzt:"),
                      QStringLiteral("Andere Module haben schon die Moduladressen dieser Module,\r"
                                     "daher wurden sie als neue Module ohne Adresse eingesetzt:"));
}

void Cntrl_Z() {
    FEHLER_ORT("Main : Cntrl_Z");
    if (UndoGueltig == 0) return;
    GridState& p = Pult();
    const int mc = p.Col(), mr = p.Row();
    const int x = UndoX, y = UndoY;
    // A cell that the plan no longer holds (it was made smaller, or another
    // plan was set up since) cannot come back: it would be kept unseen beyond
    // the plan's edge and show up again when the plan grows.
    if (!imPlan(x, y)) {
        UndoGueltig = 0;
        emit notifier().undoVerfuegbar(false);
        return;
    }
    XYZelle& z = Zelle(x, y);
    // The undo of a turn takes back the turn: the module keeps its station
    // and whatever its windows stored since, as long as the cell holds that
    // module turned as it was.
    const bool nurDrehung = g_drehung.gilt && g_drehung.x == x && g_drehung.y == y &&
                            z.ElementIDX == g_drehung.element && Zellgeneration(x, y) == g_drehung.generation;
    g_drehung.gilt = false;
    if (nurDrehung) {
        {
            Modulwechsel wechsel(x, y);
            z.ElementIDX = UndoZelle.ElementIDX;
        }
        bildZeigen(x, y);
        SetzeText(x, y);
        Geaendert = 1;
        emit notifier().projektGeaendert();
        p.setCurrent(mc, mr);
        UndoGueltig = 0;
        emit notifier().undoVerfuegbar(false);
        return;
    }
    // After a turn the cell still holds the same record; otherwise whatever
    // hangs on the module now there is released first.
    const bool anderer = !gleichBisAufElement(z, UndoZelle);
    const uint32_t generation = Zellgeneration(x, y);
    QStringList ohneAdresse;
    {
        // The cell's module as the undo leaves it: another one (another
        // element too) ends the windows and waits bound to what it held.
        Modulwechsel wechsel(x, y);
        if (anderer && istModulElement(art(z))) LoeschePultElement(x, y);
        z = UndoZelle;
        verweisePruefen(x, y);
        // The address may have gone to another module since.
        ohneDoppelteAdresse(x, y, ohneAdresse);
    }
    bildZeigen(x, y);
    SetzeText(x, y);
    // Another record is another function and other values: a window opened
    // for what the cell held before ends also where the module stays.
    if (anderer && Zellgeneration(x, y) == generation) Modul_abgeloest(x, y);
    Geaendert = 1;
    emit notifier().projektGeaendert();
    p.setCurrent(mc, mr);
    UndoGueltig = 0;
    emit notifier().undoVerfuegbar(false);
    ohneAdresseMelden(ohneAdresse, QStringLiteral("Rückgängig"),
                      QStringLiteral("Ein anderes Modul hat inzwischen die Moduladresse dieses Moduls,\r"
                                     "daher kommt es als neues Modul ohne Adresse zurück:"),
                      QString());
}

void ElementDrehen() {
    FEHLER_ORT("Main : ElementDrehen");
    GridState& p = Pult();
    const int x = p.Col(), y = p.Row();
    XYZelle& z = Zelle(x, y);
    const int e = z.ElementIDX;
    if (e == LeerIDX) return;
    const int n = naechsteDrehung(e);
    // The turn can be taken back like a deletion.
    UndoElement = int16_t(e);
    UndoZelle = z;
    UndoX = x;
    UndoY = y;
    UndoGueltig = -1;
    emit notifier().undoVerfuegbar(true);
    if (Elementklasse(eintrag(e).ElementNr) == Elementklasse(eintrag(n).ElementNr)) {
        // Another variant of the same element: addresses, LNCVs, function and
        // links stay with the cell, and so does its module.
        Modulwechsel wechsel(x, y);
        z.ElementIDX = int16_t(n);
        g_drehung = {true, x, y, int16_t(n), Zellgeneration(x, y)};
        bildZeigen(x, y);
        SetzeText(x, y);
        Geaendert = 1;
        emit notifier().projektGeaendert();
    } else {
        g_drehung.gilt = false;
        SetzePultElement(n);
    }
}
