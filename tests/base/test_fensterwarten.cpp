// No wait of the program on a window stays for ever: a window closed,
// hidden or destroyed by any way, or one that never shows, ends the wait of
// the caller as cancelled; an answer ends it as answered. A dialog may hand
// the answer over to another window and take it back: the wait follows.
#include "base/forms/dialogprotokoll.h"
#include "base/warten.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
enum class Tat {
    Ok,                  // the dialog's OK
    Schliessen,          // its frame
    Verstecken,          // hidden by another part of the program
    Zerstoeren,          // destroyed
    NieGezeigt,          // hidden again while it shows
    BeimLaden,           // answered OK while it loads its controls
    UebergabeOk,         // handed over, the other window answers OK
    UebergabeVersteckt,  // handed over, the other window hidden
    UebergabeZurueck,    // handed over and back, then OK
    UebergabeZurueckWeg, // handed over and back, then hidden
};

// A dialog under the protocol whose cancel and OK are counted.
struct Fenster {
    QPointer<QDialog> d = new QDialog;
    DialogProtokoll* prot = new DialogProtokoll(d, QString());
    int abgebrochen = 0;
    Fenster() {
        prot->abbrechen = [this] {
            ++abgebrochen;
            prot->schliessen(DlgZu);
        };
    }
    ~Fenster() { delete d; }
};

// The longest a wait may take here before it counts as one that stays:
// every event the waits below need comes at once.
constexpr int WaechterMs = 10000;
} // namespace

class TestFensterwarten : public QObject {
    Q_OBJECT

    // Runs `warten`; the window actions come from the event loop while it
    // waits. A wait that does not end is ended by the program's end after
    // the watchdog's time, and fails.
    static void beobachtet(const std::function<void()>& warten) {
        bool gehangen = false;
        QTimer waechter;
        waechter.setSingleShot(true);
        connect(&waechter, &QTimer::timeout, [&] {
            gehangen = true;
            Programmende_melden();
        });
        waechter.start(WaechterMs);
        warten();
        Programmende_zuruecknehmen();
        QVERIFY2(!gehangen, "the wait on the window did not end");
    }

    // Runs the steps from the event loop, each in a pass of its own after
    // the one before, so that the wait looks at the windows between them.
    void nacheinander(QList<std::function<void()>> schritte) {
        if (schritte.isEmpty()) return;
        QTimer::singleShot(0, this, [this, schritte]() mutable {
            schritte.takeFirst()();
            nacheinander(schritte);
        });
    }

private slots:
    void dialogWaitEnds_data() {
        QTest::addColumn<int>("tat");
        QTest::addColumn<int>("status");      // DlgStatus afterwards
        QTest::addColumn<int>("abgebrochen"); // how often the dialog's own cancel ran
        QTest::newRow("OK") << int(Tat::Ok) << int(DlgOK) << 0;
        QTest::newRow("closed by its frame") << int(Tat::Schliessen) << int(DlgZu) << 1;
        QTest::newRow("hidden") << int(Tat::Verstecken) << int(DlgZu) << 1;
        QTest::newRow("destroyed") << int(Tat::Zerstoeren) << int(DlgZu) << 0;
        QTest::newRow("never shown") << int(Tat::NieGezeigt) << int(DlgZu) << 1;
        QTest::newRow("answered while it loads") << int(Tat::BeimLaden) << int(DlgOK) << 0;
        QTest::newRow("handed over, answered there") << int(Tat::UebergabeOk) << int(DlgOK) << 0;
        QTest::newRow("handed over, that window hidden") << int(Tat::UebergabeVersteckt) << int(DlgZu) << 1;
        QTest::newRow("handed over and back, then OK") << int(Tat::UebergabeZurueck) << int(DlgOK) << 0;
        QTest::newRow("handed over and back, then hidden")
            << int(Tat::UebergabeZurueckWeg) << int(DlgZu) << 1;
    }
    void dialogWaitEnds() {
        QFETCH(int, tat);
        QFETCH(int, status);
        QFETCH(int, abgebrochen);
        Fenster f;
        QDialog anderes;
        QPointer<QDialog> d = f.d;
        const auto ok = [&f] { f.prot->schliessen(DlgOK); };
        const auto uebergeben = [d, &anderes] {
            d->hide();
            anderes.show();
            Dlg_uebergeben(d, &anderes);
        };
        const auto zurueck = [d, &anderes] {
            anderes.hide();
            d->show();
            Dlg_uebergeben(&anderes, d);
        };
        // Each step runs from the event loop inside the wait, one after the other.
        QList<std::function<void()>> schritte;
        switch (Tat(tat)) {
        case Tat::Ok:
            schritte = {ok};
            break;
        case Tat::Schliessen:
            schritte = {[d] { d->close(); }};
            break;
        case Tat::Verstecken:
            schritte = {[d] { d->hide(); }};
            break;
        case Tat::Zerstoeren:
            schritte = {[d] { delete d; }};
            break;
        case Tat::NieGezeigt:
            f.prot->laden = [d] { d->hide(); };
            break;
        case Tat::BeimLaden:
            f.prot->laden = ok;
            break;
        case Tat::UebergabeOk:
            schritte = {uebergeben, [&anderes] {
                            DlgStatus = DlgOK;
                            anderes.hide();
                        }};
            break;
        case Tat::UebergabeVersteckt:
            schritte = {uebergeben, [&anderes] { anderes.hide(); }};
            break;
        case Tat::UebergabeZurueck:
            schritte = {uebergeben, zurueck, ok};
            break;
        case Tat::UebergabeZurueckWeg:
            schritte = {uebergeben, zurueck, [d] { d->hide(); }};
            break;
        }
        nacheinander(schritte);
        beobachtet([d] { Dlg_zeigen_und_warten(d); });
        QCOMPARE(int(DlgStatus), status);
        QCOMPARE(f.abgebrochen, abgebrochen);
        QVERIFY(!d || !d->isVisible());
        QVERIFY(!anderes.isVisible());
    }

    // The same rule for a wait on a window the program shows without the
    // dialog protocol: only the answer counts as one.
    void windowWaitEnds_data() {
        QTest::addColumn<int>("tat");
        QTest::addColumn<bool>("beantwortet");
        QTest::newRow("answered") << int(Tat::Ok) << true;
        QTest::newRow("closed by its frame") << int(Tat::Schliessen) << false;
        QTest::newRow("hidden") << int(Tat::Verstecken) << false;
        QTest::newRow("destroyed") << int(Tat::Zerstoeren) << false;
        QTest::newRow("never shown") << int(Tat::NieGezeigt) << false;
    }
    void windowWaitEnds() {
        QFETCH(int, tat);
        QFETCH(bool, beantwortet);
        QPointer<QDialog> d = new QDialog;
        bool antwort = false;
        switch (Tat(tat)) {
        case Tat::Ok:
            nacheinander({[&antwort] { antwort = true; }});
            break;
        case Tat::Schliessen:
            nacheinander({[d] { d->close(); }});
            break;
        case Tat::Verstecken:
            nacheinander({[d] { d->hide(); }});
            break;
        case Tat::Zerstoeren:
            nacheinander({[d] { delete d; }});
            break;
        default:
            break;
        }
        if (Tat(tat) != Tat::NieGezeigt) d->show();
        bool ergebnis = !beantwortet;
        beobachtet([&] { ergebnis = Fenster_abwarten(d, [&antwort] { return antwort; }); });
        QCOMPARE(ergebnis, beantwortet);
        delete d;
    }
};

QTEST_MAIN(TestFensterwarten)
#include "test_fensterwarten.moc"
