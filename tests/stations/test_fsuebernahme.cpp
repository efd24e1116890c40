// The take-over of an imported route into a station's route slot: the
// targets each kind of station offers, and what OK writes, keeps and
// refuses.
#include "bhffixture.h"

#include "routes/fs.h"
#include "routes/ovfsdaten.h"
#include "stations/fsuebernahme.h"

#include <QtTest>

namespace {
// Formats each target row as "text = value", so a whole target list compares as one string list.
QStringList texte(const std::vector<FSZielZeile>& ziele) {
    QStringList l;
    for (const FSZielZeile& z : ziele)
        l << QStringLiteral("%1 = %2").arg(z.text).arg(z.wert);
    return l;
}
} // namespace

class TestFSUebernahme : public QObject {
    Q_OBJECT

    // Station 2 "Nord": receiver managers, tracks 2 and 3, bypass.
    void nord() {
        bahnhof(2, "Nord");
        empfaenger(1, 1, 50);
        einfahrmanager(2, 1, 1);
        empfaenger(1, 2, 51);
        ausfahrmanager(2, 1, 2);
        empfaenger(12, 7, 60);
        gleis(2, 2, 12, 7);
        empfaenger(13, 7, 61);
        gleis(2, 3, 13, 7);
        Bhf[2].UmfBenutzen = 1;
        Geaendert = 0;
    }

private slots:
    void init() {
        loadTestCatalogueAndNewPlan();
        // Imported route 5 holds two words and is the source in most tests; route 6 is left empty.
        VL1FS[5][0] = 121;
        VL1FS[5][1] = 130;
        Geaendert = 0;
    }

    void receiverStationTargets() {
        nord();
        // The targets follow the encoding: a header gives -1, entry track n gives station × 10000
        // + n, and exit track n gives station × 10000 + n × 100. For example, exit track 3 of
        // station 2 gives 20300, HALT gives 21100, and the bypass gives 20011.
        QCOMPARE(texte(FS_Ziele()), (QStringList{
                                        "Bhf: Nord = -1",
                                        " Einfahrt Gleis 2 zu X,Y: 12, 7 = 20002",
                                        " Ausfahrt Gleis 2 zu X,Y: 12, 7 = 20200",
                                        " Einfahrt Gleis 3 zu X,Y: 13, 7 = 20003",
                                        " Ausfahrt Gleis 3 zu X,Y: 13, 7 = 20300",
                                        " Signal auf Halt = 21100",
                                        " Umfahrgleis = 20011",
                                    }));
    }

    // A controller's station: tracks up to 12, the bypass in slot 13, no HALT route.
    void controllerStationTargets() {
        bahnhof(4, "Süd");
        uniHaupt(20, 20, 70, 23);
        ausfahrmanager(4, 20, 20);
        // For the controller station, only exit targets appear. Its bypass is entry slot 13, so 4
        // × 10000 + 13 = 40013, and no HALT row is listed.
        Bhf[4].GleisAnz = -1;
        Bhf[4].GleisX[11] = 30;
        Bhf[4].GleisY[11] = 31;
        Bhf[4].GleisX[12] = 32;
        Bhf[4].GleisY[12] = 33;
        Bhf[4].UmfBenutzen = 1;
        QCOMPARE(texte(FS_Ziele()), (QStringList{
                                        "Bhf: Süd = -1",
                                        " Ausfahrt Gleis 11 zu X,Y: 30, 31 = 41100",
                                        " Ausfahrt Gleis 12 zu X,Y: 32, 33 = 41200",
                                        " Umfahrgleis = 40013",
                                    }));
    }

    void stationWithOnlyABypass() {
        bahnhof(7, "Ost");
        Bhf[7].GleisX[1] = 5;
        Bhf[7].GleisY[1] = 5;
        Bhf[7].UmfBenutzen = 1;
        // A position set only for track 1 adds no track target here, so the bypass is the only
        // target offered.
        QCOMPARE(texte(FS_Ziele()), (QStringList{"Bhf: Ost = -1", " Umfahrgleis = 70011"}));
    }

    void intoANewSlot() {
        nord();
        // The exit target for track 3 has no slot yet, so one is created and entered in AusfFS[3].
        // It takes its trigger, its line and its track data, and Geaendert is set to 1.
        QVERIFY(FS_Uebernehmen(FSQuelleVL1, 5, FSZiel_Ausfahrt(2, 3)));
        const int s = Bhf[2].AusfFS[3];
        QVERIFY(s > 0);
        QCOMPARE(int(FS[s].BhfNr), 2);
        QCOMPARE(int(FS[s].GleisNr), 3);
        QCOMPARE(int(FS[s].Seite), int(FSSeiteAusfahrt));
        QCOMPARE(int(FS[s].Ausloesen), 20030);
        QCOMPARE(FS[s].MagBfl[1], QStringLiteral("M13 rot"));
        QCOMPARE(Geaendert, int16_t(1));
    }

    void intoAnExistingSlotKeepsItsName() {
        nord();
        // A slot made beforehand for entry track 2 is reused: the lines and kind are replaced, but
        // the name is kept.
        const int s = route(2, 2, FSSeiteEinfahrt, {"M1 rot", "M2 rot"}, QStringLiteral("Einfahrt"));
        QVERIFY(s > 0);
        const QString name = FS[s].Name;
        QVERIFY(FS_Uebernehmen(FSQuelleVL1, 5, FSZiel_Einfahrt(2, 2)));
        QCOMPARE(int(Bhf[2].EinfFS[2]), s);
        QCOMPARE(FS[s].Name, name);
        QCOMPARE(FS[s].MagBfl[0], QStringLiteral("M12 grün"));
        QCOMPARE(int(FS[s].Quelle), int(FSQuelleVL1));
    }

    // Nothing changes for a header, an empty route, a route read only in
    // part or a trigger that does not fit; only the last two say why.
    void refusedBeforeAnythingChanges_data() {
        QTest::addColumn<int>("quelle");
        QTest::addColumn<int>("nr");
        QTest::addColumn<int>("ziel");
        QTest::addColumn<int>("boxen");
        QTest::newRow("header") << int(FSQuelleVL1) << 5 << int(FSZielKopf) << 0;
        QTest::newRow("empty route") << int(FSQuelleVL1) << 6 << FSZiel_Einfahrt(2, 2) << 0;
        QTest::newRow("read only in part") << int(FSQuelleVL1) << 7 << FSZiel_Einfahrt(2, 2) << 1;
        QTest::newRow("trigger too large") << int(FSQuelleOV) << 10 << FSZiel_Einfahrt(2, 2) << 1;
        QTest::newRow("no such station") << int(FSQuelleVL1) << 5 << FSZiel_Einfahrt(9, 2) << 0;
    }
    void refusedBeforeAnythingChanges() {
        QFETCH(int, quelle);
        QFETCH(int, nr);
        QFETCH(int, ziel);
        QFETCH(int, boxen);
        nord();
        // Route 7 has a line but is flagged as read only in part. The OVFS record gets a trigger
        // word for the "trigger too large" row.
        VL1FS[7][1] = 121;
        VL1FSFehler[7][0] = true;
        OVFS[1].RM = {3300, 2, 0, 0, 0};
        OVFS[1].Mag[0][0] = 121;
        // Exactly as many answers are scripted as the row expects boxes: 0 or 1.
        ScriptedMsgBox b(QList<int>(boxen, vbOK));
        // Each refusal still returns true, yet no slot, station entry or change flag may be
        // touched.
        QVERIFY(FS_Uebernehmen(int16_t(quelle), nr, ziel));
        QCOMPARE(b.shown().size(), boxen);
        QCOMPARE(int(Bhf[2].EinfFS[2]), 0);
        for (int s = 0; s <= FS_MAX; ++s)
            QCOMPARE(int(FS[s].BhfNr), 0);
        QCOMPARE(Geaendert, int16_t(0));
    }

    void unknownSourceKeepsTheDialog() {
        nord();
        // Source 3 is none of the known kinds, so the take-over returns false and writes nothing.
        QVERIFY(!FS_Uebernehmen(3, 5, FSZiel_Einfahrt(2, 2)));
        QCOMPARE(int(Bhf[2].EinfFS[2]), 0);
    }

    // With every slot taken the take-over stops after the message: record 0,
    // which belongs to no station, stays empty.
    void noFreeSlotStops() {
        nord();
        // Every slot from 1 to FS_MAX belongs to station 5. After the one message, record 0 must
        // still have no kind, no trigger and no line, and Geaendert must stay 0.
        for (int s = 1; s <= FS_MAX; ++s)
            FS[s].BhfNr = 5;
        ScriptedMsgBox b({vbOK});
        QVERIFY(FS_Uebernehmen(FSQuelleVL1, 5, FSZiel_Einfahrt(2, 2)));
        QCOMPARE(b.shown().size(), 1);
        QCOMPARE(b.shown()[0].text, QStringLiteral("Kein Speicherplatz für eine Fahrstraße vorhanden!"));
        QCOMPARE(int(FS[0].Quelle), 0);
        QCOMPARE(int(FS[0].Ausloesen), 0);
        QVERIFY(FS[0].MagBfl[0].isEmpty());
        QCOMPARE(Geaendert, int16_t(0));
    }
};

QTEST_MAIN(TestFSUebernahme)
#include "test_fsuebernahme.moc"
