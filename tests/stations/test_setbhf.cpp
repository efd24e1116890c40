// A station turned into its modules' LNCVs: receiver managers with tracks,
// link and bypass; universal-controller route words and their sorting.
#include "bhffixture.h"

#include "automation/zusschalt.h"
#include "base/modulbindung.h"
#include "routes/fs.h"

#include <vector>

#include <QtTest>

namespace {
constexpr int16_t Merker = 777; // a value Set_bhf must leave alone

void fuellen(XYZelle& z, int von, int bis, int16_t wert) {
    for (int n = von; n <= bis; ++n)
        z.LNCV[size_t(n)] = wert;
}

void ausloesen(int16_t fs, int16_t wert) {
    FS[size_t(fs)].Ausloesen = wert;
}

// Station 1 "Süd" as the station dialog leaves it, every LNCV starting at 0:
// entry manager (2, 2) address 50 with entry signal 30 and extra switching
// command 411 when `einfManager`, else the station waits for one; exit
// manager (3, 2) address 51; `gleise` of the modules 61..63 in (5, 1..3)
// as tracks, each with an entry and an exit route; linked to the entry
// manager when there is one; a bypass when `umfahr`. Every module is on the
// plan whether the station uses it or not.
void sued(int gleise, bool umfahr, bool einfManager) {
    loadTestCatalogueAndNewPlan();
    XYZelle& e = empfaenger(2, 2, 50);
    empfaenger(3, 2, 51, 5);
    for (int t = 1; t <= 3; ++t)
        empfaenger(5, t, 60 + t);
    BhfSatz& b = bahnhof(1, "Süd");
    b.EinfBenutzen = 1;
    if (einfManager) {
        e.BETR = 4;
        e.LNCV[6] = 30;
        e.LNCV[7] = 411;
        einfahrmanager(1, 2, 2);
        b.VerkEinf = 1;
    }
    ausfahrmanager(1, 3, 2);
    XY[3][2].LNCV[2] = 9;
    for (int t = 1; t <= gleise; ++t) {
        gleis(1, t, 5, t);
        XY[5][size_t(t)].BETR = 6;
        ausloesen(route(1, t, 1, {QStringLiteral("W%1 rot").arg(t)}), int16_t(1000 + t));
        ausloesen(route(1, t, 2, {QStringLiteral("W%1 grün").arg(t)}), int16_t(2000 + t));
    }
    if (umfahr) {
        b.UmfBenutzen = 1;
        b.UmfMagAdr = 100;
        b.UmfVirtAdr = 2000;
        ausloesen(route(1, 11, 1, {"W5 grün"}, QStringLiteral("Umfahrgleis")), 555);
    }
    ausloesen(route(1, 11, 2, {"S9 rot"}, QStringLiteral("Ausfahr-Sig. auf Halt")), 20020);
}

struct Stand {
    std::vector<std::array<int16_t, LNCV_MAX + 1>> lncv;
    std::array<int16_t, 14> gleisX{}, gleisY{};
};

Stand stand() {
    Stand s;
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y)
            s.lncv.push_back(XY[size_t(x)][size_t(y)].LNCV);
    s.gleisX = Bhf[1].GleisX;
    s.gleisY = Bhf[1].GleisY;
    return s;
}

// The first cell whose LNCVs differ, for the failure message.
QString unterschied(const Stand& a, const Stand& b) {
    for (size_t i = 0; i < a.lncv.size(); ++i)
        for (size_t n = 0; n < a.lncv[i].size(); ++n)
            if (a.lncv[i][n] != b.lncv[i][n])
                return QStringLiteral("cell %1/%2 LNCV %3: %4, built fresh %5")
                    .arg(int(i) / DimensionenY + 1)
                    .arg(int(i) % DimensionenY + 1)
                    .arg(n)
                    .arg(a.lncv[i][n])
                    .arg(b.lncv[i][n]);
    if (a.gleisX != b.gleisX || a.gleisY != b.gleisY) return QStringLiteral("station tracks differ");
    return QString();
}
} // namespace

class TestSetBhf : public QObject {
    Q_OBJECT

    // Station 1 "Nord": entry manager (2, 2) address 50 with entry signal 30
    // and extra switching command 411, exit manager (3, 2) address 51,
    // tracks 1 and 2 watched by modules 61 and 62, linked, with bypass.
    XYZelle* e = nullptr;
    XYZelle* a = nullptr;
    XYZelle* g1 = nullptr;
    XYZelle* g2 = nullptr;

private slots:
    void init() {
        loadTestCatalogueAndNewPlan();
        BhfSatz& b = bahnhof(1, "Nord");
        e = &empfaenger(2, 2, 50, 4);
        a = &empfaenger(3, 2, 51, 5);
        g1 = &empfaenger(4, 4, 61, 6);
        g2 = &empfaenger(4, 5, 62, 6);
        einfahrmanager(1, 2, 2);
        ausfahrmanager(1, 3, 2);
        gleis(1, 1, 4, 4);
        gleis(1, 2, 4, 5);
        e->LNCV[6] = 30;
        e->LNCV[7] = 411;
        a->LNCV[2] = 9;
        fuellen(*e, 20, 127, Merker);
        fuellen(*a, 20, 127, Merker);
        e->LNCV[32] = 3;
        e->LNCV[33] = 20002;
        fuellen(*e, 34, 39, 0);
        ausloesen(route(1, 1, 1, {"W1 rot"}), 20010);
        ausloesen(route(1, 2, 1, {"W2 rot"}), 1233);
        ausloesen(route(1, 1, 2, {"W3 rot"}), 20011);
        route(1, 2, 2, {"W4 rot"});
        ausloesen(route(1, 11, 2, {"S9 rot"}, QStringLiteral("Ausfahr-Sig. auf Halt")), 20020);
        ausloesen(route(1, 11, 1, {"W5 grün"}, QStringLiteral("Umfahrgleis")), 555);
        b.VerkEinf = 1;
        b.UmfBenutzen = 1;
        b.UmfMagAdr = 100;
        b.UmfVirtAdr = 2000;
        // Slot 0 and cell (0, 0) stand for "none": nothing may come from them.
        FS[0].Ausloesen = 4444;
        FS[0].MagBfl[0] = QStringLiteral("W99 rot");
        XY[0][0].LNCV.fill(0);
    }

    void empfaengerBahnhof() {
        Set_bhf(1);
        QCOMPARE(int(a->LNCV[7]), 20020);
        const int erwartet[][4] = {{20, 61, 21, 20010}, {30, 62, 31, 1233}};
        for (const auto& w : erwartet) {
            QCOMPARE(int(e->LNCV[size_t(w[0])]), w[1]);
            QCOMPARE(int(e->LNCV[size_t(w[2])]), w[3]);
            QCOMPARE(int(a->LNCV[size_t(w[0])]), w[1]);
        }
        QCOMPARE(int(a->LNCV[21]), 20011);
        QCOMPARE(int(a->LNCV[31]), 0);
        for (XYZelle* g : {g1, g2}) {
            QCOMPARE(int(g->LNCV[7]), 300);
            QCOMPARE(int(g->LNCV[8]), 411);
        }
        // Tracks without module leave nothing in the managers: no address,
        // no trigger (tracks 3..10).
        for (int k = 3; k <= 10; ++k)
            for (XYZelle* m : {e, a}) {
                QCOMPARE(int(m->LNCV[size_t(10 * k + 10)]), 0);
                QCOMPARE(int(m->LNCV[size_t(10 * k + 11)]), 0);
            }
        // Linked: the entry manager's loco lists and address.
        for (int n = 32; n <= 39; ++n)
            QCOMPARE(a->LNCV[size_t(n)], e->LNCV[size_t(n)]);
        QCOMPARE(a->LNCV[42], Merker); // a copy of the entry manager's value
        QCOMPARE(int(a->LNCV[13]), 50);
        // Bypass.
        QCOMPARE(int(e->LNCV[13]), 100);
        QCOMPARE(int(e->LNCV[120]), 2000);
        QCOMPARE(e->LNCV[121], Merker);
        QCOMPARE(int(a->LNCV[120]), 2000);
        QCOMPARE(int(a->LNCV[121]), 555);
        QCOMPARE(int(a->LNCV[122]), 300);
        QCOMPARE(int(a->LNCV[123]), 411);
        QCOMPARE(XY[0][0].LNCV, (std::array<int16_t, LNCV_MAX + 1>{}));
        // The same table gives the same values again.
        const auto vorE = e->LNCV, vorA = a->LNCV;
        Set_bhf(1);
        QVERIFY(e->LNCV == vorE && a->LNCV == vorA);
    }

    void ohneVerknuepfung_data() {
        QTest::addColumn<int>("lncv2");
        QTest::addColumn<bool>("listenBleiben");
        QTest::newRow("cyclic") << 9 << false;
        QTest::newRow("mode 11") << 11 << true;
        QTest::newRow("mode 28") << 28 << true;
        QTest::newRow("mode 13") << 13 << false;
    }
    void ohneVerknuepfung() {
        QFETCH(int, lncv2);
        QFETCH(bool, listenBleiben);
        Bhf[1].VerkEinf = 0;
        a->LNCV[2] = int16_t(lncv2);
        Set_bhf(1);
        QCOMPARE(int(a->LNCV[13]), 0);
        for (int n : {22, 29, 112, 119})
            QCOMPARE(a->LNCV[size_t(n)], listenBleiben ? Merker : int16_t(0));
    }

    // The entry manager's extra command emptied where it is written: the
    // words the station wrote from it go, a value of the module's own stays;
    // a value set anew is written into the tracks at once.
    void zusatzbefehlGeaendert_data() {
        QTest::addColumn<int>("neu");
        QTest::addColumn<bool>("eigenerWert");
        QTest::addColumn<bool>("schaltfenster");
        QTest::addColumn<QList<int>>("danach"); // g1 LNCV8, g2 LNCV8, exit LNCV123
        QTest::newRow("emptied") << 0 << false << false << QList<int>{0, 0, 0};
        QTest::newRow("emptied, the module's own value stays")
            << 0 << true << false << QList<int>{0, 1231, 0};
        QTest::newRow("emptied in the extra switching functions")
            << 0 << false << true << QList<int>{0, 0, 0};
        QTest::newRow("set anew") << 500 << false << false << QList<int>{501, 501, 501};
    }
    void zusatzbefehlGeaendert() {
        QFETCH(int, neu);
        QFETCH(bool, eigenerWert);
        QFETCH(bool, schaltfenster);
        QFETCH(QList<int>, danach);
        Set_bhf(1);
        if (eigenerWert) g2->LNCV[8] = 1231;
        if (schaltfenster) {
            ZusSchaltWert = {neu, e->LNCV[8]};
            ZusSchalt_schreiben(2, 2, false);
        } else {
            e->LNCV[7] = int16_t(neu);
            Bhf_Modul_geaendert(2, 2);
        }
        QCOMPARE((QList<int>{g1->LNCV[8], g2->LNCV[8], a->LNCV[123]}), danach);
        if (neu == 0) return;
        Set_bhf(1);
        QCOMPARE((QList<int>{g1->LNCV[8], g2->LNCV[8], a->LNCV[123]}), (QList<int>{501, 501, 501}));
    }

    // The station knows the words of its last writing: the next writing
    // takes back those it no longer writes, where the cell still holds the
    // module and the value it wrote; anything else's value stays.
    void worteZuruecknehmen_data() {
        QTest::addColumn<int>("fall");
        QTest::addColumn<QList<int>>("danach"); // g1 LNCV7, g1 LNCV8, g2 LNCV7, g2 LNCV8
        QTest::newRow("extra command emptied") << 0 << QList<int>{300, 0, 300, 0};
        QTest::newRow("a value written since stays") << 1 << QList<int>{300, 0, 300, 1231};
        QTest::newRow("another module in the cell since") << 2 << QList<int>{300, 411, 300, 0};
        QTest::newRow("track 2 no longer named") << 3 << QList<int>{300, 411, 0, 0};
        QTest::newRow("track 2 also another station's track") << 4 << QList<int>{300, 411, 300, 411};
        QTest::newRow("words taken up as after a load") << 5 << QList<int>{300, 0, 300, 0};
        QTest::newRow("a writing broken off takes back nothing") << 6 << QList<int>{300, 411, 300, 411};
    }
    void worteZuruecknehmen() {
        QFETCH(int, fall);
        QFETCH(QList<int>, danach);
        Set_bhf(1);
        QCOMPARE((QList<int>{g1->LNCV[7], g1->LNCV[8], g2->LNCV[7], g2->LNCV[8]}),
                 (QList<int>{300, 411, 300, 411}));
        TempProgramFolder prog;
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        switch (fall) {
        case 1:
            g2->LNCV[8] = 1231;
            break;
        case 2:
            Modul_abgeloest(4, 4);
            break;
        case 3:
            Bhf[1].GleisX[2] = Bhf[1].GleisY[2] = 0;
            break;
        case 4: {
            // Station 2, with an entry manager of the same signals, watches
            // module 62 too.
            bahnhof(2, "Einfahrmanager 6 - 6");
            Bhf[2].GleisAnz = -1;
            XYZelle& e2 = empfaenger(6, 6, 52, FktEinfahrAllg);
            e2.LNCV[6] = 30;
            e2.LNCV[7] = 411;
            einfahrmanager(2, 6, 6);
            Bhf[2].GleisX[1] = 4;
            Bhf[2].GleisY[1] = 5;
            Set_bhf(2);
            Bhf[1].GleisX[2] = Bhf[1].GleisY[2] = 0;
            break;
        }
        case 5:
            Bhf_Worte_vergessen();
            Bhf_Worte_aufnehmen();
            break;
        case 6:
            e->LNCV[6] = 3277; // × 10 does not fit: the writing breaks off
            break;
        default:
            break;
        }
        if (fall != 3 && fall != 4) e->LNCV[7] = 0;
        Set_bhf(1);
        QCOMPARE((QList<int>{g1->LNCV[7], g1->LNCV[8], g2->LNCV[7], g2->LNCV[8]}), danach);
    }

    // A value typed over a station's word: a writing that follows a value
    // written elsewhere keeps it; one that follows a change of what the word
    // is made of, or the station's own OK, writes the station's value. A
    // word as a loaded file holds it stays the same way.
    void getippterWert_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("wert");
        QTest::addColumn<int>("was");
        QTest::addColumn<int>("soll");
        QTest::newRow("entry manager's track address, a write elsewhere") << 2 << 2 << 20 << 96 << 0 << 96;
        QTest::newRow("entry manager's track address, the track's address changed")
            << 2 << 2 << 20 << 96 << 1 << 70;
        QTest::newRow("entry manager's track address, the station's OK") << 2 << 2 << 20 << 96 << 2 << 61;
        QTest::newRow("exit manager's extra command, a write elsewhere") << 3 << 2 << 123 << 5 << 0 << 5;
        QTest::newRow("exit manager's extra command, the entry manager's changed")
            << 3 << 2 << 123 << 5 << 3 << 501;
        QTest::newRow("track module's signal command, a write elsewhere") << 4 << 4 << 7 << 99 << 0 << 99;
        QTest::newRow("track module's signal command, the entry signal changed")
            << 4 << 4 << 7 << 99 << 4 << 310;
        QTest::newRow("track module's signal command, another module in the cell")
            << 4 << 4 << 7 << 99 << 5 << 300;
        QTest::newRow("exit manager's copy of a loco list, a write elsewhere") << 3 << 2 << 32 << 9 << 0 << 9;
        QTest::newRow("exit manager's copy of a loco list, the entry manager's list changed")
            << 3 << 2 << 32 << 9 << 6 << 4;
        QTest::newRow("entry manager's track address as a file holds it, a write elsewhere")
            << 2 << 2 << 20 << 96 << 7 << 96;
        // The module's own window writes the station's word: the station's wins.
        QTest::newRow("track module's signal command, its own extra switching functions window")
            << 4 << 4 << 7 << 99 << 8 << 300;
    }
    void getippterWert() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, n);
        QFETCH(int, wert);
        QFETCH(int, was);
        QFETCH(int, soll);
        ScriptedMsgBox boxen;
        Set_bhf(1);
        int16_t& w = XY[size_t(x)][size_t(y)].LNCV[size_t(n)];
        w = int16_t(wert);
        Bhf_Modul_geaendert(x, y);
        QCOMPARE(int(w), wert);
        switch (was) {
        case 1:
            g1->LNCV[0] = 70;
            Bhf_Modul_geaendert(4, 4);
            break;
        case 2:
            Set_bhf(1);
            break;
        case 3:
            e->LNCV[7] = 500;
            Bhf_Modul_geaendert(2, 2);
            break;
        case 4:
            e->LNCV[6] = 31;
            Bhf_Modul_geaendert(2, 2);
            break;
        case 5:
            Modul_abgeloest(4, 4);
            Bhf_Modul_geaendert(4, 4);
            break;
        case 6:
            e->LNCV[32] = 4;
            Bhf_Modul_geaendert(2, 2);
            break;
        case 8:
            ZusSchaltWert = {990, 0};
            ZusSchalt_schreiben(4, 4, false);
            break;
        case 7:
            Bhf_Worte_aufnehmen();
            [[fallthrough]];
        default:
            g2->LNCV[50] = 5;
            Bhf_Modul_geaendert(4, 5);
            break;
        }
        QCOMPARE(int(w), soll);
        QCOMPARE(boxen.shown().size(), 0);
    }

    // Module 62 is track 2 of Nord and track 1 of station 2, whose entry
    // manager has the signal 40: the word both write ends as the later
    // station in the table writes it, whichever of them follows a change.
    void geteiltesWort() {
        ScriptedMsgBox boxen;
        bahnhof(2, "Einfahrmanager 6 - 6");
        Bhf[2].GleisAnz = -1;
        XYZelle& e2 = empfaenger(6, 6, 52, FktEinfahrAllg);
        e2.LNCV[6] = 40;
        einfahrmanager(2, 6, 6);
        Bhf[2].GleisX[1] = 4;
        Bhf[2].GleisY[1] = 5;
        Set_bhf(2);
        Set_bhf(1);
        Bhf_alle_schreiben();
        QCOMPARE((QList<int>{g1->LNCV[7], g2->LNCV[7]}), (QList<int>{300, 400}));
        e->LNCV[6] = 31;
        Bhf_Modul_geaendert(2, 2);
        QCOMPARE((QList<int>{g1->LNCV[7], g2->LNCV[7]}), (QList<int>{310, 400}));
        e2.LNCV[6] = 41;
        Bhf_Modul_geaendert(6, 6);
        QCOMPARE((QList<int>{g1->LNCV[7], g2->LNCV[7]}), (QList<int>{310, 410}));
        // Station 2 no longer watches it: Nord's command stands there.
        Bhf[2].GleisX[1] = Bhf[2].GleisY[1] = 0;
        Set_bhf(2);
        QCOMPARE(g2->LNCV[7], int16_t(310));
    }

    // An overflow in the station's words is told when the value that
    // causes it is written and when the station is taken up after a load;
    // writings that follow other values do not tell it again, the station's
    // own OK does.
    void ueberlaufEinmal() {
        TempProgramFolder prog;
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        auto neue = [&boxen, gezaehlt = qsizetype(0)]() mutable {
            const qsizetype n = boxen.shown().size() - gezaehlt;
            gezaehlt = boxen.shown().size();
            return int(n);
        };
        Set_bhf(1);
        e->LNCV[6] = 4000;
        Bhf_Modul_geaendert(2, 2);
        QCOMPARE(neue(), 1);
        QCOMPARE(boxen.shown().last().titel, QStringLiteral("--- Programmfehler ---"));
        g2->LNCV[50] = 5;
        Bhf_Modul_geaendert(4, 5);
        Bhf_alle_schreiben();
        QCOMPARE(neue(), 0);
        Set_bhf(1);
        QCOMPARE(neue(), 1);
        Bhf_Worte_vergessen();
        Bhf_Worte_aufnehmen();
        QCOMPARE(neue(), 1);
        Bhf_Modul_geaendert(4, 5);
        QCOMPARE(neue(), 0);
        e->LNCV[6] = 40;
        Bhf_Modul_geaendert(2, 2);
        QCOMPARE(neue(), 0);
        QCOMPARE(g1->LNCV[7], int16_t(400));
        e->LNCV[6] = 4000;
        Bhf_Modul_geaendert(2, 2);
        QCOMPARE(neue(), 1);
    }

    void ohneUmfahrgleisUndZusatzbefehl() {
        Bhf[1].UmfBenutzen = 0;
        e->LNCV[7] = 0;
        e->LNCV[13] = Merker;
        g1->LNCV[8] = Merker;
        e->LNCV[122] = e->LNCV[123] = Merker;
        Set_bhf(1);
        for (XYZelle* m : {e, a})
            for (int n = 120; n <= (m == e ? 121 : 123); ++n)
                QCOMPARE(int(m->LNCV[size_t(n)]), 0);
        // In the entry manager these are the first entries of the bypass loco
        // list: they go when the bypass goes, not with every writing.
        QCOMPARE((QList<int>{e->LNCV[122], e->LNCV[123]}), (QList<int>{Merker, Merker}));
        QCOMPARE(g1->LNCV[8], Merker);
        QCOMPARE(int(e->LNCV[13]), 0); // the bypass accessory goes with the bypass
    }

    void nurAusfahrmanager() {
        // An exit manager linked to an entry manager that is not there: the
        // lists and the link read as empty, and cell (0, 0) stays untouched.
        BhfSatz& b = Bhf[1];
        b.EinfX = b.EinfY = 0;
        b.EinfBenutzen = 0;
        Set_bhf(1);
        QCOMPARE(int(a->LNCV[20]), 61);
        QCOMPARE(int(a->LNCV[21]), 20011);
        for (int n = 32; n <= 39; ++n)
            QCOMPARE(int(a->LNCV[size_t(n)]), 0);
        QCOMPARE(int(a->LNCV[13]), 0);
        QCOMPARE(int(a->LNCV[122]), Merker); // needs the entry manager
        QCOMPARE(XY[0][0].LNCV, (std::array<int16_t, LNCV_MAX + 1>{}));
        QCOMPARE(e->LNCV[20], Merker);
    }

    void keinManagerBenutzt() {
        Bhf[1].EinfBenutzen = Bhf[1].AusfBenutzen = 0;
        const auto vorE = e->LNCV, vorA = a->LNCV;
        Set_bhf(1);
        Set_bhf(0);
        QVERIFY(e->LNCV == vorE && a->LNCV == vorA);
    }

    void ueberlaufWirdGemeldet() {
        e->LNCV[6] = 3277; // × 10 does not fit
        TempProgramFolder prog;
        ScriptedMsgBox boxen({vbOK});
        Set_bhf(1);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("ZidoKonfig : Set_bhf")));
    }

    // ---- universal controllers
    void controllerAusfahrt_data() {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QList<int>>("worte"); // index 0.., then index 19 last
        QTest::addColumn<bool>("meldung");
        QTest::newRow("signal last") << QStringList{"W12 rot", "S5 grün", "W7 grün"}
                                     << QList<int>{120, 71, 51} << false;
        QTest::newRow("no signal") << QStringList{"W12 rot"} << QList<int>{120, 0} << true;
        QTest::newRow("two signals") << QStringList{"S5 grün", "W7 rot", "S6 rot"} << QList<int>{70, 0, 51}
                                     << true;
        QTest::newRow("gap kept") << QStringList{"W1 rot", "", "S2 grün", "W3 grün"}
                                  << QList<int>{10, 0, 31, 21} << false;
        QTest::newRow("pause") << QStringList{"P5", "S2 grün"} << QList<int>{0, 21} << false;
        QTest::newRow("empty") << QStringList{} << QList<int>{0, 0} << false;
    }
    void controllerAusfahrt() {
        QFETCH(QStringList, zeilen);
        QFETCH(QList<int>, worte);
        QFETCH(bool, meldung);
        XYZelle& u = uniHaupt(8, 8, 90, 23);
        BhfSatz& b = bahnhof(2, "Ost");
        b.GleisAnz = -1;
        ausfahrmanager(2, 8, 8);
        gleis(2, 1, 4, 4);
        fuellen(u, 200, 219, Merker);
        const int16_t fs = route(2, 1, 2, zeilen, {}, BhfUniUmfIdx);
        ScriptedMsgBox boxen;
        if (meldung) boxen.add(vbOK);
        Set_bhf(2);
        QCOMPARE(boxen.shown().size(), meldung ? 1 : 0);
        if (meldung) {
            QCOMPARE(boxen.shown()[0].text,
                     QStringLiteral("Die Fahrstraße enthält kein oder mehrer Signale!"));
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fahrstraße: ") + FS[size_t(fs)].Name);
            QCOMPARE(boxen.shown()[0].stil, int(vbCritical | vbOKOnly));
        }
        for (int i = 0; i + 1 < worte.size(); ++i)
            QCOMPARE(int(u.LNCV[size_t(200 + i)]), worte[i]);
        QCOMPARE(int(u.LNCV[219]), worte.last());
        for (int i = int(worte.size()) - 1; i < 19; ++i)
            QCOMPARE(int(u.LNCV[size_t(200 + i)]), 0);
    }

    void controllerEinfahrtUngeordnetMitRueckmeldung() {
        XYZelle& u = uniHaupt(8, 8, 90, 21);
        XYZelle& blk = uniHaupt(9, 8, 91, 20, 3);
        blk.SenX = 8; // a further block of the controller in (8, 8), input 3
        blk.SenY = 8;
        blk.SenStat = 4;
        u.LNCV[34] = 1234; // feedback address of input 3
        BhfSatz& b = bahnhof(2, "Ost");
        b.GleisAnz = -1;
        einfahrmanager(2, 8, 8);
        gleis(2, 2, 9, 8);
        blk.GleisIDX = 3; // a block keeps its input as GleisIDX
        route(2, 2, 1, {"S5 grün", "M7 rot"}, {}, BhfUniUmfIdx);
        // Track 3 without route: slot 0 holds no route for it.
        b.GleisX[3] = 9;
        b.GleisY[3] = 8;
        fuellen(u, 240, 259, Merker);
        b.UmfBenutzen = 1;
        route(2, 13, 1, {"W8 grün"}, QStringLiteral("Umfahrgleis"), BhfUniUmfIdx);
        ScriptedMsgBox boxen;
        Set_bhf(2);
        QCOMPARE(int(u.LNCV[70]), 1234);
        QCOMPARE(int(u.LNCV[220]), 51);
        QCOMPARE(int(u.LNCV[221]), 70);
        QCOMPARE(int(u.LNCV[222]), 0);
        for (int n = 240; n <= 259; ++n)
            QCOMPARE(int(u.LNCV[size_t(n)]), 0);
        QCOMPARE(int(u.LNCV[440]), 81);
    }

    // A station changed in place ends with the LNCVs of a station built
    // fresh to the same end state: nothing of a removed track, bypass or
    // entry manager stays in any module.
    void wieNeuGebaut_data() {
        QTest::addColumn<int>("aenderung");
        QTest::newRow("track 3 deleted") << 0;
        QTest::newRow("bypass removed") << 1;
        QTest::newRow("entry manager removed, still wanted") << 2;
    }
    void wieNeuGebaut() {
        QFETCH(int, aenderung);
        ScriptedMsgBox boxen;
        sued(3, aenderung != 2, true);
        Set_bhf(1);
        if (aenderung == 0) Clr_Bhf_Gleis(1, 3);
        if (aenderung == 1) Clear_Bhf_Umfahr(1);
        if (aenderung == 2) {
            Clear_Bhf_Einfahr(1);
            Bhf[1].EinfBenutzen = 1; // the station dialog still asks for one
        }
        Set_bhf(1);
        const Stand geaendert = stand();
        if (aenderung == 0) {
            // Both managers forget track 3: its address and its freed route.
            for (int n : {40, 41}) {
                QCOMPARE(int(XY[2][2].LNCV[size_t(n)]), 0);
                QCOMPARE(int(XY[3][2].LNCV[size_t(n)]), 0);
            }
        }
        sued(aenderung == 0 ? 2 : 3, aenderung == 0, aenderung != 2);
        Set_bhf(1);
        const Stand frisch = stand();
        if (aenderung == 1) QCOMPARE(int(XY[2][2].LNCV[13]), 0);
        QCOMPARE(unterschied(geaendert, frisch), QString());
    }

    void sortiereFahrst() {
        std::array<QString, 101> z;
        bool fehler = true;
        QCOMPARE(sortiere_fahrst(z, fehler), (std::array<QString, 20>{}));
        QVERIFY(!fehler);
        z[0] = QStringLiteral("S1 rot");
        z[1] = QStringLiteral("W2 rot");
        z[20] = QStringLiteral("S3 rot"); // beyond the 20 lines a controller uses
        const auto s = sortiere_fahrst(z, fehler);
        QVERIFY(!fehler);
        QCOMPARE(s[0], QStringLiteral("W2 rot"));
        QCOMPARE(s[19], QStringLiteral("S1 rot"));
    }
};

QTEST_MAIN(TestSetBhf)
#include "test_setbhf.moc"
