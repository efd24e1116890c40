// The route table's codes: the one reader of command lines and the triggers
// of first-generation command-station routes.
#include "routes/fs.h"

#include <QtTest>

class TestFS : public QObject {
    Q_OBJECT
private slots:
    // The letter before the address is optional and may be followed by a blank, leading zeros drop
    // out of the number ("M007" gives 7), and a pause line gives its seconds with address 0 and
    // state -1.
    void befehlLesen_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<int>("sekunden");
        QTest::newRow("M007 grün") << "M007 grün" << int(FSBefehl::Schalten) << 7 << 1 << 0;
        QTest::newRow("S12 rot") << "S12 rot" << int(FSBefehl::Schalten) << 12 << 0 << 0;
        QTest::newRow("W 5 grün") << "W 5 grün" << int(FSBefehl::Schalten) << 5 << 1 << 0;
        // Picked accessories of some kinds give lines without a letter.
        QTest::newRow("401 rot") << "401 rot" << int(FSBefehl::Schalten) << 401 << 0 << 0;
        QTest::newRow("100 grün") << "100 grün" << int(FSBefehl::Schalten) << 100 << 1 << 0;
        QTest::newRow("both words count as grün") << "M3 rot grün" << int(FSBefehl::Schalten) << 3 << 1 << 0;
        QTest::newRow("pause") << "P12" << int(FSBefehl::Pause) << 0 << -1 << 12;
        QTest::newRow("empty") << "" << int(FSBefehl::Leer) << 0 << -1 << 0;
        // Only the exact lower-case words "rot" and "grün" count; "frei" or "Rot" give Unbekannt
        // with address 0.
        QTest::newRow("neither") << "M12 frei" << int(FSBefehl::Unbekannt) << 0 << -1 << 0;
        QTest::newRow("case matters") << "M12 Rot" << int(FSBefehl::Unbekannt) << 0 << -1 << 0;
    }
    void befehlLesen() {
        QFETCH(QString, zeile);
        QFETCH(int, art);
        QFETCH(int, adresse);
        QFETCH(int, zustand);
        QFETCH(int, sekunden);
        const FSBefehl b = FS_Befehl_lesen(zeile);
        QCOMPARE(int(b.art), art);
        QCOMPARE(int(b.adresse), adresse);
        QCOMPARE(b.zustand, zustand);
        QCOMPARE(int(b.sekunden), sekunden);
    }

    void signalZeile() {
        // Only an upper-case S marks a signal line; the null string is not a signal line.
        QVERIFY(FS_Befehl_istSignal(QStringLiteral("S5 grün")));
        QVERIFY(!FS_Befehl_istSignal(QStringLiteral("s5 grün")));
        QVERIFY(!FS_Befehl_istSignal(QStringLiteral("W5 grün")));
        QVERIFY(!FS_Befehl_istSignal(QString()));
    }

    void vl1Ausloesen_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("ausloesen");
        // The pairs show the rule: odd n and the following n share (n+1)/2 tens above 20000, and
        // the even one adds 1, so n = 10 gives 5 tens, 20050, plus 1, which is 20051.
        QTest::newRow("1") << 1 << 20010;
        QTest::newRow("2") << 2 << 20011;
        QTest::newRow("3") << 3 << 20020;
        QTest::newRow("10") << 10 << 20051;
        QTest::newRow("47") << 47 << 20240;
        QTest::newRow("48") << 48 << 20241;
    }
    void vl1Ausloesen() {
        QFETCH(int, n);
        QFETCH(int, ausloesen);
        QCOMPARE(int(VL1_Ausloesen(n)), ausloesen);
        // Each value must also be recognised as a first-generation trigger and lead back to its n.
        QVERIFY(istVL1Ausloesen(int16_t(ausloesen)));
        QCOMPARE(VL1_FSNr(int16_t(ausloesen)), n);
    }

    void keinVl1Ausloesen() {
        // 20009 lies just below route 1's 20010; 1233 is an ordinary trigger whose last digit is
        // the code and whose other digits are the address 123.
        QVERIFY(!istVL1Ausloesen(20009));
        QVERIFY(!istVL1Ausloesen(1233));
        QVERIFY(!istVL1Ausloesen(-5)); // an LNCV above 32767 read as signed
        QCOMPARE(Ausloesen_Adresse(1233), 123);
        QCOMPARE(Ausloesen_Code(1233), AusloesenBelegt);
    }

    // Emptying the table leaves every slot as a fresh one, whichever single
    // field a slot holds (an emptied name is not a fresh one either).
    void tabelleLeeren_data() {
        QTest::addColumn<int>("feld");
        const char* const felder[] = {"Name",    "leerer Name", "Seite",       "BhfNr",         "GleisNr", "Quelle",
                                      "VLFSNr",  "Ausloesen",   "erster Befehl", "letzter Befehl", "OVMarke"};
        // The row's index selects the switch case below, so the eleven rows set eleven different
        // fields.
        for (int i = 0; i < int(std::size(felder)); ++i)
            QTest::newRow(felder[i]) << i;
    }
    void tabelleLeeren() {
        QFETCH(int, feld);
        // Slots 0, 1, 150 and FS_MAX cover both ends of the table and two slots inside it.
        for (const int s : {0, 1, 150, FS_MAX}) {
            FSSatz& f = FS[size_t(s)];
            switch (feld) {
            case 0: f.Name = QStringLiteral("Einfahrt"); break;
            // QLatin1String("") gives an empty but non-null string, so only a reset back to null
            // passes the isNull check below.
            case 1: f.Name = QLatin1String(""); break;
            case 2: f.Seite = 2; break;
            case 3: f.BhfNr = 1; break;
            case 4: f.GleisNr = 3; break;
            case 5: f.Quelle = 2; break;
            case 6: f.VLFSNr = 9; break;
            case 7: f.Ausloesen = 3502; break;
            case 8: f.MagBfl[0] = QStringLiteral("M1 rot"); break;
            // FS_BEFEHLE_MAX is the last command index, so cases 8 and 9 cover both ends of
            // MagBfl.
            case 9: f.MagBfl[FS_BEFEHLE_MAX] = QStringLiteral("P3"); break;
            default: f.OVMarke = -1; break;
            }
        }
        FS_Zuruecksetzen();
        // Every slot is checked, not only the four that were written, and the slot number is
        // reported when one fails.
        for (int s = 0; s <= FS_MAX; ++s) {
            const FSSatz& f = FS[size_t(s)];
            QVERIFY2(f.Name.isNull() && f.Seite == 0 && f.BhfNr == 0 && f.GleisNr == 0 && f.Quelle == 0 &&
                         f.VLFSNr == 0 && f.Ausloesen == 0 && f.OVMarke == 0,
                     qPrintable(QString::number(s)));
            for (const QString& b : f.MagBfl)
                QVERIFY(b.isNull());
        }
    }
};

QTEST_MAIN(TestFS)
#include "test_fs.moc"
