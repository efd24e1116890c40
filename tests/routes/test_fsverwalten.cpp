// The route manager's logic: grid order, cell texts, kind switch, number and
// trigger answers, and what "Fahrstraße auslösen" sends.
#include "routes/fsverwalten.h"

#include <QtTest>

namespace {
// Builds a route on station 1, track 1 with the given kind, number and trigger, so each data row
// sets only the three fields the functions under test read.
FSSatz route(int16_t quelle, int16_t nr, int16_t ausl) {
    FSSatz f;
    f.BhfNr = 1;
    f.GleisNr = 1;
    f.Quelle = quelle;
    f.VLFSNr = nr;
    f.Ausloesen = ausl;
    return f;
}
} // namespace

class TestFSVerwalten : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so each test starts from whatever
    // FS_Zuruecksetzen leaves in the global FS table.
    void init() { FS_Zuruecksetzen(); }

    void zeilenNachBahnhofGleisSlot() {
        auto belege = [](int s, int b, int g) {
            FS[s].BhfNr = int16_t(b);
            FS[s].GleisNr = int16_t(g);
        };
        belege(5, 2, 1);
        belege(3, 1, 2);
        belege(7, 1, 1);
        belege(4, 1, 1);
        belege(9, 3, 1);   // station without a name
        belege(10, 1, 14); // track outside 1..13
        // The filter accepts every station except 3, so slot 9 drops out for its station and slot
        // 10 for its track number.
        const std::vector<int> z = FS_Zeilen([](int b) { return b != 3; });
        // Rows come out by station, then track, then slot: station 1 track 1 (slots 4, 7), station
        // 1 track 2 (slot 3), then station 2 (slot 5).
        QCOMPARE(z, (std::vector<int>{4, 7, 3, 5}));
    }

    void texte_data() {
        QTest::addColumn<int>("quelle");
        QTest::addColumn<int>("nr");
        QTest::addColumn<int>("ausl");
        QTest::addColumn<QString>("nrText");
        QTest::addColumn<QString>("auslText");
        // The trigger text is the value divided by 10, then a letter from its last digit: 20241
        // gives "2024 g", 3503 "350 b", 3502 "350 f", 3500 "350 r", and 3507 has no letter. Number
        // 0 shows empty, except for kind 3, which shows "-". Trigger 0 shows "-" for kind 1 but
        // nothing for kind 3.
        QTest::newRow("VL1 48") << 1 << 48 << 20241 << "48"
                                << "2024 g";
        QTest::newRow("VL1 none") << 1 << 0 << 0 << ""
                                  << "-";
        QTest::newRow("VL2 belegt") << 2 << 5 << 3503 << "5"
                                    << "350 b";
        QTest::newRow("VL2 frei") << 2 << 0 << 3502 << ""
                                  << "350 f";
        QTest::newRow("VL-Sw. none") << 3 << 0 << 0 << "-"
                                     << "";
        QTest::newRow("rot") << 2 << 0 << 3500 << ""
                             << "350 r";
        QTest::newRow("other code") << 4 << 11 << 3507 << "11"
                                    << "350";
    }
    void texte() {
        QFETCH(int, quelle);
        QFETCH(int, nr);
        QFETCH(int, ausl);
        QFETCH(QString, nrText);
        QFETCH(QString, auslText);
        // Both texts come from the same record, so one row checks the number column and the
        // trigger column together.
        const FSSatz f = route(int16_t(quelle), int16_t(nr), int16_t(ausl));
        QCOMPARE(FS_NrText(f), nrText);
        QCOMPARE(FS_AusloesenText(f), auslText);
    }

    void datenUeberspringtLeere() {
        FSSatz f;
        f.MagBfl[0] = QStringLiteral("M12 grün");
        f.MagBfl[2] = QStringLiteral("P5");
        // Each filled command line is followed by ", ", the last one too, and the empty entry at
        // index 1 is skipped. FS_BefehleLoeschen then leaves no line to show.
        QCOMPARE(FS_DatenText(f), QStringLiteral("M12 grün, P5, "));
        FS_BefehleLoeschen(f);
        QCOMPARE(FS_DatenText(f), QString());
    }

    void artWechseln_data() {
        QTest::addColumn<int>("quelle");
        QTest::addColumn<int>("nr");
        QTest::addColumn<int>("ausl");
        QTest::addColumn<int>("neu");
        QTest::addColumn<int>("artDanach");
        QTest::addColumn<int>("nrDanach");
        QTest::addColumn<int>("auslDanach");
        // Switching to kind 1 keeps the values only if the route already is kind 1; all other
        // sources lose both, even a trigger like 20011 that has kind 1's shape. Between kinds 2
        // and 3, feedback triggers ending in 2, 3 or 4, and code 9, survive with the number, while
        // switch trigger 3501 and negative triggers are cleared. Kind 4 keeps only its trigger.
        // Kind 5 does not change at all.
        QTest::newRow("VL1 48 stays") << 1 << 48 << 20241 << 1 << 1 << 48 << 20241;
        QTest::newRow("VL2 feedback to VL1") << 2 << 3 << 3502 << 1 << 1 << 0 << 0;
        QTest::newRow("foreign VL1 code to VL1") << 2 << 7 << 20011 << 1 << 1 << 0 << 0;
        QTest::newRow("feedback above 20010 to VL1") << 2 << 0 << 20013 << 1 << 1 << 0 << 0;
        QTest::newRow("OV number to VL1") << 4 << 1 << 20010 << 1 << 1 << 0 << 0;
        QTest::newRow("VL2 to VL-Sw. keeps feedback and number") << 2 << 5 << 3503 << 3 << 3 << 5 << 3503;
        QTest::newRow("code 9 to VL-Sw. stays") << 2 << 5 << 3509 << 3 << 3 << 5 << 3509;
        QTest::newRow("code 4 to VL2 stays") << 3 << 7 << 3504 << 2 << 2 << 7 << 3504;
        QTest::newRow("negative trigger to VL2 cleared") << 3 << 7 << -3 << 2 << 2 << 0 << 0;
        QTest::newRow("OV to VL-Sw. keeps trigger only") << 4 << 121 << 3503 << 3 << 3 << 0 << 3503;
        QTest::newRow("VL2 switch trigger to VL-Sw.") << 2 << 5 << 3501 << 3 << 3 << 0 << 0;
        QTest::newRow("OV to VL2 keeps trigger only") << 4 << 121 << 3503 << 2 << 2 << 0 << 3503;
        QTest::newRow("Uni stays") << 5 << 0 << 3503 << 2 << 5 << 0 << 3503;
        QTest::newRow("VL1 to VL2") << 1 << 48 << 20241 << 2 << 2 << 0 << 0;
    }
    void artWechseln() {
        QFETCH(int, quelle);
        QFETCH(int, nr);
        QFETCH(int, ausl);
        QFETCH(int, neu);
        QFETCH(int, artDanach);
        QFETCH(int, nrDanach);
        QFETCH(int, auslDanach);
        FSSatz f = route(int16_t(quelle), int16_t(nr), int16_t(ausl));
        FS_ArtWechseln(f, int16_t(neu));
        QCOMPARE(int(f.Quelle), artDanach);
        QCOMPARE(int(f.VLFSNr), nrDanach);
        QCOMPARE(int(f.Ausloesen), auslDanach);
    }

    void nummer_data() {
        QTest::addColumn<int>("quelle");
        QTest::addColumn<int>("nr");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("ausl");
        // Kind 1 takes numbers 0 to 48 and rewrites the trigger: 1 gives 20010, 48 gives 20241 and
        // 0 gives 20009. Kind 2 takes 0 to 80 and leaves the trigger alone. Kind 3 takes no
        // number.
        QTest::newRow("VL1 1") << 1 << 1 << true << 20010;
        QTest::newRow("VL1 48") << 1 << 48 << true << 20241;
        QTest::newRow("VL1 0") << 1 << 0 << true << 20009;
        QTest::newRow("VL1 -1") << 1 << -1 << false << 7;
        QTest::newRow("VL2 0 keeps trigger") << 2 << 0 << true << 7;
        QTest::newRow("VL1 49") << 1 << 49 << false << 7;
        QTest::newRow("VL2 80 keeps trigger") << 2 << 80 << true << 7;
        QTest::newRow("VL2 81") << 2 << 81 << false << 7;
        QTest::newRow("VL-Sw. has none") << 3 << 1 << false << 7;
    }
    void nummer() {
        QFETCH(int, quelle);
        QFETCH(int, nr);
        QFETCH(bool, ok);
        QFETCH(int, ausl);
        // The record starts with number 0 and trigger 7, so a refused call must leave both as they
        // were, and an accepted kind 2 number must leave the 7.
        FSSatz f = route(int16_t(quelle), 0, 7);
        QCOMPARE(FS_NrSetzen(f, nr), ok);
        QCOMPARE(int(f.VLFSNr), ok ? nr : 0);
        QCOMPARE(int(f.Ausloesen), ausl);
    }

    void rueckmeldung_data() {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("ausl");
        // The trigger becomes address × 10 plus 3 for status 1, 2 for status 0 and 0 for status
        // -1; for example, 350 with status 1 gives 3503. Address 3276 is the largest accepted,
        // since 32763 still fits int16_t. A refused address leaves the starting trigger 11 as it
        // was.
        QTest::newRow("350 belegt") << 350 << 1 << true << 3503;
        QTest::newRow("350 frei") << 350 << 0 << true << 3502;
        QTest::newRow("350 none") << 350 << -1 << true << 3500;
        QTest::newRow("3276 belegt") << 3276 << 1 << true << 32763;
        QTest::newRow("3277 refused") << 3277 << 0 << false << 11;
        QTest::newRow("4096 refused") << 4096 << 1 << false << 11;
    }
    void rueckmeldung() {
        QFETCH(int, adresse);
        QFETCH(int, status);
        QFETCH(bool, ok);
        QFETCH(int, ausl);
        FSSatz f = route(FSQuelleVL2, 0, 11);
        QCOMPARE(FS_RmSetzen(f, adresse, status), ok);
        QCOMPARE(int(f.Ausloesen), ausl);
    }

    void ausloeseBefehl_data() {
        QTest::addColumn<int>("ausl");
        QTest::addColumn<bool>("rm");
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("zustand");
        // Triggers like 3503 or 3502 become feedback commands at address 350 with state 1 or 0.
        // Triggers like 20011 or 20010 become non-feedback commands at 2001, with the last digit
        // as the state. Trigger 0 yields no command.
        QTest::newRow("3503") << 3503 << true << 350 << 1;
        QTest::newRow("3502") << 3502 << true << 350 << 0;
        QTest::newRow("20011") << 20011 << false << 2001 << 1;
        QTest::newRow("20010") << 20010 << false << 2001 << 0;
    }
    void ausloeseBefehl() {
        QFETCH(int, ausl);
        QFETCH(bool, rm);
        QFETCH(int, adresse);
        QFETCH(int, zustand);
        FSAusloeseBefehl b;
        QVERIFY(FS_AusloeseBefehl(int16_t(ausl), b));
        QCOMPARE(b.rueckmeldung, rm);
        QCOMPARE(b.adresse, adresse);
        QCOMPARE(b.zustand, zustand);
        QVERIFY(!FS_AusloeseBefehl(0, b));
    }
};

QTEST_GUILESS_MAIN(TestFSVerwalten)
#include "test_fsverwalten.moc"
