// The route import without windows: the list lines of each source, the
// route file's header, the targets' item values, and what a chosen route
// becomes as a route record, including the routes refused before anything
// changes.

#include "routes/fsimport.h"
#include "routes/ovfsdaten.h"

#include <QtTest>

namespace {
// Resets every panel route and the panel name; FSImport_OVKopf needs the name empty to return no
// header.
void ovLeeren() {
    for (auto& r : OVFS)
        r = OVFSSatz{};
    PultName.clear();
}
} // namespace

class TestFSImport : public QObject {
    Q_OBJECT
private slots:
    void init() {
        FS_Zuruecksetzen();
        ovLeeren();
    }

    void firstGenerationLines() {
        // Each value's last digit is the state and the rest is the address: 121 shows as "12 g"
        // and 130 as "13 r".
        VL1FS[5][0] = 121;
        VL1FS[5][1] = 130;
        VL1FS[5][3] = 20001; // behind an empty entry: shown where it stands
        VL1FS[6][0] = 1;     // state without address: nothing
        // The route number has two digits and is followed by " - "; the compact form drops the
        // blank before g and r.
        QCOMPARE(FSImport_VL1Zeile(5, false), QStringLiteral("05 - , 12 g, 13 r, 2000 g"));
        QCOMPARE(FSImport_VL1Zeile(5, true), QStringLiteral("05 - , 12g, 13r, 2000g"));
        QCOMPARE(FSImport_VL1Zeile(6, false), QStringLiteral("06 - "));
        // 48 is the last first-generation route; with nothing set, only its number shows.
        QCOMPARE(FSImport_VL1Zeile(48, false), QStringLiteral("48 - "));
        VL1FSFehler[5][2] = true; // a failed read stays visible after a rebuild
        QCOMPARE(FSImport_VL1Zeile(5, false), QStringLiteral("05 - , 12 g, 13 r, Error, 2000 g"));
    }

    void secondGenerationLines_data() {
        QTest::addColumn<QList<int>>("werte"); // positions 0..
        QTest::addColumn<QString>("zeile");
        // Position 0 is the trigger and shows nothing of its own; 121 shows as "12g" and 105 as
        // the pause "P5".
        QTest::newRow("switch and pause") << QList<int>{3508, 121, 105} << "07-, 12g, P5";
        QTest::newRow("trigger only") << QList<int>{3508} << "07-";
        QTest::newRow("address 4096 and odd codes say nothing")
            << QList<int>{3508, 40961, 27, 120} << "07-, 12r";
        QTest::newRow("pause 255 s shown, 256 s not") << QList<int>{3508, 5105, 5125} << "07-, P255";
        QTest::newRow("up to the first 0") << QList<int>{3508, 121, 0, 130} << "07-, 12g";
    }
    void secondGenerationLines() {
        QFETCH(QList<int>, werte);
        QFETCH(QString, zeile);
        for (int p = 0; p < werte.size(); ++p)
            VL2FS[7][size_t(p)] = werte[p];
        QCOMPARE(FSImport_VL2Zeile(7, QStringLiteral("-")), zeile);
        // The second argument is the text after the route number, so this call expects the same
        // line with the "-" at index 2 widened to " - ".
        QCOMPARE(FSImport_VL2Zeile(7, QStringLiteral(" - ")),
                 QString(zeile).replace(2, 1, QStringLiteral(" - ")));
    }

    void panelProductLinesAndHeader() {
        // Panel names keep their leading blank in the line; side 0 is labelled 'Festlegen' and
        // side 1 'Auflösen'.
        OVFS[3].Name = QStringLiteral(" Einfahrt");
        OVFS[3].Mag[0] = {};
        OVFS[3].Mag[0][0] = 120;
        OVFS[3].Mag[0][1] = 131;
        OVFS[4].Name = QStringLiteral(" Leer");
        QCOMPARE(FSImport_OVZeile(3, 0), QStringLiteral(" Einfahrt 'Festlegen' - , 12r, 13g"));
        QCOMPARE(FSImport_OVZeile(3, 1), QStringLiteral(" Einfahrt 'Auflösen' - "));
        QCOMPARE(FSImport_OVZeile(4, 0), QStringLiteral(" Leer 'Festlegen' - "));
        QCOMPARE(FSImport_OVKopf(), QString()); // no panel name: no header
        PultName = QStringLiteral("Anlage");
        PultProgJahr = 2016;
        // The day value 2107 comes out as "21.7" and the time 905 as "9:05", joined with the year
        // and the panel name.
        PultProgTag = 2107;
        PultProgZeit = 905;
        QCOMPARE(FSImport_OVKopf(), QStringLiteral("Orta Velo: Anlage - 21.7.2016 - 9:05"));
    }

    void targetValues_data() {
        QTest::addColumn<int>("wert");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("e");
        QTest::addColumn<int>("t");
        // FSZiel_Einfahrt and FSZiel_Ausfahrt build values that FSZiel_lesen splits back into b, e
        // and t; the raw values below check the same split on fixed numbers.
        QTest::newRow("entry track 3") << FSZiel_Einfahrt(2, 3) << 2 << 0 << 3;
        QTest::newRow("exit track 10") << FSZiel_Ausfahrt(20, 10) << 20 << 10 << 0;
        QTest::newRow("halt route") << 11100 << 1 << 11 << 0;
        QTest::newRow("bypass") << 10011 << 1 << 0 << 11;
        QTest::newRow("controller bypass") << 10013 << 1 << 0 << 13;
    }
    void targetValues() {
        QFETCH(int, wert);
        QFETCH(int, b);
        QFETCH(int, e);
        QFETCH(int, t);
        const FSZiel z = FSZiel_lesen(wert);
        QCOMPARE(z.b, b);
        QCOMPARE(z.e, e);
        QCOMPARE(z.t, t);
    }

    // The fixed trigger of route n, the lines by position, and lines 10 to
    // 100 emptied: nothing of the slot's former route stays behind.
    void firstGenerationRecord_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("ausloesen");
        QTest::newRow("5") << 5 << 20030;
        QTest::newRow("6") << 6 << 20031;
        QTest::newRow("48") << 48 << 20241;
    }
    void firstGenerationRecord() {
        QFETCH(int, n);
        QFETCH(int, ausloesen);
        // Entries 0 and 2 are set with a gap at 1, and f starts full of "M1 rot", so every line
        // the import does not write must have its old text emptied.
        VL1FS[size_t(n)][0] = 121;
        VL1FS[size_t(n)][2] = 130;
        FSSatz f;
        f.Name = QStringLiteral("Nord - Gleis 1");
        f.BhfNr = 1;
        for (auto& z : f.MagBfl)
            z = QStringLiteral("M1 rot");
        QCOMPARE(FSImport_pruefen(FSQuelleVL1, n), FSImportRoute::Gut);
        FSImport_fuellen(f, FSQuelleVL1, n);
        // The same rule as VL1_Ausloesen in TestFS: n = 5 gives 3 tens, 20030, and n = 6 adds 1.
        QCOMPARE(int(f.Ausloesen), ausloesen);
        QCOMPARE(int(f.Quelle), int(FSQuelleVL1));
        QCOMPARE(int(f.VLFSNr), n);
        QCOMPARE(int(f.OVMarke), 0);
        QCOMPARE(f.MagBfl[0], QStringLiteral("M12 grün"));
        QCOMPARE(f.MagBfl[1], QString());
        QCOMPARE(f.MagBfl[2], QStringLiteral("M13 rot"));
        for (int k = 3; k <= FS_BEFEHLE_MAX; ++k)
            QVERIFY2(f.MagBfl[size_t(k)].isEmpty(), qPrintable(QString::number(k)));
        // Name and station come through the fill unchanged.
        QCOMPARE(f.Name, QStringLiteral("Nord - Gleis 1"));
        QCOMPARE(int(f.BhfNr), 1);
    }

    void secondGenerationRecord() {
        VL2FS[9][0] = 3508;
        VL2FS[9][1] = 121;
        VL2FS[9][2] = 105;
        VL2FS[9][3] = 27;
        VL2FS[9][4] = 120;
        FSSatz f;
        QCOMPARE(FSImport_pruefen(FSQuelleVL2, 9), FSImportRoute::Gut);
        FSImport_fuellen(f, FSQuelleVL2, 9);
        QCOMPARE(int(f.Ausloesen), 3502); // feedback 350 "frei"
        QCOMPARE(int(f.VLFSNr), 9);
        QCOMPARE(f.MagBfl[0], QStringLiteral("M12 grün"));
        QCOMPARE(f.MagBfl[1], QStringLiteral("P5"));
        QCOMPARE(f.MagBfl[2], QString());
        QCOMPARE(f.MagBfl[3], QStringLiteral("M12 rot"));
    }

    void panelProductRecordFromItsReleaseSide() {
        OVFS[3].Name = QStringLiteral(" Einfahrt");
        // Route 31 reads OVFS[3] with its side-1 commands in Mag[1]; the trigger comes from RM
        // fields 2 and 3, so 350 and 3 give 3503.
        OVFS[3].RM = {12, 2, 350, 3, 0};
        OVFS[3].Mag[0][0] = 120;
        OVFS[3].Mag[1][0] = 141;
        OVFS[3].Mag[1][2] = 150;
        FSSatz f;
        QCOMPARE(FSImport_pruefen(FSQuelleOV, 31), FSImportRoute::Gut);
        FSImport_fuellen(f, FSQuelleOV, 31);
        QCOMPARE(int(f.Quelle), int(FSQuelleOV));
        QCOMPARE(int(f.VLFSNr), 31);
        QCOMPARE(int(f.OVMarke), -1);
        QCOMPARE(int(f.Ausloesen), 3503);
        // 141 becomes "M14 grün" and 150 becomes "M15 rot", each at the position of its entry, so
        // the unset Mag[1][1] leaves a gap.
        QCOMPARE(f.MagBfl[0], QStringLiteral("M14 grün"));
        QCOMPARE(f.MagBfl[1], QString());
        QCOMPARE(f.MagBfl[2], QStringLiteral("M15 rot"));
    }

    // Judged before anything changes: empty routes, routes read only in part,
    // triggers that do not fit 16 bits, and sources the take-over does not know.
    void routesJudged_data() {
        QTest::addColumn<int>("quelle");
        QTest::addColumn<int>("nr");
        QTest::addColumn<int>("zustand");
        QTest::newRow("VL1 empty") << int(FSQuelleVL1) << 2 << int(FSImportRoute::Leer);
        QTest::newRow("VL1 entry 0 unread") << int(FSQuelleVL1) << 3 << int(FSImportRoute::Unvollstaendig);
        QTest::newRow("VL1 no such route") << int(FSQuelleVL1) << 49 << int(FSImportRoute::Leer);
        QTest::newRow("VL2 nothing after the trigger") << int(FSQuelleVL2) << 4 << int(FSImportRoute::Leer);
        QTest::newRow("VL2 trigger 32773 fits") << int(FSQuelleVL2) << 5 << int(FSImportRoute::Gut);
        QTest::newRow("VL2 trigger 32774 does not")
            << int(FSQuelleVL2) << 6 << int(FSImportRoute::AusloeserZuGross);
        QTest::newRow("OV feedback 3276 fits") << int(FSQuelleOV) << 10 << int(FSImportRoute::Gut);
        QTest::newRow("OV feedback 3277 does not")
            << int(FSQuelleOV) << 21 << int(FSImportRoute::AusloeserZuGross);
        QTest::newRow("OV side without commands") << int(FSQuelleOV) << 11 << int(FSImportRoute::Leer);
        QTest::newRow("other source") << 3 << 1 << int(FSImportRoute::FremdeQuelle);
    }
    void routesJudged() {
        QFETCH(int, quelle);
        QFETCH(int, nr);
        QFETCH(int, zustand);
        // One setup serves every row, and the rows differ only in which source and route they
        // judge; VL1 route 3 failed to read its entry 0, so it counts as incomplete although entry
        // 1 holds a command.
        VL1FSFehler[3][0] = true;
        VL1FS[3][1] = 121;
        VL2FS[4][0] = 3508;
        // Routes 5 and 6 differ only in their trigger, 32773 against 32774, which places the edge
        // of what fits between them.
        VL2FS[5] = {32773, 121};
        VL2FS[6] = {32774, 121};
        // Panel route 1 has feedback 3276 with code 3 on side 0, and route 2 has 3277 with code 2
        // on side 1; numbers 10 and 21 pick these sides, while 11 finds side 1 of route 1 without
        // commands.
        OVFS[1].RM = {3276, 3, 0, 0, 0};
        OVFS[1].Mag[0][0] = 121;
        OVFS[2].RM = {0, 0, 3277, 2, 0};
        OVFS[2].Mag[1][0] = 121;
        QCOMPARE(int(FSImport_pruefen(int16_t(quelle), nr)), zustand);
        // Only Unvollstaendig and AusloeserZuGross come with a message; Gut, Leer and FremdeQuelle
        // give an empty text.
        const bool meldung =
            zustand == int(FSImportRoute::Unvollstaendig) || zustand == int(FSImportRoute::AusloeserZuGross);
        QCOMPARE(!FSImport_Meldung(FSImportRoute(zustand)).isEmpty(), meldung);
    }
};

QTEST_MAIN(TestFSImport)
#include "test_fsimport.moc"
