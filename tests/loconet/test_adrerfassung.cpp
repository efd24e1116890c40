// Addresses captured from the bus: which reply slots carry news, and the
// question of the address view with its effect on the capture globals.

#include "support/fakeport.h"
#include "support/testsupport.h"

#include "base/globals.h"
#include "loconet/adrerfassung.h"
#include "loconet/lnnachricht.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"

#include <QtTest>

namespace {
// Feeds a message (checksum added) through the receive path.
void empfange(const QString& hex) {
    // The hex text holds a message without its checksum byte. lnMitPruefsumme appends that byte,
    // and each byte then goes to empfangByte one at a time, as it would arrive from the port.
    const QByteArray b = ausHexText(hex);
    const std::vector<uint8_t> m(b.begin(), b.end());
    for (uint8_t x : lnMitPruefsumme(m))
        empfangByte(x);
}
} // namespace

// Each test starts from a fresh catalogue and plan and an emptied receive path, with the capture
// handler hooked in and EditModus 2 set. The capture globals are zeroed, so no test sees the
// captures of another.
class TestAdrErfassung : public QObject {
    Q_OBJECT

private slots:
    void init() {
        loadTestCatalogueAndNewPlan();
        LnEmpfangZuruecksetzen();
        // Hooks Get_Adr_from_LN into the receive path. cleanup() sets the hook back to nullptr
        // after every test.
        AufrufGetAdrFromLN = Get_Adr_from_LN;
        // Mode 2 is the view where a capture asks its question; andereAnsichtFragtNicht shows that
        // modes 1, 3 and 4 ask nothing.
        EditModus = 2;
        LN_AdrNeu = false;
        LN_MagAdr = LN_EmpfAdr = 0;
        LN_Richtung = 0;
    }
    void cleanup() { AufrufGetAdrFromLN = nullptr; }

    // Rows in slot 4 carry B0 accessory messages (art 0), rows in slot 5 carry E4 receiver
    // messages (art 1). For example, "B0 04 30" gives address 5, while the same message with 20
    // instead of 30 in its last byte gives nothing. The same E4 message gives 140 with no
    // direction, but 12 with direction 0 or 1 once the S1/S2 bits are set.
    void erfassung_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("art"); // -1 nothing
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("richtung");
        QTest::newRow("Weiche 5 gruen ein") << 4 << "B0 04 30" << 0 << 5 << -1;
        QTest::newRow("Weiche 2048 rot ein") << 4 << "B0 7F 1F" << 0 << 2048 << -1;
        QTest::newRow("ohne Ein-Bit") << 4 << "B0 04 20" << -1 << 0 << 0;
        QTest::newRow("Zug ohne Richtung") << 5 << "E4 08 01 01 0C 00 07" << 1 << 140 << -1;
        QTest::newRow("Zug S1 nach S2") << 5 << "E4 08 01 40 0C 00 07" << 1 << 12 << 0;
        QTest::newRow("Zug S2 nach S1") << 5 << "E4 08 01 60 0C 00 07" << 1 << 12 << 1;
        QTest::newRow("Abfrage") << 5 << "E4 08 01 21 48 00 00" << -1 << 0 << 0;
        QTest::newRow("Block belegt") << 5 << "E4 08 01 20 0C 00 03" << -1 << 0 << 0;
        QTest::newRow("anderer Slot") << 0 << "B4 3C 30" << -1 << 0 << 0;
    }
    void erfassung() {
        QFETCH(int, slot);
        QFETCH(QString, hex);
        QFETCH(int, art);
        QFETCH(int, adresse);
        QFETCH(int, richtung);
        std::vector<int16_t> m;
        // Each byte goes through uint8_t before it is widened, so bytes above 0x7F such as B0 and
        // E4 stay positive and are not sign-extended from char.
        for (char c : ausHexText(hex))
            m.push_back(int16_t(uint8_t(c)));
        const auto e = lnErfassung(slot, m);
        // A result is expected exactly when art is 0 or more; for the -1 rows nothing else is
        // compared.
        QCOMPARE(e.has_value(), art >= 0);
        if (!e) return;
        QCOMPARE(int(e->art), art);
        QCOMPARE(e->adresse, adresse);
        // Direction is compared only for receiver rows; accessory rows hold -1 there, which is
        // never checked.
        if (art == 1) QCOMPARE(e->richtung, richtung);
    }

    // One yes to the single question sets LN_AdrNeu and LN_MagAdr to 5 and switches the address
    // view's pointer to the accessory cursor; the box count of one proves the second message asked
    // nothing.
    void weicheErfassen() {
        ScriptedMsgBox boxen({vbYes});
        empfange(QStringLiteral("B0 04 30"));
        empfange(QStringLiteral("B0 04 20")); // the "off" half asks nothing
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Adresszuordnung mit der Maus"));
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Magnetartikeladresse 5 empfangen:  \r"
                                                       "  Soll die Adresse einer Weiche oder einem   \r"
                                                       "  Signal mit der Maus zugeordnet werden?"));
        QVERIFY(LN_AdrNeu);
        QCOMPARE(LN_MagAdr, 5);
        QCOMPARE(PultAdr().mousePointer(), ZeigerErfasstMag);
    }

    // A receiver capture answered yes after an accessory capture replaces it: LN_EmpfAdr and
    // LN_Richtung take the receiver's 12 and 1, LN_MagAdr drops back to 0, and the pointer becomes
    // the receiver cursor.
    void nurEineErfassungZurZeit() {
        ScriptedMsgBox boxen({vbYes, vbYes});
        empfange(QStringLiteral("B0 04 30"));
        empfange(QStringLiteral("E4 08 01 60 0C 00 07"));
        QCOMPARE(boxen.shown().size(), 2);
        QCOMPARE(boxen.shown()[1].text, QStringLiteral("  ZIDO/QUENDo Meldung vom Empfänger 12 empfangen:  \r"
                                                       "  Soll die Adresse einem ZIDO/QUENDo Empfänger  \r"
                                                       "  mit der Maus zugeordnet werden?         "));
        QCOMPARE(LN_EmpfAdr, 12);
        QCOMPARE(LN_Richtung, 1);
        QCOMPARE(LN_MagAdr, 0); // the accessory capture is gone
        QCOMPARE(PultAdr().mousePointer(), ZeigerErfasstEmpf);
    }

    // Answering no leaves LN_AdrNeu false and LN_EmpfAdr at the 0 that init() set, even though the
    // box was shown.
    void neinAendertNichts() {
        ScriptedMsgBox boxen({vbNo});
        empfange(QStringLiteral("E4 08 01 01 0C 00 07"));
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY(!LN_AdrNeu);
        QCOMPARE(LN_EmpfAdr, 0);
    }

    void andereAnsichtFragtNicht_data() {
        QTest::addColumn<int>("ansicht");
        QTest::newRow("Plan") << 1;
        QTest::newRow("Tabelle") << 3;
        QTest::newRow("Monitor") << 4;
    }
    // The two messages that ask their question in view 2 are sent while another view is active,
    // and LN_AdrNeu must stay false.
    void andereAnsichtFragtNicht() {
        QFETCH(int, ansicht);
        EditModus = ansicht;
        empfange(QStringLiteral("B0 04 30"));
        empfange(QStringLiteral("E4 08 01 01 0C 00 07"));
        QVERIFY(!LN_AdrNeu);
    }
};

QTEST_MAIN(TestAdrErfassung)
#include "test_adrerfassung.moc"
