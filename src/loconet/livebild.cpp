#include "loconet/livebild.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/warten.h"
#include "loconet/adrerfassung.h"
#include "loconet/busbelegung.h"
#include "loconet/liveview.h"
#include "loconet/lncv.h"
#include "loconet/lnnachricht.h"
#include "loconet/port.h"
#include "loconet/portverlust.h"
#include "loconet/schalten.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"

#include <QColor>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

int16_t TauschStatus = TauschOK;
TauschFelder TauschChk;
std::function<void()> TauschFormZeigen;

namespace {
constexpr int32_t WertBlockFrei = 2;
constexpr int EmpfaengerStatusForm = 1;

// Grid codes: text alignment centre-bottom for element cells, centre-centre
// for pictures and receiver labels.
constexpr int AusrichtungMitteUnten = 5;
constexpr int AusrichtungMitte = 4;
const QString LabelSchrift = QStringLiteral("Arial");
constexpr int LabelGroesse = 8;
const QColor Schwarz(0, 0, 0);
const QColor Rot(255, 0, 0); // colour 255 of the program

// Between two receiver queries the answers are taken in.
constexpr double ZidoAbstandSek = 0.02;

bool g_tauschWartet = false;
// The start-up queries are to stop (the view was left).
bool g_abfragenEnde = false;

bool abfragenLaufen() {
    return !g_abfragenEnde && !Programmende();
}

bool l(int32_t v) {
    return v != 0;
}
QString L(int32_t v) {
    return l(v) ? QStringLiteral("g") : QStringLiteral("r");
}

// Kinds whose picture follows one address alone.
bool einAdressBild(int art) {
    return imElementBand(art, ElementBandEinAdress) || istSignalPaar(art, ElementHauptsignal) ||
           istSignalPaar(art, ElementRangiersignal) || istSignalPaar(art, ElementVorsignal);
}

// The map entries, with the subscript check of the fixed-size tables: an
// address outside them is a run-time failure of the procedure.
std::array<int32_t, 3>& magEintrag(int32_t a) {
    if (a < 0 || a >= int32_t(MonMagAdr.size())) wirfIndex();
    return MonMagAdr[size_t(a)];
}
std::array<int32_t, 2>& empfEintrag(int32_t r) {
    if (r < 0 || r >= int32_t(MonEmpfAdr.size())) wirfIndex();
    return MonEmpfAdr[size_t(r)];
}

const ElementSatz& elementVon(const XYZelle& z) {
    if (z.ElementIDX < 0 || z.ElementIDX > KATALOG_MAX) wirfIndex();
    return ElementKatalog[size_t(z.ElementIDX)];
}

// The bitmap ConfPfad + name, as the grid shows it. A file that is not
// there, or is no picture, fails to load: a run-time failure of the caller.
QString bildLaden(const QString& name) {
    static QSet<QString> geladen;
    const QString pfad = ConfPfad + name;
    if (geladen.contains(pfad)) return pfad;
    if (!QFileInfo(pfad).isFile() || !QImageReader(pfad).canRead())
        wirf(Fehlernummer::DateiNichtGefunden, QStringLiteral("Datei nicht gefunden"));
    geladen.insert(pfad);
    return pfad;
}

// The picture the main window keeps for an empty monitor cell: the live-view
// picture of the empty element.
QString leerBild() {
    if (LeerIDX < 0 || LeerIDX > KATALOG_MAX) return QString();
    const QString& m = ElementKatalog[size_t(LeerIDX)].MonBild;
    return m.isEmpty() ? QString() : ConfPfad + m;
}

// The label of a receiver cell: its train in red and bold, or "-" in black.
void empfaengerLabel(int x, int y, const QString& text, const QColor& farbe, bool fett) {
    GridState& m = Mon();
    m.setCurrent(x, y);
    m.setCellFont(LabelSchrift, LabelGroesse);
    m.setCellFontBold(fett);
    m.setCellForeColor(farbe);
    m.setCellAlignment(AusrichtungMitte);
    m.setText(text);
}

// Back to the header corner, so that no element cell shows the current-cell
// frame of the grid.
void ecke() {
    Mon().setCurrent(0, 0);
}

// Many cells in a row: one refresh at the end, on every way out.
struct MonSammeln {
    MonSammeln() { Mon().beginUpdate(); }
    ~MonSammeln() { Mon().endUpdate(); }
    MonSammeln(const MonSammeln&) = delete;
    MonSammeln& operator=(const MonSammeln&) = delete;
};

// Status line 2 belongs to the view shown: stopped queries write nothing.
void fortschritt(const QString& text) {
    if (abfragenLaufen()) emit notifier().infoText(2, text);
}

void abfragen() {
    // The queries wait on the shared reply slots: no other exchange may run
    // meanwhile, and none may start while they run. The user may still
    // change the view: with nothing answering they take 5 s an accessory.
    BusSperre bus(BusNutzung::AnsichtWechselbar);
    if (!bus.erhalten()) return;
    g_abfragenEnde = false;
    // The accessories and receivers not asked yet, counted when the port
    // loses its device: the queries stop at once and say what they left.
    int magOffen = 0, empfOffen = 0;
    for (int32_t a = MagAdresseMin; a <= MagAdresseMax; ++a)
        if (MonMagAdr[size_t(a)][0] != 0 && MonMagAdr[size_t(a)][1] != 0) ++magOffen;
    for (int32_t r = 1; r < int32_t(MonEmpfAdr.size()); ++r)
        if (MonEmpfAdr[size_t(r)][0] != 0 && MonEmpfAdr[size_t(r)][1] != 0) ++empfOffen;
    const auto portWeg = [&] {
        if (!Portverlust_melden()) return false;
        fortschritt(QString());
        MsgBox(QStringLiteral("Nicht abgefragt wurden %1 Magnetartikel und %2 Empfänger.")
                   .arg(magOffen)
                   .arg(empfOffen),
               vbExclamation | vbOKOnly, QStringLiteral("Monitor"));
        return true;
    };
    for (int32_t a = MagAdresseMin; a <= MagAdresseMax; ++a) {
        if (MonMagAdr[size_t(a)][0] == 0 || MonMagAdr[size_t(a)][1] == 0) continue;
        if (!abfragenLaufen()) return;
        fortschritt(QStringLiteral(" Zustand von Magnetartikel %1 abfragen").arg(a));
        int32_t adresse = a;
        int32_t zustand = -1; // written only by an answer that carries a state
        int32_t err = FehlerNr::Ok;
        Ask_MagStatus(adresse, zustand, err);
        if (err != FehlerNr::Ok && portWeg()) return;
        --magOffen;
        if (err != FehlerNr::Ok || (zustand != MagRot && zustand != MagGruen)) continue;
        set_mon_mag(a, zustand);
        MonMagAdr[size_t(a)][2] = zustand;
    }
    for (int32_t r = 1; r < int32_t(MonEmpfAdr.size()); ++r) {
        if (MonEmpfAdr[size_t(r)][0] == 0 || MonEmpfAdr[size_t(r)][1] == 0) continue;
        if (!abfragenLaufen()) return;
        fortschritt(QStringLiteral(" Empfänger %1 abfragen").arg(r));
        int32_t adresse = r;
        int32_t err = FehlerNr::Ok;
        Ask_Zido(adresse, err);
        if (err != FehlerNr::Ok && portWeg()) return;
        --empfOffen;
        delay(ZidoAbstandSek);
    }
    fortschritt(QString());
}
} // namespace

// ---------------------------------------------------------------- rules

QString monBildPraefix(const QString& monBild) {
    const qsizetype u = monBild.indexOf(u'_');
    return u < 0 ? QString() : monBild.left(u + 1);
}

std::optional<QString> monBildName(const MonBildLage& b) {
    const QString& M = b.monBild;
    const QString P = monBildPraefix(M);
    const QString bmp = QStringLiteral(".bmp");
    const int art = b.art;
    const int32_t t1 = b.s ^ b.tausch1;
    if (einAdressBild(art)) return l(t1) ? P + QStringLiteral("g") + bmp : M;
    if (imElementBand(art, ElementBandKreuzung) && b.adr2 == 0)
        return P + (l(t1) ? QStringLiteral("rg") : QStringLiteral("rr")) + bmp;
    if (imElementBand(art, ElementBandKreuzung) || imElementBand(art, ElementBandDreiweg)) {
        const QString a = L(b.s1 ^ b.tausch1), c = L(b.s2 ^ b.tausch2);
        return b.adrTausch != 0 ? P + c + a + bmp : P + a + c + bmp;
    }
    if (istSignalPaar(art, ElementHauptsignalLangsam)) {
        if (!l(b.s1) && !l(b.s2)) return M;
        if (l(b.s1) && !l(b.s2)) return P + QStringLiteral("gr") + bmp;
        if (!l(b.s1)) return P + QStringLiteral("rr") + bmp;
        return P + QStringLiteral("gg") + bmp;
    }
    if (istSignalPaar(art, ElementHauptsignalRangier)) {
        if (!l(b.s1) && !l(b.s3)) return M;
        if (!l(b.s1)) return P + QStringLiteral("rg") + bmp;
        return P + QStringLiteral("gr") + bmp; // (1, 0) and (1, 1)
    }
    if (istSignalPaar(art, ElementHauptsignalLangsamRangier)) {
        if (!l(b.s1)) return l(b.s3) ? P + QStringLiteral("rrg") + bmp : M;
        return l(b.s2) ? P + QStringLiteral("ggr") + bmp : P + QStringLiteral("grr") + bmp;
    }
    return std::nullopt;
}

namespace {
// The addresses of a kind's row, each with its bit in v (-1: not in the row).
std::optional<std::array<int, 3>> schaltBits(int art, int32_t adr2) {
    if (imElementBand(art, ElementBandEinAdress) || istSignalPaar(art, ElementHauptsignal))
        return std::array<int, 3>{0, -1, -1};
    if (imElementBand(art, ElementBandKreuzung) && adr2 == 0) return std::array<int, 3>{0, -1, -1};
    if (imElementBand(art, ElementBandKreuzung) || istSignalPaar(art, ElementHauptsignalLangsam) ||
        imElementBand(art, ElementBandDreiweg))
        return std::array<int, 3>{0, 1, -1};
    if (istSignalPaar(art, ElementHauptsignalRangier)) return std::array<int, 3>{0, -1, 1};
    if (istSignalPaar(art, ElementHauptsignalLangsamRangier)) return std::array<int, 3>{0, 1, 2};
    if (istSignalPaar(art, ElementRangiersignal)) return std::array<int, 3>{-1, -1, 0};
    if (istSignalPaar(art, ElementVorsignal)) return std::array<int, 3>{-1, 0, -1};
    return std::nullopt;
}
} // namespace

std::optional<int> monNaechsterWert(int art, int32_t adr2, int32_t s1, int32_t s2, int32_t s3) {
    if (imElementBand(art, ElementBandEinAdress) || istSignalPaar(art, ElementHauptsignal))
        return (s1 + 1) % 2;
    if (imElementBand(art, ElementBandKreuzung) && adr2 == 0) return (s1 + 1) % 2;
    if (imElementBand(art, ElementBandKreuzung) || istSignalPaar(art, ElementHauptsignalLangsam))
        return (2 * s2 + s1 + 1) % 4;
    if (imElementBand(art, ElementBandDreiweg)) {
        const int v = (2 * s2 + s1 + 1) % 4;
        return v == 0 ? 1 : v; // both red is never chosen
    }
    if (istSignalPaar(art, ElementHauptsignalRangier)) return (2 * s3 + s1 + 1) % 4;
    if (istSignalPaar(art, ElementHauptsignalLangsamRangier))
        return (4 * s3 + 2 * s2 + s1 + 1) % 7; // all three green never follows
    if (istSignalPaar(art, ElementRangiersignal)) return (s3 + 1) % 2;
    if (istSignalPaar(art, ElementVorsignal)) return (s2 + 1) % 2;
    return std::nullopt;
}

std::vector<MonSchaltBefehl> monSchaltBefehle(int art, int32_t adr1, int32_t adr2, int32_t adr3, int32_t s1,
                                              int32_t s2, int32_t s3) {
    std::vector<MonSchaltBefehl> befehle;
    if (adr1 == 0 && adr2 == 0 && adr3 == 0) return befehle;
    const auto v = monNaechsterWert(art, adr2, s1, s2, s3);
    const auto bits = schaltBits(art, adr2);
    if (!v || !bits) return befehle;
    const std::array<int32_t, 3> adr{adr1, adr2, adr3};
    const std::array<int32_t, 3> s{s1, s2, s3};
    for (size_t i = 0; i < 3; ++i) {
        if ((*bits)[i] < 0 || adr[i] == 0) continue;
        const int32_t bit = (*v >> (*bits)[i]) & 1;
        if (bit != s[i]) befehle.push_back({adr[i], bit});
    }
    return befehle;
}

std::optional<std::array<bool, 3>> monTauschFreigabe(int art, int32_t adr2) {
    if (imElementBand(art, ElementBandEinAdress) || art == ElementBandSignal ||
        imElementBand(art, ElementBandSignal))
        return std::array<bool, 3>{true, false, false};
    if (imElementBand(art, ElementBandKreuzung) && adr2 == 0) return std::array<bool, 3>{true, false, false};
    if (imElementBand(art, ElementBandKreuzung) || imElementBand(art, ElementBandDreiweg))
        return std::array<bool, 3>{true, true, true};
    return std::nullopt;
}

std::optional<LnLiveMeldung> lnLiveMeldung(int slot, std::span<const int16_t> m) {
    if (const auto e = lnErfassung(slot, m)) {
        if (e->art == LnErfasst::Magnetartikel)
            return LnLiveMeldung{LnLiveMeldung::Magnetartikel, e->adresse, e->state};
        return LnLiveMeldung{LnLiveMeldung::Zug, e->adresse, e->wert};
    }
    // The one status message the view shows: a block that became free.
    if (slot != SlotEmpfaenger || m.size() < 7 || (m[0] & 0xFF) != OPC_RECEIVER_REP) return std::nullopt;
    const int b3 = m[3] & 0xFF;
    if ((b3 & EmpfaengerTypMaske) != EmpfaengerStatus) return std::nullopt;
    // Byte 2 tells the status form from a speed report (byte 2 = 0), whose
    // 2 km/h would read like "free"; the bus monitor reads it the same way.
    if ((m[2] & 0xFF) != EmpfaengerStatusForm) return std::nullopt;
    const int32_t v = (m[5] & 0x7F) * 128 + (m[6] & 0xFF);
    if (v != WertBlockFrei) return std::nullopt;
    return LnLiveMeldung{LnLiveMeldung::BlockFrei, lnEmpfaengerAdresse(uint8_t(b3), uint8_t(m[4] & 0xFF)), v};
}

// ---------------------------------------------------------------- drawing

void Clr_Mon(int x, int y) {
    GridState& m = Mon();
    m.setCurrent(x, y);
    m.setText(QString());
    m.setCellPictureAlignment(AusrichtungMitte);
    m.setCellPicture(leerBild());
}

void set_mon(int x, int y) {
    abgesichert(QStringLiteral("Funktionen : set_mon"), [x, y] {
        FEHLER_ORT("Funktionen : set_mon");
        const XYZelle& z = Zelle(x, y);
        const ElementSatz& e = elementVon(z);
        GridState& m = Mon();
        m.setCurrent(x, y);
        m.setCellAlignment(AusrichtungMitteUnten);
        m.setText(QString());
        m.setCellPictureAlignment(AusrichtungMitte);
        const bool empfaenger = istEmpfaengerArtikel(z.ArtNr);
        if (!e.MonBild.isEmpty()) {
            m.setCellPicture(bildLaden(e.MonBild));
            if (empfaenger) empfaengerLabel(x, y, QStringLiteral("-"), Schwarz, false);
        }
        for (int16_t a : {z.ADR1, z.ADR2, z.ADR3}) {
            if (a == 0) continue;
            auto& eintrag = magEintrag(a);
            eintrag[0] = x;
            eintrag[1] = y;
        }
        if (!empfaenger) return;
        // A single sensor's input 2 reports at its own address, whichever
        // link state its article gave it; every other receiver at its module
        // address.
        int32_t r = 0;
        if (istEingang2Zelle(z))
            r = z.LNCV[1];
        else if (z.SenStat == 0 || z.SenStat == 1)
            r = z.LNCV[0];
        else
            return;
        if (r == 0) return;
        auto& eintrag = empfEintrag(r);
        eintrag[0] = x;
        eintrag[1] = y;
    });
}

void set_mon_mag(int32_t a, int32_t state) {
    abgesichert(QStringLiteral("Funktionen : set_mon_mag"), [a, state] {
        FEHLER_ORT("Funktionen : set_mon_mag");
        auto& eintrag = magEintrag(a);
        if (eintrag[0] == 0 || eintrag[1] == 0) return;
        eintrag[2] = state;
        const int x = eintrag[0], y = eintrag[1];
        GridState& m = Mon();
        m.setCurrent(x, y);
        m.setCellAlignment(AusrichtungMitteUnten);
        m.setText(QString());
        m.setCellPictureAlignment(AusrichtungMitte);
        const XYZelle& z = Zelle(x, y);
        const ElementSatz& e = elementVon(z);
        MonBildLage lage;
        lage.art = e.ElementNr;
        lage.monBild = e.MonBild;
        lage.s = state;
        lage.s1 = magEintrag(z.ADR1)[2];
        lage.s2 = magEintrag(z.ADR2)[2];
        lage.s3 = magEintrag(z.ADR3)[2];
        lage.adr2 = z.ADR2;
        lage.tausch1 = z.STATTAUSCH1;
        lage.tausch2 = z.STATTAUSCH2;
        lage.adrTausch = z.ADRTAUSCH;
        // A kind without a row in the picture table keeps its picture.
        const auto name = monBildName(lage);
        if (name && !e.MonBild.isEmpty()) m.setCellPicture(bildLaden(*name));
        ecke();
    });
}

void Show_Monitor() {
    abgesichert(QStringLiteral("Funktionen : Show_Monitor"), [] {
        FEHLER_ORT("Funktionen : Show_Monitor");
        // The maps are rebuilt from the plan as it is now: an address that
        // was changed or deleted leads to no old cell and is not queried.
        MonAdr_Zuruecksetzen();
        {
            MonSammeln sammeln;
            for (int x = 1; x <= DimensionenX; ++x)
                for (int y = 1; y <= DimensionenY; ++y) {
                    if (Zelle(x, y).ElementIDX != LeerIDX)
                        set_mon(x, y);
                    else
                        Clr_Mon(x, y);
                }
            ecke();
        }
        if (!Comm1().istOffen()) return;
        abfragen();
    });
}

// ---------------------------------------------------------------- bus messages

void Mon_Meldung(int slot, std::span<const int16_t> bytes) {
    const auto n = lnLiveMeldung(slot, bytes);
    if (!n) return;
    if (n->art == LnLiveMeldung::Magnetartikel) {
        set_mon_mag(n->adresse, n->wert);
        return;
    }
    const auto& eintrag = empfEintrag(n->adresse);
    if (eintrag[0] == 0 || eintrag[1] == 0) return;
    if (n->art == LnLiveMeldung::Zug)
        empfaengerLabel(eintrag[0], eintrag[1], QString::number(n->wert), Rot, true);
    else
        empfaengerLabel(eintrag[0], eintrag[1], QStringLiteral("-"), Schwarz, false);
    ecke();
}

// ---------------------------------------------------------------- clicks

namespace {
void schalten(const XYZelle& z, int art) {
    const int32_t s1 = magEintrag(z.ADR1)[2], s2 = magEintrag(z.ADR2)[2], s3 = magEintrag(z.ADR3)[2];
    const auto befehle = monSchaltBefehle(art, z.ADR1, z.ADR2, z.ADR3, s1, s2, s3);
    if (befehle.empty()) return;
    // A switch request pumps messages for 0.3 s; it must not run into an
    // exchange that waits on the reply slots, nor one into it.
    BusSperre bus;
    if (!bus.erhalten()) return;
    // The interface plugged in again after a loss: the click opens the port anew.
    if (!Port_nach_Verlust_oeffnen()) return;
    for (const MonSchaltBefehl& b : befehle) {
        int32_t adresse = b.adresse, zustand = b.zustand, err = FehlerNr::Ok;
        SendMag(adresse, zustand, err); // a failure shows as a cell that does not change
    }
}

void anzeigeoptionen(int x, int y, int art) {
    // One dialog at a time: its values belong to the cell it was opened for.
    if (g_tauschWartet || !TauschFormZeigen) return;
    g_tauschWartet = true;
    struct Ende {
        ~Ende() { g_tauschWartet = false; }
    } ende;
    const XYZelle vorher = Zelle(x, y);
    TauschChk.wert = {vorher.STATTAUSCH1, vorher.STATTAUSCH2, vorher.ADRTAUSCH};
    TauschStatus = TauschOffen;
    if (const auto f = monTauschFreigabe(art, vorher.ADR2)) TauschChk.aktiv = *f;
    TauschFormZeigen();
    wartenBis([] { return TauschStatus != TauschOffen; });
    if (TauschStatus != TauschOK) return; // closed without OK: nothing changes
    // The cell may have been emptied or given another element meanwhile.
    XYZelle& z = Zelle(x, y);
    if (z.ElementIDX != vorher.ElementIDX || z.ADR1 != vorher.ADR1 || z.ADR2 != vorher.ADR2 ||
        z.ADR3 != vorher.ADR3)
        return;
    auto eins = [](int16_t v) { return int16_t(v != 0 ? 1 : 0); };
    const int16_t t1 = eins(TauschChk.wert[0]), t2 = eins(TauschChk.wert[1]), t3 = eins(TauschChk.wert[2]);
    if (t1 != z.STATTAUSCH1 || t2 != z.STATTAUSCH2 || t3 != z.ADRTAUSCH) {
        z.STATTAUSCH1 = t1;
        z.STATTAUSCH2 = t2;
        z.ADRTAUSCH = t3;
        // The options are saved with the project.
        Geaendert = 1;
        emit notifier().projektGeaendert();
    }
    set_mon_mag(z.ADR1, magEintrag(z.ADR1)[2]);
}
} // namespace

void Mon_MouseUp(int button, int, int row, int col) {
    FEHLER_ORT("Main : Mon_MouseUp");
    if (EditModus != 4) return;
    if (button != 1 && button != 2) return;
    // A header, or the free space beyond the last column or row, is no cell.
    if (col < 1 || row < 1 || col > DimensionenX || row > DimensionenY) return;
    const XYZelle& z = Zelle(col, row);
    const int art = elementVon(z).ElementNr;
    if (!imMagnetBereich(art)) return;
    if (button == 1)
        schalten(z, art);
    else
        anzeigeoptionen(col, row, art);
}

bool TauschFormWartet() {
    return g_tauschWartet;
}

void Monitorabfragen_beenden() {
    g_abfragenEnde = true;
}

void LiveBild_Zuruecksetzen() {
    g_abfragenEnde = false;
    TauschStatus = TauschOK;
    TauschChk = TauschFelder{};
    g_tauschWartet = false;
}
