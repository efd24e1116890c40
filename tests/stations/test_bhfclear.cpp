// Clearing stations: one track, a manager, the bypass, the whole station;
// neighbours (a linked entry manager, other stations) keep what is theirs.
#include "bhffixture.h"

#include "app/zustand.h"
#include "automation/zidokonfig.h"
#include "plan/gridstate.h"
#include "routes/fs.h"
#include "stations/lokliste.h"

#include <QtTest>

namespace {
bool frei(int16_t fs) {
    return FS[size_t(fs)].BhfNr == 0 && FS[size_t(fs)].Name.isEmpty() && FS[size_t(fs)].MagBfl[0].isEmpty();
}

void fuellen(XYZelle& z, int von, int bis, int16_t wert) {
    for (int n = von; n <= bis; ++n)
        z.LNCV[size_t(n)] = wert;
}
} // namespace

class TestBhfClear : public QObject {
    Q_OBJECT
private slots:
    void init() { loadTestCatalogueAndNewPlan(); }

    void gleisEntfernen() {
        BhfSatz& b = bahnhof(1, "Nord");
        XYZelle& e = empfaenger(2, 2, 50, 4);
        einfahrmanager(1, 2, 2);
        for (int t = 1; t <= 3; ++t)
            gleis(1, t, 4, 3 + t);
        XYZelle& g3 = XY[4][6];
        g3.BETR = 6;
        fuellen(g3, 2, 19, 5);
        fuellen(e, 20, 127, 9);
        const int16_t ein = route(1, 3, 1, {"W1 rot"});
        const int16_t aus = route(1, 3, 2, {"W2 rot"});
        const int16_t andere = route(1, 2, 1, {"W3 rot"});
        Clr_Bhf_Gleis(1, 3);
        QCOMPARE(g3.BETR, int16_t(-1));
        QCOMPARE(g3.BhfIDX, int16_t(0));
        QCOMPARE(g3.GleisIDX, int16_t(0));
        QCOMPARE(int(g3.LNCV[2]), 0);
        QCOMPARE(int(g3.LNCV[13]), 0);
        QCOMPARE(int(g3.LNCV[14]), 5); // the options stay
        QVERIFY(frei(ein) && frei(aus));
        QCOMPARE(b.EinfFS[3] + b.AusfFS[3] + b.GleisX[3] + b.GleisY[3], 0);
        QVERIFY(!frei(andere));
        QCOMPARE(b.GleisAnz, int16_t(2));
        for (int n = 42; n <= 49; ++n)
            QCOMPARE(int(e.LNCV[size_t(n)]), 0); // the track's loco list
        QCOMPARE(int(e.LNCV[52]), 9);
        // An empty slot still counts down, never below 0.
        Clr_Bhf_Gleis(1, 7);
        QCOMPARE(b.GleisAnz, int16_t(1));
        b.GleisAnz = 0;
        Clr_Bhf_Gleis(1, 7);
        QCOMPARE(b.GleisAnz, int16_t(0));
    }

    // A manager-built station does not own its track module: the module
    // keeps its function and its own values; only the signal command the
    // station wrote into it goes.
    void managerBahnhofBesitztSeineGleiseNicht() {
        BhfSatz& b = bahnhof(1, "Einfahrmanager 2 - 2");
        b.GleisAnz = -1;
        empfaenger(2, 2, 50, 7);
        einfahrmanager(1, 2, 2);
        XYZelle& g = empfaenger(4, 4, 61, 3);
        b.GleisX[1] = b.GleisY[1] = 4;
        g.LNCV[6] = 123;
        // The entry manager's signal command, written by the station: only
        // what the station wrote is taken back.
        XY[2][2].LNCV[6] = 30;
        Set_bhf(1);
        QCOMPARE(int(g.LNCV[7]), 300);
        Clr_Bhf_Gleis(1, 1);
        QCOMPARE(g.BETR, int16_t(3));
        QCOMPARE(int(g.LNCV[6]), 123);
        QCOMPARE(int(g.LNCV[7]), 0);
        QCOMPARE(b.GleisAnz, int16_t(-1));
        QCOMPARE(b.GleisX[1], int16_t(0));
    }

    void nurAusfahrmanager() {
        BhfSatz& b = bahnhof(1, "Süd");
        empfaenger(3, 2, 51, 5);
        ausfahrmanager(1, 3, 2);
        b.VerkEinf = 1;
        b.UmfMagAdr = 7;
        Clear_Bhf_Einfahr(1);
        QCOMPARE(b.VerkEinf, int16_t(1));
        QCOMPARE(b.UmfMagAdr, int16_t(7));
    }

    void ausfahrmanagerUndUmfahrgleis() {
        BhfSatz& b = bahnhof(1, "Süd");
        XYZelle& a = empfaenger(3, 2, 51, 5);
        empfaenger(2, 2, 50, 4);
        einfahrmanager(1, 2, 2);
        ausfahrmanager(1, 3, 2);
        b.UmfBenutzen = 1;
        b.UmfMagAdr = 12;
        const int16_t halt = route(1, 11, 2, {"S1 rot"}, QStringLiteral("Ausfahr-Sig. auf Halt"));
        const int16_t umf = route(1, 11, 1, {"W1 rot"}, QStringLiteral("Umfahrgleis"));
        XY[2][2].LNCV[122] = 3; // the bypass loco list
        Clear_Bhf_Umfahr(1);
        QVERIFY(frei(umf));
        QVERIFY(!frei(halt));
        QCOMPARE(int(XY[2][2].LNCV[122]), 0);
        QCOMPARE(b.UmfBenutzen + b.UmfMagAdr, 0);
        const int16_t umf2 = route(1, 11, 1, {"W1 rot"}, QStringLiteral("Umfahrgleis"));
        b.UmfBenutzen = 1;
        fuellen(XY[2][2], 122, 127, 3);
        fuellen(a, 20, 127, 4);
        Clear_Bhf_Ausfahr(1);
        QVERIFY(frei(halt) && frei(umf2));
        // The bypass went with the exit manager, and its loco list with it.
        for (int n = 122; n <= 127; ++n)
            QCOMPARE(int(XY[2][2].LNCV[size_t(n)]), 0);
        QCOMPARE(a.BETR, int16_t(-1));
        QCOMPARE(a.BhfIDX, int16_t(0));
        QCOMPARE(int(a.LNCV[127]), 0);
        QCOMPARE(int(a.LNCV[0]), 51);
        QCOMPARE(b.AusfX + b.AusfY + b.AusfBenutzen, 0);
        QCOMPARE(Pult().textAt(2, 3), QStringLiteral("45260-1"));
    }

    void controllerEinfahrtModus22() {
        BhfSatz& b = bahnhof(4, "Uni");
        b.GleisAnz = -1;
        XYZelle& u = uniHaupt(5, 5, 80, 22);
        XYZelle& blk = uniHaupt(6, 5, 80, 22, 2);
        blk.SenX = 5;
        blk.SenY = 5;
        blk.SenStat = 4;
        blk.BhfIDX = 4;
        XYZelle& fremd = uniHaupt(9, 9, 81, 22);
        fremd.BhfIDX = 5;
        einfahrmanager(4, 5, 5);
        fuellen(u, 40, 459, 6);
        const int16_t fs = route(4, 13, 1, {"W1 rot"}, QStringLiteral("Umfahrgleis"), BhfUniUmfIdx);
        Clear_Bhf_Einfahr(4);
        for (XYZelle* z : {&u, &blk}) {
            QCOMPARE(z->BETR, FktUniBlock);
            QCOMPARE(z->BhfIDX, int16_t(0));
        }
        QCOMPARE(int(u.LNCV[49]), 6);
        QCOMPARE(int(u.LNCV[50]), 0);
        QCOMPARE(int(u.LNCV[459]), 0);
        QVERIFY(frei(fs));
        QCOMPARE(fremd.BETR, FktUniEinfBhf);
        QCOMPARE(fremd.BhfIDX, int16_t(5));
    }

    void zweimalLoeschen() {
        BhfSatz& b = bahnhof(1, "Nord");
        b.Typ = 1;
        empfaenger(2, 2, 50, 4);
        einfahrmanager(1, 2, 2);
        Bhf_Anz = 3;
        Clr_Bhf(1);
        Clr_Bhf(1);
        QVERIFY(b.Name.isEmpty());
        QCOMPARE(b.Typ, int16_t(1));
        QCOMPARE(Bhf_Anz, int16_t(3));
        QCOMPARE(XY[2][2].BETR, int16_t(-1));
    }

    // A station whose manager cell holds no known module still leaves no
    // route behind for the next station in its record.
    void loeschenGibtAlleRoutenFrei() {
        BhfSatz& b = bahnhof(1, "Nord");
        SetzePultElementBei(2, 2, katalogIndex(ElementEmpfaengerErster)); // no article yet
        einfahrmanager(1, 2, 2);
        gleis(1, 1, 2, 2);
        const int16_t fs = route(1, 1, 1, {"W1 rot"});
        b.EinfFS[1] = 0;
        b.GleisX[1] = b.GleisY[1] = 0; // a record that lost its reference
        b.EinfFS[12] = fs;
        Clr_Bhf(1);
        QVERIFY(frei(fs));
        QCOMPARE(b.EinfFS, (std::array<int16_t, 14>{}));
        QCOMPARE(b.AusfFS, (std::array<int16_t, 14>{}));
    }

    // Entry manager (2, 2) with its own station 1; exit manager (3, 2) with
    // station 2 that names the entry manager only as its link.
    void verknuepftesPaar_data() {
        QTest::addColumn<int>("weg");
        QTest::newRow("delete exit station") << 0;
        QTest::newRow("reset exit manager") << 1;
        QTest::newRow("read back exit manager") << 2;
        QTest::newRow("delete exit manager cell") << 3;
        QTest::newRow("exit station loses a track") << 4;
    }
    void verknuepftesPaar() {
        QFETCH(int, weg);
        BhfSatz& ein = bahnhof(1, "Einfahrmanager 2 - 2");
        ein.Typ = 1;
        ein.GleisAnz = -1;
        XYZelle& e = empfaenger(2, 2, 50, FktEinfahrAllg);
        einfahrmanager(1, 2, 2);
        empfaenger(4, 4, 61, 6);
        ein.GleisX[1] = ein.GleisY[1] = 4;
        const int16_t einRoute = route(1, 1, 1, {"W1 rot"});
        e.LNCV[2] = 8;
        e.LNCV[20] = 61;
        e.LNCV[22] = 3;  // loco list of track 1
        e.LNCV[122] = 4; // bypass loco list
        e.LNCV[120] = 1;

        BhfSatz& aus = bahnhof(2, "Ausfahrmanager 3 - 2");
        aus.Typ = 2;
        aus.GleisAnz = -1;
        XYZelle& a = empfaenger(3, 2, 51, FktAusfahrAllg);
        ausfahrmanager(2, 3, 2);
        aus.EinfX = 2;
        aus.EinfY = 2;
        aus.VerkEinf = 1;
        aus.UmfBenutzen = 1;
        aus.GleisX[1] = aus.GleisY[1] = 4;
        route(2, 1, 2, {"W2 rot"});
        const int16_t umf = route(2, 11, 1, {"W3 rot"}, QStringLiteral("Umfahrgleis"));
        a.LNCV[2] = 9;
        a.LNCV[13] = 50;
        a.LNCV[20] = 61;
        // The entry manager holds its own station's words, its bypass too.
        ein.UmfBenutzen = 1;
        ein.UmfVirtAdr = 1;
        Set_bhf(1);

        const XYZelle vorher = e;
        const BhfSatz einVorher = ein;
        switch (weg) {
        case 0:
            Clr_Bhf(2);
            break;
        case 1:
            Clear_Modul(3, 2);
            break;
        case 2: // as the read-back takes a module in
            Clear_Modul(3, 2);
            a.LNCV[2] = 9;
            a.LNCV[13] = 50;
            a.LNCV[20] = 61;
            a.BETR = FktAusfahrAllg;
            Make_bhf(3, 2);
            break;
        case 3:
            SetzePultElementBei(3, 2, katalogIndex(ElementLoeschen));
            break;
        case 4:
            Clr_Bhf_Gleis(2, 1);
            Clear_Bhf_Umfahr(2);
            QVERIFY(frei(umf));
            break;
        }
        QCOMPARE(e.BETR, vorher.BETR);
        QCOMPARE(e.BhfIDX, int16_t(1));
        QVERIFY(e.LNCV == vorher.LNCV);
        QCOMPARE(ein.Name, einVorher.Name);
        QCOMPARE(ein.EinfX, int16_t(2));
        QCOMPARE(ein.EinfFS, einVorher.EinfFS);
        QCOMPARE(ein.UmfBenutzen, einVorher.UmfBenutzen);
        QCOMPARE(FS[size_t(einRoute)].BhfNr, int16_t(1));
        if (weg == 2) {
            // The rebuilt exit station links to the entry manager again.
            const int nr = XY[3][2].BhfIDX;
            QCOMPARE(Bhf[size_t(nr)].VerkEinf, int16_t(1));
            QCOMPARE(Bhf[size_t(nr)].EinfX, int16_t(2));
        } else if (weg != 4) {
            QVERIFY(aus.Name.isEmpty());
            QCOMPARE(aus.EinfX + aus.EinfY + aus.VerkEinf, 0);
        }
    }

    // Deleting a station's track module on the plan takes it out of the
    // station with its routes; a new plan deletes every station.
    void planLoeschtUeberDieStation() {
        BhfSatz& b = bahnhof(1, "Nord");
        empfaenger(2, 2, 50, 4);
        einfahrmanager(1, 2, 2);
        empfaenger(4, 4, 61, 6);
        gleis(1, 1, 4, 4);
        const int16_t fs = route(1, 1, 1, {"W1 rot"});
        SetzePultElementBei(4, 4, katalogIndex(ElementLoeschen));
        QVERIFY(frei(fs));
        QCOMPARE(b.GleisX[1], int16_t(0));
        QCOMPARE(b.GleisAnz, int16_t(0));
        QCOMPARE(b.Name, QStringLiteral("Nord"));
        route(1, 11, 1, {"W1 rot"}, QStringLiteral("Umfahrgleis"));
        Bhf_Anz = 2;
        neues_pult_setzen();
        QVERIFY(b.Name.isEmpty());
        QCOMPARE(Bhf_Anz, int16_t(0));
        for (int i = 0; i <= FS_MAX; ++i)
            QCOMPARE(FS[size_t(i)].BhfNr, int16_t(0));
    }

    // A damaged record (cells or route slots outside their tables) is cleared
    // without indexing outside them: no report, and the rest of the station
    // is cleared as usual.
    void beschaedigterSatz_data() {
        QTest::addColumn<int>("feld");
        QTest::newRow("Einfahrmanager in Zeile -1") << 0;
        QTest::newRow("Ausfahrmanager in Spalte 150") << 1;
        QTest::newRow("Gleismodul in Spalte 100") << 2;
        QTest::newRow("Fahrstraße 1203 eines Gleises") << 3;
        QTest::newRow("Fahrstraße -5 des Umfahrgleises") << 4;
    }
    void beschaedigterSatz() {
        QFETCH(int, feld);
        BhfSatz& b = bahnhof(2, "Nord");
        empfaenger(4, 4, 61, 6);
        gleis(2, 1, 4, 4);
        const int16_t fs = route(2, 1, 1, {"W1 rot"});
        switch (feld) {
        case 0:
            b.EinfX = 1;
            b.EinfY = -1;
            b.EinfBenutzen = 1;
            break;
        case 1:
            b.AusfX = 150;
            b.AusfY = 2;
            b.AusfBenutzen = 1;
            break;
        case 2:
            b.GleisX[2] = 100;
            b.GleisY[2] = 3;
            ++b.GleisAnz;
            break;
        case 3:
            b.EinfFS[3] = 1203;
            break;
        default:
            empfaenger(6, 6, 70);
            ausfahrmanager(2, 6, 6);
            b.AusfFS[BhfUmfIdx] = -5;
            break;
        }
        const std::array<FSSatz, FS_MAX + 1> vorher = FS;
        ScriptedMsgBox stumm; // any report fails the test
        Clr_Bhf(2);
        Bhf_alle_loeschen();
        QVERIFY(b.Name.isEmpty());
        QVERIFY(frei(fs));
        QCOMPARE(XY[4][4].BhfIDX, int16_t(0));
        QCOMPARE(b.EinfFS[3] + b.AusfFS[BhfUmfIdx] + b.GleisX[2], 0);
        for (int i = 1; i <= FS_MAX; ++i)
            if (i != fs) QCOMPARE(FS[size_t(i)].Name, vorher[size_t(i)].Name);
    }
};

QTEST_MAIN(TestBhfClear)
#include "test_bhfclear.moc"
