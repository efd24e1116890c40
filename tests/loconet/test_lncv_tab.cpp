// The LNCV table of view 3: layout, digit-by-digit editing in memory, the
// limits, and that a cell always ends up showing what is stored, also after
// the boxes shown while a cell is edited and after the table is activated.

#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/forms/msgbox.h"
#include "base/globals.h"
#include "loconet/forms/lncv_tab.h"
#include "loconet/lncvtab.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "stations/bhf.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {
// The program's own message boxes over a stand-in for the main window, as
// the program keeps them. Each box takes the activation and the keys while
// it is up; once it is answered the main window has them, not the table, as
// a window manager hands them to the window the box belongs to. Every box is
// answered with its first button; `waehrend` runs first, while it is up.
class EchteBoxen {
public:
    explicit EchteBoxen(std::function<void()> waehrend = {}) : m_waehrend(std::move(waehrend)) {
        m_vorher = setMsgBoxHandler({});
        installiereMsgBox();
        m_haupt.setWindowTitle(QStringLiteral("Hauptfenster"));
        m_haupt.show();
        setMsgBoxEltern(&m_haupt);
        m_wache.setInterval(0);
        QObject::connect(&m_wache, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            m_wache.stop();
            m_titel << box->windowTitle();
            box->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(box));
            if (m_waehrend) m_waehrend();
            box->buttons().first()->click();
            m_haupt.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&m_haupt));
            m_wache.start();
        });
        m_wache.start();
    }
    ~EchteBoxen() {
        setMsgBoxEltern(nullptr);
        setMsgBoxHandler(m_vorher);
    }
    EchteBoxen(const EchteBoxen&) = delete;
    EchteBoxen& operator=(const EchteBoxen&) = delete;
    const QStringList& titel() const { return m_titel; }
    QWidget* haupt() { return &m_haupt; }

private:
    std::function<void()> m_waehrend;
    MsgBoxHandler m_vorher;
    QWidget m_haupt;
    QTimer m_wache;
    QStringList m_titel;
};

// Waits as long as the cursor blink would take for two steps: a blink that
// runs meanwhile has then written its mark at least once (its timer, started
// earlier, is due first).
void blinkZeitAbwarten() {
    QTimer zeuge;
    int schritte = 0;
    QObject::connect(&zeuge, &QTimer::timeout, [&schritte] { ++schritte; });
    zeuge.start(LNCVTabBlinkMs);
    QVERIFY(QTest::qWaitFor([&schritte] { return schritte >= 2; }));
}

// Keys as the user types them: to the window that has the keyboard,
// whichever that is by then, and in it to the control that has it.
void druecken(char k) {
    QTest::keyPress(static_cast<QWidget*>(nullptr), k);
}
void loslassen(char k) {
    QTest::keyRelease(static_cast<QWidget*>(nullptr), k);
}
void pfeilRechts() {
    QTest::keyPress(static_cast<QWidget*>(nullptr), Qt::Key_Right);
    QTest::keyRelease(static_cast<QWidget*>(nullptr), Qt::Key_Right);
}
} // namespace

class TestLncvTab : public QObject {
    Q_OBJECT

    LNCV_Tab* w = nullptr;
    GridState* g = nullptr;

    static void setzeModul(int x, int y, int elementNr) {
        XYZelle& z = Zelle(x, y);
        z.ElementIDX = int16_t(katalogIndex(elementNr));
        z.ArtNr = 1;
    }
    void oeffne(int x, int y) {
        AktZelleX = x;
        AktZelleY = y;
        LNCV_Tab::zeigen();
        w = LNCV_Tab::instanz();
        g = w->state();
        // Its activation rebuilds the table once more; let it pass first.
        [[maybe_unused]] const bool aktiv = QTest::qWaitForWindowActive(w);
    }
    void gehe(int n) { g->setCurrent(LNCVTabSpalte(n), LNCVTabZeile(n)); }
    static void tippe(const QString& ziffern) {
        for (QChar k : ziffern) {
            druecken(k.toLatin1());
            loslassen(k.toLatin1());
        }
    }
    static void loesche(int mal = 1) {
        for (int i = 0; i < mal; ++i) {
            QTest::keyPress(static_cast<QWidget*>(nullptr), Qt::Key_Backspace);
            QTest::keyRelease(static_cast<QWidget*>(nullptr), Qt::Key_Backspace);
        }
    }
    QString text(int n) const { return g->textAt(LNCVTabZeile(n), LNCVTabSpalte(n)); }
    // LNCV n's cell shows `wert` with the cursor mark, in either phase of
    // its blink.
    bool mitMarke(int n, const QString& wert) const {
        return text(n) == wert + LNCVTabMarke || text(n) == wert + QLatin1Char(' ');
    }

    // Station Nord: entry manager (2, 2) at address 50, whose LNCV 6 (30) a
    // track module at (4, 4) takes as its command times ten; a single sensor
    // whose input 1 (2, 5) holds LNCV 0 = 20, input 2's address 21 in LNCV 1
    // and 3 in LNCV 2; another receiver at address 12 in (8, 8).
    void anlage() {
        setzeModul(2, 2, ElementEmpfaengerErster);
        setzeModul(4, 4, ElementEmpfaengerErster);
        XYZelle& e = Zelle(2, 2);
        e.LNCV[0] = 50;
        e.LNCV[6] = 30;
        e.BETR = 4;
        e.BhfIDX = 1;
        XYZelle& t = Zelle(4, 4);
        t.LNCV[0] = 61;
        t.BETR = 6;
        t.BhfIDX = t.GleisIDX = 1;
        BhfSatz& b = Bhf[1];
        b.Name = QStringLiteral("Nord");
        b.EinfX = b.EinfY = 2;
        b.EinfBenutzen = 1;
        b.GleisX[1] = b.GleisY[1] = 4;
        b.GleisAnz = 1;
        Set_bhf(1);
        QCOMPARE(t.LNCV[7], int16_t(300));
        setzeModul(2, 5, ElementEingang1Waagerecht);
        setzeModul(3, 5, ElementEingang2Waagerecht);
        XYZelle& s1 = Zelle(2, 5);
        s1.SenStat = 1;
        s1.SenX = 3;
        s1.SenY = 5;
        s1.LNCV[0] = 20;
        s1.LNCV[1] = 21;
        s1.LNCV[2] = 3;
        XYZelle& s2 = Zelle(3, 5);
        s2.SenStat = 2;
        s2.SenX = 2;
        s2.SenY = 5;
        s2.LNCV[1] = 21;
        setzeModul(8, 8, ElementEmpfaengerErster);
        Zelle(8, 8).LNCV[0] = 12;
        Geaendert = 0;
    }

    // Empty when every cell of the table shows what its LNCV holds, in
    // black, and the cursor is on LNCV `aktuell`, whose cell shows it with
    // the mark (or the blank of the blink) and whose edit buffer it is, so
    // the next digit goes after what the cell shows. Else what differs.
    QString abweichung(int aktuell) const {
        int x = 0, y = 0;
        LNCVTabQuelle(x, y);
        if (g->Row() != LNCVTabZeile(aktuell) || g->Col() != LNCVTabSpalte(aktuell))
            return QStringLiteral("the cursor is on LNCV %1")
                .arg(LNCVTabSpalten * (g->Row() - 1) + g->Col() - 1);
        for (int n = 0; n < LNCVTabAnzahl(); ++n) {
            const QString wert = QString::number(Int_to_Unsig(Zelle(x, y).LNCV[size_t(n)]));
            const QString t = text(n);
            const bool recht = n == aktuell ? mitMarke(n, wert) : t == wert;
            if (!recht) return QStringLiteral("LNCV %1 shows \"%2\" and holds %3").arg(n).arg(t, wert);
            if (g->cell(LNCVTabZeile(n), LNCVTabSpalte(n)).foreColor != QColor(Qt::black))
                return QStringLiteral("LNCV %1 is not black").arg(n);
            if (n == aktuell && LNCVEingabe != wert)
                return QStringLiteral("a digit would go after \"%1\", LNCV %2 shows %3")
                    .arg(LNCVEingabe)
                    .arg(n)
                    .arg(wert);
        }
        return QString();
    }

private slots:
    void init() {
        loadTestCatalogueAndNewPlan();
        setzeModul(2, 3, ElementEmpfaengerErster);
        setzeModul(5, 5, ElementUniBlockWaagerecht);
        XYZelle& weiterer = Zelle(6, 5);
        weiterer = Zelle(5, 5);
        weiterer.SenStat = 4;
        weiterer.SenX = 5;
        weiterer.SenY = 5;
        Geaendert = 0;
    }
    void cleanup() { delete LNCV_Tab::instanz(); }

    void zeigtAlleWerteZehnJeZeile() {
        Zelle(2, 3).LNCV[0] = 12;
        Zelle(2, 3).LNCV[127] = -1;
        oeffne(2, 3);
        QCOMPARE(w->windowTitle(), QStringLiteral("LNCV Tabelle"));
        QCOMPARE(g->Rows(), 14);
        QCOMPARE(g->Cols(), 11);
        QCOMPARE(g->textAt(0, 1), QStringLiteral("_ 0"));
        QCOMPARE(g->textAt(0, 10), QStringLiteral("_ 9"));
        QCOMPARE(g->textAt(13, 0), QStringLiteral(" 12_"));
        // LNCV 0 is the current cell, with its cursor mark.
        QCOMPARE(text(0), QStringLiteral("12|"));
        QCOMPARE(text(127), QStringLiteral("65535"));
        QCOMPARE(text(128), LNCVTabLeer);
        QCOMPARE(text(129), LNCVTabLeer);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 1);
    }

    void weitererBlockZeigtHauptzelle() {
        Zelle(5, 5).LNCV[459] = 4711;
        oeffne(6, 5);
        QCOMPARE(g->Rows(), 47);
        QCOMPARE(text(459), QStringLiteral("4711"));
        gehe(459);
        loesche();
        loesche();
        loesche();
        loesche();
        tippe(QStringLiteral("8"));
        QCOMPARE(Zelle(5, 5).LNCV[459], int16_t(8));
        QCOMPARE(Zelle(6, 5).LNCV[459], int16_t(0));
    }

    void eingabe_data() {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("loeschen");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<bool>("ok");
        QTest::newRow("0 wird ersetzt") << 0 << 0 << "7" << 7 << true;
        QTest::newRow("fuenf Stellen voll") << 65535 << 0 << "1" << -1 << true;
        QTest::newRow("ueber 65535 bleibt 9999") << 0 << 0 << "99999" << 9999 << false;
        QTest::newRow("obere Haelfte") << 5 << 1 << "40000" << 40000 - 65536 << true;
        QTest::newRow("leer behaelt letzten Wert") << 34 << 2 << "" << 3 << false;
    }
    void eingabe() {
        QFETCH(int, vorher);
        QFETCH(int, loeschen);
        QFETCH(QString, tasten);
        QFETCH(int, gespeichert);
        QFETCH(bool, ok);
        Zelle(2, 3).LNCV[15] = int16_t(Unsig_to_Int(vorher));
        oeffne(2, 3);
        gehe(15);
        for (int i = 0; i < loeschen; ++i)
            loesche();
        tippe(tasten);
        QCOMPARE(Zelle(2, 3).LNCV[15], int16_t(gespeichert));
        QCOMPARE(w->OK_But->isEnabled(), ok);
        QCOMPARE(Geaendert, int16_t(Int_to_Unsig(int16_t(gespeichert)) != vorher ? 1 : 0));
        // Leaving the cell shows what is stored, never the rejected buffer.
        gehe(16);
        QCOMPARE(text(15), QString::number(Int_to_Unsig(int16_t(gespeichert))));
        QCOMPARE(g->cell(LNCVTabZeile(15), LNCVTabSpalte(15)).foreColor, QColor(Qt::black));
    }

    void ueberlaufIstRot() {
        oeffne(2, 3);
        gehe(3);
        tippe(QStringLiteral("70000"));
        QCOMPARE(g->cell(LNCVTabZeile(3), LNCVTabSpalte(3)).foreColor, QColor(Qt::red));
        QCOMPARE(text(3), QStringLiteral("70000|"));
        QCOMPARE(Zelle(2, 3).LNCV[3], int16_t(7000));
    }

    void leerzelleNimmtNichts() {
        Zelle(2, 3).LNCV[127] = 5;
        oeffne(2, 3);
        gehe(128);
        tippe(QStringLiteral("12"));
        loesche();
        QCOMPARE(text(128), LNCVTabLeer + LNCVTabMarke);
        gehe(127);
        QCOMPARE(text(128), LNCVTabLeer);
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(Zelle(2, 3).LNCV[127], int16_t(5));
    }

    // LNCV 0, the module address, typed to an address that would make the
    // module another one's twin (both would write one module file) is
    // refused by the test of the module's address dialog: it stays red and
    // unstored, the module keeps the address it had when the cell was
    // entered (not the shorter one typed on the way), and OK says whose it
    // is and leaves the window open; leaving the cell says so too and shows
    // what is stored.
    void fremdeAdresse_data() {
        QTest::addColumn<int>("quelle");  // 0 receiver (2, 3), 1 controller through its further block (6, 5)
        QTest::addColumn<int>("anderer"); // the module at (8, 8): 0 receiver, 1 controller, 2 input 2
        QTest::addColumn<QString>("tasten"); // after one Backspace on "62"
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<QString>("meldung"); // empty: none, OK closes
        const QString zido = QStringLiteral("ZIDO/QUENDo Adresse schon vorhanden \ran Position: 8, 8 !!");
        const QString uni = QStringLiteral(
            "Universalsteuerung mit gleicher Moduladresse schon vorhanden  \ran Position: 8, 8 !!");
        QTest::newRow("another receiver's address") << 0 << 0 << "1" << 62 << zido;
        QTest::newRow("an input 2's address") << 0 << 2 << "1" << 62 << zido;
        QTest::newRow("a free address") << 0 << 0 << "3" << 63 << "";
        QTest::newRow("its own address again") << 0 << 0 << "2" << 62 << "";
        QTest::newRow("another controller of the article") << 1 << 1 << "1" << 62 << uni;
        QTest::newRow("controller beside a receiver at that address") << 1 << 0 << "1" << 61 << "";
    }
    void fremdeAdresse() {
        QFETCH(int, quelle);
        QFETCH(int, anderer);
        QFETCH(QString, tasten);
        QFETCH(int, gespeichert);
        QFETCH(QString, meldung);
        const int x = quelle == 0 ? 2 : 5, y = quelle == 0 ? 3 : 5;
        Zelle(x, y).LNCV[0] = 62;
        if (anderer == 1) {
            setzeModul(8, 8, ElementUniBlockWaagerecht);
            Zelle(8, 8).SenStat = 3;
            Zelle(8, 8).SenX = Zelle(8, 8).SenY = 8;
        } else {
            setzeModul(8, 8, anderer == 2 ? ElementEingang2Waagerecht : ElementEmpfaengerErster);
        }
        Zelle(8, 8).LNCV[anderer == 2 ? 1 : 0] = 61;
        oeffne(quelle == 0 ? 2 : 6, quelle == 0 ? 3 : 5);
        loesche();
        tippe(tasten);
        QCOMPARE(Zelle(x, y).LNCV[0], int16_t(gespeichert));
        const QColor farbe = g->cell(LNCVTabZeile(0), LNCVTabSpalte(0)).foreColor;
        QCOMPARE(farbe, meldung.isEmpty() ? QColor(Qt::black) : QColor(Qt::red));
        {
            ScriptedMsgBox boxen(meldung.isEmpty() ? QList<int>{} : QList<int>{vbOK});
            w->OK_But->click();
            QCOMPARE(boxen.shown().size(), meldung.isEmpty() ? 0 : 1);
            QCOMPARE(w->isVisible(), !meldung.isEmpty());
            if (meldung.isEmpty()) return;
            QCOMPARE(boxen.shown()[0].text, meldung);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler"));
        }
        ScriptedMsgBox nochmal({vbOK});
        gehe(1);
        QCOMPARE(nochmal.shown().size(), 1);
        QCOMPARE(nochmal.shown()[0].text, meldung);
        QCOMPARE(text(0), QStringLiteral("62"));
        QCOMPARE(Zelle(x, y).LNCV[0], int16_t(62));
    }

    // LNCV 0 emptied, typed to 0 or above the limit of the module's address
    // dialog (4096 for a receiver, 9999 for a controller's four-digit box) is
    // no address: a module without one writes no module file, so the next
    // save would lose its values. It stays red and unstored, OK is not
    // offered, and the module keeps the address it had when the cell was
    // entered, not a shorter one typed on the way.
    void keineAdresse_data() {
        QTest::addColumn<int>("quelle");   // 0 receiver (2, 3), 1 controller through its further block (6, 5)
        QTest::addColumn<int>("loeschen"); // Backspaces on "62"
        QTest::addColumn<QString>("tasten"); // then typed
        QTest::addColumn<int>("gespeichert");
        const int refused = -1; // the address 62 it had
        QTest::newRow("receiver emptied") << 0 << 2 << "" << refused;
        QTest::newRow("receiver 0") << 0 << 2 << "0" << refused;
        QTest::newRow("receiver 4096, its limit") << 0 << 2 << "4096" << 4096;
        QTest::newRow("receiver 4097") << 0 << 2 << "4097" << refused;
        QTest::newRow("receiver 9999") << 0 << 2 << "9999" << refused;
        QTest::newRow("receiver 70000, above 65535") << 0 << 2 << "70000" << refused;
        QTest::newRow("receiver emptied, then a new address") << 0 << 2 << "5" << 5;
        QTest::newRow("controller emptied") << 1 << 2 << "" << refused;
        QTest::newRow("controller 0") << 1 << 2 << "0" << refused;
        QTest::newRow("controller 9999, its limit") << 1 << 2 << "9999" << 9999;
        QTest::newRow("controller 10000") << 1 << 2 << "10000" << refused;
        QTest::newRow("controller 70000, above 65535") << 1 << 2 << "70000" << refused;
    }
    void keineAdresse() {
        QFETCH(int, quelle);
        QFETCH(int, loeschen);
        QFETCH(QString, tasten);
        QFETCH(int, gespeichert);
        const int x = quelle == 0 ? 2 : 5, y = quelle == 0 ? 3 : 5;
        Zelle(x, y).LNCV[0] = 62;
        Zelle(x, y).LNCV[7] = 310;
        oeffne(quelle == 0 ? 2 : 6, quelle == 0 ? 3 : 5);
        for (int i = 0; i < loeschen; ++i)
            loesche();
        tippe(tasten);
        const bool genommen = gespeichert != -1;
        QCOMPARE(Zelle(x, y).LNCV[0], int16_t(genommen ? gespeichert : 62));
        QCOMPARE(Zelle(x, y).LNCV[7], int16_t(310));
        QCOMPARE(g->cell(LNCVTabZeile(0), LNCVTabSpalte(0)).foreColor,
                 genommen ? QColor(Qt::black) : QColor(Qt::red));
        QCOMPARE(w->OK_But->isEnabled(), genommen);
        // Leaving the cell says nothing and shows what is stored.
        ScriptedMsgBox keine;
        gehe(1);
        QCOMPARE(text(0), QString::number(Zelle(x, y).LNCV[0]));
        QCOMPARE(g->cell(LNCVTabZeile(0), LNCVTabSpalte(0)).foreColor, QColor(Qt::black));
        QVERIFY(keine.shown().isEmpty());
    }

    void cursorBlinktUndOkVerbirgt() {
        oeffne(2, 3);
        gehe(1);
        QVERIFY(w->Timer_LNCV_TAB->isActive());
        QCOMPARE(w->Timer_LNCV_TAB->interval(), 200);
        const QString vorher = text(1);
        QTRY_VERIFY(text(1) != vorher);
        QVERIFY2(text(1) == QStringLiteral("0 ") || text(1) == QStringLiteral("0|"), qPrintable(text(1)));
        w->OK_But->click();
        QVERIFY(!w->isVisible());
        QVERIFY(!w->Timer_LNCV_TAB->isActive());
        QCOMPARE(w->objectName(), QStringLiteral("LNCV_Tab"));
        QVERIFY(w->findChild<FlexGrid*>(QStringLiteral("Tabelle")));
    }

    // Tab takes the keyboard to OK. Digits typed then still go to the
    // current cell, and so do their releases, which show the value and
    // decide OK, and a Backspace after them.
    void ziffernNachTabAufOk() {
        oeffne(2, 3);
        gehe(15);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->OK_But);
        tippe(QStringLiteral("99999"));
        QVERIFY2(mitMarke(15, QStringLiteral("99999")), qPrintable(text(15)));
        QCOMPARE(g->cell(LNCVTabZeile(15), LNCVTabSpalte(15)).foreColor, QColor(Qt::red));
        QVERIFY(!w->OK_But->isEnabled());
        loesche();
        QVERIFY2(mitMarke(15, QStringLiteral("9999")), qPrintable(text(15)));
        QCOMPARE(Zelle(2, 3).LNCV[15], int16_t(9999));
        QVERIFY(w->OK_But->isEnabled());
    }

    // ---- What the cells show after a box, and where a digit goes after an
    // activation. The boxes are the program's own, over a stand-in main
    // window that has the keyboard once a box is answered (tests above).

    // A value that makes a station's word overflow: its box comes at the
    // key's press and takes the key's release. The cell shows what is
    // stored, with its mark, while the box is up and after it.
    void nachDemUeberlauf() {
        anlage();
        QString waehrendDerBox;
        EchteBoxen boxen([&] {
            loslassen('0');
            blinkZeitAbwarten();
            waehrendDerBox = abweichung(6);
        });
        oeffne(2, 2);
        gehe(6);
        loesche(2);
        tippe(QStringLiteral("400"));
        druecken('0');
        QCOMPARE(boxen.titel(), QStringList{QStringLiteral("--- Programmfehler ---")});
        QCOMPARE(Zelle(2, 2).LNCV[6], int16_t(4000));
        QVERIFY2(waehrendDerBox.isEmpty(), qPrintable(waehrendDerBox));
        QVERIFY2(abweichung(6).isEmpty(), qPrintable(abweichung(6)));
        QVERIFY(w->OK_But->isEnabled());
    }

    // Another module's address refused in input 2's LNCV 1, told when the
    // cell is left: the box comes while the cursor moves on. Afterwards the
    // left cell shows the address it holds and the next cell its value with
    // the mark, not the blink's mark taken for its value.
    void nachDerAblehnungAufEingang2() {
        anlage();
        EchteBoxen boxen(blinkZeitAbwarten);
        oeffne(2, 5);
        gehe(1);
        loesche(2);
        tippe(QStringLiteral("12"));
        QCOMPARE(g->cell(LNCVTabZeile(1), LNCVTabSpalte(1)).foreColor, QColor(Qt::red));
        QVERIFY(boxen.titel().isEmpty());
        pfeilRechts();
        QCOMPARE(boxen.titel(), QStringList{QStringLiteral("Fehler")});
        QCOMPARE(Zelle(2, 5).LNCV[1], int16_t(21));
        QCOMPARE(Zelle(3, 5).LNCV[1], int16_t(21));
        QVERIFY2(abweichung(2).isEmpty(), qPrintable(abweichung(2)));
    }

    // However the table comes back (shown again for a module, or activated
    // after another window had the keyboard), its rebuild puts the cursor
    // on LNCV 0 with its mark, and the keys typed then (a Backspace, a
    // digit) change the address there and show there, whichever control of
    // the window had the keyboard before.
    void nachDerAktivierung_data() {
        QTest::addColumn<int>("weg");
        QTest::newRow("shown again after OK") << 0;
        QTest::newRow("back from another window") << 1;
        QTest::newRow("back after OK told another module's address") << 2;
        QTest::newRow("back after a box, OK having the keyboard") << 3;
    }
    void nachDerAktivierung() {
        QFETCH(int, weg);
        anlage();
        EchteBoxen boxen;
        oeffne(2, 2);
        gehe(16);
        switch (weg) {
        case 0:
            QTest::mouseClick(w->OK_But, Qt::LeftButton);
            QVERIFY(!w->isVisible());
            oeffne(2, 2);
            break;
        case 1:
            tippe(QStringLiteral("9"));
            boxen.haupt()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(boxen.haupt()));
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            break;
        case 2:
            gehe(0);
            loesche(2);
            tippe(QStringLiteral("12"));
            QTest::mouseClick(w->OK_But, Qt::LeftButton);
            QCOMPARE(boxen.titel(), QStringList{QStringLiteral("Fehler")});
            QVERIFY(w->isVisible());
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            break;
        default:
            gehe(6);
            loesche(2);
            tippe(QStringLiteral("400"));
            w->OK_But->setFocus();
            druecken('0');
            loslassen('0');
            QCOMPARE(boxen.titel(), QStringList{QStringLiteral("--- Programmfehler ---")});
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            break;
        }
        QVERIFY2(abweichung(0).isEmpty(), qPrintable(abweichung(0)));
        QCOMPARE(Zelle(2, 2).LNCV[0], int16_t(50));
        loesche();
        QCOMPARE(Zelle(2, 2).LNCV[0], int16_t(5));
        tippe(QStringLiteral("4"));
        QCOMPARE(Zelle(2, 2).LNCV[0], int16_t(54));
        QVERIFY2(abweichung(0).isEmpty(), qPrintable(abweichung(0)));
    }
};

QTEST_MAIN(TestLncvTab)
#include "test_lncv_tab.moc"
