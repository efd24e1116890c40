// The monitor's German line for each message kind, from hex strings, with
// the state the decoding carries from one message to the next.

#include "support/fakeport.h"

#include "loconet/monitortext.h"

#include <QtTest>

namespace {
QString text(const QString& h) {
    const QByteArray b = ausHexText(h);
    const std::vector<uint8_t> v(b.begin(), b.end());
    return monText(v);
}
} // namespace

class TestMonitorText : public QObject {
    Q_OBJECT

private slots:
    // init() runs before each test function and before each data row. It clears what the decoding
    // carries between messages, so a pending status request or a learnt slot address cannot leak
    // into the next case.
    void init() { MonitorText_Zuruecksetzen(); }

    // Rows with the message, whether the ASCII+HEX option is on, and the expected line. Switch
    // address: low seven bits + (second byte & 0x0F) × 128 + 1. So "B0 04 30" gives 5 and "B0 7F
    // 0F" gives 127 + 1920 + 1 = 2048. Feedback "B2 05 50" gives 5 × 2 + 1 = 11, and "B2 00 60"
    // gives 0 × 2 + 2 = 2. "BF 01 03" gives 1 × 128 + 3 = 131.
    void einzelneNachricht_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("asciiHex");
        QTest::addColumn<QString>("text");
        QTest::newRow("busy") << "81 7E" << false << "";
        QTest::newRow("gpoff") << "82 7D" << false << "Gleisspannung ausgeschaltet";
        QTest::newRow("gpon") << "83 7C" << false << "Gleisspannung eingeschaltet";
        QTest::newRow("speed unbekannter Slot") << "A0 03 20 7C" << false << "Lok 0 = Geschw. 32";
        QTest::newRow("dirf") << "A1 03 3F 62" << false << "Lok 0 = rückwärts F0 F1 F2 F3 F4 ";
        QTest::newRow("dirf vorwaerts") << "A1 03 00 5D" << false << "Lok 0 = vorwärts ";
        QTest::newRow("snd") << "A2 03 05 5B" << false << "Lok 0 = F5 F7 ";
        QTest::newRow("sw_req gruen ein") << "B0 04 30 7B" << false << "Mag.-Art.: 5 - grün - ein ";
        QTest::newRow("sw_req rot aus 2048") << "B0 7F 0F 3F" << false << "Mag.-Art.: 2048 - rot - aus ";
        QTest::newRow("input belegt") << "B2 05 50 18" << false << "Rückmelder 11 = belegt";
        QTest::newRow("input frei ungerade") << "B2 00 60 2D" << false << "Rückmelder 2 = frei";
        QTest::newRow("long ack ohne Anfrage") << "B4 3C 30 47" << false << "";
        QTest::newRow("rq_sl_data") << "BB 07 00 43" << false << "Statusanfrage nach Slot 7";
        QTest::newRow("sw_state") << "BC 04 00 47" << false << "Statusanfrage nach Mag.-Art. 5";
        QTest::newRow("loco_adr") << "BF 01 03 42" << false << "Anfrage nach Lokadresse: 131";
        QTest::newRow("zido Zug S1 nach S2") << "E4 08 02 41 48 01 05 00" << false
                                             << "ZIDO/QUENDo Empf. 200: Adr.= 133 Kat.= 3 , von S1 nach S2";
        QTest::newRow("zido Zug S2 nach S1") << "E4 08 00 61 48 00 07 00" << false
                                             << "ZIDO/QUENDo Empf. 200: Adr.= 7 Kat.= 1 , von S2 nach S1";
        QTest::newRow("zido Zug ohne Richtung")
            << "E4 08 01 01 48 00 07 00" << false << "ZIDO/QUENDo Empf. 200: Adr.= 7 Kat.= 2 ";
        QTest::newRow("zido Geschw") << "E4 08 00 21 48 00 50 00" << false
                                     << "ZIDO/QUENDo Empf. 200: Geschw.= 80 Km/h";
        QTest::newRow("zido Senderabfrage")
            << "E4 08 01 21 48 00 00 7B" << false << "ZIDO/QUENDo Empf. 200 Senderabfrage ";
        QTest::newRow("zido Block frei")
            << "E4 08 01 21 48 00 02 00" << false << "ZIDO/QUENDo Empf. 200: Block frei";
        QTest::newRow("zido Block belegt")
            << "E4 08 01 21 48 00 03 00" << false << "ZIDO/QUENDo Empf. 200: Block belegt";
        QTest::newRow("zido b6 1") << "E4 08 01 21 48 00 01 00" << false << "";
        QTest::newRow("zido anderer Bericht") << "E4 08 05 21 48 00 01 00" << false << "";
        QTest::newRow("zido falsche Laenge") << "E4 09 01 21 48 00 03 00 00" << false << "";
        // Slot 5 with address byte 0x2A and high address byte 0x01 gives 128 + 42 = 170. Direction
        // byte 0x31 means backwards with F0 and F1. Sound byte 0x05 means F5 and F7.
        QTest::newRow("slot data") << "E7 0E 05 00 2A 10 31 00 00 01 05 00 00 00" << false
                                   << "Slot  5 = Lokadr. 170, Geschw. 16 ,rückwärts F0 F1 F5 F7 ";
        QTest::newRow("lncv ohne Option") << "E5 0F 05 49 4B 1F 11 2F 11 02 00 00 00 00 66" << false << "";
        QTest::newRow("lncv ascii+hex") << "ED 0F 01 05 00 21 01 2F 11 00 00 01 00 00 48" << true
                                        << "HEX: ED 0F 01 05 00 21 01 2F 11 00 00 01 00 00 48 ";
        // A single byte still decodes, as if the missing bytes were zero, giving address 0 + 1.
        QTest::newRow("zu kurz") << "B0" << false << "Mag.-Art.: 1 - rot - aus ";
    }
    void einzelneNachricht() {
        QFETCH(QString, hex);
        QFETCH(bool, asciiHex);
        QFETCH(QString, text);
        // LNM_ascii_hex is a global that stays as set, so every row sets it rather than relying on
        // the previous one.
        LNM_ascii_hex = asciiHex;
        QCOMPARE(::text(hex), text);
    }

    // An acknowledge (B4) is only shown while a switch status request (BC) waits. Its second byte
    // 3C is BC with the top bit cleared. 0x30 reads as green, 0x50 as red.
    void antwortNurNachAnfrage() {
        QCOMPARE(text("BC 04 00 47"), QStringLiteral("Statusanfrage nach Mag.-Art. 5"));
        QCOMPARE(text("B4 3C 30 47"), QStringLiteral(" Antwort: grün"));
        // The first answer ends the waiting, so a repeated acknowledge yields an empty line until
        // the next request.
        QCOMPARE(text("B4 3C 50 27"), QString());
        text("BC 04 00 47");
        QCOMPARE(text("B4 3C 50 27"), QStringLiteral(" Antwort: rot"));
        // Another acknowledge ends the waiting for the answer.
        text("BC 04 00 47");
        QCOMPARE(text("B4 3D 7F 09"), QString());
        QCOMPARE(text("B4 3C 30 47"), QString());
    }

    // Before any slot data the slot's loco is unknown and shown as 0. The E7 message for slot 5
    // records address 170, which later speed messages for that slot then name.
    void lokAdresseAusSlotDaten() {
        QCOMPARE(text("A0 05 10 4A"), QStringLiteral("Lok 0 = Geschw. 16"));
        text("E7 0E 05 00 2A 10 31 00 00 01 05 00 00 00");
        QCOMPARE(text("A0 05 10 4A"), QStringLiteral("Lok 170 = Geschw. 16"));
    }

    // Each byte becomes two upper-case hex digits followed by a blank, the last one included.
    void hex() {
        const uint8_t m[] = {0xB2, 0x05, 0x50, 0x18};
        QCOMPARE(monHex(m), QStringLiteral("B2 05 50 18 "));
    }

    // The first line takes 80 characters and the whole rest goes on the second line: 200
    // characters give 80 and 120, 81 give 80 and 1.
    void zeilen_data() {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("leer") << 0 << QStringList{};
        QTest::newRow("80") << 80 << QStringList{QString(80, 'x')};
        QTest::newRow("81") << 81 << QStringList{QString(80, 'x'), QStringLiteral("x")};
        QTest::newRow("200") << 200 << QStringList{QString(80, 'x'), QString(120, 'x')};
    }
    void zeilen() {
        QFETCH(int, laenge);
        QFETCH(QStringList, zeilen);
        const QString z = monZeilen(QString(laenge, 'x'));
        QStringList teile = z.split(QStringLiteral("\r\n"));
        // Every non-empty result ends in CRLF, so splitting leaves an empty last part. Empty input
        // must yield an empty string for the "leer" row to pass.
        QCOMPARE(teile.takeLast(), QString());
        QCOMPARE(teile, zeilen);
    }

    // 5000 characters stay untouched. At 5001 (101 a's and 4900 b's) the front is dropped so that
    // only the last 4900 remain.
    void kuerzen() {
        QCOMPARE(monGekuerzt(QString(5000, 'a')).size(), 5000);
        const QString t = QString(101, 'a') + QString(4900, 'b');
        QCOMPARE(monGekuerzt(t), QString(4900, 'b'));
    }

    // Time of day as seconds since midnight, six digits, then milliseconds, three digits:
    // 23:59:59.999 is 86399 s, giving "086399.999".
    void trace() {
        QCOMPARE(monTraceZeile(QTime(0, 0, 5, 20), QStringLiteral("X")),
                 QStringLiteral("000005.020 - X\r\n"));
        QCOMPARE(monTraceZeile(QTime(23, 59, 59, 999), QStringLiteral("Y")),
                 QStringLiteral("086399.999 - Y\r\n"));
        const QString name = monTraceName(QDateTime(QDate(2026, 3, 4), QTime(7, 8, 9)));
        QCOMPARE(name, QStringLiteral("2026-03-04__07_08_09"));
        // The name is checked to hold only digits, '-' and '_'.
        for (QChar c : name)
            QVERIFY(c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('_'));
    }
};

QTEST_MAIN(TestMonitorText)
#include "test_monitortext.moc"
