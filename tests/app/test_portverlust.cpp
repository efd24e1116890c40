// A port whose device goes away in the middle of an exchange with the bus:
// every run stops at once with the one message "Message kann nicht auf
// ComPort gesendet werden!", without the prompts and reports of a module
// that only failed to answer, closes the port and names what it did not
// reach. With the interface back, the next command opens the port anew and
// works.
//
// One table over the runs, through the program's windows against the
// simulator; the pseudo-terminal is closed while the run talks to it.
#include "support/ablauf.h"
#include "support/fensterkinder.h"
#include "support/lnwarten.h"
#include "support/simfenster.h"
#include "support/simport.h"

#include "app/forms/adreingabe.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "lnsim/pty.h"
#include "lnsim/zubehoer.h"
#include "loconet/busbelegung.h"
#include "loconet/forms/zid_init.h"
#include "loconet/port.h"
#include "plan/forms/flexgrid.h"
#include "routes/forms/fastredit.h"
#include "routes/forms/fsload.h"
#include "routes/fs.h"
#include "routes/vlfs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <utility>

namespace {
const QString PortText = QStringLiteral("Fehler:\rMessage kann nicht auf ComPort gesendet werden!");

// The uses of the port in a view left open while the interface was pulled.
enum class Nutzung { Weiche, Version, Modulsuche };

enum class Lauf {
    ProgAlle,     // "Programmieren" > "Alle Module"
    LesenAlle,    // "Auslesen" > "Alle Module"
    ProgEinzeln,  // "Programmieren" > "Modul einzeln"
    LesenEinzeln, // "Auslesen" > "Modul einzeln"
    Fahrstrassen, // "Programmieren" > "Fahrstraßen"
    FsLaden,      // the route import's "Laden"
    Init,         // "Optionen" > "Modul initialisieren"
    Erfassung,    // the address view listening for addresses
    Modulsuche,   // the address view looking for the module of a captured address
    Monitor,      // the view "Monitor" asking the layout's states
    Version,      // the address dialog's OK asking the module's version
};

// A session start of the LNCV messages (opcode, byte 5, and the flag of its
// last data byte carried in PXCT1).
bool istSitzungsstart(const QByteArray& m) {
    return m.size() == 15 && uint8_t(m[0]) == 0xED && m[5] == 0x21 && (m[6] & 0x40) != 0;
}
// The write and the read of an LNCV value, and a session's end.
bool istSchreiben(const QByteArray& m) {
    return m.size() == 15 && uint8_t(m[0]) == 0xED && m[5] == 0x20;
}
bool istLesen(const QByteArray& m) {
    return m.size() == 15 && uint8_t(m[0]) == 0xED && m[5] == 0x21 && (m[6] & 0x40) == 0;
}
bool istSitzungsende(const QByteArray& m) {
    return m.size() == 15 && uint8_t(m[0]) == 0xE5 && m[5] == 0x21;
}

// Where in a module's session of "Alle Module" the interface goes.
enum class Stelle { Start, Wert, Ende };
} // namespace

class TestPortverlust : public QObject, MitSimHauptfenster {
    Q_OBJECT

    SimPort* port = nullptr;
    int m_gesendet = 0;
    int m_starts = 0;
    bool m_gezogen = false;

    void sperren(bool ja) {
        if (PultOptGPLocked != ja) w->GPLockMenu->trigger();
    }
    void ansicht(int i) {
        if (EditModus != i) w->EditMode[size_t(i)]->trigger();
    }
    void klick(int x, int y) {
        QTest::mouseClick(w->Pult->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->Pult->zellRechteck(y, x).center());
    }
    void adressKlick(int x, int y) {
        QTest::mouseClick(w->PultAdr->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->PultAdr->zellRechteck(3 * y - 2, x).center());
    }
    XYZelle& modul(int x, int y, int adr) {
        XYZelle& z = setzeMitAdressen(x, y, ElementEmpfaengerErster);
        z.ArtNr = Artikel45270;
        z.Version = 2;
        z.LNCV[0] = int16_t(adr);
        SetzeText(x, y);
        return z;
    }

    // The layout of run `l`, started anew (also when the interface comes
    // back): modules 12, 13, 14, or the command station with its route
    // memories, or a module as it comes new, or accessories.
    void simulator(Lauf l) {
        simStarten([l](lnsim::Bus& b) {
            switch (l) {
            case Lauf::Fahrstrassen:
            case Lauf::FsLaden:
                b.fahrstrassenZentrale(12345);
                break;
            case Lauf::Init: {
                auto m = lnsim::modul(4527, 1);
                b.hinzufuegen(m);
                break;
            }
            case Lauf::Monitor:
                for (int a = 5; a <= 9; ++a)
                    b.mitgehoert(lnsim::weicheMeldung(a, 1, true));
                break;
            default:
                for (int adr : {12, 13, 14})
                    b.hinzufuegen(lnsim::modul(4527, adr));
                break;
            }
        });
        // The interface echoes: the program's own messages do not count.
        port = simPortEinsetzen();
        m_gesendet = m_starts = 0;
        m_gezogen = false;
        // The search asks articles that are not on the bus: those waits are short.
        if (l == Lauf::Modulsuche) wartenNachSimulator(*port, *sim, artikelAntwortet);
    }

    // The plan and tables of run `l`.
    void anlage(Lauf l) {
        switch (l) {
        case Lauf::Fahrstrassen:
            for (int i = 1; i <= 3; ++i) {
                FSSatz& f = FS[size_t(i)];
                f.Name = QStringLiteral("Route %1").arg(i);
                f.Quelle = FSQuelleVL1;
                f.VLFSNr = int16_t(i);
                f.MagBfl[0] = QStringLiteral("M%1 rot").arg(10 + i);
                f.MagBfl[1] = QStringLiteral("M%1 grün").arg(20 + i);
            }
            break;
        case Lauf::Monitor:
            for (int a = 5; a <= 9; ++a)
                setzeMitAdressen(2 * a - 8, 2, 101, a);
            break;
        case Lauf::Modulsuche:
            setzeMitAdressen(5, 5, ElementEmpfaengerErster);
            break;
        default:
            modul(2, 3, 12);
            modul(2, 4, 13);
            modul(3, 1, 14);
            break;
        }
        Geaendert = 0;
    }

    // Closes the pseudo-terminal before request `n` of run `l` goes out: in
    // the second module of the passes over all modules, inside the session
    // of the single-module runs, within the route tables.
    bool schnitt(Lauf l, const QByteArray& m) {
        ++m_gesendet;
        if (istSitzungsstart(m)) ++m_starts;
        switch (l) {
        case Lauf::ProgAlle:
        case Lauf::LesenAlle:
            return m_starts == 2 && !istSitzungsstart(m);
        case Lauf::ProgEinzeln:
        case Lauf::LesenEinzeln:
        case Lauf::Init:
            return m_gesendet == 6;
        case Lauf::Fahrstrassen:
            return m_gesendet == 5;
        case Lauf::FsLaden:
            return m_gesendet == 10;
        case Lauf::Monitor:
        case Lauf::Version:
            return m_gesendet == 2;
        case Lauf::Modulsuche:
            return m_gesendet == 1;
        case Lauf::Erfassung:
            return false;
        }
        return false;
    }
    void abziehenIn(Lauf l) {
        port->vorMeldung = [this, l, vorher = port->vorMeldung](const QByteArray& m) {
            if (vorher) vorher(m);
            if (m_gezogen || !schnitt(l, m)) return;
            m_gezogen = true;
            sim->stoppen();
        };
    }

    // Runs command `l` as the user starts it; `antworten` answers its boxes.
    void ausfuehren(Lauf l) {
        switch (l) {
        case Lauf::ProgAlle:
            sperren(true);
            w->findChild<QAction*>(QStringLiteral("ProgMenu(1)"))->trigger();
            return;
        case Lauf::LesenAlle:
            sperren(true);
            w->findChild<QAction*>(QStringLiteral("AuslMenu(1)"))->trigger();
            return;
        case Lauf::ProgEinzeln: {
            sperren(true);
            Ablauf pick({wenn([] { return ModulAuswAktiv; }, [this] { klick(2, 3); })});
            w->findChild<QAction*>(QStringLiteral("ProgMenu(2)"))->trigger();
            return;
        }
        case Lauf::LesenEinzeln: {
            sperren(false);
            Ablauf pick({wenn([] { return MausAuswAktiv; }, [this] { klick(2, 3); })});
            w->findChild<QAction*>(QStringLiteral("AuslMenu(2)"))->trigger();
            return;
        }
        case Lauf::Fahrstrassen:
            sperren(true);
            w->findChild<QAction*>(QStringLiteral("ProgMenu(3)"))->trigger();
            return;
        case Lauf::FsLaden: {
            w->findChild<QAction*>(QStringLiteral("KonfMenu(10)"))->trigger();
            FaStrEditForm::instanz()->FS_But[0]->click();
            FSLoadForm* liste = FSLoadForm::instanz();
            QVERIFY(liste->isVisible());
            liste->LoadBut->click();
            return;
        }
        case Lauf::Init: {
            w->findChild<QAction*>(QStringLiteral("OptionMenu(3)"))->trigger();
            Zid_Init* d = Zid_Init::instanz();
            QVERIFY(d && d->isVisible());
            d->ArtNrCb->setCurrentText(QStringLiteral("45270"));
            d->ArtNrCb_Click();
            d->SenOpt[0]->click();
            d->Adr_Txt1->setText(QStringLiteral("21"));
            d->Adr_Txt2->setText(QStringLiteral("22"));
            d->OK_But->click();
            return;
        }
        case Lauf::Erfassung:
            ansicht(1);
            ansicht(2);
            return;
        case Lauf::Monitor:
            ansicht(1);
            ansicht(4);
            return;
        case Lauf::Modulsuche:
            // Receiver 12 reports a train; its address is given to the
            // receiver in cell (5, 5), whose module is then looked for.
            ansicht(1);
            ansicht(2);
            sim->sende(lnsim::zugMeldung(12, 4711, -1));
            QTRY_VERIFY(LN_AdrNeu);
            adressKlick(5, 5);
            return;
        case Lauf::Version:
            ansicht(1);
            ansicht(2);
            adressKlick(2, 3);
            QVERIFY(fenster("AdrEingabe"));
            knopf("AdrEingabe", "OK_But")->click();
            return;
        }
    }

    // The boxes a run shows before it talks to the bus: its question.
    static QList<int> fragen(Lauf l) {
        switch (l) {
        case Lauf::ProgAlle:
        case Lauf::LesenAlle:
        case Lauf::ProgEinzeln:
        case Lauf::LesenEinzeln:
            return {vbOK};
        case Lauf::Init:
        case Lauf::Modulsuche: // "Soll die Adresse einem ZIDO/QUENDo Empfänger ... zugeordnet werden?"
            return {vbYes};
        default:
            return {};
        }
    }

private slots:
    void init() {
        QVERIFY(simFensterAuf(lnTestGrenzen()));
        VLSeriennr = 0;
    }
    void cleanup() {
        if (auto* d = Zid_Init::instanz()) d->hide();
        if (auto* l = FSLoadForm::instanz()) l->hide();
        if (auto* f = FaStrEditForm::instanz()) f->hide();
        if (QWidget* a = fenster("AdrEingabe")) a->hide();
        if (w) ansicht(1);
        simFensterZu();
        VLSeriennr = 0;
    }

    void goneMidwayStopsAtOnce_data() {
        QTest::addColumn<int>("lauf");
        // The boxes after the run's question: the loss, once, then what was
        // not reached.
        QTest::addColumn<QStringList>("danach");
        // Status line 2 afterwards, when it names the module or what is left.
        QTest::addColumn<QString>("zeile2");
        const QString nie = QStringLiteral("?");
        QTest::newRow("program all modules")
            << int(Lauf::ProgAlle)
            << QStringList{PortText, QStringLiteral("Nicht programmiert wurden diese Module:\r"
                                                    "Spalte 2 Zeile 4, Moduladresse 13\r"
                                                    "Spalte 3 Zeile 1, Moduladresse 14")}
            << QStringLiteral("X: 2 Y: 4");
        QTest::newRow("read all modules")
            << int(Lauf::LesenAlle)
            << QStringList{PortText, QStringLiteral("Nicht ausgelesen wurden diese Module:\r"
                                                    "Spalte 2 Zeile 4, Moduladresse 13\r"
                                                    "Spalte 3 Zeile 1, Moduladresse 14")}
            << QStringLiteral("X: 2 Y: 4");
        QTest::newRow("program one module")
            << int(Lauf::ProgEinzeln) << QStringList{PortText} << QStringLiteral("X: 2 Y: 3");
        QTest::newRow("read one module")
            << int(Lauf::LesenEinzeln) << QStringList{PortText} << QStringLiteral("X: 2 Y: 3");
        QTest::newRow("route transfer")
            << int(Lauf::Fahrstrassen)
            << QStringList{PortText, QStringLiteral("Nicht übertragen:\r"
                                                    "Fahrstraße 1 \"Route 1\": nicht übertragen\r"
                                                    "Fahrstraße 2 \"Route 2\": nicht übertragen\r"
                                                    "Fahrstraße 3 \"Route 3\": nicht übertragen")}
            << nie;
        QTest::newRow("route load")
            << int(Lauf::FsLaden)
            << QStringList{PortText, QStringLiteral("Nicht gelesen wurden die Fahrstraßen 10 bis 48.")}
            << nie;
        QTest::newRow("module initialisation") << int(Lauf::Init) << QStringList{PortText} << nie;
        QTest::newRow("address capture") << int(Lauf::Erfassung) << QStringList{PortText} << nie;
        QTest::newRow("monitor view queries")
            << int(Lauf::Monitor)
            << QStringList{PortText,
                           QStringLiteral("Nicht abgefragt wurden 4 Magnetartikel und 0 Empfänger.")}
            << nie;
        QTest::newRow("version query") << int(Lauf::Version) << QStringList{PortText} << nie;
        QTest::newRow("module search of a captured address")
            << int(Lauf::Modulsuche) << QStringList{PortText} << nie;
    }
    void goneMidwayStopsAtOnce() {
        QFETCH(int, lauf);
        QFETCH(QStringList, danach);
        QFETCH(QString, zeile2);
        const Lauf l = Lauf(lauf);
        anlage(l);
        simulator(l);
        const QList<int> frage = fragen(l);
        {
            ScriptedMsgBox boxen(frage + QList<int>{vbOK, vbOK});
            abziehenIn(l);
            ausfuehren(l);
            // Listening only: the loss shows when the port notices it.
            if (l == Lauf::Erfassung) {
                sim->stoppen();
                QTRY_COMPARE(boxen.shown().size(), 1);
            }
            QVERIFY(m_gezogen || l == Lauf::Erfassung);
            QStringList texte;
            for (qsizetype i = frage.size(); i < boxen.shown().size(); ++i)
                texte << boxen.shown()[i].text;
            QCOMPARE(texte, danach);
            QCOMPARE(boxen.shown()[frage.size()].titel,
                     QStringLiteral("Fehler bei Lesen oder Programmieren eines Moduls"));
            QVERIFY(!Comm1().istOffen());
            QVERIFY(!BusBelegt());
            if (zeile2 != QLatin1String("?")) QCOMPARE(w->InfoTxt2->text(), zeile2);
            // Nothing more comes later: the loss was told once.
            QTest::qWait(50);
            QCOMPARE(boxen.shown().size(), frage.size() + danach.size());
        }

        // The interface is back: the next command opens the port anew.
        simulator(l);
        ScriptedMsgBox boxen(frage + QList<int>{vbNo});
        ausfuehren(l);
        switch (l) {
        case Lauf::Erfassung:
            // A receiver report is heard and offered again.
            sim->sende(lnsim::zugMeldung(12, 4711, 0));
            QTRY_COMPARE(boxen.shown().size(), 1);
            QVERIFY(boxen.shown()[0].text.contains(QStringLiteral("vom Empfänger 12 empfangen")));
            break;
        case Lauf::Monitor:
            QCOMPARE(sim->mitBus([](lnsim::Bus& b) {
                int n = 0;
                for (const auto& m : b.meldungen())
                    n += m[0] == 0xBC;
                return n;
            }),
                     5);
            break;
        case Lauf::FsLaden:
            QCOMPARE(FSLoadForm::instanz()->FSListe->count(), 48);
            break;
        case Lauf::Modulsuche:
            QCOMPARE(Zelle(5, 5).ArtNr, Artikel45270);
            QCOMPARE(Zelle(5, 5).LNCV[0], int16_t(12));
            break;
        default:
            break;
        }
        if (l != Lauf::Erfassung) QCOMPARE(boxen.shown().size(), frage.size());
        switch (l) {
        case Lauf::ProgAlle:
        case Lauf::ProgEinzeln:
        case Lauf::Fahrstrassen:
            QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Programmierung beendet !!!"));
            break;
        case Lauf::LesenAlle:
        case Lauf::LesenEinzeln:
            QCOMPARE(w->InfoTxt1->text(), QStringLiteral("Auslesen beendet !!!"));
            break;
        default:
            break;
        }
        QVERIFY(!BusBelegt());
    }

    // The interface is pulled while the program only listens and no command
    // runs: in a view that hears the bus, or in the plan view that such a
    // view left the port open for. The loss is told at once and once, and
    // the port is closed, whatever call failed last in the program before
    // (the port names a failed read by that call's error number).
    void gezogenBeimZuhoeren_data() {
        QTest::addColumn<QList<int>>("ansichten"); // the views chosen, in order
        QTest::addColumn<int>("zuletzt");
        const std::pair<const char*, QList<int>> ansichten[] = {
            {"monitor", {4}}, {"address view", {2}}, {"plan view after the monitor", {4, 1}}};
        const std::pair<const char*, int> fehler[] = {{"nothing failed before", 0},
                                                      {"a modem-line call the line refused", ENOTTY},
                                                      {"a wake-up that found nothing", EAGAIN}};
        for (const auto& [ansicht, folge] : ansichten)
            for (const auto& [was, nummer] : fehler)
                QTest::addRow("%s, %s", ansicht, was) << folge << nummer;
    }
    void gezogenBeimZuhoeren() {
        QFETCH(QList<int>, ansichten);
        QFETCH(int, zuletzt);
        simStarten([](lnsim::Bus& b) { b.hinzufuegen(lnsim::modul(4527, 12)); });
        setzeMitAdressen(2, 2, 101, 5);
        modul(2, 3, 12);
        Geaendert = 0;
        for (int a : ansichten)
            ansicht(a);
        QVERIFY(Comm1().istOffen());
        QVERIFY(!BusBelegt());
        ScriptedMsgBox boxen({vbOK});
        sim->stoppen();
        errno = zuletzt;
        QTRY_COMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, PortText);
        QVERIFY(!Comm1().istOffen());
    }

    // A view that uses the port stays open while the interface is pulled:
    // the loss is told once and the port closed. With the interface plugged
    // in again, the next use of the port in the still-open view opens it
    // anew: a click on a turnout in "Monitor" switches it, the address
    // dialog's OK asks the module for its software version, a click that
    // gives a captured address to a receiver looks for its module. Used once
    // before the interface is back, the use says that the port cannot be
    // opened (the search then tries no further article), and the one after
    // the plug-in works.
    void offeneAnsichtOeffnetNeu_data() {
        QTest::addColumn<int>("nutzung");
        QTest::addColumn<bool>("zuFrueh");
        QTest::newRow("monitor, turnout clicked") << int(Nutzung::Weiche) << false;
        QTest::newRow("monitor, clicked before the plug-in") << int(Nutzung::Weiche) << true;
        QTest::newRow("address dialog, version asked") << int(Nutzung::Version) << false;
        QTest::newRow("address dialog, OK before the plug-in") << int(Nutzung::Version) << true;
        QTest::newRow("captured address, module looked for") << int(Nutzung::Modulsuche) << false;
        QTest::newRow("captured address, clicked before the plug-in") << int(Nutzung::Modulsuche) << true;
    }
    void offeneAnsichtOeffnetNeu() {
        QFETCH(int, nutzung);
        QFETCH(bool, zuFrueh);
        const Nutzung n = Nutzung(nutzung);
        const bool monitor = n == Nutzung::Weiche;
        // A 45270 of software version 205: its option LNCVs are those of group 2.
        const auto module = [](lnsim::Bus& b) {
            lnsim::Modul m = lnsim::modul(4527, 12);
            m.lncv[16] = 205;
            b.hinzufuegen(m);
            b.hinzufuegen(lnsim::modul(4527, 13));
        };
        // The search asks articles that are not on the bus: those waits are short.
        const auto starten = [&] {
            simStarten(module);
            if (n == Nutzung::Modulsuche) wartenNachSimulator(*simPortEinsetzen(), *sim, artikelAntwortet);
        };
        starten();
        setzeMitAdressen(2, 2, 101, 5);
        XYZelle& z = modul(2, 3, 12);
        z.Version = 1;
        setzeMitAdressen(5, 5, ElementEmpfaengerErster);
        const int32_t artVorher = Zelle(5, 5).ArtNr;
        Geaendert = 0;
        ansicht(monitor ? 4 : 2);
        QVERIFY(Comm1().istOffen());
        if (n == Nutzung::Modulsuche) {
            // Receiver 13 reports a train and its address is to be given
            // to a receiver; then the interface goes before the click.
            ScriptedMsgBox frage({vbYes});
            sim->sende(lnsim::zugMeldung(13, 4711, -1));
            QTRY_VERIFY(LN_AdrNeu);
        }
        {
            ScriptedMsgBox boxen({vbOK});
            sim->stoppen();
            QTRY_COMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].text, PortText);
            QVERIFY(!Comm1().istOffen());
        }
        const auto benutzen = [&] {
            switch (n) {
            case Nutzung::Weiche:
                QTest::mouseClick(w->Mon->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  w->Mon->zellRechteck(2, 2).center());
                return;
            case Nutzung::Version:
                adressKlick(2, 3);
                QVERIFY(fenster("AdrEingabe"));
                knopf("AdrEingabe", "OK_But")->click();
                return;
            case Nutzung::Modulsuche:
                QVERIFY(LN_AdrNeu);
                adressKlick(5, 5);
                return;
            }
        };
        if (zuFrueh) {
            ScriptedMsgBox boxen(n == Nutzung::Version ? QList<int>{vbOK, vbOK} : QList<int>{vbOK});
            benutzen();
            QCOMPARE(boxen.shown().size(), n == Nutzung::Version ? 2 : 1);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("ComPort öffnen"));
            if (n == Nutzung::Version) {
                QVERIFY(boxen.shown()[1].text.contains(
                    QStringLiteral("Der PC ist nicht mit der Velunor verbunden!")));
                QCOMPARE(Zelle(2, 3).Version, int16_t(1));
            }
            // No module was looked for: the receiver's article stays.
            if (n == Nutzung::Modulsuche) QCOMPARE(Zelle(5, 5).ArtNr, artVorher);
            QVERIFY(!Comm1().istOffen());
            // The address is captured again once the interface is back.
            if (n == Nutzung::Modulsuche) {
                LN_AdrNeu = true;
                LN_EmpfAdr = 13;
            }
        }
        starten();
        ScriptedMsgBox keine;
        benutzen();
        switch (n) {
        case Nutzung::Weiche:
            QTRY_COMPARE_WITH_TIMEOUT(sim->mitBus([](lnsim::Bus& b) { return b.weiche(5); }), 1, 3000);
            break;
        case Nutzung::Version:
            QCOMPARE(Zelle(2, 3).Version, int16_t(2));
            break;
        case Nutzung::Modulsuche:
            QCOMPARE(Zelle(5, 5).ArtNr, Artikel45270);
            QCOMPARE(Zelle(5, 5).LNCV[0], int16_t(13));
            break;
        }
        QVERIFY(Comm1().istOffen());
        QCOMPARE(keine.shown().size(), 0);
        if (monitor) return;
        // The port open again, the view hears the layout again: a receiver
        // report is offered for assignment.
        ScriptedMsgBox frage({vbNo});
        sim->sende(lnsim::zugMeldung(12, 4711, 0));
        QTRY_COMPARE(frage.shown().size(), 1);
        QVERIFY(frage.shown()[0].text.contains(QStringLiteral("vom Empfänger 12 empfangen")));
    }

    // The view "Monitor" asking the turnouts' states as it opens, the
    // interface pulled before its first and before its last query: the
    // loss is told once, and the box after it counts what was not asked.
    void monitorAbfragenGezogen_data() {
        QTest::addColumn<int>("vor");   // the query the pseudo-terminal closes before
        QTest::addColumn<int>("offen"); // the turnouts left
        QTest::newRow("first query") << 1 << 5;
        QTest::newRow("last query") << 5 << 1;
    }
    void monitorAbfragenGezogen() {
        QFETCH(int, vor);
        QFETCH(int, offen);
        anlage(Lauf::Monitor);
        simulator(Lauf::Monitor);
        port->vorMeldung = [this, vor, vorherig = port->vorMeldung](const QByteArray& m) {
            if (vorherig) vorherig(m);
            if (m_gezogen || ++m_gesendet != vor) return;
            m_gezogen = true;
            sim->stoppen();
        };
        ScriptedMsgBox boxen({vbOK, vbOK});
        ausfuehren(Lauf::Monitor);
        QTRY_COMPARE(boxen.shown().size(), 2);
        QCOMPARE(boxen.shown()[0].text, PortText);
        QCOMPARE(boxen.shown()[1].text,
                 QStringLiteral("Nicht abgefragt wurden %1 Magnetartikel und 0 Empfänger.").arg(offen));
        QVERIFY(!Comm1().istOffen());
        QVERIFY(!BusBelegt());
        QCoreApplication::processEvents();
        QCOMPARE(boxen.shown().size(), 2);
    }

    // "Alle Module" programmed or read with the interface pulled at the
    // start, at the first value and at the end of a module's session, in
    // the first, second and last module. The loss is told once, the box
    // that follows names every module whose session did not end (one whose
    // end was not confirmed does not count as done), and the plan holds
    // what was honestly done: programming changes no value, version or
    // change mark; reading takes the values of the modules read whole and
    // leaves the others as they were. With the interface back, the next run
    // does every module.
    void alleModuleGezogenAn_data() {
        QTest::addColumn<bool>("lesen");
        QTest::addColumn<int>("sitzung"); // the module's session, counted from 1
        QTest::addColumn<int>("stelle");
        for (const bool lesen : {false, true}) {
            const char* was = lesen ? "read" : "program";
            QTest::addRow("%s, first module, start", was) << lesen << 1 << int(Stelle::Start);
            QTest::addRow("%s, first module, first value", was) << lesen << 1 << int(Stelle::Wert);
            QTest::addRow("%s, first module, end", was) << lesen << 1 << int(Stelle::Ende);
            QTest::addRow("%s, second module, start", was) << lesen << 2 << int(Stelle::Start);
            QTest::addRow("%s, last module, first value", was) << lesen << 3 << int(Stelle::Wert);
            QTest::addRow("%s, last module, end", was) << lesen << 3 << int(Stelle::Ende);
        }
    }
    void alleModuleGezogenAn() {
        QFETCH(bool, lesen);
        QFETCH(int, sitzung);
        QFETCH(int, stelle);
        const Lauf l = lesen ? Lauf::LesenAlle : Lauf::ProgAlle;
        anlage(l);
        // In the order the run visits them.
        const std::pair<int, int> lagen[] = {{2, 3}, {2, 4}, {3, 1}};
        for (const auto& [x, y] : lagen)
            Zelle(x, y).LNCV[7] = 77;
        const XYZelle vorher[] = {Zelle(2, 3), Zelle(2, 4), Zelle(3, 1)};
        simulator(l);
        port->vorMeldung = [this, lesen, sitzung, stelle, vorherig = port->vorMeldung](const QByteArray& m) {
            if (vorherig) vorherig(m);
            if (istSitzungsstart(m)) ++m_starts;
            if (m_gezogen || m_starts != sitzung) return;
            const bool hier = Stelle(stelle) == Stelle::Start  ? istSitzungsstart(m)
                              : Stelle(stelle) == Stelle::Ende ? istSitzungsende(m)
                              : lesen                          ? istLesen(m)
                                                               : istSchreiben(m);
            if (!hier) return;
            m_gezogen = true;
            sim->stoppen();
        };
        QStringList liste{lesen ? QStringLiteral("Nicht ausgelesen wurden diese Module:")
                                : QStringLiteral("Nicht programmiert wurden diese Module:")};
        for (int i = sitzung - 1; i < 3; ++i)
            liste << QStringLiteral("Spalte %1 Zeile %2, Moduladresse %3")
                         .arg(lagen[i].first)
                         .arg(lagen[i].second)
                         .arg(12 + i);
        {
            ScriptedMsgBox boxen({vbOK, vbOK, vbOK});
            ausfuehren(l);
            QVERIFY(m_gezogen);
            QStringList texte;
            for (const ShownBox& b : boxen.shown())
                texte << b.text;
            QCOMPARE(texte.mid(1), (QStringList{PortText, liste.join(QLatin1Char('\r'))}));
            QVERIFY(!Comm1().istOffen());
            QVERIFY(!BusBelegt());
            QCoreApplication::processEvents();
            QCOMPARE(boxen.shown().size(), 3);
        }
        for (int i = 0; i < 3; ++i) {
            const XYZelle& z = Zelle(lagen[i].first, lagen[i].second);
            if (lesen && i < sitzung - 1) {
                // Read whole: the module's own values.
                QCOMPARE(z.LNCV[7], int16_t(0));
                continue;
            }
            QCOMPARE(z.LNCV, vorher[i].LNCV);
            QCOMPARE(z.Version, vorher[i].Version);
            QCOMPARE(z.ArtNr, vorher[i].ArtNr);
        }
        QCOMPARE(Geaendert, int16_t(lesen && sitzung > 1 ? 1 : 0));

        // Plugged in again: every module is done.
        const auto eingesteckt = [&] {
            simulator(l);
            ScriptedMsgBox boxen({vbOK});
            ausfuehren(l);
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(w->InfoTxt1->text(), lesen ? QStringLiteral("Auslesen beendet !!!")
                                                : QStringLiteral("Programmierung beendet !!!"));
        };
        eingesteckt();
        if (QTest::currentTestFailed()) return;
        const QList<int> imModul = sim->mitBus([](lnsim::Bus& b) {
            QList<int> werte;
            for (const lnsim::Modul& m : b.module())
                werte << m.lncv[7];
            return werte;
        });
        QList<int> imPlan;
        for (const auto& [x, y] : lagen)
            imPlan << Zelle(x, y).LNCV[7];
        QCOMPARE(imModul, imPlan);
        QCOMPARE(imPlan, lesen ? (QList<int>{0, 0, 0}) : (QList<int>{77, 77, 77}));

        // The run closed the port: a pull while nothing uses it says
        // nothing; the next run says that the port cannot be opened, and
        // the one after the plug-in works.
        QVERIFY(!Comm1().istOffen());
        sim->stoppen();
        {
            ScriptedMsgBox boxen({vbOK});
            QCoreApplication::processEvents();
            QCOMPARE(boxen.shown().size(), 0);
            ausfuehren(l);
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("ComPort öffnen"));
        }
        eingesteckt();
    }
};

QTEST_MAIN(TestPortverlust)
#include "test_portverlust.moc"
