// The universal controller's entry and exit manager, widget-free: the OK's
// station, route slots and LNCV words, its checks, and switching sides.

#include "automation/zidokonfig.h"
#include "base/betriebsarten.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/bhf.h"
#include "support/testsupport.h"
#include "unictl/uniadr.h"
#include "unictl/unilncv.h"
#include "unictl/unimanager.h"

#include <QtTest>

namespace {
using Seite = UniManagerSeite;
// Controller A: main cell (5, 8) on input 1. Controller B: main cell (2, 2)
// with a further block (9, 3) on input 3 that reports 301.
constexpr int HX = 5, HY = 8, BX = 9, BY = 3;

XYZelle& uniBlock(int x, int y, int hx, int hy, int eingang, int16_t betr = FktUniBlock) {
    XYZelle& z = Zelle(x, y);
    z.ElementIDX = int16_t(katalogIndex(ElementUniBlockWaagerecht));
    z.ArtNr = Artikel45380;
    z.SenStat = (x == hx && y == hy) ? UniHauptzelle : UniWeitererBlock;
    z.SenX = int16_t(hx);
    z.SenY = int16_t(hy);
    z.GleisIDX = int16_t(eingang);
    z.BETR = betr;
    return z;
}

int lncv(int n, int x = HX, int y = HY) {
    return Int_to_Unsig(Zelle(x, y).LNCV[size_t(n)]);
}

QList<int> worte(int von, int bis) {
    QList<int> w;
    for (int n = von; n <= bis; ++n)
        w << lncv(n);
    return w;
}

UniManagerEingabe einfahrt() {
    UniManagerEingabe e = UniManager_laden(Seite::Einfahrt, HX, HY);
    e.gleis[0].x = BX;
    e.gleis[0].y = BY;
    e.gleis[0].fs = {"W12 rot", "S7 grün"};
    e.gleis[0].lok = {"Lok 3", "Zugkat. 2"};
    e.einfSig = "15";
    return e;
}

UniManagerEingabe ausfahrt() {
    UniManagerEingabe e = UniManager_laden(Seite::Ausfahrt, HX, HY);
    e.ausfmod = 1;
    e.aktAusf = "33";
    e.gleis[0].x = BX;
    e.gleis[0].y = BY;
    e.gleis[0].fs = {"W12 rot", "S5 grün", "W7 grün"};
    return e;
}

int station() {
    return Zelle(HX, HY).BhfIDX;
}

// A's address 5, B's 7, both article 45380 (option 0).
void adressen() {
    Zelle(HX, HY).LNCV[UniLNCV_Moduladresse] = 5;
    Zelle(2, 2).LNCV[UniLNCV_Moduladresse] = 7;
}

// What an element of the plan would be programmed with, and what every
// station names: the project's state as the acceptance compares it.
struct Stand {
    QStringList zeilen;
};
Stand stand() {
    Stand s;
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y) {
            const XYZelle& z = XY[size_t(x)][size_t(y)];
            if (z.ArtNr == 0) continue;
            QStringList w;
            for (int n = 0; n <= UniLNCV_Letzter; ++n)
                if (z.LNCV[size_t(n)] != 0) w << QStringLiteral("%1=%2").arg(n).arg(z.LNCV[size_t(n)]);
            s.zeilen << QStringLiteral("cell %1/%2 mode %3 station %4 main %5/%6: %7")
                            .arg(x)
                            .arg(y)
                            .arg(z.BETR)
                            .arg(z.BhfIDX)
                            .arg(z.SenX)
                            .arg(z.SenY)
                            .arg(w.join(QLatin1Char(' ')));
        }
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const BhfSatz& b = Bhf[size_t(nr)];
        if (b.Name.isEmpty()) continue;
        QStringList g;
        for (int t = 1; t <= BhfUniUmfIdx; ++t)
            if (b.GleisX[size_t(t)] != 0)
                g << QStringLiteral("%1:%2/%3").arg(t).arg(b.GleisX[size_t(t)]).arg(b.GleisY[size_t(t)]);
        s.zeilen << QStringLiteral("station %1 entry %2/%3 exit %4/%5 tracks %6")
                        .arg(nr)
                        .arg(b.EinfX)
                        .arg(b.EinfY)
                        .arg(b.AusfX)
                        .arg(b.AusfY)
                        .arg(g.join(QLatin1Char(' ')));
    }
    return s;
}

// Stations on every cell they name: managers on main cells that carry their
// number, tracks on blocks, no block with the number of a station that does
// not list it.
QString stationenStimmig() {
    for (int nr = 1; nr <= BHF_MAX; ++nr) {
        const BhfSatz& b = Bhf[size_t(nr)];
        if (b.Name.isEmpty()) continue;
        for (auto [x, y] : {std::pair{b.EinfX, b.EinfY}, std::pair{b.AusfX, b.AusfY}}) {
            if (x == 0) continue;
            const XYZelle& m = Zelle(x, y);
            if (m.SenStat != UniHauptzelle || m.BhfIDX != nr)
                return QStringLiteral("station %1 names %2/%3 as manager").arg(nr).arg(x).arg(y);
        }
    }
    for (int x = 1; x <= DimensionenX; ++x)
        for (int y = 1; y <= DimensionenY; ++y) {
            const int nr = XY[size_t(x)][size_t(y)].BhfIDX;
            if (nr != 0 && !Bhf_fuehrt_Zelle(nr, x, y))
                return QStringLiteral("cell %1/%2 carries station %3").arg(x).arg(y).arg(nr);
        }
    return QString();
}
} // namespace

class TestUniManager : public QObject {
    Q_OBJECT
private slots:
    void init() {
        loadTestCatalogueAndNewPlan();
        uniBlock(HX, HY, HX, HY, 1, FktUniEinfBhf);
        uniBlock(2, 2, 2, 2, 1);
        uniBlock(BX, BY, 2, 2, 3);
        Zelle(2, 2).LNCV[size_t(UniBlockBasis(3) + UniBlk_MeldeAdr)] = 301;
        Geaendert = 0;
    }

    void einfahrmanager() {
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, einfahrt()), UniManagerOK::Geschrieben);
        const int s = station();
        QVERIFY(s > 0);
        QCOMPARE(Bhf[size_t(s)].Name, QStringLiteral("Einfahrmanager 5 - 8"));
        QCOMPARE(lncv(60), 301);
        QCOMPARE(worte(61, 63), (QList<int>{3, 20002, 0}));
        QCOMPARE(worte(200, 202), (QList<int>{120, 71, 0}));
        QCOMPARE(lncv(UniLNCV_EinfmBlock), 255);
        QCOMPARE(lncv(UniLNCV_EinfSig), 15);
        QCOMPARE(lncv(UniLNCV_AusfmBlock), 0);
        QCOMPARE(ZellText(Zelle(BX, BY)), QStringLiteral("Block3/Einfm."));
        QCOMPARE(Zelle(BX, BY).BhfIDX, int16_t(s));
        QCOMPARE(Zelle(2, 2).BhfIDX, int16_t(0)); // a main cell keeps its own station
        QCOMPARE(Zelle(0, 0).LNCV, XYZelle{}.LNCV);
        QCOMPARE(Geaendert, int16_t(1));
        // Loaded again, the window shows what was stored.
        const UniManagerEingabe e = UniManager_laden(Seite::Einfahrt, HX, HY);
        QCOMPARE(e.gleis[0].fs, (QStringList{"W12 rot", "S7 grün"}));
        QCOMPARE(e.gleis[0].lok, (QStringList{"Lok 3", "Zugkat. 2"}));
        QCOMPARE(e.einfSig, QStringLiteral("15"));
    }

    void umfahrung_data() {
        QTest::addColumn<bool>("umfahr");
        QTest::addColumn<QString>("virt");
        QTest::addColumn<QString>("mag");
        QTest::addColumn<bool>("gilt");
        QTest::addColumn<QList<int>>("lncv180_52_53_440");
        QTest::newRow("used") << true << "3000"
                              << "100" << true << QList<int>{3000, 100, 1, 201};
        QTest::newRow("unticked") << false << "3000"
                                  << "100" << true << QList<int>{0, 0, 0, 0};
        QTest::newRow("no address") << true << "-"
                                    << "100" << false << QList<int>{};
        QTest::newRow("address 0") << true << "0"
                                   << "100" << false << QList<int>{};
        QTest::newRow("address too large") << true << "4096"
                                           << "100" << false << QList<int>{};
        QTest::newRow("accessory too large") << true << "3000"
                                             << "2048" << false << QList<int>{};
    }
    void umfahrung() {
        QFETCH(bool, umfahr);
        QFETCH(QString, virt);
        QFETCH(QString, mag);
        QFETCH(bool, gilt);
        QFETCH(QList<int>, lncv180_52_53_440);
        // A bypass stored before, so that unticking has something to remove.
        UniManagerEingabe e = einfahrt();
        e.umfahr = true;
        e.virtAdr = "1000";
        e.umfFS = {"W1 rot"};
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, e), UniManagerOK::Geschrieben);
        Geaendert = 0;
        const auto vorher = Zelle(HX, HY).LNCV;
        e = UniManager_laden(Seite::Einfahrt, HX, HY);
        QVERIFY(e.umfahr);
        e.umfahr = umfahr;
        e.virtAdr = virt;
        e.magAdr = mag;
        e.umfOpt = 0;
        e.umfFS = {"W20 grün"};
        QCOMPARE(UniManager_gueltig(Seite::Einfahrt, e), gilt);
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, e),
                 gilt ? UniManagerOK::Geschrieben : UniManagerOK::Ungueltig);
        if (!gilt) {
            QCOMPARE(Zelle(HX, HY).LNCV, vorher);
            QCOMPARE(Geaendert, int16_t(0));
            return;
        }
        QCOMPARE((QList<int>{lncv(180), lncv(52), lncv(53), lncv(440)}), lncv180_52_53_440);
        const BhfSatz& b = Bhf[size_t(station())];
        QCOMPARE(b.UmfBenutzen, int16_t(umfahr ? 1 : 0));
        QCOMPARE(b.EinfFS[BhfUniUmfIdx] != 0, umfahr);
    }

    void ausfahrmanager() {
        uniBlock(6, 2, HX, HY, 4, FktUniAusf);
        UniManagerEingabe e = ausfahrt();
        QCOMPARE(UniManager_schreiben(Seite::Ausfahrt, 6, 2, e), UniManagerOK::Geschrieben);
        QCOMPARE(Bhf[size_t(station())].Name, QStringLiteral("Ausfahrmanager 5 - 8"));
        QCOMPARE(lncv(UniLNCV_EinfmBlock), 0);
        QCOMPARE(lncv(UniLNCV_AusfmBlock), 4);
        QCOMPARE(lncv(UniLNCV_AusfMod), 1);
        QCOMPARE(lncv(UniLNCV_AusfAktiv), 33);
        QCOMPARE(worte(200, 201), (QList<int>{120, 71}));
        QCOMPARE(lncv(219), 51);
        QCOMPARE(Zelle(BX, BY).BETR, FktUniBlock); // the exit side marks no track
        // Two signal lines.
        e = UniManager_laden(Seite::Ausfahrt, 6, 2);
        e.gleis[0].fs << "S9 rot";
        ScriptedMsgBox boxen({vbOK});
        QCOMPARE(UniManager_schreiben(Seite::Ausfahrt, 6, 2, e), UniManagerOK::Geschrieben);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Die Fahrstraße enthält kein oder mehrer Signale!"));
    }

    void ausfahrtUmfahrungPrueft() {
        UniManagerEingabe e = ausfahrt();
        e.umfahr = true;
        e.virtAdr = "3000";
        for (const char* falsch : {"2048", "99999"}) {
            e.umfMag1 = falsch;
            QVERIFY(!UniManager_gueltig(Seite::Ausfahrt, e));
            QCOMPARE(UniManager_schreiben(Seite::Ausfahrt, HX, HY, e), UniManagerOK::Ungueltig);
            QCOMPARE(station(), int16_t(0));
        }
        e.umfMag1 = "12";
        e.umfMag2 = "13";
        QCOMPARE(UniManager_schreiben(Seite::Ausfahrt, HX, HY, e), UniManagerOK::Geschrieben);
        QCOMPARE((QList<int>{lncv(180), lncv(57), lncv(58)}), (QList<int>{3000, 12, 13}));
    }

    // The exit side's bypass signals show as stored, 0 included; without a
    // bypass they show "-".
    void ausfahrtSignaleNull() {
        XYZelle& m = Zelle(HX, HY);
        m.LNCV[UniLNCV_UmfVirtAdr] = 3000;
        m.LNCV[UniLNCV_AusfUmfSig1] = 0;
        m.LNCV[UniLNCV_AusfUmfSig2] = 0;
        UniManagerEingabe e = UniManager_laden(Seite::Ausfahrt, HX, HY);
        QCOMPARE((QStringList{e.umfMag1, e.umfMag2}), (QStringList{"0", "0"}));
        m.LNCV[UniLNCV_AusfUmfSig2] = 14;
        e = UniManager_laden(Seite::Ausfahrt, HX, HY);
        QCOMPARE((QStringList{e.umfMag1, e.umfMag2}), (QStringList{"0", "14"}));
        m.LNCV[UniLNCV_UmfVirtAdr] = 0;
        e = UniManager_laden(Seite::Ausfahrt, HX, HY);
        QCOMPARE((QStringList{e.umfMag1, e.umfMag2}), (QStringList{"-", "-"}));
    }

    void zwanzigBefehle() {
        QStringList l;
        for (int i = 1; i <= 20; ++i)
            QVERIFY(UniManager_Befehl_hinzufuegen(l, QStringLiteral("W%1 rot").arg(i)));
        QVERIFY(!UniManager_Befehl_hinzufuegen(l, QStringLiteral("W1 rot"))); // known: no message
        ScriptedMsgBox boxen({vbOK});
        QVERIFY(!UniManager_Befehl_hinzufuegen(l, QStringLiteral("W21 rot")));
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Es können nur 20 Befehle verwendet werden!"));
        QCOMPARE(l.size(), 20);
    }

    void bahnhoefeVoll() {
        for (int s = 1; s <= BHF_MAX; ++s)
            Bhf[size_t(s)].Name = QStringLiteral("B%1").arg(s);
        const auto vorher = Zelle(HX, HY).LNCV;
        ScriptedMsgBox boxen({vbOK});
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, einfahrt()), UniManagerOK::KeinBahnhof);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Max. Anzahl an Bahnhöfen erreicht!"));
        QCOMPARE(Zelle(HX, HY).LNCV, vorher);
        QCOMPARE(station(), int16_t(0));
        QCOMPARE(Zelle(BX, BY).BETR, FktUniBlock);
        QCOMPARE(Geaendert, int16_t(0));
    }

    // A controller switched from entry to exit manager and back: the manager
    // confirmed last owns the station and the words; nothing reaches (0, 0).
    void seitenwechsel() {
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, einfahrt()), UniManagerOK::Geschrieben);
        const int s = station();
        uniBlock(HX, HY, HX, HY, 1, FktUniAusf);
        UniManagerEingabe a = ausfahrt();
        a.gleis[0].fs = {"W30 grün", "S31 rot"};
        QCOMPARE(UniManager_schreiben(Seite::Ausfahrt, HX, HY, a), UniManagerOK::Geschrieben);
        QCOMPARE(station(), s);
        const BhfSatz& b = Bhf[size_t(s)];
        QCOMPARE((QList<int>{b.AusfX, b.AusfY, b.AusfBenutzen, b.EinfBenutzen}), (QList<int>{HX, HY, 1, 0}));
        QCOMPARE(b.EinfFS[1], int16_t(0));
        QCOMPARE(lncv(60), 301);
        QCOMPARE(worte(61, 62), (QList<int>{0, 0})); // the entry side's loco list is gone
        QCOMPARE(worte(200, 201), (QList<int>{301, 0}));
        QCOMPARE(lncv(219), 310);

        uniBlock(HX, HY, HX, HY, 1, FktUniEinfBhf);
        UniManagerEingabe e = UniManager_laden(Seite::Einfahrt, HX, HY);
        QVERIFY(e.gleis[0].lok.isEmpty());
        e.gleis[0].fs = {"W12 rot"};
        e.gleis[0].lok = {"Lok 3"};
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, e), UniManagerOK::Geschrieben);
        QCOMPARE((QList<int>{b.EinfX, b.EinfY, b.EinfBenutzen, b.AusfBenutzen}), (QList<int>{HX, HY, 1, 0}));
        QCOMPARE(b.AusfFS[1], int16_t(0));
        QCOMPARE(worte(200, 201), (QList<int>{120, 0}));
        QCOMPARE(lncv(219), 0);
        QCOMPARE(lncv(UniLNCV_AusfmBlock), 0);
        QCOMPARE(lncv(61), 3);

        // Emptied route and loco list leave their words 0.
        e = UniManager_laden(Seite::Einfahrt, HX, HY);
        e.gleis[0].fs.clear();
        e.gleis[0].lok.clear();
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, e), UniManagerOK::Geschrieben);
        QCOMPARE(worte(200, 201), (QList<int>{0, 0}));
        QCOMPARE(lncv(61), 0);
        QVERIFY(FS_laden(b.EinfFS[1]).isEmpty());
        QCOMPARE(Zelle(0, 0).LNCV, XYZelle{}.LNCV);
        QCOMPARE(Geaendert, int16_t(1));
    }

    // Resetting the controller of a track block of another controller's
    // station leaves that station (name, manager words, mode 22) standing:
    // only the track goes, as its removal would; the end state is the one
    // built fresh without that track.
    void resetLaesstFremdenBahnhof() {
        adressen();
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, einfahrt()), UniManagerOK::Geschrieben);
        const int s = station();
        QCOMPARE(Zelle(BX, BY).BhfIDX, int16_t(s));
        Clear_Modul(BX, BY);
        QCOMPARE(Bhf[size_t(s)].Name, QStringLiteral("Einfahrmanager 5 - 8"));
        QCOMPARE(station(), s);
        QCOMPARE(int(Zelle(HX, HY).BETR), int(FktUniEinfBhf));
        QCOMPARE((QList<int>{lncv(50), lncv(51), lncv(60), lncv(200)}), (QList<int>{255, 15, 0, 0}));
        QCOMPARE(Bhf[size_t(s)].GleisX[1], int16_t(0));
        QCOMPARE(int(Zelle(BX, BY).BETR), int(FktUniBlock));
        QCOMPARE(stationenStimmig(), QString());
        const Stand geaendert = stand();

        init();
        adressen();
        Clear_Modul(2, 2);
        UniManagerEingabe e = einfahrt();
        e.gleis[0] = UniManagerGleis{};
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, e), UniManagerOK::Geschrieben);
        QCOMPARE(geaendert.zeilen, stand().zeilen);
    }

    // Resetting the controller that manages the station deletes it and
    // frees the blocks it marked.
    void resetEigenerBahnhof() {
        adressen();
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, einfahrt()), UniManagerOK::Geschrieben);
        const int s = station();
        Clear_Modul(HX, HY);
        QVERIFY(Bhf[size_t(s)].Name.isEmpty());
        QCOMPARE(Zelle(BX, BY).BhfIDX, int16_t(0));
        QCOMPARE(int(Zelle(BX, BY).BETR), int(FktUniBlock));
        QCOMPARE(lncv(50), 0);
        QCOMPARE(Zelle(2, 2).LNCV[size_t(UniBlockBasis(3) + UniBlk_MeldeAdr)], int16_t(301));
    }

    // A block without main cell is reset alone: another unlinked block of
    // the same article keeps its mode.
    void resetUnverbundenerBlock() {
        for (int x : {12, 14}) {
            XYZelle& z = uniBlock(x, 12, 0, 0, 1, FktUniAusf);
            z.SenStat = 0;
        }
        Clear_Modul(12, 12);
        QCOMPARE(int(Zelle(12, 12).BETR), int(FktUniBlock));
        QCOMPARE(int(Zelle(14, 12).BETR), int(FktUniAusf));
        QCOMPARE(int(Zelle(HX, HY).BETR), int(FktUniEinfBhf));
    }

    // An entry manager started on any track marks every picked block with
    // mode 22 and its station, another controller's main cell too; a main
    // cell that manages a station of its own is refused with a message and
    // keeps its station.
    void markenAufHauptzellen() {
        adressen();
        UniManagerEingabe e = einfahrt();
        e.gleis[1].x = 2;
        e.gleis[1].y = 2;
        QVERIFY(UniManager_Gleis_waehlbar(Seite::Einfahrt, HX, HY, 2, 2));
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, e), UniManagerOK::Geschrieben);
        const int s = station();
        QCOMPARE(int(Zelle(2, 2).BETR), int(FktUniEinfBhf));
        QCOMPARE(Zelle(2, 2).BhfIDX, int16_t(s));
        QCOMPARE(ZellText(Zelle(2, 2)), QStringLiteral("Block1/Einfm."));
        QCOMPARE(stationenStimmig(), QString());

        // Controller C at (12, 12) manages an exit station of its own.
        uniBlock(12, 12, 12, 12, 2, FktUniAusf);
        Zelle(12, 12).LNCV[UniLNCV_Moduladresse] = 9;
        QCOMPARE(UniManager_schreiben(Seite::Ausfahrt, 12, 12, UniManager_laden(Seite::Ausfahrt, 12, 12)),
                 UniManagerOK::Geschrieben);
        const int c = Zelle(12, 12).BhfIDX;
        QVERIFY(c != 0 && c != s);
        {
            ScriptedMsgBox boxen({vbOK});
            QVERIFY(!UniManager_Gleis_waehlbar(Seite::Einfahrt, HX, HY, 12, 12));
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung!"));
        }
        // The exit side marks nothing and refuses nothing; its own main cell
        // is no foreign station.
        QVERIFY(UniManager_Gleis_waehlbar(Seite::Ausfahrt, HX, HY, 12, 12));
        QVERIFY(UniManager_Gleis_waehlbar(Seite::Einfahrt, HX, HY, HX, HY));
        // Stored all the same (a project of before), it is not marked.
        e = UniManager_laden(Seite::Einfahrt, HX, HY);
        e.gleis[2].x = 12;
        e.gleis[2].y = 12;
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, e), UniManagerOK::Geschrieben);
        QCOMPARE(Zelle(12, 12).BhfIDX, int16_t(c));
        QCOMPARE(int(Zelle(12, 12).BETR), int(FktUniAusf));
    }

    // A controller switched from entry to exit manager: the blocks the entry
    // side marked go back to plain blocks without station, as at a track's
    // removal.
    void einfahrtZuAusfahrtLoestMarken() {
        adressen();
        uniBlock(6, 8, HX, HY, 2, FktUniAusf);
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, einfahrt()), UniManagerOK::Geschrieben);
        QCOMPARE(int(Zelle(BX, BY).BETR), int(FktUniEinfBhf));
        QCOMPARE(UniManager_schreiben(Seite::Ausfahrt, 6, 8, ausfahrt()), UniManagerOK::Geschrieben);
        QCOMPARE(int(Zelle(BX, BY).BETR), int(FktUniBlock));
        QCOMPARE(Zelle(BX, BY).BhfIDX, int16_t(0));
        QCOMPARE(ZellText(Zelle(BX, BY)), QStringLiteral("Block3"));
        QCOMPARE(stationenStimmig(), QString());
    }

    // The manager's main cell handed over to its further block (it joins
    // another controller): the station names the new main cell, which holds
    // its number; the window there shows the station, its OK makes no
    // second one, and the loco lists read the new main cell.
    void hauptrolleNimmtBahnhofMit() {
        adressen();
        uniBlock(6, 8, HX, HY, 2);
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, einfahrt()), UniManagerOK::Geschrieben);
        const int s = station();
        QCOMPARE(Uni_Adr_Speichern(HX, HY, QStringLiteral("7"), 0, 1), UniAdrErgebnis::Gespeichert);
        QCOMPARE(Zelle(HX, HY).SenX, int16_t(2));
        QCOMPARE(Zelle(6, 8).SenStat, UniHauptzelle);
        QCOMPARE(Zelle(6, 8).BhfIDX, int16_t(s));
        QCOMPARE(Zelle(HX, HY).BhfIDX, int16_t(0));
        QCOMPARE((QList<int>{Bhf[size_t(s)].EinfX, Bhf[size_t(s)].EinfY}), (QList<int>{6, 8}));
        QCOMPARE(stationenStimmig(), QString());
        Zelle(6, 8).BETR = FktUniEinfBhf;
        UniManagerEingabe e = UniManager_laden(Seite::Einfahrt, 6, 8);
        QCOMPARE(AktBhf, int16_t(s));
        QCOMPARE((QList<int>{e.gleis[0].x, e.gleis[0].y}), (QList<int>{BX, BY}));
        QCOMPARE(e.gleis[0].lok, (QStringList{"Lok 3", "Zugkat. 2"}));
        const int16_t vorher = Bhf_Anz;
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, 6, 8, e), UniManagerOK::Geschrieben);
        QCOMPARE(Bhf_Anz, vorher);
        QCOMPARE(Zelle(6, 8).BhfIDX, int16_t(s));
        QCOMPARE(stationenStimmig(), QString());
    }

    // A further block that served another station as a mode-22 track and
    // becomes its controller's main cell (the main cell changed article)
    // drops that station as its track's removal would; its controller's own
    // exit manager then builds a station of its own.
    void neueHauptzelleLaesstFremdenBahnhof() {
        adressen();
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, einfahrt()), UniManagerOK::Geschrieben);
        const int s = station();
        QCOMPARE(Uni_Adr_Speichern(2, 2, QStringLiteral("7"), 1, 0), UniAdrErgebnis::Gespeichert);
        QCOMPARE(Zelle(BX, BY).SenStat, UniHauptzelle);
        QCOMPARE(Zelle(BX, BY).BhfIDX, int16_t(0));
        QCOMPARE(ZellText(Zelle(BX, BY)), QStringLiteral("Block3"));
        QCOMPARE(Bhf[size_t(s)].GleisX[1], int16_t(0));
        QCOMPARE(lncv(60), 0);
        QCOMPARE(stationenStimmig(), QString());
        Zelle(BX, BY).BETR = FktUniAusf;
        QCOMPARE(UniManager_schreiben(Seite::Ausfahrt, BX, BY, UniManager_laden(Seite::Ausfahrt, BX, BY)),
                 UniManagerOK::Geschrieben);
        QCOMPARE(Bhf[size_t(s)].AusfX, int16_t(0));
        QVERIFY(Zelle(BX, BY).BhfIDX != 0 && Zelle(BX, BY).BhfIDX != s);
        QCOMPARE(stationenStimmig(), QString());
    }

    // Clearing a track un-marks a further block, never a main cell or the
    // current block, so the controller keeps its station.
    void gleisEntfernen_data() {
        QTest::addColumn<int>("bx");
        QTest::addColumn<int>("by");
        QTest::addColumn<int>("betrDanach");
        QTest::newRow("further block") << BX << BY << int(FktUniBlock);
        QTest::newRow("own main cell") << HX << HY << int(FktUniEinfBhf);
    }
    void gleisEntfernen() {
        QFETCH(int, bx);
        QFETCH(int, by);
        QFETCH(int, betrDanach);
        UniManagerEingabe e = einfahrt();
        e.gleis[0].x = int16_t(bx);
        e.gleis[0].y = int16_t(by);
        QCOMPARE(UniManager_schreiben(Seite::Einfahrt, HX, HY, e), UniManagerOK::Geschrieben);
        const int s = station();
        Geaendert = 0;
        UniManager_GleisEntfernen(Seite::Einfahrt, HX, HY, 1, bx, by);
        QCOMPARE(int(Zelle(bx, by).BETR), betrDanach);
        QCOMPARE(station(), s);
        QCOMPARE(Bhf[size_t(s)].GleisX[1], int16_t(0));
        QCOMPARE(Bhf[size_t(s)].EinfFS[1], int16_t(0));
        QCOMPARE(lncv(61), 0);
        QCOMPARE(Geaendert, int16_t(1));
    }
};

QTEST_MAIN(TestUniManager)
#include "test_unimanager.moc"
