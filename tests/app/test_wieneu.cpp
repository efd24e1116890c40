// Every edit leaves stations, controllers and managers as a fresh build of
// the same plan would: after each action (a plan edit, a window's OK or
// abbrechen, a module reset, a new address) the records name only cells
// that hold their role, and every LNCV equals what the same end state gives
// when it is entered anew and confirmed (wieneu.h).
//
// The actions come from one table. Fixed sequences show the faults that
// were seen; a random walk with fixed seeds strings the actions together.
#include "wieneu.h"

#include "app/forms/mainwin.h"
#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "plan/adressen.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "stations/forms/zidbahnhof.h"
#include "support/ablauf.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"
#include "unictl/forms/uni_adr.h"
#include "unictl/unilncv.h"
#include "unictl/unimanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace {
// The fixture's cells.
struct P {
    int x, y;
};
// Station 1 "Nord" of the station dialog: entry and exit manager, tracks
// 1..3 (modules 61..63), a bypass; station 2 "Süd": managers and two tracks.
constexpr P NordE{1, 2}, NordA{7, 2}, NordG[3] = {{3, 2}, {4, 2}, {5, 2}};
constexpr P SuedE{1, 4}, SuedA{7, 4}, SuedG[2] = {{3, 4}, {4, 4}};
// Station 3: a general entry manager watching two modules without function.
constexpr P AllgE{1, 6}, AllgG[2] = {{3, 6}, {4, 6}};
// Controller 21 (main cell and input 2) runs the entry manager of station 4
// in the mode that marks its tracks; its track 1 is input 3 of controller 25.
constexpr P UniA{1, 8}, UniA2{2, 8}, UniB{5, 8}, UniB3{7, 8};
// A single sensor, and two modules that belong to nothing.
constexpr P Sensor1{9, 2}, Sensor2{9, 3}, Frei1{9, 5}, Frei2{9, 6};

constexpr int TasteEntf = 46;

XYZelle& modul(P p, int kind, int32_t art, int adr, int16_t betr = FktKeine) {
    SetzePultElementBei(p.x, p.y, katalogIndex(kind));
    XYZelle& z = XY[size_t(p.x)][size_t(p.y)];
    z.ArtNr = art;
    z.Version = 1;
    z.LNCV[LNCV_Moduladresse] = int16_t(adr);
    set_modul_optionen(p.x, p.y);
    z.BETR = betr;
    return z;
}

XYZelle& uniBlock(P p, P haupt, int adr, int eingang, int16_t betr) {
    XYZelle& z = modul(p, ElementUniBlockWaagerecht, Artikel45380, 0, betr);
    z.Version = 0;
    z.SenStat = (p.x == haupt.x && p.y == haupt.y) ? UniHauptzelle : UniWeitererBlock;
    z.SenX = int16_t(haupt.x);
    z.SenY = int16_t(haupt.y);
    z.GleisIDX = int16_t(eingang);
    XY[size_t(haupt.x)][size_t(haupt.y)].LNCV[UniLNCV_Moduladresse] = int16_t(adr);
    return z;
}

// Route `seite` of slot t of station nr, named as its dialog names it.
void route(int nr, int t, int seite, const QString& zeile, int16_t ausloesen, const QString& text, int umf) {
    AktBhf = int16_t(nr);
    AktGleis = int16_t(t);
    BhfSatz& b = Bhf[size_t(nr)];
    int16_t& fs = seite == FSSeiteEinfahrt ? b.EinfFS[size_t(t)] : b.AusfFS[size_t(t)];
    FS_speichern({zeile}, fs, seite, text, umf);
    FS[size_t(fs)].Ausloesen = ausloesen;
}

void dialogBahnhof(int nr, const char* name, P e, P a, const P* gleise, int anz) {
    BhfSatz& b = Bhf[size_t(nr)];
    b.Name = QString::fromUtf8(name);
    b.EinfX = int16_t(e.x);
    b.EinfY = int16_t(e.y);
    b.AusfX = int16_t(a.x);
    b.AusfY = int16_t(a.y);
    b.EinfBenutzen = b.AusfBenutzen = 1;
    XYZelle& ez = modul(e, ElementEmpfaengerErster, Artikel45160, 10 * nr, FktBhfEinfahrModul);
    ez.BhfIDX = int16_t(nr);
    ez.BlkZustMeld = 1;
    ez.LNCV[LNCV_Betriebscode] = Betriebscode(CodeEinfahrt, 1);
    ez.LNCV[LNCV_SigAdr] = int16_t(30 + nr);
    ez.LNCV[LNCV_ZusSchaltfkt1] = int16_t(400 + 10 * nr);
    XYZelle& az = modul(a, ElementEmpfaengerErster, Artikel45160, 10 * nr + 1, FktBhfAusfahrModul);
    az.BhfIDX = int16_t(nr);
    az.BlkZustMeld = 1;
    az.LNCV[LNCV_Betriebscode] = Betriebscode(CodeAusfahrtZyklisch, 1);
    for (int t = 1; t <= anz; ++t) {
        const P g = gleise[t - 1];
        XYZelle& gz =
            modul(g, ElementEmpfaengerErster, Artikel45260, 60 + 5 * (nr - 1) + t, FktBhfGleisModul);
        gz.BhfIDX = int16_t(nr);
        gz.GleisIDX = int16_t(t);
        gz.LNCV[LNCV_Betriebscode] = 23;
        b.GleisX[size_t(t)] = int16_t(g.x);
        b.GleisY[size_t(t)] = int16_t(g.y);
        ++b.GleisAnz;
        route(nr, t, FSSeiteEinfahrt, QStringLiteral("W%1 rot").arg(t), int16_t(1000 * nr + t),
              QStringLiteral("Einfahrt"), BhfUmfIdx);
        route(nr, t, FSSeiteAusfahrt, QStringLiteral("W%1 grün").arg(t), int16_t(1000 * nr + 1000 + t),
              QStringLiteral("Ausfahrt"), BhfUmfIdx);
    }
    ez.LNCV[22] = 3; // track 1 takes loco 3 only
    route(nr, BhfUmfIdx, FSSeiteAusfahrt, QStringLiteral("S9 rot"), 20020,
          QStringLiteral("Ausfahr-Sig. auf Halt"), BhfUmfIdx);
}

// The fixture's project, built as the windows' OKs would build it.
void anlage() {
    dialogBahnhof(1, "Nord", NordE, NordA, NordG, 3);
    BhfSatz& nord = Bhf[1];
    nord.UmfBenutzen = 1;
    nord.UmfMagAdr = 100;
    nord.UmfVirtAdr = 4094;
    route(1, BhfUmfIdx, FSSeiteEinfahrt, QStringLiteral("W5 grün"), 555, QStringLiteral("Umfahrgleis"),
          BhfUmfIdx);
    dialogBahnhof(2, "Süd", SuedE, SuedA, SuedG, 2);

    BhfSatz& allg = Bhf[3];
    allg.Name = QStringLiteral("Einfahrmanager 1 - 6");
    allg.Typ = 1;
    allg.GleisAnz = -1;
    allg.EinfX = int16_t(AllgE.x);
    allg.EinfY = int16_t(AllgE.y);
    allg.EinfBenutzen = 1;
    XYZelle& ge = modul(AllgE, ElementEmpfaengerErster, Artikel45160, 40, FktEinfahrAllg);
    ge.BhfIDX = 3;
    ge.LNCV[LNCV_Betriebscode] = Betriebscode(CodeEinfahrt, ge.BlkZustMeld);
    ge.LNCV[LNCV_SigAdr] = 30;
    ge.LNCV[LNCV_ZusSchaltfkt1] = 410;
    for (int t = 1; t <= 2; ++t) {
        modul(AllgG[t - 1], ElementEmpfaengerErster, Artikel45260, 70 + t);
        allg.GleisX[size_t(t)] = int16_t(AllgG[t - 1].x);
        allg.GleisY[size_t(t)] = int16_t(AllgG[t - 1].y);
        route(3, t, FSSeiteEinfahrt, QStringLiteral("W%1 rot").arg(20 + t), int16_t(1100 + t), QString(),
              BhfUmfIdx);
    }

    XYZelle& a = uniBlock(UniA, UniA, 21, 1, FktUniEinfBhf);
    uniBlock(UniA2, UniA, 21, 2, FktUniBlock);
    uniBlock(UniB, UniB, 25, 1, FktUniBlock);
    XYZelle& b3 = uniBlock(UniB3, UniB, 25, 3, FktUniEinfBhf);
    XY[size_t(UniB.x)][size_t(UniB.y)].LNCV[UniBlockBasis(3) + UniBlk_MeldeAdr] = 301;
    BhfSatz& uni = Bhf[4];
    uni.Name = QStringLiteral("Einfahrmanager 1 - 8");
    uni.Typ = 1;
    uni.GleisAnz = -1;
    uni.EinfX = int16_t(UniA.x);
    uni.EinfY = int16_t(UniA.y);
    uni.EinfBenutzen = 1;
    uni.GleisX[1] = int16_t(UniB3.x);
    uni.GleisY[1] = int16_t(UniB3.y);
    a.BhfIDX = 4;
    a.LNCV[UniLNCV_EinfSig] = 5;
    b3.BhfIDX = 4;
    route(4, 1, FSSeiteEinfahrt, QStringLiteral("W12 rot"), 0, QString(), BhfUniUmfIdx);

    XYZelle& s1 = modul(Sensor1, ElementEingang1Waagerecht, Artikel45280, 50, 9);
    s1.SenStat = 1;
    XYZelle& s2 = modul(Sensor2, ElementEingang2Waagerecht, Artikel45280, 50, 9);
    s2.LNCV[LNCV_BlockStatRMAdr] = 51;
    s2.SenStat = 2;
    s2.SenX = int16_t(Sensor1.x);
    s2.SenY = int16_t(Sensor1.y);
    s2.BETR = FktKeine;
    modul(Frei1, ElementEmpfaengerErster, Artikel45160, 81);
    modul(Frei2, ElementEmpfaengerErster, Artikel45260, 82);
    Bhf_Anz = 4;
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y)
            SetzeText(x, y);
    einsetzen(neuGebaut(abbilden()));
}
} // namespace

namespace {
// The windows an action may leave open when a step did not come: closed by
// their abbrechen, so the next action starts from the plan.
const char* const Fenster[] = {"Zid_Frage",       "Uni_Eiinf_Frage",  "Zid_Pendel_Zeit", "Zid_Pendel_Signal",
                               "Zid_Aufenthalt",  "Zid_Blockstrecke", "Zid_Ausfahrm",    "Zid_Bahnhofsgleis",
                               "Zid_Umfahrgleis", "Zid_Einf_allg",    "Zid_Ausf_allg",   "Uni_Einf_Fst",
                               "Uni_Ausf_Fst",    "Uni_Block",        "GleisAusw",       "Zid_Bahnhof"};

// The dialog of receiver function 0..3 (menu entries 1..4).
const char* const Funktionsfenster[] = {"Zid_Pendel_Zeit", "Zid_Pendel_Signal", "Zid_Aufenthalt",
                                        "Zid_Blockstrecke"};

// OK or abbrechen of a shown window; an OK the window refuses (a value it
// does not take) is given up.
void schliessen(const char* name, bool ok) {
    if (QPushButton* k = knopf(name, ok ? "OK_But" : "Abbruch_But")) k->click();
    if (ok && fenster(name))
        if (QPushButton* k = knopf(name, "Abbruch_But")) k->click();
}

// Answers the windows the program shows while it waits in its own loops:
// at each tick, the first rule whose window is shown acts, as often as it
// is shown.
class Bediener : public QObject {
public:
    Bediener() {
        connect(&m_takt, &QTimer::timeout, this, [this] {
            for (const auto& [name, tun] : m_regeln)
                if (fenster(name)) {
                    tun();
                    return;
                }
        });
        m_takt.start(10);
    }
    Bediener& bei(const char* name, std::function<void()> tun) {
        m_regeln.push_back({name, std::move(tun)});
        return *this;
    }
    // The click that answers a pick on the plan; a pick that does not take
    // the cell (it waits on for another) is given up.
    Bediener& pick(std::function<void()> klick) {
        return bei("Zid_Frage", [klick, n = 0]() mutable {
            if (n++ == 0)
                klick();
            else
                knopf("Zid_Frage", "Abbruch_Cmd")->click();
        });
    }

private:
    std::vector<std::pair<const char*, std::function<void()>>> m_regeln;
    QTimer m_takt;
};

// Answers the questions and reports of the program by their text. A box no
// rule knows fails the test: a run-time error or a report the walk did not
// expect.
class Antworten {
public:
    explicit Antworten(bool ja = true) {
        m_vorher = setMsgBoxHandler([ja](const QString& text, int stil, const QString& titel) -> int {
            for (const char* frage : {"wird schon benutzt", "gelöscht werden?", "zurückgesetzt werden?"}) {
                if (!text.contains(QString::fromUtf8(frage))) continue;
                if (text.contains(QStringLiteral("Empfänger")) && !ja) return vbNo;
                return (stil & vbOKCancel) ? vbOK : vbYes;
            }
            for (const char* meldung :
                 {"gleicher Moduladresse", "Adresse schon vorhanden", "kann hier nicht eingesetzt werden",
                  "nicht belegt werden", "Einfahrmanager ist noch nicht definiert", "mit eigenem Bahnhof",
                  "kein oder mehrer Signale"})
                if (text.contains(QString::fromUtf8(meldung))) return msgBoxStandardAntwort(stil);
            failUnscripted(titel + QStringLiteral(": ") + text);
            return msgBoxStandardAntwort(stil);
        });
    }
    ~Antworten() { setMsgBoxHandler(std::move(m_vorher)); }

private:
    MsgBoxHandler m_vorher;
};

// The steps of the station dialog.
enum class BhfSchritt {
    GleisLoeschen,
    EinfAus,
    AusfAus,
    UmfAus,
    UmfAn,
    BahnhofLoeschen,
    GleisKonfig,
    GleisNeu,
    EinfKonfig,
    AusfKonfig,
    UmfKonfig,
};
constexpr int BhfSchritte = 11;
const char* const BhfSchrittName[] = {
    "Gleis löschen",           "entry box off",    "exit box off",
    "bypass box off",          "bypass box on",    "Bahnhof löschen",
    "track configured",        "new track",        "entry manager configured",
    "exit manager configured", "bypass configured"};
struct BhfAktion {
    BhfSchritt schritt;
    int gleis = 0;  // the track of a track step
    P neu{};        // the module a pick takes
    bool ok = true; // how the window that the step opens ends
};
} // namespace

class TestWieNeu : public QObject, MitHauptfenster {
    Q_OBJECT
    QStringList m_weg; // what was done, for the failure message
    std::mt19937 m_zufall;

    // ---- the user's hands ---------------------------------------------------
    void zelleKlick(int x, int y) {
        w->Pult->scrollTo(w->Pult->model()->index(y, x));
        QApplication::processEvents();
        klick(x, y);
    }
    std::function<void()> klickAuf(P p) {
        return [this, p] { zelleKlick(p.x, p.y); };
    }
    void konf(int i) { w->KonfMenu[size_t(i)]->trigger(); }
    static void auswahlWerkzeug() {
        AuswahlElement = 0;
        AuswahlWerkzeug = true;
    }
    static void aufraeumen() {
        for (const char* n : Fenster)
            if (fenster(n)) {
                if (QPushButton* k = knopf(n, "Abbruch_But"))
                    k->click();
                else if (QPushButton* k2 = knopf(n, "Abbruch_Cmd"))
                    k2->click();
                else
                    fenster(n)->close();
            }
    }
    void melden(const QString& was) { m_weg << was; }

public:
    // ---- the actions --------------------------------------------------------
    void entf(P p) {
        melden(QStringLiteral("Entf %1/%2").arg(p.x).arg(p.y));
        PultZelleWaehlen(p.x, p.y);
        Pult_KeyUp(TasteEntf, 0);
    }
    void loeschWerkzeug(P p) {
        melden(QStringLiteral("delete tool %1/%2").arg(p.x).arg(p.y));
        AuswahlElement = int16_t(katalogIndex(ElementLoeschen));
        AuswahlWerkzeug = false;
        zelleKlick(p.x, p.y);
        auswahlWerkzeug();
    }
    void ueberschreiben(P p) {
        melden(QStringLiteral("signal placed over %1/%2").arg(p.x).arg(p.y));
        AuswahlElement = int16_t(katalogIndex(ElementHauptsignal));
        AuswahlWerkzeug = false;
        zelleKlick(p.x, p.y);
        auswahlWerkzeug();
    }
    void bereich(P p, int dx, int dy) {
        auswahlWerkzeug();
        BereichAktiv = true;
        BereichX = p.x;
        BereichY = p.y;
        BereichDX = dx;
        BereichDY = dy;
    }
    void ausschneiden(P p, int dx, int dy) {
        melden(QStringLiteral("cut %1/%2 +%3/%4").arg(p.x).arg(p.y).arg(dx).arg(dy));
        bereich(p, dx, dy);
        Pult_KeyUp('X', 2);
    }
    void kopieren(P p, int dx, int dy) {
        melden(QStringLiteral("copy %1/%2 +%3/%4").arg(p.x).arg(p.y).arg(dx).arg(dy));
        bereich(p, dx, dy);
        Pult_KeyUp('C', 2);
    }
    void einfuegen(P p) {
        melden(QStringLiteral("paste at %1/%2").arg(p.x).arg(p.y));
        Antworten antworten;
        PultZelleWaehlen(p.x, p.y);
        auswahlWerkzeug();
        Pult_KeyUp('V', 2);
    }
    void rueckgaengig() {
        melden(QStringLiteral("undo"));
        auswahlWerkzeug();
        Pult_KeyUp('Z', 2);
    }
    // "Modul zurücksetzen" from the menu, the module picked on the plan.
    void zuruecksetzen(P p) {
        melden(QStringLiteral("Modul zurücksetzen %1/%2").arg(p.x).arg(p.y));
        Antworten antworten;
        Bediener b;
        b.pick(klickAuf(p));
        konf(0);
        aufraeumen();
    }
    // A new module address typed into the address dialog.
    void adresse(P p, int adr) {
        melden(QStringLiteral("address %1 for %2/%3").arg(adr).arg(p.x).arg(p.y));
        Antworten antworten;
        AktZelleX = p.x;
        AktZelleY = p.y;
        AdrEingabeZeigen();
        feld("AdrEingabe", "Adr_Txt1")->setText(QString::number(adr));
        knopf("AdrEingabe", "OK_But")->click();
        if (QWidget* f = fenster("AdrEingabe")) f->hide(); // an address in use: given up
    }
    // A controller block given address `adr` and input `eingang` (0..3).
    void uniAdresse(P p, int adr, int eingang) {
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
        option("Uni_Adr", QStringLiteral("GleisNrOpt(%1)").arg(eingang).toLatin1().constData())->click();
        knopf("Uni_Adr", "OK_But")->click();
        if (QWidget* f = fenster("Uni_Adr")) f->close(); // the same address and input elsewhere
    }
    // The station dialog: station `nr` chosen, its steps, then OK or abbrechen.
    void bahnhof(int nr, const QList<BhfAktion>& schritte, bool ok) {
        QStringList was;
        for (const BhfAktion& a : schritte)
            was << QStringLiteral("%1 %2 (%3/%4, %5)")
                       .arg(QString::fromUtf8(BhfSchrittName[int(a.schritt)]))
                       .arg(a.gleis)
                       .arg(a.neu.x)
                       .arg(a.neu.y)
                       .arg(a.ok ? "OK" : "abbrechen");
        melden(QStringLiteral("station dialog: station %1, %2, %3")
                   .arg(nr)
                   .arg(was.join(QStringLiteral(", ")))
                   .arg(ok ? "OK" : "abbrechen"));
        Antworten antworten;
        konf(5);
        auto* d = Zid_Bahnhof::vorhanden();
        QVERIFY(d && d->isVisible());
        const int i = d->BhfNameCombo->findData(nr);
        if (i >= 0) d->BhfNameCombo->setCurrentIndex(i);
        for (const BhfAktion& a : schritte) {
            if (!d->isVisible() || d->BhfNameCombo->currentIndex() < 0) break;
            bahnhofSchritt(d, a);
            aufraeumen();
        }
        if (d->isVisible()) (ok ? d->OK_But : d->Abbruch_But)->click();
    }
    void bahnhofSchritt(Zid_Bahnhof* d, const BhfAktion& a) {
        const int g = d->GleisCombo->findData(a.gleis);
        Bediener b;
        b.pick(klickAuf(a.neu));
        for (const char* n : {"Zid_Bahnhofsgleis", "Zid_Blockstrecke", "Zid_Ausfahrm", "Zid_Umfahrgleis"})
            b.bei(n, [n, ok = a.ok] { schliessen(n, ok); });
        b.bei("GleisAusw", [g = a.gleis] {
            if (auto* o =
                    option("GleisAusw", QStringLiteral("GleisNrOpt(%1)").arg(g - 1).toLatin1().constData());
                o && o->isEnabled())
                o->click();
            knopf("GleisAusw", "OK_But")->click();
        });
        switch (a.schritt) {
        case BhfSchritt::GleisLoeschen:
            if (g < 0) return;
            d->GleisCombo->setCurrentIndex(g);
            d->ClrGleis_But->click();
            return;
        case BhfSchritt::EinfAus:
            d->EinfahrChk->setChecked(false);
            return;
        case BhfSchritt::AusfAus:
            d->AusfahrChk->setChecked(false);
            return;
        case BhfSchritt::UmfAus:
            d->UmfahrChk->setChecked(false);
            return;
        case BhfSchritt::UmfAn:
            d->UmfahrChk->setChecked(true);
            return;
        case BhfSchritt::BahnhofLoeschen:
            d->ClrBhf_But->click();
            return;
        case BhfSchritt::GleisKonfig:
            if (g < 0) return;
            d->GleisCombo->setCurrentIndex(g);
            d->Ausw_But[2]->click();
            return;
        case BhfSchritt::GleisNeu:
            if (d->NewGl_But->isEnabled()) d->NewGl_But->click();
            return;
        case BhfSchritt::EinfKonfig:
            d->EinfahrChk->setChecked(true);
            d->Ausw_But[0]->click();
            return;
        case BhfSchritt::AusfKonfig:
            d->AusfahrChk->setChecked(true);
            d->Ausw_But[1]->click();
            return;
        case BhfSchritt::UmfKonfig:
            if (d->Ausw_But[3]->isEnabled()) d->Ausw_But[3]->click();
            return;
        }
    }
    // "Blockstrecke", "Einfahrmanager" or "Ausfahrmanager einrichten" (menu
    // 4, 6, 7) on a controller block: `frage` answers the entry question;
    // `manager` opens the manager window from the block dialog (1 OK, 2
    // abbrechen); the block dialog ends with OK or abbrechen.
    void modus(P p, int menu, int frage, int manager, bool ok) {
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
    // A receiver function (menu 1..4) picked onto module p: `ja` answers the
    // question about a module in use; its dialog ends with OK or abbrechen.
    void funktion(P p, int menu, bool ja, bool ok) {
        melden(QStringLiteral("function menu %1 on %2/%3, %4, %5")
                   .arg(menu)
                   .arg(p.x)
                   .arg(p.y)
                   .arg(ja ? "Yes" : "No")
                   .arg(ok ? "OK" : "abbrechen"));
        Antworten antworten(ja);
        const char* name = Funktionsfenster[menu - 1];
        Bediener b;
        b.pick(klickAuf(p)).bei(name, [name, ok] { schliessen(name, ok); });
        konf(menu);
        aufraeumen();
    }
    // A click with the selection tool opens the module's own window; in a
    // manager window (for a controller block through its block dialog)
    // track `gleis` is removed first when it is not 0. Every window ends
    // with OK or abbrechen.
    void oeffnen(P p, int gleis, bool ok) {
        melden(QStringLiteral("window of %1/%2, track %3 removed, %4")
                   .arg(p.x)
                   .arg(p.y)
                   .arg(gleis)
                   .arg(ok ? "OK" : "abbrechen"));
        Antworten antworten;
        auswahlWerkzeug();
        Bediener b;
        b.bei("Uni_Block", [gleis, ok, n = 0]() mutable {
            if (n++ == 0 && gleis != 0 && knopf("Uni_Block", "EinAus_But")->isVisible())
                knopf("Uni_Block", "EinAus_But")->click();
            else
                schliessen("Uni_Block", ok);
        });
        for (const char* n : {"Zid_Einf_allg", "Zid_Ausf_allg", "Uni_Einf_Fst", "Uni_Ausf_Fst"})
            b.bei(n, [n, gleis, ok] {
                // The controller's window numbers its tabs' buttons its own way.
                const QString name = QString::fromLatin1(n).startsWith(QLatin1String("Uni"))
                                         ? QStringLiteral("BhfGlClr_But_%1").arg(gleis - 1)
                                         : QStringLiteral("BhfGlClr_But(%1)").arg(gleis - 1);
                if (gleis != 0) kind<QPushButton>(n, name)->click();
                schliessen(n, ok);
            });
        for (const char* n : Fenster)
            b.bei(n, [n, ok] { schliessen(n, ok); });
        zelleKlick(p.x, p.y);
        aufraeumen();
    }

    // ---- choosing at random -----------------------------------------------
    int zufall(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_zufall); }
    bool muenze() { return zufall(2) == 0; }
    // The module cells of the plan that `passt` takes.
    static QList<P> module(const std::function<bool(const XYZelle&)>& passt) {
        QList<P> l;
        for (int x = 1; x <= DimensionenX; ++x)
            for (int y = 1; y <= DimensionenY; ++y) {
                const XYZelle& z = XY[size_t(x)][size_t(y)];
                if (istModulElement(ElementKatalog[size_t(z.ElementIDX)].ElementNr) && passt(z)) l << P{x, y};
            }
        return l;
    }
    static bool jedes(const XYZelle&) { return true; }
    static bool uni(const XYZelle& z) {
        return istUniBlockElement(ElementKatalog[size_t(z.ElementIDX)].ElementNr);
    }
    static bool empfaenger(const XYZelle& z) {
        return istEmpfaengerElement(ElementKatalog[size_t(z.ElementIDX)].ElementNr) && z.ArtNr != 0 &&
               z.SenStat == 0;
    }
    // The cells near the fixture, where pastes land.
    P irgendwo() { return {1 + zufall(10), 1 + zufall(10)}; }
    // A random one of `l`; false when there is none.
    bool waehle(const QList<P>& l, P& p) {
        if (l.isEmpty()) return false;
        p = l[zufall(int(l.size()))];
        return true;
    }

    // ---- the table ------------------------------------------------------------
    struct Eintrag {
        QString name;
        // A fixed sequence runs from the fixture, checked after every step;
        // a random entry draws its own cells and choices.
        QList<std::function<void(TestWieNeu&)>> folge;
        std::function<void(TestWieNeu&)> zufaellig;
    };
    static QList<Eintrag> tabelle() {
        using T = TestWieNeu;
        auto fest = [](const char* name, QList<std::function<void(T&)>> f) {
            return Eintrag{QString::fromUtf8(name), std::move(f), {}};
        };
        auto zuf = [](const char* name, std::function<void(T&)> f) {
            return Eintrag{QString::fromUtf8(name), {}, std::move(f)};
        };
        const P g3 = NordG[2];
        return {
            // 1: track 3 of station Nord freed without the station's OK.
            fest("track freed by Entf", {[g3](T& t) { t.entf(g3); }}),
            fest("track freed by the delete tool", {[g3](T& t) { t.loeschWerkzeug(g3); }}),
            fest("track freed by a cut", {[g3](T& t) { t.ausschneiden(g3, 0, 0); }}),
            fest("track freed by Modul zurücksetzen", {[g3](T& t) { t.zuruecksetzen(g3); }}),
            fest("Gleis löschen, abbrechen", {[](T& t) {
                     t.bahnhof(1, {{BhfSchritt::GleisLoeschen, 3}}, false);
                 }}),
            fest("bypass unticked, abbrechen", {[](T& t) { t.bahnhof(1, {{BhfSchritt::UmfAus}}, false); }}),
            // 2: a controller block that serves as a station track, deleted.
            fest("controller track block deleted", {[](T& t) { t.entf(UniB3); }}),
            // 3: a general entry manager deleted: its tracks' signals go.
            fest("general entry manager deleted", {[](T& t) { t.entf(AllgE); }}),
            // 4: a lone controller main cell holding a station, deleted.
            fest("lone controller main cell deleted",
                 {[](T& t) { t.entf(UniA2); }, [](T& t) { t.entf(UniA); }}),
            // 5: a further block with another station's mark becomes controller 30's main cell.
            fest("marked further block re-addressed", {[](T& t) { t.uniAdresse(UniB3, 30, 0); }}),
            // 6: cells placed by undo or paste without the station that listed them.
            fest("station track undone", {[g3](T& t) { t.entf(g3); }, [](T& t) { t.rueckgaengig(); }}),
            fest("station track pasted", {[g3](T& t) { t.kopieren(g3, 0, 0); },
                                          [](T& t) {
                                              t.einfuegen({6, 10});
                                          }}),
            fest("general entry manager pasted", {[](T& t) { t.kopieren(AllgE, 0, 0); },
                                                  [](T& t) {
                                                      t.einfuegen({6, 10});
                                                  }}),
            fest("controller main cell undone",
                 {[](T& t) { t.entf(UniA2); }, [](T& t) { t.entf(UniA); }, [](T& t) { t.rueckgaengig(); }}),
            // What held before and must go on holding.
            fest("controller manager switched from entry to exit",
                 {[](T& t) { t.modus(UniA2, 7, 0, 1, true); }}),
            fest("element placed over a track module", {[g3](T& t) { t.ueberschreiben(g3); }}),
            // A reset module stays a track of the manager's station that
            // watches it; the station writes its signals into it again.
            fest("watched module reset", {[](T& t) { t.zuruecksetzen(AllgG[0]); },
                                          [](T&) { QVERIFY(Bhf_fuehrt_Zelle(3, AllgG[0].x, AllgG[0].y)); }}),
            fest("general manager's track removed, abbrechen", {[](T& t) { t.oeffnen(AllgE, 1, false); }}),
            fest("controller manager's track removed, abbrechen", {[](T& t) { t.oeffnen(UniA, 1, false); }}),
            fest("new track picked, abbrechen", {[](T& t) {
                     t.bahnhof(2, {{BhfSchritt::GleisNeu, 3, Frei2, false}}, false);
                 }}),

            zuf("Entf",
                [](T& t) {
                    if (P p; t.waehle(module(jedes), p)) t.entf(p);
                }),
            zuf("delete tool",
                [](T& t) {
                    if (P p; t.waehle(module(jedes), p)) t.loeschWerkzeug(p);
                }),
            zuf("element placed over",
                [](T& t) {
                    if (P p; t.waehle(module(jedes), p)) t.ueberschreiben(p);
                }),
            zuf("cut",
                [](T& t) {
                    if (P p; t.waehle(module(jedes), p)) t.ausschneiden(p, t.zufall(3), t.zufall(2));
                }),
            zuf("copy",
                [](T& t) {
                    if (P p; t.waehle(module(jedes), p)) t.kopieren(p, t.zufall(3), t.zufall(2));
                }),
            zuf("paste", [](T& t) { t.einfuegen(t.irgendwo()); }),
            zuf("undo", [](T& t) { t.rueckgaengig(); }),
            zuf("Modul zurücksetzen",
                [](T& t) {
                    if (P p; t.waehle(module(jedes), p)) t.zuruecksetzen(p);
                }),
            zuf("address",
                [](T& t) {
                    if (P p; t.waehle(module(empfaenger), p)) t.adresse(p, 100 + t.zufall(100));
                }),
            zuf("controller address",
                [](T& t) {
                    const int adressen[] = {21, 25, 30, 31};
                    if (P p; t.waehle(module(uni), p)) t.uniAdresse(p, adressen[t.zufall(4)], t.zufall(4));
                }),
            zuf("station dialog",
                [](T& t) {
                    QList<BhfAktion> schritte;
                    for (int i = 0, n = 1 + t.zufall(3); i < n; ++i) {
                        BhfAktion a{BhfSchritt(t.zufall(BhfSchritte)), 1 + t.zufall(4), {}, t.muenze()};
                        t.waehle(module(empfaenger), a.neu);
                        schritte << a;
                    }
                    t.bahnhof(1 + t.zufall(2), schritte, t.muenze());
                }),
            zuf("controller mode",
                [](T& t) {
                    const int menues[] = {4, 6, 7};
                    if (P p; t.waehle(module(uni), p))
                        t.modus(p, menues[t.zufall(3)], t.zufall(2), t.zufall(3), t.muenze());
                }),
            zuf("function",
                [](T& t) {
                    if (P p; t.waehle(module(empfaenger), p))
                        t.funktion(p, 1 + t.zufall(4), t.muenze(), t.muenze());
                }),
            zuf("module window",
                [](T& t) {
                    auto mitFenster = [](const XYZelle& z) {
                        return (z.BETR >= 0 && z.BETR <= FktAusfahrAllg) ||
                               (z.BETR >= FktUniBlock && z.BETR <= FktUniAusf && z.ArtNr != 0);
                    };
                    if (P p; t.waehle(module(mitFenster), p))
                        t.oeffnen(p, t.muenze() ? 0 : 1 + t.zufall(2), t.muenze());
                }),
        };
    }

    // The rule after an action; the failure names the way that led there.
    void pruefen(const QString& wo) {
        const QStringList v = regelVerletzungen();
        if (v.isEmpty()) return;
        std::fprintf(stderr, "The way to the failure:\n  %s\n",
                     qPrintable(m_weg.join(QStringLiteral("\n  "))));
        QFAIL(qPrintable(wo + QStringLiteral("\n") + v.mid(0, 12).join(QLatin1Char('\n'))));
    }

private slots:
    void init() {
        QVERIFY(fensterAuf());
        w->resize(1400, 900);
        anlage();
        m_weg.clear();
        auswahlWerkzeug();
    }
    void cleanup() {
        aufraeumen();
        if (auto* d = Zid_Bahnhof::vorhanden()) d->hide();
        BhfDlgAktiv = false;
        fensterZu();
    }

    // The fixture itself is what a fresh build gives, with the values the
    // faults were seen with.
    void anlageWieNeu() {
        QCOMPARE(regelVerletzungen(), QStringList());
        const XYZelle& e = XY[size_t(NordE.x)][size_t(NordE.y)];
        const XYZelle& a = XY[size_t(NordA.x)][size_t(NordA.y)];
        QCOMPARE((QList<int>{e.LNCV[40], e.LNCV[41], a.LNCV[40], a.LNCV[41]}),
                 (QList<int>{63, 1003, 63, 2003}));
        const XYZelle& g = XY[size_t(AllgG[0].x)][size_t(AllgG[0].y)];
        QCOMPARE((QList<int>{g.LNCV[7], g.LNCV[8]}), (QList<int>{300, 411}));
        const XYZelle& m = XY[size_t(UniA.x)][size_t(UniA.y)];
        QCOMPARE((QList<int>{m.LNCV[60], m.LNCV[200]}), (QList<int>{301, 120}));
        QCOMPARE(ZellText(XY[size_t(UniB3.x)][size_t(UniB3.y)]), QStringLiteral("Block3/Einfm."));
    }

    void festeFolgen_data() {
        QTest::addColumn<int>("nr");
        const QList<Eintrag> t = tabelle();
        for (int i = 0; i < t.size(); ++i)
            if (!t[i].folge.isEmpty()) QTest::newRow(qPrintable(t[i].name)) << i;
    }
    void festeFolgen() {
        QFETCH(int, nr);
        const Eintrag e = tabelle()[nr];
        for (const auto& schritt : e.folge) {
            schritt(*this);
            pruefen(e.name);
            if (QTest::currentTestFailed()) return;
        }
    }

    // Random actions from the table, the rule checked after each.
    void zufallsweg_data() {
        QTest::addColumn<unsigned>("seed");
        for (unsigned s : {1u, 2u, 3u, 4u})
            QTest::addRow("seed %u", s) << s;
    }
    void zufallsweg() {
        QFETCH(unsigned, seed);
        m_zufall.seed(seed);
        QList<Eintrag> zufaellige;
        for (const Eintrag& e : tabelle())
            if (e.zufaellig) zufaellige << e;
        for (int schritt = 1; schritt <= 150; ++schritt) {
            const Eintrag& e = zufaellige[zufall(int(zufaellige.size()))];
            e.zufaellig(*this);
            pruefen(QStringLiteral("seed %1, step %2 (%3)").arg(seed).arg(schritt).arg(e.name));
            if (QTest::currentTestFailed()) return;
        }
    }
};

QTEST_MAIN(TestWieNeu)
#include "test_wieneu.moc"
