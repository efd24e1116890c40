// The live plan of the monitor view without its window: the picture and
// next-aspect tables, the decoding of what the bus reports, the drawing of
// the monitor grid through the receive path, the start-up queries against a
// fake port, the clicks and the display options with a scripted dialog.

#include "support/fakeport.h"
#include "support/lnwarten.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/fehler.h"
#include "base/globals.h"
#include "loconet/adrerfassung.h"
#include "loconet/busbelegung.h"
#include "loconet/livebild.h"
#include "loconet/liveview.h"
#include "loconet/lngrenzen.h"
#include "loconet/lnnachricht.h"
#include "loconet/port.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

namespace {
QByteArray mitPruefsumme(const QString& hex) {
    const QByteArray b = ausHexText(hex);
    const std::vector<uint8_t> m(b.begin(), b.end());
    const LnBytes voll = lnMitPruefsumme(m);
    return QByteArray(reinterpret_cast<const char*>(voll.data()), qsizetype(voll.size()));
}

// Feeds a message (checksum added) through the receive path.
void empfange(const QString& hex) {
    for (char c : mitPruefsumme(hex))
        empfangByte(uint8_t(c));
}

std::vector<int16_t> slot(const QString& hex) {
    std::vector<int16_t> m;
    for (char c : ausHexText(hex))
        m.push_back(int16_t(uint8_t(c)));
    return m;
}

const GridCell& mon(int x, int y) {
    return Mon().cell(y, x);
}
QString bild(int x, int y) {
    return QFileInfo(mon(x, y).picture).fileName();
}

QString befehleText(const std::vector<MonSchaltBefehl>& b) {
    QStringList t;
    for (const auto& c : b)
        t << QStringLiteral("%1:%2").arg(c.adresse).arg(c.zustand);
    return t.join(QLatin1Char(','));
}

// Every cell of the monitor grid, to see that a message changed nothing.
QList<QStringList> monAbbild() {
    QList<QStringList> a;
    for (int r = 0; r < Mon().Rows(); ++r)
        for (int c = 0; c < Mon().Cols(); ++c) {
            const GridCell& z = Mon().cell(r, c);
            a << QStringList{z.picture, z.text, z.foreColor.name(), QString::number(z.fontBold)};
        }
    return a;
}

// The hex text of the messages the program wrote, one each.
QStringList gesendet(const FakePort* p) {
    QStringList t;
    for (const QByteArray& m : p->meldungen)
        t << hexText(m);
    return t;
}
} // namespace

class TestLiveBild : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> m_ordner;

    XYZelle& setze(int x, int y, int art, int adr1 = 0, int adr2 = 0, int adr3 = 0) {
        return setzeMitAdressen(x, y, art, adr1, adr2, adr3);
    }
    XYZelle& empfaenger(int x, int y, int adr, int32_t art = Artikel45260, int senStat = 0) {
        XYZelle& z = setze(x, y, ElementEmpfaengerErster);
        z.ArtNr = art;
        z.SenStat = int16_t(senStat);
        z.LNCV[senStat == 2 ? 1 : 0] = int16_t(adr);
        return z;
    }
    // A plan with a turnout (5), a double slip (6/7), a signal with three
    // addresses (8/9/10), a distant signal (11 as ADR2) and two receivers
    // (12, and 14 on the second input of a single sensor).
    void planAufbauen() {
        setze(2, 3, 101, 5);
        setze(4, 3, 201, 6, 7);
        setze(6, 3, 531, 8, 9, 10);
        setze(8, 3, 551, 0, 11);
        empfaenger(2, 5, 12);
        empfaenger(4, 5, 14, Artikel45280, 2);
        setze(6, 5, 1); // a track piece
    }

private slots:
    void init() {
        m_ordner = std::make_unique<TempProgramFolder>();
        loadShippedCatalogueAndNewPlan();
        LnEmpfangZuruecksetzen();
        // AufrufGetAdrFromLN as the shell connects it (Init_Vars): a failure
        // inside is reported with its place.
        LnGrenzen = lnTestGrenzen();
        LnGrenzen.magWarteMs = StilleWarteMs; // the fake answers no query unless a test says so
        LnGrenzen.magVersuche = 2;
        LnGrenzen.magPauseMs = 20;
        EditModus = 4;
        setzeComm1(nullptr);
        fakePortEinsetzen(); // closed
    }
    void cleanup() {
        AufrufGetAdrFromLN = nullptr;
        TauschFormZeigen = nullptr;
        setzeComm1(nullptr);
        EditModus = 1;
        LnGrenzen = LnStandardGrenzwerte;
        BusBelegung_Zuruecksetzen();
        LiveBild_Zuruecksetzen();
        m_ordner.reset();
    }

    // ---------------------------------------------------------------- tables

    void bildname_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("monBild");
        QTest::addColumn<QList<int>>("lage"); // s, s1, s2, s3, adr2, tausch1, tausch2, adrTausch
        QTest::addColumn<QString>("name");    // "-" none
        const QString w = QStringLiteral("mon101_r.bmp");
        auto zeile = [](const char* n, int art, const QString& m, QList<int> l, const char* name) {
            QTest::newRow(n) << art << m << l << QString::fromLatin1(name);
        };
        zeile("101 rot", 101, w, {0, 0, 0, 0, 0, 0, 0, 0}, "mon101_r.bmp");
        zeile("101 gruen", 101, w, {1, 1, 0, 0, 0, 0, 0, 0}, "mon101_g.bmp");
        zeile("101 gruen getauscht", 101, w, {1, 1, 0, 0, 0, 1, 0, 0}, "mon101_r.bmp");
        zeile("101 rot getauscht", 101, w, {0, 0, 0, 0, 0, 1, 0, 0}, "mon101_g.bmp");
        zeile("110 gruen", 110, QStringLiteral("mon110_r.bmp"), {1, 0, 0, 0, 0, 0, 0, 0}, "mon110_g.bmp");
        zeile("501 gruen", 501, QStringLiteral("mon501_r.bmp"), {1, 0, 0, 0, 0, 0, 0, 0}, "mon501_g.bmp");
        zeile("541 per ADR3", 541, QStringLiteral("mon541_r.bmp"), {1, 0, 0, 0, 0, 0, 0, 0}, "mon541_g.bmp");
        zeile("552 getauscht", 552, QStringLiteral("mon552_r.bmp"), {0, 0, 1, 0, 5, 1, 0, 0}, "mon552_g.bmp");
        const QString d = QStringLiteral("mon201_r.bmp");
        zeile("201 eine Adresse rot", 201, d, {0, 0, 0, 0, 0, 0, 0, 0}, "mon201_rr.bmp");
        zeile("201 eine Adresse gruen", 201, d, {1, 1, 0, 0, 0, 0, 0, 0}, "mon201_rg.bmp");
        zeile("201 eine Adresse getauscht", 201, d, {1, 1, 0, 0, 0, 1, 0, 0}, "mon201_rr.bmp");
        zeile("201 zwei Adressen gr", 201, d, {1, 1, 0, 0, 7, 0, 0, 0}, "mon201_gr.bmp");
        zeile("201 zwei Adressen rg", 201, d, {1, 0, 1, 0, 7, 0, 0, 0}, "mon201_rg.bmp");
        zeile("201 Adressen getauscht", 201, d, {1, 1, 0, 0, 7, 0, 0, 1}, "mon201_rg.bmp");
        zeile("201 Rot/Gruen 2 getauscht", 201, d, {0, 0, 0, 0, 7, 0, 1, 0}, "mon201_rg.bmp");
        zeile("201 beides getauscht", 201, d, {0, 0, 0, 0, 7, 1, 1, 1}, "mon201_gg.bmp");
        const QString t = QStringLiteral("mon301_r.bmp");
        zeile("301 ohne ADR2", 301, t, {1, 1, 0, 0, 0, 0, 0, 0}, "mon301_gr.bmp");
        zeile("301 gg", 301, t, {1, 1, 1, 0, 6, 0, 0, 0}, "mon301_gg.bmp");
        zeile("302 rg getauscht", 302, QStringLiteral("mon302_r.bmp"), {0, 1, 0, 0, 6, 0, 0, 1},
              "mon302_rg.bmp");
        const QString s = QStringLiteral("mon511_r.bmp");
        zeile("511 00", 511, s, {0, 0, 0, 0, 9, 0, 0, 0}, "mon511_r.bmp");
        zeile("511 10", 511, s, {1, 1, 0, 0, 9, 0, 0, 0}, "mon511_gr.bmp");
        zeile("511 01", 511, s, {1, 0, 1, 0, 9, 0, 0, 0}, "mon511_rr.bmp");
        zeile("511 11", 511, s, {1, 1, 1, 0, 9, 0, 0, 0}, "mon511_gg.bmp");
        zeile("511 Tausch ohne Wirkung", 511, s, {1, 1, 0, 0, 9, 1, 1, 1}, "mon511_gr.bmp");
        const QString r = QStringLiteral("mon521_r.bmp");
        zeile("521 00", 521, r, {0, 0, 1, 0, 9, 0, 0, 0}, "mon521_r.bmp");
        zeile("521 10", 521, r, {1, 1, 0, 0, 9, 0, 0, 0}, "mon521_gr.bmp");
        zeile("521 01", 521, r, {1, 0, 0, 1, 9, 0, 0, 0}, "mon521_rg.bmp");
        zeile("521 11", 521, r, {1, 1, 0, 1, 9, 0, 0, 0}, "mon521_gr.bmp");
        const QString v = QStringLiteral("mon531_r.bmp");
        zeile("531 000", 531, v, {0, 0, 0, 0, 9, 0, 0, 0}, "mon531_r.bmp");
        zeile("531 010", 531, v, {1, 0, 1, 0, 9, 0, 0, 0}, "mon531_r.bmp");
        zeile("531 001", 531, v, {1, 0, 0, 1, 9, 0, 0, 0}, "mon531_rrg.bmp");
        zeile("531 100", 531, v, {1, 1, 0, 0, 9, 0, 0, 0}, "mon531_grr.bmp");
        zeile("531 101", 531, v, {1, 1, 0, 1, 9, 0, 0, 0}, "mon531_grr.bmp");
        zeile("531 110", 531, v, {1, 1, 1, 0, 9, 0, 0, 0}, "mon531_ggr.bmp");
        zeile("531 111 vom Bus", 532, QStringLiteral("mon532_r.bmp"), {1, 1, 1, 1, 9, 0, 0, 0},
              "mon532_ggr.bmp");
        // Without "_" the state pictures carry the bare letter names.
        zeile("ohne _ 101", 101, QStringLiteral("weiche.bmp"), {1, 0, 0, 0, 0, 0, 0, 0}, "g.bmp");
        zeile("ohne _ 101 rot", 101, QStringLiteral("weiche.bmp"), {0, 0, 0, 0, 0, 0, 0, 0}, "weiche.bmp");
        zeile("ohne _ 201", 201, QStringLiteral("dkw.bmp"), {1, 0, 0, 0, 0, 0, 0, 0}, "rg.bmp");
        zeile("erstes _ zaehlt", 301, QStringLiteral("a_b_c.bmp"), {0, 1, 1, 0, 6, 0, 0, 0}, "a_gg.bmp");
        zeile("Art ohne Zeile 560", 560, QStringLiteral("x_r.bmp"), {1, 1, 1, 1, 9, 0, 0, 0}, "-");
        zeile("Art ohne Zeile 401", 401, QStringLiteral("x_r.bmp"), {1, 1, 1, 1, 9, 0, 0, 0}, "-");
        zeile("Gleis", 1, QStringLiteral("mon1.bmp"), {1, 0, 0, 0, 0, 0, 0, 0}, "-");
        zeile("Empfaenger", 800, QStringLiteral("mon800.bmp"), {1, 0, 0, 0, 0, 0, 0, 0}, "-");
    }
    void bildname() {
        QFETCH(int, art);
        QFETCH(QString, monBild);
        QFETCH(QList<int>, lage);
        QFETCH(QString, name);
        MonBildLage l;
        l.art = art;
        l.monBild = monBild;
        l.s = lage[0];
        l.s1 = lage[1];
        l.s2 = lage[2];
        l.s3 = lage[3];
        l.adr2 = lage[4];
        l.tausch1 = lage[5];
        l.tausch2 = lage[6];
        l.adrTausch = lage[7];
        const auto n = monBildName(l);
        QCOMPARE(n.value_or(QStringLiteral("-")), name);
    }

    // Every picture the table can name for the shipped catalogue is made by
    // the picture generator.
    void everyStatePictureExists() {
        int geprueft = 0;
        for (int k = 0; k <= ElementMax; ++k) {
            const ElementSatz& e = ElementKatalog[size_t(k)];
            if (e.MonBild.isEmpty()) continue;
            for (int adr2 : {0, 7})
                for (int bits = 0; bits < 256; ++bits) {
                    MonBildLage l;
                    l.art = e.ElementNr;
                    l.monBild = e.MonBild;
                    l.adr2 = adr2;
                    l.s = bits & 1;
                    l.s1 = (bits >> 1) & 1;
                    l.s2 = (bits >> 2) & 1;
                    l.s3 = (bits >> 3) & 1;
                    l.tausch1 = (bits >> 4) & 1;
                    l.tausch2 = (bits >> 5) & 1;
                    l.adrTausch = (bits >> 6) & 1;
                    const auto n = monBildName(l);
                    if (!n) continue;
                    ++geprueft;
                    QVERIFY2(QFile::exists(ConfPfad + *n), qPrintable(*n));
                }
        }
        QVERIFY(geprueft > 1000);
    }

    void naechsterBegriff_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QList<int>>("adr");   // ADR1..3
        QTest::addColumn<QList<int>>("stand"); // s1..s3
        QTest::addColumn<QString>("befehle");
        auto z = [](const char* n, int art, QList<int> a, QList<int> s, const char* b) {
            QTest::newRow(n) << art << a << s << QString::fromLatin1(b);
        };
        z("101 rot", 101, {5, 0, 0}, {0, 0, 0}, "5:1");
        z("101 gruen", 101, {5, 0, 0}, {1, 0, 0}, "5:0");
        z("101 ohne Adressen", 101, {0, 0, 0}, {0, 0, 0}, "");
        z("502", 502, {5, 0, 0}, {1, 0, 0}, "5:0");
        z("201 eine Adresse", 201, {5, 0, 0}, {1, 0, 0}, "5:0");
        z("201 00", 201, {5, 6, 0}, {0, 0, 0}, "5:1");
        z("201 10", 201, {5, 6, 0}, {1, 0, 0}, "5:0,6:1");
        z("201 01", 201, {5, 6, 0}, {0, 1, 0}, "5:1");
        z("201 11", 201, {5, 6, 0}, {1, 1, 0}, "5:0,6:0");
        z("512 11", 512, {5, 6, 0}, {1, 1, 0}, "5:0,6:0");
        // Kind 301: both green (3) goes on to 1, both red is never chosen.
        z("301 11", 301, {5, 6, 0}, {1, 1, 0}, "6:0");
        z("301 00", 301, {5, 6, 0}, {0, 0, 0}, "5:1");
        z("301 10", 301, {5, 6, 0}, {1, 0, 0}, "5:0,6:1");
        z("301 01", 301, {5, 6, 0}, {0, 1, 0}, "5:1");
        // Without ADR2 the first address toggles; address 0 gets nothing.
        z("301 ohne ADR2 rot", 301, {5, 0, 0}, {0, 0, 0}, "5:1");
        z("301 ohne ADR2 gruen", 301, {5, 0, 0}, {1, 0, 0}, "5:0");
        z("521 10", 521, {5, 6, 7}, {1, 0, 0}, "5:0,7:1");
        z("522 11", 522, {5, 6, 7}, {1, 1, 1}, "5:0,7:0");
        // Kind 531: after 6 comes 0; all three green (7) is never chosen.
        z("531 6", 531, {5, 6, 7}, {0, 1, 1}, "6:0,7:0");
        z("531 5", 531, {5, 6, 7}, {1, 0, 1}, "5:0,6:1");
        z("531 7 vom Bus", 531, {5, 6, 7}, {1, 1, 1}, "6:0,7:0");
        z("541 per ADR3", 541, {5, 6, 7}, {1, 1, 0}, "7:1");
        z("551 per ADR2", 551, {0, 6, 0}, {0, 1, 0}, "6:0");
        z("ohne Zeile", 560, {5, 6, 7}, {0, 0, 0}, "");
    }
    void naechsterBegriff() {
        QFETCH(int, art);
        QFETCH(QList<int>, adr);
        QFETCH(QList<int>, stand);
        QFETCH(QString, befehle);
        QCOMPARE(befehleText(monSchaltBefehle(art, adr[0], adr[1], adr[2], stand[0], stand[1], stand[2])),
                 befehle);
    }

    // Clicks run kind 301 through 1, 2, 3, 1 and kind 531 through 0 to 6.
    void aspectSequences() {
        QList<int> folge;
        int s1 = 1, s2 = 0;
        for (int i = 0; i < 4; ++i) {
            const int v = *monNaechsterWert(301, 6, s1, s2, 0);
            folge << v;
            s1 = v & 1;
            s2 = (v >> 1) & 1;
        }
        QCOMPARE(folge, (QList<int>{2, 3, 1, 2}));
        folge.clear();
        int v = 0;
        for (int i = 0; i < 8; ++i) {
            v = *monNaechsterWert(531, 6, v & 1, (v >> 1) & 1, (v >> 2) & 1);
            folge << v;
        }
        QCOMPARE(folge, (QList<int>{1, 2, 3, 4, 5, 6, 0, 1}));
        QVERIFY(!monNaechsterWert(401, 0, 0, 0, 0));
    }

    void tauschFreigabe_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("adr2");
        QTest::addColumn<QString>("frei"); // "-" unchanged
        QTest::newRow("101") << 101 << 0 << "100";
        QTest::newRow("201 eine Adresse") << 201 << 0 << "100";
        QTest::newRow("201 zwei Adressen") << 201 << 7 << "111";
        QTest::newRow("301") << 301 << 0 << "111";
        QTest::newRow("511") << 511 << 9 << "100";
        QTest::newRow("552") << 552 << 9 << "100";
        QTest::newRow("401") << 401 << 0 << "-";
    }
    void tauschFreigabe() {
        QFETCH(int, art);
        QFETCH(int, adr2);
        QFETCH(QString, frei);
        const auto f = monTauschFreigabe(art, adr2);
        QString t = QStringLiteral("-");
        if (f) t = QStringLiteral("%1%2%3").arg(int((*f)[0])).arg(int((*f)[1])).arg(int((*f)[2]));
        QCOMPARE(t, frei);
    }

    void decode_data() {
        QTest::addColumn<int>("slotNr");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("art"); // -1 nothing
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("wert");
        QTest::newRow("Weiche 5 gruen") << 4 << "B0 04 30" << int(LnLiveMeldung::Magnetartikel) << 5 << 1;
        QTest::newRow("Weiche 2048 rot") << 4 << "B0 7F 1F" << int(LnLiveMeldung::Magnetartikel) << 2048 << 0;
        QTest::newRow("ohne Ein-Bit") << 4 << "B0 04 20" << -1 << 0 << 0;
        QTest::newRow("Zug") << 5 << "E4 08 00 40 0C 00 07" << int(LnLiveMeldung::Zug) << 12 << 7;
        QTest::newRow("Zug 4095 lange Adresse")
            << 5 << "E4 08 00 1F 7F 20 01" << int(LnLiveMeldung::Zug) << 4095 << 4097;
        QTest::newRow("Block frei") << 5 << "E4 08 01 20 0C 00 02" << int(LnLiveMeldung::BlockFrei) << 12
                                    << 2;
        QTest::newRow("Geschwindigkeit 2 km/h") << 5 << "E4 08 00 20 0C 00 02" << -1 << 0 << 0;
        QTest::newRow("Geschwindigkeit 2 km/h, Byte 2 fremd") << 5 << "E4 08 02 20 0C 00 02" << -1 << 0 << 0;
        QTest::newRow("Abfrage") << 5 << "E4 08 01 20 0C 00 00" << -1 << 0 << 0;
        QTest::newRow("Block belegt") << 5 << "E4 08 01 20 0C 00 03" << -1 << 0 << 0;
        QTest::newRow("anderer Slot") << 0 << "B4 3C 30" << -1 << 0 << 0;
    }
    void decode() {
        QFETCH(int, slotNr);
        QFETCH(QString, hex);
        QFETCH(int, art);
        QFETCH(int, adresse);
        QFETCH(int, wert);
        const auto n = lnLiveMeldung(slotNr, slot(hex));
        QCOMPARE(n.has_value(), art >= 0);
        if (!n) return;
        QCOMPARE(int(n->art), art);
        QCOMPARE(n->adresse, adresse);
        QCOMPARE(n->wert, wert);
    }

    // ---------------------------------------------------------------- drawing

    void drawsThePlanAndMapsItsAddresses() {
        planAufbauen();
        Show_Monitor();
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_r.bmp"));
        QCOMPARE(mon(2, 3).alignment, 5);
        QCOMPARE(mon(2, 3).pictureAlignment, 4);
        QCOMPARE(bild(6, 5), QStringLiteral("mon1.bmp"));
        QCOMPARE(bild(1, 1), QStringLiteral("mon_leer.bmp"));
        QCOMPARE(mon(2, 5).text, QStringLiteral("-"));
        QCOMPARE(mon(2, 5).fontName, QStringLiteral("Arial"));
        QCOMPARE(mon(2, 5).fontSize, 8);
        QVERIFY(!mon(2, 5).fontBold);
        QCOMPARE(mon(2, 5).foreColor, QColor(0, 0, 0));
        QCOMPARE(mon(2, 5).alignment, 4);
        QCOMPARE(mon(4, 5).text, QStringLiteral("-"));
        QCOMPARE(MonMagAdr[5][0], 2);
        QCOMPARE(MonMagAdr[5][1], 3);
        for (int a : {6, 7})
            QCOMPARE(MonMagAdr[size_t(a)][0], 4);
        for (int a : {8, 9, 10})
            QCOMPARE(MonMagAdr[size_t(a)][0], 6);
        QCOMPARE(MonMagAdr[11][0], 8);
        QCOMPARE(MonEmpfAdr[12][0], 2);
        QCOMPARE(MonEmpfAdr[12][1], 5);
        QCOMPARE(MonEmpfAdr[14][0], 4); // second input: its own address, LNCV 1
        QCOMPARE(Mon().Row(), 0);
        QCOMPARE(Mon().Col(), 0);
    }

    void linkedSensorOfOtherStateGetsNoMapEntry() {
        empfaenger(2, 5, 12, Artikel45270, 3);
        XYZelle& uni = setze(4, 5, ElementUniBlockWaagerecht);
        uni.ArtNr = Artikel45380;
        uni.LNCV[0] = 13;
        Show_Monitor();
        QCOMPARE(MonEmpfAdr[12][0], 0);
        QCOMPARE(MonEmpfAdr[13][0], 0); // no receiver article
        QCOMPARE(mon(4, 5).text, QString());
    }

    // Entering the view again rebuilds the maps: a changed address leads to
    // no old cell.
    void mapsAreRebuiltOnEachEntry() {
        planAufbauen();
        Show_Monitor();
        empfange(QStringLiteral("B0 04 30"));
        QCOMPARE(MonMagAdr[5][2], 1);
        Zelle(2, 3).ADR1 = 15;
        LoeschePultElement(2, 5);
        Show_Monitor();
        QCOMPARE(MonMagAdr[5][0], 0);
        QCOMPARE(MonMagAdr[5][2], 0);
        QCOMPARE(MonMagAdr[15][0], 2);
        QCOMPARE(MonEmpfAdr[12][0], 0);
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_r.bmp"));
        QCOMPARE(bild(2, 5), QStringLiteral("mon_leer.bmp"));
        const auto vorher = monAbbild();
        empfange(QStringLiteral("B0 04 30"));
        QCOMPARE(monAbbild(), vorher);
    }

    void followsSwitchRequestsAndReceiverReports() {
        planAufbauen();
        Show_Monitor();
        empfange(QStringLiteral("B0 04 30")); // accessory 5 green
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_g.bmp"));
        QCOMPARE(MonMagAdr[5][2], 1);
        QCOMPARE(Mon().Row(), 0);
        QCOMPARE(Mon().Col(), 0);
        empfange(QStringLiteral("B0 04 00")); // the "off" half of red changes nothing
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_g.bmp"));
        QCOMPARE(MonMagAdr[5][2], 1);
        empfange(QStringLiteral("B0 05 30")); // 6 green
        QCOMPARE(bild(4, 3), QStringLiteral("mon201_gr.bmp"));
        empfange(QStringLiteral("B0 06 30")); // 7 green
        QCOMPARE(bild(4, 3), QStringLiteral("mon201_gg.bmp"));
        for (const char* m : {"B0 07 30", "B0 08 30", "B0 09 30"}) // 8, 9, 10 green
            empfange(QString::fromLatin1(m));
        QCOMPARE(bild(6, 3), QStringLiteral("mon531_ggr.bmp"));
        empfange(QStringLiteral("B0 0A 30")); // 11 green: the distant signal by its ADR2
        QCOMPARE(bild(8, 3), QStringLiteral("mon551_g.bmp"));

        empfange(QStringLiteral("E4 08 00 40 0C 00 07")); // receiver 12: train 7
        QCOMPARE(mon(2, 5).text, QStringLiteral("7"));
        QCOMPARE(mon(2, 5).foreColor, QColor(255, 0, 0));
        QVERIFY(mon(2, 5).fontBold);
        QCOMPARE(mon(2, 5).alignment, 4);
        QCOMPARE(mon(2, 5).fontName, QStringLiteral("Arial"));
        empfange(QStringLiteral("E4 08 00 00 0E 01 00")); // receiver 14: train 128
        QCOMPARE(mon(4, 5).text, QStringLiteral("128"));
        empfange(QStringLiteral("E4 08 01 20 0C 00 02")); // 12: block free
        QCOMPARE(mon(2, 5).text, QStringLiteral("-"));
        QCOMPARE(mon(2, 5).foreColor, QColor(0, 0, 0));
        QVERIFY(!mon(2, 5).fontBold);
        QCOMPARE(Mon().Row(), 0);
    }

    void messagesThatChangeNothing_data() {
        QTest::addColumn<QString>("hex");
        QTest::newRow("ohne Ein-Bit") << "B0 04 20";
        QTest::newRow("Adresse ohne Zelle") << "B0 63 30";
        QTest::newRow("Zug fuer Empfaenger ohne Zelle") << "E4 08 00 40 0D 00 07";
        QTest::newRow("Block frei ohne Zelle") << "E4 08 01 20 0D 00 02";
        QTest::newRow("Abfrage") << "E4 08 01 20 0C 00 00";
        QTest::newRow("Block belegt") << "E4 08 01 20 0C 00 03";
        QTest::newRow("Rueckmelder") << "B2 05 50";
    }
    void messagesThatChangeNothing() {
        QFETCH(QString, hex);
        planAufbauen();
        Show_Monitor();
        empfange(QStringLiteral("E4 08 00 40 0C 00 07"));
        const auto vorher = monAbbild();
        const auto karte = MonMagAdr;
        empfange(hex);
        QCOMPARE(monAbbild(), vorher);
        QVERIFY(MonMagAdr == karte); // not even the state of an address without a cell
    }

    // A switch request seen in another view leaves the stored state.
    void otherViewsStoreNoState() {
        planAufbauen();
        Show_Monitor();
        EditModus = 1;
        empfange(QStringLiteral("B0 04 30"));
        empfange(QStringLiteral("E4 08 00 40 0C 00 07"));
        QCOMPARE(MonMagAdr[5][2], 0);
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_r.bmp"));
        QCOMPARE(mon(2, 5).text, QStringLiteral("-"));
    }

    // A cell whose element has no live-view picture keeps its picture and
    // gets no "-" label.
    void emptyMonBildKeepsThePicture() {
        empfaenger(2, 5, 12);
        const int k = katalogIndex(ElementEmpfaengerErster);
        const QString alt = ElementKatalog[size_t(k)].MonBild;
        ElementKatalog[size_t(k)].MonBild.clear();
        Mon().setPictureAt(5, 2, QStringLiteral("vorher.bmp"));
        Show_Monitor();
        ElementKatalog[size_t(k)].MonBild = alt;
        QCOMPARE(mon(2, 5).picture, QStringLiteral("vorher.bmp"));
        QCOMPARE(mon(2, 5).text, QString());
        QCOMPARE(MonEmpfAdr[12][0], 2); // still mapped
    }

    // A kind the picture table does not list keeps its picture; nothing is
    // loaded and nothing is reported.
    void kindWithoutPictureRowKeepsItsPicture() {
        setze(2, 3, 101, 5);
        Show_Monitor();
        const int k = katalogIndex(101);
        ElementKatalog[size_t(k)].ElementNr = 560;
        empfange(QStringLiteral("B0 04 30"));
        ElementKatalog[size_t(k)].ElementNr = 101;
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_r.bmp"));
        QCOMPARE(MonMagAdr[5][2], 1);
        QCOMPARE(Mon().Row(), 0);
    }

    // A missing bitmap is reported with the procedure's place; the cell
    // keeps its picture and the next cells are drawn.
    void missingBitmapIsReported() {
        setze(2, 3, 101, 5);
        setze(4, 3, 102, 6);
        const int k = katalogIndex(101);
        const QString alt = ElementKatalog[size_t(k)].MonBild;
        Show_Monitor();
        ElementKatalog[size_t(k)].MonBild = QStringLiteral("fehlt_r.bmp");
        {
            ScriptedMsgBox boxen({vbOK});
            Show_Monitor();
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
            QVERIFY2(boxen.shown()[0].text.contains(QStringLiteral("Fehler in : Funktionen : set_mon\r\n")),
                     qPrintable(boxen.shown()[0].text));
            QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("Fehlernummer: 53")));
        }
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_r.bmp"));
        QCOMPARE(MonMagAdr[5][0], 0); // the failed cell's entries are not made
        QCOMPARE(MonMagAdr[6][0], 4); // the next cell is drawn
        ElementKatalog[size_t(k)].MonBild = QStringLiteral("mon101_r.bmp");
        Show_Monitor();
        ElementKatalog[size_t(k)].MonBild = QStringLiteral("fehlt_r.bmp");
        {
            ScriptedMsgBox boxen({vbOK});
            empfange(QStringLiteral("B0 04 30"));
            QCOMPARE(boxen.shown().size(), 1);
            QVERIFY(
                boxen.shown()[0].text.contains(QStringLiteral("Fehler in : Funktionen : set_mon_mag\r\n")));
        }
        ElementKatalog[size_t(k)].MonBild = alt;
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_r.bmp"));
        QFile log(m_ordner->path() + QStringLiteral("Fehler.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Funktionen : set_mon_mag"));
    }

    // An address beyond the map is a subscript failure of that cell only.
    void addressOutsideTheMapIsReported() {
        setze(2, 3, 201, 3000, 6);
        setze(4, 3, 101, 5);
        ScriptedMsgBox boxen({vbOK});
        Show_Monitor();
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("Fehler in : Funktionen : set_mon\r\n")));
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("Fehlernummer: 9")));
        QCOMPARE(MonMagAdr[6][0], 0); // the remaining entries of that cell
        QCOMPARE(MonMagAdr[5][0], 4);
    }

    // A failure of Show_Monitor itself (here: Clr_Mon beyond the grid)
    // ends it with its own place; no query follows.
    void showMonitorReportsItsOwnFailure() {
        setze(2, 3, 101, 5);
        FakePort* port = fakeInterfaceOeffnen();
        DimensionenX = int16_t(Mon().Cols()); // one column more than the grid has
        ScriptedMsgBox boxen({vbOK});
        Show_Monitor();
        DimensionenX = int16_t(Mon().Cols() - 1);
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY2(boxen.shown()[0].text.contains(QStringLiteral("Fehler in : Funktionen : Show_Monitor\r\n")),
                 qPrintable(boxen.shown()[0].text));
        QVERIFY(port->meldungen.isEmpty());
        QVERIFY(!BusBelegt());
    }

    // A failure while a receiver report is shown goes out with the place of
    // Get_Adr_from_LN; the receive path goes on.
    void getAdrFromLnReportsItsFailure() {
        empfaenger(2, 5, 12);
        setze(2, 3, 101, 5);
        Show_Monitor();
        Mon().setRows(4); // the receiver's row is gone from the grid
        {
            ScriptedMsgBox boxen({vbOK});
            empfange(QStringLiteral("E4 08 00 40 0C 00 07"));
            QCOMPARE(boxen.shown().size(), 1);
            QVERIFY(boxen.shown()[0].text.contains(
                QStringLiteral("Fehler in : Funktionen : Get_Adr_from_LN\r\n")));
        }
        empfange(QStringLiteral("B0 04 30"));
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_g.bmp"));
    }

    // A click on an element whose address lies beyond the map is reported
    // with the place of the click handler, as the main window calls it.
    void mouseUpReportsItsFailure() {
        setze(2, 3, 101, 5);
        Show_Monitor();
        Zelle(2, 3).ADR1 = 3000;
        ScriptedMsgBox boxen({vbOK});
        abgesichert(QStringLiteral("Main : Mon_MouseUp"), [] { Mon_MouseUp(1, 0, 3, 2); });
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("Fehler in : Main : Mon_MouseUp\r\n")));
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("Fehlernummer: 9")));
        QVERIFY(!BusBelegt());
    }

    // ---------------------------------------------------------------- start-up queries

    // Only mapped addresses are asked, accessories ascending before the
    // receivers; answers are shown, an address without an answer keeps its
    // picture, and no state is carried over to the next address.
    void queriesOnlyMappedAddressesAccessoriesFirst() {
        planAufbauen();
        setze(8, 5, 102, 2000);
        FakePort* port = fakeInterfaceOeffnen();
        port->beiMeldung = [port](const QByteArray& m) {
            const auto b = [&m](int i) { return uint8_t(m[i]); };
            if (b(0) == 0xBC) {
                const int a = (b(2) & 0x0F) * 128 + b(1) + 1;
                antwortKommt(a == 5 || a == 7 || a == 8 || a == 9);
                if (a == 5 || a == 7) port->einspeisen(mitPruefsumme(QStringLiteral("B4 3C 30")));
                if (a == 8) port->einspeisen(mitPruefsumme(QStringLiteral("B4 3C 7F"))); // no state
                if (a == 9) port->einspeisen(mitPruefsumme(QStringLiteral("B4 3C 50")));
                // 6, 10, 11 and 2000 do not answer
            }
            if (b(0) == 0xE4 && b(4) == 12)
                port->einspeisen(mitPruefsumme(QStringLiteral("E4 08 00 40 0C 00 2A")));
        };
        Show_Monitor();
        QStringList abfragen;
        for (const QString& m : gesendet(port))
            if (!abfragen.contains(m)) abfragen << m;
        QCOMPARE(abfragen, (QStringList{
                               hexText(mitPruefsumme(QStringLiteral("BC 04 00"))), // 5
                               hexText(mitPruefsumme(QStringLiteral("BC 05 00"))), // 6
                               hexText(mitPruefsumme(QStringLiteral("BC 06 00"))), // 7
                               hexText(mitPruefsumme(QStringLiteral("BC 07 00"))), // 8
                               hexText(mitPruefsumme(QStringLiteral("BC 08 00"))), // 9
                               hexText(mitPruefsumme(QStringLiteral("BC 09 00"))), // 10
                               hexText(mitPruefsumme(QStringLiteral("BC 0A 00"))), // 11
                               hexText(mitPruefsumme(QStringLiteral("BC 4F 0F"))), // 2000
                               hexText(mitPruefsumme(QStringLiteral("E4 08 01 20 0C 00 00"))),
                               hexText(mitPruefsumme(QStringLiteral("E4 08 01 20 0E 00 00"))),
                           }));
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_g.bmp"));
        QCOMPARE(MonMagAdr[5][2], 1);
        QCOMPARE(MonMagAdr[6][2], 0);
        QCOMPARE(MonMagAdr[7][2], 1);
        QCOMPARE(bild(4, 3), QStringLiteral("mon201_rg.bmp"));
        QCOMPARE(MonMagAdr[8][2], 0); // an answer without a state keeps the state
        QCOMPARE(bild(6, 3), QStringLiteral("mon531_r.bmp"));
        QTRY_COMPARE(mon(2, 5).text, QStringLiteral("42"));
        QCOMPARE(mon(4, 5).text, QStringLiteral("-"));
        QVERIFY(!BusBelegt());
    }

    void closedPortSendsNoQueries() {
        planAufbauen();
        FakePort* port = fakePortEinsetzen();
        Show_Monitor();
        QVERIFY(port->meldungen.isEmpty());
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_r.bmp"));
        QCOMPARE(MonMagAdr[5][0], 2);
    }

    // While another exchange holds the bus the grid is drawn, but no query
    // starts a competing wait on the reply slots.
    void busyBusSendsNoQueries() {
        planAufbauen();
        FakePort* port = fakeInterfaceOeffnen();
        BusSperre andere;
        QVERIFY(andere.erhalten());
        Show_Monitor();
        QVERIFY(port->meldungen.isEmpty());
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_r.bmp"));
    }

    // ---------------------------------------------------------------- clicks

    // A left click sends the request and its "off" half; the picture
    // changes only when the request comes back from the bus.
    void leftClickSwitchesWhenTheRequestComesBack() {
        planAufbauen();
        FakePort* port = fakeInterfaceOeffnen();
        Show_Monitor();
        port->meldungen.clear();
        Mon_MouseUp(1, 0, 3, 2);
        QCOMPARE(gesendet(port), (QStringList{hexText(mitPruefsumme(QStringLiteral("B0 04 30"))),
                                              hexText(mitPruefsumme(QStringLiteral("B0 04 20")))}));
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_r.bmp"));
        QCOMPARE(MonMagAdr[5][2], 0);
        QVERIFY(!BusBelegt());
        port->einspeisen(mitPruefsumme(QStringLiteral("B0 04 30")));
        QTRY_COMPARE(bild(2, 3), QStringLiteral("mon101_g.bmp"));
        QCOMPARE(MonMagAdr[5][2], 1);

        // Kind 531 at 6: the next aspect switches only the address whose
        // bit differs.
        port->meldungen.clear();
        Mon_MouseUp(1, 0, 3, 6);
        QCOMPARE(gesendet(port).first(), hexText(mitPruefsumme(QStringLiteral("B0 07 30"))));
        QCOMPARE(port->meldungen.size(), 2);
    }

    void clicksThatSendNothing_data() {
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<int>("knopf");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte");
        QTest::newRow("andere Ansicht") << 1 << 1 << 3 << 2;
        QTest::newRow("mittlerer Knopf") << 4 << 4 << 3 << 2;
        QTest::newRow("Gleis") << 4 << 1 << 5 << 6;
        QTest::newRow("Empfaenger") << 4 << 1 << 5 << 2;
        QTest::newRow("leere Zelle") << 4 << 1 << 1 << 1;
        QTest::newRow("Kopfzeile") << 4 << 1 << 0 << 2;
        QTest::newRow("hinter der letzten Spalte") << 4 << 1 << 3 << -1;
        QTest::newRow("ohne Adressen") << 4 << 1 << 7 << 7;
    }
    void clicksThatSendNothing() {
        QFETCH(int, ansicht);
        QFETCH(int, knopf);
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        planAufbauen();
        setze(7, 7, 301);
        FakePort* port = fakeInterfaceOeffnen();
        Show_Monitor();
        port->meldungen.clear();
        EditModus = ansicht;
        TauschFormZeigen = [] { QFAIL("no dialog expected"); };
        Mon_MouseUp(knopf, 0, zeile, spalte);
        QVERIFY(port->meldungen.isEmpty());
    }

    void busyBusSwitchesNothing() {
        planAufbauen();
        FakePort* port = fakeInterfaceOeffnen();
        Show_Monitor();
        port->meldungen.clear();
        BusSperre andere;
        Mon_MouseUp(1, 0, 3, 2);
        QVERIFY(port->meldungen.isEmpty());
    }

    // ---------------------------------------------------------------- display options

    // The dialog is preset from the cell, enabled by kind; OK writes the
    // boxes back, marks the project modified and redraws the cell.
    void optionsOkWritesBackAndMarksModified() {
        planAufbauen();
        Show_Monitor();
        empfange(QStringLiteral("B0 05 30")); // 6 green: "gr"
        QCOMPARE(bild(4, 3), QStringLiteral("mon201_gr.bmp"));
        Zelle(4, 3).STATTAUSCH2 = 1;
        int gezeigt = 0;
        TauschFormZeigen = [&] {
            ++gezeigt;
            QCOMPARE(TauschStatus, TauschOffen);
            QVERIFY((TauschChk.wert == std::array<int16_t, 3>{0, 1, 0}));
            QVERIFY((TauschChk.aktiv == std::array<bool, 3>{true, true, true}));
            QTimer::singleShot(0, [] {
                TauschChk.wert = {0, 0, 1}; // box 2 off, box 3 on
                TauschStatus = TauschOK;
            });
        };
        Geaendert = 0;
        Mon_MouseUp(2, 0, 3, 4);
        QCOMPARE(gezeigt, 1);
        QCOMPARE(Zelle(4, 3).ADRTAUSCH, int16_t(1));
        QCOMPARE(Zelle(4, 3).STATTAUSCH2, int16_t(0));
        QCOMPARE(Geaendert, int16_t(1));
        // s1 = 1, s2 = 0 with the two letters swapped.
        QCOMPARE(bild(4, 3), QStringLiteral("mon201_rg.bmp"));
        QVERIFY(!TauschFormWartet());
    }

    // OK without a change redraws the cell in its stored state and leaves
    // the project unmodified.
    void optionsOkWithoutChange() {
        planAufbauen();
        Show_Monitor();
        empfange(QStringLiteral("B0 04 30"));
        Mon().setPictureAt(3, 2, QStringLiteral("anders.bmp"));
        TauschFormZeigen = [] {
            QVERIFY((TauschChk.aktiv == std::array<bool, 3>{true, false, false}));
            QTimer::singleShot(0, [] { TauschStatus = TauschOK; });
        };
        Geaendert = 0;
        Mon_MouseUp(2, 0, 3, 2);
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(bild(2, 3), QStringLiteral("mon101_g.bmp"));
    }

    // Closed by the frame or Escape: the wait ends and nothing changes.
    void optionsCancelChangesNothing() {
        planAufbauen();
        Show_Monitor();
        TauschFormZeigen = [] {
            QTimer::singleShot(0, [] {
                TauschChk.wert = {1, 1, 1};
                TauschStatus = TauschAbgebrochen;
            });
        };
        Geaendert = 0;
        Mon_MouseUp(2, 0, 3, 4);
        QCOMPARE(Zelle(4, 3).STATTAUSCH1, int16_t(0));
        QCOMPARE(Zelle(4, 3).ADRTAUSCH, int16_t(0));
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(!TauschFormWartet());
    }

    // A second right click while the dialog is open does nothing: the
    // dialog's values reach only the cell it was opened for. Left clicks
    // still switch meanwhile.
    void secondRightClickWhileOpenDoesNothing() {
        planAufbauen();
        FakePort* port = fakeInterfaceOeffnen();
        Show_Monitor();
        port->meldungen.clear();
        int gezeigt = 0;
        TauschFormZeigen = [&] {
            ++gezeigt;
            QTimer::singleShot(0, [&] {
                QVERIFY(TauschFormWartet());
                Mon_MouseUp(2, 0, 3, 2); // another switchable cell
                Mon_MouseUp(1, 0, 3, 2); // a left click switches
                TauschChk.wert = {1, 0, 0};
                TauschStatus = TauschOK;
            });
        };
        Mon_MouseUp(2, 0, 3, 4);
        QCOMPARE(gezeigt, 1);
        QCOMPARE(Zelle(4, 3).STATTAUSCH1, int16_t(1));
        QCOMPARE(Zelle(2, 3).STATTAUSCH1, int16_t(0));
        QCOMPARE(port->meldungen.size(), 2);
    }

    // A cell that got another element while the dialog was open takes no
    // values.
    void cellReplacedWhileOpenTakesNoValues() {
        planAufbauen();
        Show_Monitor();
        TauschFormZeigen = [this] {
            QTimer::singleShot(0, [this] {
                setze(4, 3, 101, 6);
                TauschChk.wert = {1, 0, 0};
                TauschStatus = TauschOK;
            });
        };
        Geaendert = 0;
        Mon_MouseUp(2, 0, 3, 4);
        QCOMPARE(Zelle(4, 3).STATTAUSCH1, int16_t(0));
    }

    // An element without addresses still opens the dialog; after OK the
    // redraw does nothing, because address 0 has no cell.
    void optionsOnElementWithoutAddresses() {
        setze(7, 7, 301);
        Show_Monitor();
        const QString vorher = mon(7, 7).picture;
        int gezeigt = 0;
        TauschFormZeigen = [&] {
            ++gezeigt;
            QTimer::singleShot(0, [] { TauschStatus = TauschOK; });
        };
        Mon_MouseUp(2, 0, 7, 7);
        QCOMPARE(gezeigt, 1);
        QCOMPARE(mon(7, 7).picture, vorher);
    }

    // For kinds 511 to 532 the one option offered does not change the
    // picture; for 501 it does.
    void firstOptionBySignalKind() {
        setze(2, 3, 511, 5, 6);
        setze(4, 3, 501, 7);
        Show_Monitor();
        empfange(QStringLiteral("B0 04 30"));
        empfange(QStringLiteral("B0 06 30"));
        TauschFormZeigen = [] {
            QTimer::singleShot(0, [] {
                TauschChk.wert = {1, 0, 0};
                TauschStatus = TauschOK;
            });
        };
        Mon_MouseUp(2, 0, 3, 2);
        Mon_MouseUp(2, 0, 3, 4);
        QCOMPARE(bild(2, 3), QStringLiteral("mon511_gr.bmp"));
        QCOMPARE(bild(4, 3), QStringLiteral("mon501_r.bmp"));
    }
};

QTEST_MAIN(TestLiveBild)
#include "test_livebild.moc"
