// The simulator program as a user starts it from the README: its command
// line with the article numbers of the address dialog, its usage, the
// port folder it lays for --link, and its German messages; last the program
// itself, linked into a port folder that did not exist, answering a session
// of the program under the article number the user typed.

#include "support/testsupport.h"

#include "lnsim/aufruf.h"
#include "loconet/lncv.h"
#include "loconet/oeffnen.h"
#include "loconet/schnittstelle.h"
#include "loconet/serialport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
std::vector<std::string> worte(const QString& zeile) {
    std::vector<std::string> w;
    for (const QString& s : zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        w.push_back(s.toStdString());
    return w;
}

QString programm() {
    return builtProgramFolder() + QStringLiteral("lnsim");
}
} // namespace

class TestLnsimProgramm : public QObject {
    Q_OBJECT

private slots:
    // Every article number the address dialog offers, and the universal
    // controllers, is taken and becomes the code of the module's messages;
    // the code itself or an unknown number is refused, naming the choices.
    void artikelnummern_data() {
        QTest::addColumn<QString>("angabe");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lncvAnzahl");
        QTest::newRow("4499 bleibt") << "4499:3" << 4499 << 128;
        QTest::newRow("45160") << "45160:1" << 4516 << 128;
        QTest::newRow("45170") << "45170:1" << 4517 << 128;
        QTest::newRow("45250") << "45250:1" << 4525 << 128;
        QTest::newRow("45260") << "45260:1" << 4526 << 128;
        QTest::newRow("45270 mit Version") << "45270:12:205" << 4527 << 128;
        QTest::newRow("Einzelsensor 45280") << "45280:20" << 4528 << 128;
        QTest::newRow("Universalsteuerung 45380") << "45380:7" << 4538 << 460;
        QTest::newRow("45390") << "45390:8" << 4539 << 460;
        QTest::newRow("Code statt Artikelnummer") << "4527:12" << 0 << 0;
        QTest::newRow("unbekannt") << "12345:1" << 0 << 0;
    }
    void artikelnummern() {
        QFETCH(QString, angabe);
        QFETCH(int, code);
        QFETCH(int, lncvAnzahl);
        lnsim::Aufruf a;
        std::string fehler;
        const bool ok = lnsim::leseAufruf({"--modul", angabe.toStdString()}, a, fehler);
        if (code == 0) {
            QVERIFY(!ok);
            const QString f = QString::fromStdString(fehler);
            QVERIFY2(f.startsWith(QStringLiteral("unbekannte Artikelnummer")), qPrintable(f));
            QVERIFY2(
                f.contains(QStringLiteral("4499, 45160, 45170, 45250, 45260, 45270, 45280, 45380, 45390")),
                qPrintable(f));
            return;
        }
        QVERIFY2(ok, fehler.c_str());
        QCOMPARE(a.module.size(), size_t(1));
        QCOMPARE(int(a.module[0].artikel), code);
        QCOMPARE(int(a.module[0].lncv.size()), lncvAnzahl);
        const auto teile = angabe.split(QLatin1Char(':'));
        QCOMPARE(int(a.module[0].adresse()), teile[1].toInt());
        if (teile.size() == 3) QCOMPARE(int(a.module[0].lncv[16]), teile[2].toInt());
    }

    // Wrong command lines are answered in German, each pointing to the help.
    void fehlerhafteAngaben_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("unbekannt") << "--modul 45270:12 --port 5"
                                   << "unbekannte Angabe: --port (lnsim --help zeigt alle Angaben)";
        QTest::newRow("ohne Wert") << "--link"
                                   << "--link braucht einen Wert (lnsim --help zeigt alle Angaben)";
        QTest::newRow("ohne Adresse") << "--modul 45270"
                                      << "--modul erwartet ART:ADRESSE[:VERSION] (Zahlen, Adresse 0 bis "
                                         "65535), nicht: 45270";
        QTest::newRow("Adresse zu groß") << "--modul 45270:70000"
                                         << "--modul erwartet ART:ADRESSE[:VERSION] (Zahlen, Adresse 0 bis "
                                            "65535), nicht: 45270:70000";
        QTest::newRow("Störung") << "--stoerung laut"
                                 << "unbekannte Störung: laut (möglich: schweigen, ablehnen, fremd-peer, "
                                    "sn-ohne-9)";
        QTest::newRow("Rate 0") << "--rate 0"
                                << "--rate erwartet eine Zahl größer als 0 (Meldungen je Sekunde), nicht: 0";
        QTest::newRow("Seriennummer") << "--fahrstrassen abc"
                                      << "--fahrstrassen erwartet eine Seriennummer (Ziffern), nicht: abc";
    }
    void fehlerhafteAngaben() {
        QFETCH(QString, zeile);
        QFETCH(QString, meldung);
        lnsim::Aufruf a;
        std::string fehler;
        QVERIFY(!lnsim::leseAufruf(worte(zeile), a, fehler));
        QCOMPARE(QString::fromStdString(fehler), meldung);
    }

    // The usage names every option the command line takes, every article
    // number, and every bus command of standard input.
    void gebrauchNenntAlles() {
        const QString text = QString::fromStdString(lnsim::gebrauch());
        const char* optionen[] = {"--modul",        "--link",     "--zentrale", "--modusbefehl",
                                  "--fahrstrassen", "--stoerung", "--takt",     "--ohne-echo",
                                  "--skript",       "--rate",     "--help"};
        for (const char* o : optionen) {
            QVERIFY2(text.contains(QLatin1String(o)), o);
            // ... and each of them is one the command line takes.
            lnsim::Aufruf a;
            std::string fehler;
            lnsim::leseAufruf({o}, a, fehler);
            QVERIFY2(!QString::fromStdString(fehler).startsWith(QStringLiteral("unbekannte Angabe")), o);
        }
        for (const char* s : {"schweigen", "ablehnen", "fremd-peer", "sn-ohne-9", "4499", "45160", "45170",
                              "45250", "45260", "45270", "45280 (Einzelsensor)", "45380", "45390",
                              "weiche A S", "rm A S", "zug E ZUG [R]", "frei E", "hex XX"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        // The example it ends with runs as written.
        lnsim::Aufruf a;
        std::string fehler;
        QVERIFY(lnsim::leseAufruf({"--modul", "45270:12", "--link", "x/ComPorts/COM5"}, a, fehler));
    }

    // --link lays the port folder when it is missing, replaces the link an
    // earlier run left, and says in German why it cannot when it cannot.
    void verknuepfen() {
        QTemporaryDir dir;
        const std::string link = (dir.path() + QStringLiteral("/Programm/ComPorts/COM5")).toStdString();
        std::string fehler;
        QVERIFY2(lnsim::verknuepfe("/dev/pts/77", link, fehler), fehler.c_str());
        QCOMPARE(QFileInfo(QString::fromStdString(link)).symLinkTarget(), QStringLiteral("/dev/pts/77"));
        QVERIFY2(lnsim::verknuepfe("/dev/pts/78", link, fehler), fehler.c_str());
        QCOMPARE(QFileInfo(QString::fromStdString(link)).symLinkTarget(), QStringLiteral("/dev/pts/78"));

        // A file where the folder belongs, and a file where the link belongs.
        QFile datei(dir.path() + QStringLiteral("/Datei"));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        QVERIFY(!lnsim::verknuepfe("/dev/pts/77", (datei.fileName() + QStringLiteral("/COM5")).toStdString(),
                                   fehler));
        QCOMPARE(QString::fromStdString(fehler),
                 QStringLiteral("Der Ordner ") + datei.fileName() +
                     QStringLiteral(" kann nicht angelegt werden: ein Teil des Pfads ist kein Ordner"));
        QVERIFY(!lnsim::verknuepfe("/dev/pts/77", datei.fileName().toStdString(), fehler));
        QCOMPARE(
            QString::fromStdString(fehler),
            QStringLiteral("Der Verweis ") + datei.fileName() +
                QStringLiteral(" kann nicht angelegt werden: dort steht schon eine Datei oder ein Ordner"));
    }

    // The program: --help prints the usage, a wrong option ends with the
    // German message.
    void programmHilfeUndFehler() {
        QProcess p;
        p.start(programm(), {QStringLiteral("--help")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QString::fromStdString(lnsim::gebrauch()));

        p.start(programm(), {QStringLiteral("--modul"), QStringLiteral("4527:12")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(fehler.startsWith(QStringLiteral("lnsim: unbekannte Artikelnummer 4527 bei --modul")),
                 qPrintable(fehler));
    }

    // The README's journey: the simulator links itself into a program folder
    // that has no ComPorts/ yet, and the single sensor typed as 45280 answers
    // the program's session on that port.
    void programmImNeuenPortordner() {
        TempProgramFolder ordner;
        QVERIFY(!QFileInfo::exists(ordner.path() + QStringLiteral("ComPorts")));
        QProcess sim;
        sim.start(programm(), {QStringLiteral("--modul"), QStringLiteral("45280:20"),
                               QStringLiteral("--link"), ordner.path() + QStringLiteral("ComPorts/COM5")});
        QVERIFY(sim.waitForStarted(60000));
        QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine() || sim.state() == QProcess::NotRunning, 60000);
        const QString geraet = QString::fromUtf8(sim.readLine()).trimmed();
        QVERIFY2(geraet.startsWith(QStringLiteral("/dev/")), qPrintable(geraet));
        QByteArray meldung;
        QTRY_VERIFY2_WITH_TIMEOUT((meldung += sim.readAllStandardError()).contains("bereit"),
                                  meldung.constData(), 60000);
        QCOMPARE(QFileInfo(ordner.path() + QStringLiteral("ComPorts/COM5")).symLinkTarget(), geraet);

        ComPort = 5;
        LocoNetInterface = USBInterface = true;
        int32_t err = -1;
        open_com(err);
        QCOMPARE(err, 0);
        Prog_On(4528, 20, err);
        QCOMPARE(err, 0);
        int32_t adresse = 0;
        Read_Lncv(4528, 0, adresse, err);
        QCOMPARE(err, 0);
        QCOMPARE(adresse, 20);
        Prog_Off(4528, 20, err);
        Comm1().schliessen();

        // Ended as by Ctrl+C, it takes its link away.
        sim.terminate();
        QVERIFY(sim.waitForFinished(60000));
        QVERIFY(!QFileInfo(ordner.path() + QStringLiteral("ComPorts/COM5")).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TestLnsimProgramm)
#include "test_lnsim_programm.moc"
