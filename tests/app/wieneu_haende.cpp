/*
 * Drives the program's windows as a user would for walks over station edits, while keeping the
 * model modell updated with what each action should store. bhfSchritte and waehleFenster draw
 * steps with zahl. bahnhof opens the station dialog and runs each BhfAktion through
 * bahnhofSchritt, tracking the use boxes e/a/u against m_gemerkt with boxenFolgen. Plan edits
 * (entf, loeschWerkzeug, ausschneiden, kopieren, einfuegen, rueckgaengig) snapshot cells as Kopie
 * values and clear the model's state for them before the program acts. zurueckgebracht then
 * restores what a returning cell keeps. Each action installs an Antworten for message boxes and a
 * Bediener for windows shown while the program waits, and aufraeumen closes what is left.
 */
#include "wieneu_haende.h"

#include "wieneu.h"
#include "wieneu_bedienung.h"

#include "app/forms/mainwin.h"
#include "base/betriebsarten.h"
#include "base/elementarten.h"
#include "plan/adressen.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "stations/bhfdialog.h"
#include "stations/forms/zidbahnhof.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

namespace {
constexpr int TasteEntf = 46;

// Indexed by int(BhfSchritt), so the order must match the enum's.
const char* const BhfSchrittName[] = {
    "Gleis löschen",           "entry box off",     "exit box off",
    "bypass box off",          "bypass box on",     "Bahnhof löschen",
    "track configured",        "new track",         "entry manager configured",
    "exit manager configured", "bypass configured", "Entf on the plan",
    "undo on the plan",        "paste on the plan"};

// Called after each placing click, so the next click on the plan selects instead of placing again.
void auswahlWerkzeug() {
    AuswahlElement = 0;
    AuswahlWerkzeug = true;
}

int elementart(const XYZelle& z) {
    return ElementKatalog[size_t(z.ElementIDX)].ElementNr;
}

// The receiver in cell p had a function: a pick that gives it another asks first.
bool hatFunktion(P p) {
    // Only a station-dialog or receiver function counts: controller functions from FktUniBlock up,
    // FktKeine and sensor inputs are excluded.
    const XYZelle& z = Zelle(p.x, p.y);
    return z.BETR < FktUniBlock && z.BETR != FktKeine && z.SenStat == 0;
}

// A pick for a station role takes this cell.
bool nimmtRolle(P p) {
    // An empty P is never taken.
    if (p.leer()) return false;
    const XYZelle& z = Zelle(p.x, p.y);
    return istEmpfaengerOderSensorElement(elementart(z)) && z.ArtNr != 0 && z.SenStat == 0;
}
} // namespace

// Lists only fields set to 0 or more. The tab and track part appears only when a general-manager
// field is set. For example, sig {-1, 0, 5} with ok gives "SigAdr2Txt=0 SigAdr3Txt=5 OK".
QString Bearbeitung::text() const {
    QStringList t;
    const char* const boxen[3] = {"SigAdrTxt", "SigAdr2Txt", "SigAdr3Txt"};
    for (int i = 0; i < 3; ++i)
        if (sig[i] >= 0) t << QStringLiteral("%1=%2").arg(QLatin1String(boxen[i])).arg(sig[i]);
    for (int i = 0; i < 2; ++i)
        if (fs[i] >= 0) t << QStringLiteral("route %1 %2").arg(i).arg(fs[i]);
    if (lok >= 0) t << QStringLiteral("loco %1").arg(lok);
    if (magAdr >= 0) t << QStringLiteral("MagAdr=%1").arg(magAdr);
    if (virtAdr >= 0) t << QStringLiteral("VirtAdr=%1").arg(virtAdr);
    if (!entfernen.isEmpty() || !picks.isEmpty() || umfahr >= 0) {
        t << QStringLiteral("tab %1").arg(tab);
        for (int k : entfernen)
            t << QStringLiteral("track %1 removed").arg(k);
        for (const auto& [k, pick] : picks)
            t << QStringLiteral("track %1 picks %2/%3 (%4)")
                     .arg(k)
                     .arg(pick.first.x)
                     .arg(pick.first.y)
                     .arg(pick.second ? "Yes" : "No");
        if (umfahr >= 0) t << QStringLiteral("bypass %1").arg(umfahr);
    }
    t << (ok ? QStringLiteral("OK") : QLatin1String(abbruchText(abbruch)));
    return t.join(QLatin1Char(' '));
}

Haende::Haende(MainWin* w_, std::function<void(int, int)> klick) : w(w_), m_klick(std::move(klick)) {}

void Haende::zelleKlick(int x, int y) {
    // Scrolls the cell into view and processes events first, so the click lands on a visible cell.
    w->Pult->scrollTo(w->Pult->model()->index(y, x));
    QApplication::processEvents();
    m_klick(x, y);
}

std::function<void()> Haende::klickAuf(P p) {
    return [this, p] { zelleKlick(p.x, p.y); };
}

void Haende::konf(int i) {
    w->KonfMenu[size_t(i)]->trigger();
}

// The keys of stationswerte encode the cell as x*1000+y; for example, 3007 becomes (3, 7).
// Overwritten signals are marked before handWorteFolgen. streng and geladen are reset so they
// apply only to the step that set them.
void Haende::nachSchritt(const Abbild& a) {
    modell.uniBeobachten(a);
    const Stationswerte werte = stationswerte(a, modell);
    // What the stations write now is theirs: a signal word typed there is
    // the value typed over a station's word (HandWort), no longer the signal.
    QList<std::pair<int, int>> orte;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        orte << std::pair<int, int>{it.key() / 1000, it.key() % 1000};
    modell.signaleUeberschrieben(orte);
    modell.handWorteFolgen(a, werte, streng, geladen);
    streng = geladen = false;
}

// Scans every cell 1..DimensionenX by 1..DimensionenY; only module elements reach the predicate.
QList<P> Haende::module(const std::function<bool(const XYZelle&)>& passt) {
    QList<P> l;
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y) {
            const XYZelle& z = XY[size_t(x)][size_t(y)];
            if (istModulElement(elementart(z)) && passt(z)) l << P{x, y};
        }
    return l;
}

// Skips the cell itself and every cell whose SenX/SenY point to it, such as a sensor partner or a
// controller's inputs, so its own group does not count as a clash. Only LNCV 0 and 1 are compared.
bool Haende::adresseBelegt(int x, int y, int adr) {
    for (int i = 1; i <= DimensionenX; ++i)
        for (int j = 1; j <= DimensionenY; ++j) {
            const XYZelle& z = Zelle(i, j);
            if ((i == x && j == y) || (z.SenX == x && z.SenY == y)) continue;
            if (adr == z.LNCV[0] || adr == z.LNCV[1]) return true;
        }
    return false;
}

// On an empty list p is left unchanged and false is returned.
bool Haende::waehle(const QList<P>& l, P& p) {
    if (l.isEmpty()) return false;
    p = l[zahl(int(l.size()))];
    return true;
}

// Steps are weighted by repetition in art: 3 of 21 entries each for GleisKonfig, GleisNeu and
// UmfKonfig. hat and frei are computed once from the model before the loop.
QList<BhfAktion> Haende::bhfSchritte(int nr, int n) {
    using S = BhfSchritt;
    // Mostly steps that configure; the destroying ones now and then.
    static const S art[] = {
        S::GleisKonfig,      S::GleisKonfig,   S::GleisKonfig,    S::GleisNeu,   S::GleisNeu,  S::GleisNeu,
        S::EinfKonfig,       S::EinfKonfig,    S::AusfKonfig,     S::AusfKonfig, S::UmfKonfig, S::UmfKonfig,
        S::UmfKonfig,        S::GleisLoeschen, S::EinfAus,        S::AusfAus,    S::UmfAus,    S::PlanEntf,
        S::PlanRueckgaengig, S::PlanEinfuegen, S::BahnhofLoeschen};
    const int arten = int(std::size(art));
    const MBahnhof& b = modell.bhf[size_t(nr)];
    QList<int> hat, frei;
    for (int t = 1; t <= BhfGleisMax; ++t)
        (b.gleis[size_t(t)].leer() ? frei : hat) << t;
    auto empfaenger = [](const XYZelle& z) {
        return istEmpfaengerElement(elementart(z)) && z.ArtNr != 0 && z.SenStat == 0;
    };
    QList<BhfAktion> l;
    for (int i = 0; i < n; ++i) {
        // A station's first steps give it its managers and tracks.
        S s = art[zahl(arten)];
        // nr 0 means a new station; its first three steps are entry manager, exit manager, then a
        // new track.
        if (nr == 0 && i < 3) s = i == 0 ? S::EinfKonfig : i == 1 ? S::AusfKonfig : S::GleisNeu;
        // The track number is random; ja is true in two of three steps.
        BhfAktion a{s, 1 + zahl(BhfGleisMax), {}, zahl(3) != 0, bearbeitung(false)};
        // For configuring or deleting, an existing track is taken in three of four cases when one
        // exists.
        if ((s == S::GleisKonfig || s == S::GleisLoeschen) && !hat.isEmpty() && zahl(4) != 0)
            a.gleis = hat[zahl(int(hat.size()))];
        if (s == S::GleisNeu && !frei.isEmpty() && zahl(4) != 0) a.gleis = frei[zahl(int(frei.size()))];
        // Mostly a module of no station; now and then any.
        const QList<P> ohne = module([&](const XYZelle& z) { return empfaenger(z) && z.BETR == FktKeine; });
        // In one of three cases, or when no free receiver exists, any receiver may be picked.
        if (ohne.isEmpty() || zahl(3) == 0)
            waehle(module(empfaenger), a.neu);
        else
            waehle(ohne, a.neu);
        // The bypass window needs the box ticked first.
        if (s == S::UmfKonfig && zahl(3) != 0) l << BhfAktion{S::UmfAn};
        l << a;
    }
    return l;
}

// In two of three cases a role cell of a named station is chosen (tracks only for typ 0 stations),
// or one from allgOhneBhf. Otherwise any module whose function lies in the checked ranges is
// chosen. With no roles the fallback is always used.
bool Haende::waehleFenster(P& p) {
    QList<P> rollen;
    for (const MBahnhof& b : modell.bhf) {
        if (!b.benannt()) continue;
        for (P q : {b.einf, b.ausf})
            if (!q.leer()) rollen << q;
        for (int t = 1; t <= BhfGleisMax; ++t)
            if (b.typ == 0 && !b.gleis[size_t(t)].leer()) rollen << b.gleis[size_t(t)];
    }
    rollen << modell.allgOhneBhf;
    if (!rollen.isEmpty() && zahl(3) != 0) {
        p = rollen[zahl(int(rollen.size()))];
        return true;
    }
    return waehle(module([](const XYZelle& z) {
                      return (z.BETR >= 0 && z.BETR <= FktAusfahrAllg) ||
                             (z.BETR >= FktUniBlock && z.BETR <= FktUniAusf && z.ArtNr != 0);
                  }),
                  p);
}

// ---------------------------------------------------------------- the plan

Kopie Haende::kopie(P p) const {
    // Snapshot of a cell's signal words, function and typed-over words, taken before a plan edit
    // removes it.
    return {modell.signal(p), Zelle(p.x, p.y).BETR, modell.handWorteVon(p)};
}

void Haende::geloescht(P p) {
    // The model drops the cell's roles, signals and typed words before the program removes it.
    modell.zelleEntfernen(p, false);
    modell.signaleLeeren(p);
    modell.handWorteLeeren(p);
}

void Haende::zurueckgebracht(P p, const Kopie& k) {
    const XYZelle& z = Zelle(p.x, p.y);
    modell.signaleLeeren(p);
    modell.handWorteLeeren(p);
    // The model is cleared first; empty cells, controller articles and input 2 of a sensor get
    // nothing back.
    if (z.ArtNr == 0 || istUniversalArtikel(z.ArtNr) || z.SenStat == 2) return;
    // It arrives without a station role: a station's module as a fresh
    // one of its kind, and one whose address another module has as a new
    // module without address.
    if ((k.betr >= FktBhfEinfahrModul && k.betr <= FktAusfahrAllg) || z.LNCV[LNCV_Moduladresse] == 0) return;
    Signale s = k.signale;
    // No station watches it: without function it holds no extra commands.
    if (z.BETR == FktKeine) s[1] = s[2] = 0;
    for (int n = SignalErstes; n <= SignalLetztes; ++n)
        modell.signalSetzen(p, n, s[size_t(n - SignalErstes)]);
    // The values typed over its words come with it, where it holds them.
    for (auto it = k.hand.cbegin(); it != k.hand.cend(); ++it)
        if (z.LNCV[size_t(it.key())] == it.value() &&
            !(z.BETR == FktKeine && it.key() > SignalErstes && it.key() <= SignalLetztes))
            modell.handWortSetzen(p, it.key(), it.value());
}

void Haende::entf(P p) {
    melden(QStringLiteral("Entf %1/%2").arg(p.x).arg(p.y));
    // The undo snapshot is taken before the model clears the cell, so rueckgaengig can restore it.
    m_undo = {p, kopie(p)};
    geloescht(p);
    PultZelleWaehlen(p.x, p.y);
    Pult_KeyUp(TasteEntf, 0);
}

void Haende::loeschWerkzeug(P p) {
    melden(QStringLiteral("delete tool %1/%2").arg(p.x).arg(p.y));
    m_undo = {p, kopie(p)};
    geloescht(p);
    // Selects the delete element, clicks the cell, then returns to the selection tool.
    AuswahlElement = int16_t(katalogIndex(ElementLoeschen));
    AuswahlWerkzeug = false;
    zelleKlick(p.x, p.y);
    auswahlWerkzeug();
}

void Haende::ueberschreiben(P p) {
    // Unlike entf, no undo snapshot is stored.
    melden(QStringLiteral("signal placed over %1/%2").arg(p.x).arg(p.y));
    geloescht(p);
    AuswahlElement = int16_t(katalogIndex(ElementHauptsignal));
    AuswahlWerkzeug = false;
    zelleKlick(p.x, p.y);
    auswahlWerkzeug();
}

namespace {
// Sets a selection range starting at p and spanning dx and dy further cells.
void bereich(P p, int dx, int dy) {
    auswahlWerkzeug();
    BereichAktiv = true;
    BereichX = p.x;
    BereichY = p.y;
    BereichDX = dx;
    BereichDY = dy;
}
} // namespace

void Haende::ausschneiden(P p, int dx, int dy) {
    melden(QStringLiteral("cut %1/%2 +%3/%4").arg(p.x).arg(p.y).arg(dx).arg(dy));
    m_ablage.clear();
    for (int i = 0; i <= dx; ++i)
        for (int j = 0; j <= dy; ++j) {
            const P q{p.x + i, p.y + j};
            // The clipboard key packs the offset as i*100+j; for example, offset (2, 3) is 203.
            if (imPlan(q.x, q.y)) m_ablage.insert(i * 100 + j, kopie(q));
            geloescht(q);
        }
    bereich(p, dx, dy);
    Pult_KeyUp('X', 2);
}

void Haende::kopieren(P p, int dx, int dy) {
    melden(QStringLiteral("copy %1/%2 +%3/%4").arg(p.x).arg(p.y).arg(dx).arg(dy));
    m_ablage.clear();
    for (int i = 0; i <= dx; ++i)
        for (int j = 0; j <= dy; ++j)
            if (imPlan(p.x + i, p.y + j)) m_ablage.insert(i * 100 + j, kopie({p.x + i, p.y + j}));
    bereich(p, dx, dy);
    Pult_KeyUp('C', 2);
}

void Haende::einfuegen(P p) {
    melden(QStringLiteral("paste at %1/%2").arg(p.x).arg(p.y));
    // The cells pasted over leave their stations; the pasted ones come
    // without a station role.
    const GridState& g = Pult();
    // Mirrors the program's test that the pasted block fits in the grid. Target cells are cleared
    // in the model only when it fits and only where the clipboard holds a plan element.
    const bool passt = AblageGueltig && p.x + AblageDX <= g.Cols() - 1 && p.y + AblageDY <= g.Rows() - 1;
    if (passt)
        for (int i = 0; i <= AblageDX; ++i)
            for (int j = 0; j <= AblageDY; ++j)
                if (istPlanElement(elementart(Ablage[size_t(i)][size_t(j)]))) {
                    if (istModulElement(elementart(Zelle(p.x + i, p.y + j))))
                        modell.zelleEntfernen({p.x + i, p.y + j}, false);
                    modell.signaleLeeren({p.x + i, p.y + j});
                    modell.handWorteLeeren({p.x + i, p.y + j});
                }
    // Constructed before the key, so boxes the paste shows are answered.
    Antworten antworten;
    PultZelleWaehlen(p.x, p.y);
    auswahlWerkzeug();
    Pult_KeyUp('V', 2);
    if (!passt) return;
    for (int i = 0; i <= AblageDX; ++i)
        for (int j = 0; j <= AblageDY; ++j)
            if (istModulElement(elementart(Ablage[size_t(i)][size_t(j)])))
                zurueckgebracht({p.x + i, p.y + j}, m_ablage.value(i * 100 + j));
}

void Haende::rueckgaengig() {
    melden(QStringLiteral("undo"));
    // What the cell holds now leaves its stations; what comes back has no role.
    const bool zurueck =
        UndoGueltig != 0 && UndoX >= 1 && UndoY >= 1 && UndoX <= DimensionenX && UndoY <= DimensionenY;
    if (zurueck && istModulElement(elementart(Zelle(UndoX, UndoY))))
        modell.zelleEntfernen({UndoX, UndoY}, false);
    const P p{UndoX, UndoY};
    Antworten antworten;
    auswahlWerkzeug();
    Pult_KeyUp('Z', 2);
    if (!zurueck) return;
    // The snapshot is restored only when it belongs to the cell being undone; otherwise the cell
    // is just cleared.
    if (m_undo.first == p) {
        zurueckgebracht(p, m_undo.second);
    } else {
        modell.signaleLeeren(p);
        modell.handWorteLeeren(p);
    }
}

void Haende::modulSetzen(P p, int adr, int32_t art) {
    melden(QStringLiteral("receiver placed at %1/%2, address %3, article %4")
               .arg(p.x)
               .arg(p.y)
               .arg(adr)
               .arg(art));
    geloescht(p);
    AuswahlElement = int16_t(katalogIndex(ElementEmpfaengerErster));
    AuswahlWerkzeug = false;
    zelleKlick(p.x, p.y);
    auswahlWerkzeug();
    // The address is set through the address window after placing, via adresse.
    adresse(p, adr, art);
}

void Haende::zuruecksetzen(P p) {
    melden(QStringLiteral("Modul zurücksetzen %1/%2").arg(p.x).arg(p.y));
    const XYZelle& z = Zelle(p.x, p.y);
    // Removal uses the module's main cell, found by Modulzelle, and skips input 2 without a
    // partner.
    if (istEmpfaengerOderSensorElement(elementart(z)) && z.ArtNr != 0 && !Eingang2_ohnePartner(z)) {
        int mx = p.x, my = p.y;
        Modulzelle(mx, my);
        modell.zelleEntfernen({mx, my}, true);
    }
    Antworten antworten;
    Bediener b;
    // Menu entry 0 waits for a pick on the plan; the Bediener answers it with a click on p.
    b.pick(klickAuf(p));
    konf(0);
    aufraeumen();
}

void Haende::adresse(P p, int adr, int32_t art) {
    melden(QStringLiteral("address %1 (article %2) for %3/%4").arg(adr).arg(art).arg(p.x).arg(p.y));
    // A single sensor holds no station function: the module is reset first.
    const XYZelle& z = Zelle(p.x, p.y);
    // The address written renews only the stations' words made of it.
    streng = true;
    // The model resets the module only when the address is free, an article is given, its module
    // group is 4 and it holds a station function. streng then goes back to false.
    if (!adresseBelegt(p.x, p.y, adr) && art != 0 && Modulgruppe(art, z.Version) == 4 &&
        z.BETR >= FktBhfEinfahrModul && z.BETR <= FktAusfahrAllg) {
        modell.zelleEntfernen(p, true);
        streng = false;
    }
    Antworten antworten;
    AktZelleX = p.x;
    AktZelleY = p.y;
    AdrEingabeZeigen();
    feld("AdrEingabe", "Adr_Txt1")->setText(QString::number(adr));
    if (art != 0) {
        auto* artikel = kind<QComboBox>("AdrEingabe", QStringLiteral("ArtNrCb"));
        artikel->setCurrentIndex(artikel->findText(QString::number(art)));
    }
    knopf("AdrEingabe", "OK_But")->click();
    // A window still shown means the OK was refused.
    if (QWidget* f = fenster("AdrEingabe")) f->hide(); // an address in use: given up
}

void Haende::uniAdresse(P p, int adr, int eingang) {
    melden(QStringLiteral("controller address %1, input %2 for %3/%4")
               .arg(adr)
               .arg(eingang + 1)
               .arg(p.x)
               .arg(p.y));
    Antworten antworten;
    AktZelleX = p.x;
    AktZelleY = p.y;
    UniAdrZeigen();
    feld("Uni_Adr", "Adr_Txt1")->setText(QString::number(adr));
    option("Uni_Adr", "ArtNrOpt(0)")->click();
    // eingang is the 0-based option index; the log shows it plus one.
    option("Uni_Adr", QStringLiteral("GleisNrOpt(%1)").arg(eingang).toLatin1().constData())->click();
    knopf("Uni_Adr", "OK_But")->click();
    if (QWidget* f = fenster("Uni_Adr")) f->close(); // the same address and input elsewhere
}

// ---------------------------------------------------------------- the configuration

void Haende::bahnhof(int nr, const QList<BhfAktion>& schritte, bool ok, const QString& neu) {
    // The log line lists every step with its track, picked cell, answer and edit.
    QStringList was;
    for (const BhfAktion& a : schritte)
        was << QStringLiteral("%1 %2 (%3/%4, %5: %6)")
                   .arg(QString::fromUtf8(BhfSchrittName[int(a.schritt)]))
                   .arg(a.gleis)
                   .arg(a.neu.x)
                   .arg(a.neu.y)
                   .arg(a.ja ? "Yes" : "No")
                   .arg(a.b.text());
    melden(
        QStringLiteral("station dialog: %1, %2, %3")
            .arg(neu.isEmpty() ? QStringLiteral("station %1").arg(nr) : QStringLiteral("new \"%1\"").arg(neu))
            .arg(was.join(QStringLiteral(", ")))
            .arg(ok ? "OK" : "abbrechen"));
    Antworten antworten;
    konf(5);
    auto* d = Zid_Bahnhof::vorhanden();
    QVERIFY(d && d->isVisible());
    if (!neu.isEmpty()) {
        d->BhfNeu_But->click();
        d->BhfNameTxt->setText(neu);
        // The free number is read before the click that creates the station, and that model record
        // is reset and named.
        const int frei = modell.freieNummer();
        d->BhfNeu->click();
        if (frei != 0) {
            MBahnhof& s = modell.bhf[size_t(frei)];
            s = MBahnhof{};
            s.name = neu;
        }
    } else if (const int i = d->BhfNameCombo->findData(nr); i >= 0) {
        d->BhfNameCombo->setCurrentIndex(i);
    }
    // What the use boxes show: stored by "neu", "konfigurieren" and OK.
    auto gezeigt = [&](bool& e, bool& a, bool& u) {
        const int s = d->BhfNameCombo->currentIndex() >= 0 ? d->BhfNameCombo->currentData().toInt() : 0;
        const MBahnhof& b = modell.bhf[size_t(s)];
        e = b.einfB;
        a = b.ausfB;
        u = b.umfB;
    };
    bool e = false, a = false, u = false;
    gezeigt(e, a, u);
    // What the station held when the dialog showed it: a use that changes
    // in the station since shows in its box.
    m_gemerkt = {e, a, u};
    // A new station comes with its boxes ticked; the bypass unticks itself
    // while the station has no managers.
    if (!neu.isEmpty()) e = a = true;
    // Stops once the dialog closed or no station is selected, for example after the station was
    // deleted.
    for (const BhfAktion& s : schritte) {
        if (!d->isVisible() || d->BhfNameCombo->currentIndex() < 0) break;
        bahnhofSchritt(d, s, e, a, u);
        aufraeumen("Zid_Bahnhof");
        // After a station deletion, the selection changes, so the remembered boxes are read
        // afresh.
        if (s.schritt == BhfSchritt::BahnhofLoeschen) {
            gezeigt(e, a, u);
            m_gemerkt = {e, a, u};
        }
        boxenFolgen(d, e, a, u);
        // A station that wrote a word meanwhile took it over.
        nachSchritt(abbilden());
    }
    if (!d->isVisible()) return;
    const int s = d->BhfNameCombo->currentIndex() >= 0 ? d->BhfNameCombo->currentData().toInt() : 0;
    (ok ? d->OK_But : d->Abbruch_But)->click();
    // Only an OK with a selected station stores the boxes.
    if (ok && s != 0) bahnhofOK(s, e, a, u);
}

// Only a box whose model value changed since m_gemerkt follows the model. If a plan edit removed
// the entry manager (einfB true to false), e becomes false. A box the user ticked whose model
// value is unchanged keeps its state.
void Haende::boxenFolgen(Zid_Bahnhof* d, bool& e, bool& a, bool& u) {
    if (d->BhfNameCombo->currentIndex() < 0) return;
    const MBahnhof& b = modell.bhf[size_t(d->BhfNameCombo->currentData().toInt())];
    bool* const box[3] = {&e, &a, &u};
    const bool jetzt[3] = {b.einfB, b.ausfB, b.umfB};
    for (size_t i = 0; i < 3; ++i)
        if (jetzt[i] != m_gemerkt[i]) *box[i] = m_gemerkt[i] = jetzt[i];
}

// For example, u true with a false leads to umfEntfernen and umfB false.
void Haende::bahnhofOK(int s, bool e, bool a, bool u) {
    MBahnhof& b = modell.bhf[size_t(s)];
    b.einfB = e;
    b.ausfB = a;
    // A bypass needs both managers in use, each able to run one: else its
    // ticked box stores none, and what it had goes.
    auto kann = [](P p) {
        return !p.leer() && Bhf_UmfahrModul(Zelle(p.x, p.y).ArtNr, Zelle(p.x, p.y).Version);
    };
    const bool umfahr = u && e && a && kann(b.einf) && kann(b.ausf);
    if (u && !umfahr) modell.umfEntfernen(s);
    b.umfB = umfahr;
}

// m_bhf and m_gleis tell the window handlers from fensterRegeln which station and track an OK
// belongs to. The Bediener answers picks and the track chooser only while this step runs.
void Haende::bahnhofSchritt(Zid_Bahnhof* d, const BhfAktion& a, bool& e, bool& au, bool& u) {
    const int s = d->BhfNameCombo->currentData().toInt();
    MBahnhof& b = modell.bhf[size_t(s)];
    auto speichern = [&] {
        b.einfB = e;
        b.ausfB = au;
        b.umfB = u;
        m_gemerkt = {e, au, u};
    };
    // -1 when the track is not listed in the combo.
    const int g = d->GleisCombo->findData(a.gleis);
    const int gewaehlt = d->GleisCombo->currentIndex() >= 0 ? d->GleisCombo->currentData().toInt() : 0;
    Antworten::ja() = a.ja;
    m_bhf = s;
    m_gleis = a.gleis;
    Bediener bed;
    bed.pick(klickAuf(a.neu));
    // Takes option t-1 if it is enabled, then OK.
    bed.bei("GleisAusw", [t = a.gleis] {
        if (auto* o = option("GleisAusw", QStringLiteral("GleisNrOpt(%1)").arg(t - 1).toLatin1().constData());
            o && o->isEnabled())
            o->click();
        knopf("GleisAusw", "OK_But")->click();
    });
    fensterRegeln(bed, a.b);
    // A module picked for role `fkt`; false when the pick does not take it.
    auto nehmen = [&](int fkt) {
        if (!nimmtRolle(a.neu)) return false;
        return modell.funktion(a.neu, fkt, hatFunktion(a.neu), a.ja);
    };
    switch (a.schritt) {
    case BhfSchritt::GleisLoeschen:
        if (g < 0) return;
        d->GleisCombo->setCurrentIndex(g);
        d->ClrGleis_But->click();
        modell.gleisEntfernen(s, a.gleis);
        return;
    case BhfSchritt::EinfAus:
        if (e) modell.einfEntfernen(s);
        e = false;
        d->EinfahrChk->setChecked(false);
        return;
    case BhfSchritt::AusfAus:
        if (au) modell.ausfEntfernen(s);
        au = false;
        d->AusfahrChk->setChecked(false);
        return;
    case BhfSchritt::UmfAus:
        if (u) modell.umfEntfernen(s);
        u = false;
        d->UmfahrChk->setChecked(false);
        return;
    case BhfSchritt::UmfAn:
        // Ticking it keeps u only when both managers can run a bypass; otherwise the model drops
        // the bypass.
        if (!u) {
            auto kann = [](P p) {
                return !p.leer() && Bhf_UmfahrModul(Zelle(p.x, p.y).ArtNr, Zelle(p.x, p.y).Version);
            };
            u = kann(b.einf) && kann(b.ausf);
            if (!u) modell.umfEntfernen(s);
        }
        d->UmfahrChk->setChecked(true);
        return;
    case BhfSchritt::BahnhofLoeschen:
        d->ClrBhf_But->click();
        modell.bahnhofLoeschen(s);
        return;
    case BhfSchritt::GleisKonfig:
        if (g < 0) return;
        d->GleisCombo->setCurrentIndex(g);
        d->Ausw_But[2]->click();
        boxenFolgen(d, e, au, u);
        speichern();
        return;
    case BhfSchritt::GleisNeu:
        if (!d->NewGl_But->isEnabled()) return;
        speichern();
        // An unlisted track takes the picked module.
        if (g < 0) {
            if (nehmen(FktBhfGleisModul)) b.gleis[size_t(a.gleis)] = a.neu;
        } else {
            // The chooser offers no listed track: the selected one is configured.
            m_gleis = gewaehlt;
        }
        d->NewGl_But->click();
        boxenFolgen(d, e, au, u);
        speichern();
        return;
    case BhfSchritt::EinfKonfig:
        e = true;
        d->EinfahrChk->setChecked(true);
        if (b.einf.leer() && nehmen(FktBhfEinfahrModul)) b.einf = a.neu;
        d->Ausw_But[0]->click();
        boxenFolgen(d, e, au, u);
        speichern();
        return;
    case BhfSchritt::AusfKonfig:
        au = true;
        d->AusfahrChk->setChecked(true);
        if (b.ausf.leer() && nehmen(FktBhfAusfahrModul)) b.ausf = a.neu;
        d->Ausw_But[1]->click();
        boxenFolgen(d, e, au, u);
        speichern();
        return;
    case BhfSchritt::UmfKonfig:
        if (!d->Ausw_But[3]->isEnabled()) return;
        // A default bypass address is set in the model when the station has none, before the
        // window opens.
        if (b.umfVirt == 0) b.umfVirt = Bhf_UmfVirtAdrVorgabe(s);
        d->Ausw_But[3]->click();
        return;
    case BhfSchritt::PlanEntf:
    case BhfSchritt::PlanRueckgaengig:
    case BhfSchritt::PlanEinfuegen:
        // A use the plan edit takes from the station (with its manager, or
        // the bypass with either manager) shows in its box (boxenFolgen):
        // OK does not store it again. A box ticked and not stored yet stays.
        if (a.schritt == BhfSchritt::PlanRueckgaengig)
            rueckgaengig();
        else if (!a.neu.leer())
            (a.schritt == BhfSchritt::PlanEntf ? entf(a.neu) : einfuegen(a.neu));
        return;
    }
}

// frage picks Opt(0) or Opt(1) in the entry question. manager 1 OKs the manager windows.
// Uni_Block's first showing toggles EinAus_But when manager is non-zero, and later showings close
// it with ok.
void Haende::modus(P p, int menu, int frage, int manager, bool ok) {
    melden(QStringLiteral("controller mode: menu %1 (%2) on %3/%4, manager window %5, %6")
               .arg(menu)
               .arg(frage)
               .arg(p.x)
               .arg(p.y)
               .arg(manager)
               .arg(ok ? "OK" : "abbrechen"));
    Antworten antworten;
    Bediener b;
    b.pick(klickAuf(p)).bei("Uni_Eiinf_Frage", [frage] {
        option("Uni_Eiinf_Frage", frage == 0 ? "Opt(0)" : "Opt(1)")->click();
        knopf("Uni_Eiinf_Frage", "OK_But")->click();
    });
    for (const char* n : {"Uni_Einf_Fst", "Uni_Ausf_Fst"})
        b.bei(n, [n, manager] { schliessen(n, manager == 1); });
    b.bei("Uni_Block", [ok, manager, n = 0]() mutable {
        if (n++ == 0 && manager != 0 && knopf("Uni_Block", "EinAus_But")->isVisible())
            knopf("Uni_Block", "EinAus_But")->click();
        else
            schliessen("Uni_Block", ok);
    });
    konf(menu);
    aufraeumen();
}

void Haende::funktion(P p, int menu, bool ja, const Bearbeitung& bearb) {
    melden(QStringLiteral("function menu %1 on %2/%3, %4, %5")
               .arg(menu)
               .arg(p.x)
               .arg(p.y)
               .arg(ja ? "Yes" : "No")
               .arg(bearb.text()));
    // Menu entries 1..4 map to receiver functions 0..3, and 6 and 7 to the general managers;
    // entries 0 and 5 have none.
    static const int fkt[8] = {-1, 0, 1, 2, 3, -1, FktEinfahrAllg, FktAusfahrAllg};
    // The model is told before the menu runs, because the program answers inside its own wait
    // loop.
    if (nimmtRolle(p)) modell.funktion(p, fkt[menu], hatFunktion(p), ja);
    Antworten antworten(ja);
    m_allg = p;
    Bediener b;
    b.pick(klickAuf(p));
    fensterRegeln(b, bearb);
    konf(menu);
    aufraeumen();
}

void Haende::einzelsensor(P p) {
    melden(QStringLiteral("single-sensor function on %1/%2").arg(p.x).arg(p.y));
    Antworten antworten;
    Bediener b;
    b.pick(klickAuf(p));
    konf(9);
    aufraeumen();
}

void Haende::oeffnen(P p, int gleis, const Bearbeitung& bearb) {
    melden(QStringLiteral("window of %1/%2, controller track %3 removed, %4")
               .arg(p.x)
               .arg(p.y)
               .arg(gleis)
               .arg(bearb.text()));
    Antworten antworten;
    auswahlWerkzeug();
    // The station and track the cell's window is for.
    m_bhf = modell.dialogStation(p, FktBhfGleisModul, &m_gleis);
    if (m_bhf == 0) m_bhf = modell.dialogStation(p, FktBhfAusfahrModul);
    m_allg = p;
    const bool ok = bearb.ok;
    const Abbruch wie = bearb.abbruch;
    Bediener b;
    b.bei("Uni_Block", [gleis, ok, wie, n = 0]() mutable {
        if (n++ == 0 && gleis != 0 && knopf("Uni_Block", "EinAus_But")->isVisible())
            knopf("Uni_Block", "EinAus_But")->click();
        else
            schliessen("Uni_Block", ok, wie);
    });
    for (const char* n : {"Uni_Einf_Fst", "Uni_Ausf_Fst"})
        b.bei(n, [n, gleis, ok, wie] {
            // A non-zero gleis removes that controller track (button index gleis-1) before the
            // window closes.
            if (gleis != 0) kind<QPushButton>(n, QStringLiteral("BhfGlClr_But_%1").arg(gleis - 1))->click();
            schliessen(n, ok, wie);
        });
    fensterRegeln(b, bearb);
    zelleKlick(p.x, p.y);
    aufraeumen();
}
