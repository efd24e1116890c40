// The route command editor's working copy: the lines its boxes make, insert,
// state swap, delete and move with the selection, the 101-line limit, and
// whether a loaded slot still belongs to its route.
#include "routes/fsbefehle.h"

#include <QtTest>

Q_DECLARE_METATYPE(FSBefehlsliste)

namespace {
// Three lines "a", "b" and "c" with the given selected index, where -1 means no line is selected.
FSBefehlsliste abc(int auswahl) {
    return {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, auswahl};
}
} // namespace

class TestFSBefehle : public QObject {
    Q_OBJECT
private slots:
    // Empties the global table before each test, since the last two tests write slot 4.
    void init() { FS_Zuruecksetzen(); }

    void schaltzeile_data() {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<QString>("zeile");
        // Accepted: address digits exactly as typed, from 1 to 2048, with state 0 for "rot" and 1
        // for "grün"; anything else, including 0, 2049, a leading blank, extra text or state -1,
        // gives the empty string.
        QTest::newRow("as typed") << "007" << 1 << "M007 grün";
        QTest::newRow("red") << "12" << 0 << "M12 rot";
        QTest::newRow("2048 above the check") << "2048" << 0 << "M2048 rot";
        QTest::newRow("1") << "1" << 1 << "M1 grün";
        QTest::newRow("2049") << "2049" << 1 << "";
        QTest::newRow("0") << "0" << 1 << "";
        QTest::newRow("initial dash") << "-" << 1 << "";
        QTest::newRow("empty") << "" << 0 << "";
        QTest::newRow("state word in the box") << "12 grün" << 0 << "";
        QTest::newRow("letter after digits") << "5x" << 1 << "";
        QTest::newRow("blank before") << " 12" << 1 << "";
        QTest::newRow("no state") << "12" << -1 << "";
    }
    void schaltzeile() {
        QFETCH(QString, adresse);
        QFETCH(int, zustand);
        QFETCH(QString, zeile);
        QCOMPARE(FS_Schaltzeile(adresse, zustand), zeile);
    }

    void pausenzeile_data() {
        QTest::addColumn<QString>("sekunden");
        QTest::addColumn<QString>("zeile");
        // Pauses of 1 to 126 seconds become "P" plus the number; 0, 127 and any non-digit give "".
        QTest::newRow("126") << "126"
                             << "P126";
        QTest::newRow("1") << "1"
                           << "P1";
        QTest::newRow("127") << "127"
                             << "";
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("5x stops the transfer") << "5x"
                                               << "";
        QTest::newRow("dash") << "-"
                              << "";
    }
    void pausenzeile() {
        QFETCH(QString, sekunden);
        QFETCH(QString, zeile);
        QCOMPARE(FS_Pausenzeile(sekunden), zeile);
    }

    void einfuegen_data() {
        QTest::addColumn<int>("auswahl");
        QTest::addColumn<QStringList>("danach");
        QTest::addColumn<int>("auswahlDanach");
        // The new line takes the selected index and pushes the selected line down, and the
        // selection keeps that index, which now holds the new line; without a selection the line
        // is appended and nothing is selected.
        QTest::newRow("before the selected") << 1 << QStringList{"a", "n", "b", "c"} << 1;
        QTest::newRow("before the first") << 0 << QStringList{"n", "a", "b", "c"} << 0;
        QTest::newRow("none selected: at the end") << -1 << QStringList{"a", "b", "c", "n"} << -1;
    }
    void einfuegen() {
        QFETCH(int, auswahl);
        QFETCH(QStringList, danach);
        QFETCH(int, auswahlDanach);
        FSBefehlsliste l = abc(auswahl);
        QVERIFY(FS_Zeile_einfuegen(l, QStringLiteral("n")));
        QCOMPARE(l.zeilen, danach);
        QCOMPARE(l.auswahl, auswahlDanach);
    }

    void einfuegenHaeltBei101Zeilen() {
        FSBefehlsliste l;
        // FSZeilenMax - 1 appends give 100 lines, and the one insert before row 0 makes the 101st,
        // so FSZeilenMax is the 101-line limit.
        for (int i = 0; i < FSZeilenMax - 1; ++i)
            QVERIFY(FS_Zeile_einfuegen(l, QStringLiteral("P%1").arg(i % 126 + 1)));
        l.auswahl = 0;
        QVERIFY(FS_Zeile_einfuegen(l, QStringLiteral("M1 rot")));
        QCOMPARE(l.zeilen.size(), 101);
        // A copy of the full list, used to show that the refused inserts below leave it unchanged.
        const FSBefehlsliste voll = l;
        QVERIFY(!FS_Zeile_einfuegen(l, QStringLiteral("M2 rot")));
        l.auswahl = -1;
        QVERIFY(!FS_Zeile_einfuegen(l, QStringLiteral("M2 rot")));
        QCOMPARE(l.zeilen, voll.zeilen);
        QVERIFY(!FS_Zeile_einfuegen(l, QString())); // an invalid box inserts nothing
    }

    void statusAendern_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("danach");
        // Only the state word changes; the letter and the digits, leading zeros included, stay as
        // they were, while a pause has no state and stays as it is.
        QTest::newRow("red to green") << "M12 rot"
                                      << "M12 grün";
        QTest::newRow("green to red") << "M12 grün"
                                      << "M12 rot";
        QTest::newRow("picked signal keeps its letter") << "S0012 grün"
                                                        << "S0012 rot";
        QTest::newRow("pause stays") << "P5"
                                     << "P5";
    }
    void statusAendern() {
        QFETCH(QString, zeile);
        QFETCH(QString, danach);
        FSBefehlsliste l{{QStringLiteral("x"), zeile}, 1};
        // The result is true only when the line actually changed, so the pause row expects false.
        QCOMPARE(FS_Status_aendern(l), zeile != danach);
        QCOMPARE(l.zeilen, (QStringList{"x", danach}));
        QCOMPARE(l.auswahl, 1);
        // Twice gives the line back.
        FS_Status_aendern(l);
        QCOMPARE(l.zeilen[1], zeile);
    }

    void loeschen_data() {
        QTest::addColumn<int>("auswahl");
        QTest::addColumn<QStringList>("danach");
        QTest::addColumn<int>("auswahlDanach");
        // The selection keeps its index, which now holds the following line; deleting the last
        // line leaves no selection (-1).
        QTest::newRow("last: none selected") << 2 << QStringList{"a", "b"} << -1;
        QTest::newRow("first: the new first") << 0 << QStringList{"b", "c"} << 0;
        QTest::newRow("middle") << 1 << QStringList{"a", "c"} << 1;
    }
    void loeschen() {
        QFETCH(int, auswahl);
        QFETCH(QStringList, danach);
        QFETCH(int, auswahlDanach);
        FSBefehlsliste l = abc(auswahl);
        QVERIFY(FS_Zeile_loeschen(l));
        QCOMPARE(l.zeilen, danach);
        QCOMPARE(l.auswahl, auswahlDanach);
    }

    void schieben_data() {
        QTest::addColumn<int>("auswahl");
        QTest::addColumn<bool>("abwaerts");
        QTest::addColumn<QStringList>("danach");
        QTest::addColumn<int>("auswahlDanach");
        QTest::newRow("first down") << 0 << true << QStringList{"b", "a", "c"} << 1;
        QTest::newRow("last up") << 2 << false << QStringList{"a", "c", "b"} << 1;
        QTest::newRow("last down") << 2 << true << QStringList{"a", "b", "c"} << 2;
        QTest::newRow("first up") << 0 << false << QStringList{"a", "b", "c"} << 0;
    }
    void schieben() {
        QFETCH(int, auswahl);
        QFETCH(bool, abwaerts);
        QFETCH(QStringList, danach);
        QFETCH(int, auswahlDanach);
        FSBefehlsliste l = abc(auswahl);
        // The result tells whether the line moved; up at the first line and down at the last
        // change nothing, and the selection keeps its index.
        QCOMPARE(FS_Zeile_schieben(l, abwaerts), auswahl != auswahlDanach);
        QCOMPARE(l.zeilen, danach);
        QCOMPARE(l.auswahl, auswahlDanach);
    }

    // Without a selected line the buttons that need one change nothing.
    void ohneAuswahlNichts() {
        FSBefehlsliste l = abc(-1);
        QVERIFY(!FS_Status_aendern(l));
        QVERIFY(!FS_Zeile_loeschen(l));
        QVERIFY(!FS_Zeile_schieben(l, true));
        QVERIFY(!FS_Zeile_schieben(l, false));
        // Compared with a fresh abc(-1), to show that none of the four calls touched the lines.
        QCOMPARE(l.zeilen, abc(-1).zeilen);
    }

    void befehleUeberspringenLeereEintraege() {
        // Entries 0, 2 and 100, with gaps at 1 and 3 to 99; the result keeps their order and drops
        // the gaps.
        FS[4].MagBfl[0] = QStringLiteral("M12 grün");
        FS[4].MagBfl[2] = QStringLiteral("P5");
        FS[4].MagBfl[100] = QStringLiteral("M1 rot");
        QCOMPARE(FS_Befehle(FS[4]), (QStringList{"M12 grün", "P5", "M1 rot"}));
    }

    void slotUnveraendert() {
        FS[4].BhfNr = 2;
        FS[4].GleisNr = 3;
        FS[4].Seite = FSSeiteAusfahrt;
        // The key is taken while the slot holds station 2, track 3 and the exit side; the checks
        // below compare the slot's later state against it.
        const FSSchluessel k = FS_Schluessel(FS[4]);
        QVERIFY(FS_Slot_unveraendert(4, k));
        FS[4].Seite = FSSeiteEinfahrt; // handed to the other side of the track
        QVERIFY(!FS_Slot_unveraendert(4, k));
        // A freed slot no longer matches, and a default key matches no slot, not even the
        // untouched empty slot 0.
        FS[4] = FSSatz{}; // freed
        QVERIFY(!FS_Slot_unveraendert(4, k));
        QVERIFY(!FS_Slot_unveraendert(4, FSSchluessel{}));
        QVERIFY(!FS_Slot_unveraendert(0, FSSchluessel{}));
        // An index past FS_MAX is refused as well.
        QVERIFY(!FS_Slot_unveraendert(FS_MAX + 1, k));
    }
};

QTEST_MAIN(TestFSBefehle)
#include "test_fsbefehle.moc"
