// What "Anlage speichern" leaves on disk when it cannot finish: a write that
// fails at any of the project's files (a full disk), a folder that takes no
// file, a file that cannot be put in place, and the program stopped between
// two files. Afterwards the folder holds, byte for byte, the project as it
// was saved before or as this save wrote it, never a mix without a word;
// the boxes say what happened, in German, and which files are from which
// save where a mix cannot be helped.
//
// A stopped program is a child process that ends itself (_exit) at the
// chosen step of the save, as a program killed there: no destructor, no
// clean-up runs. A folder without rights and a write-protected disk are
// given through the save's test seam: the tests run as root, for whom no
// folder refuses a file.
#include "app/forms/mainwin.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "base/sicherschreiben.h"
#include "files/textformen.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"
#include "unictl/unilncv.h"

#include "ordnerinhalt.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// The files of the save, in the order it puts them in place: the module
// files in plan order, the project file last.
const QStringList Dateien = {QStringLiteral("45280_20.lcv"), QStringLiteral("45260_61.lcv"),
                             QStringLiteral("45260_62.lcv"), QStringLiteral("45380_30.lcv"),
                             QStringLiteral("A.zqv")};
const QString Journal = QStringLiteral("A.zqv.speichervorgang");

// How a row interferes with the save.
enum Stoerung {
    Voll,                // the write of a file stops short, as on a full disk
    Anlegen,             // creating a file beside its old one fails with `fehler`
    Ersetzen,            // putting a file in place fails with `fehler`
    ErsetzenKeinZurueck, // and so does putting the earlier ones back
};
} // namespace

class TestSpeichervorgang : public QObject, MitHauptfenster {
    Q_OBJECT
    QMap<QString, QByteArray> m_alt, m_neu;

    QString ordner() const { return m_f.ordner->path() + QStringLiteral("Anlagen/"); }
    QMap<QString, QByteArray> dateien() const { return ordnerInhalt(ordner()); }
    void zurueck(const QMap<QString, QByteArray>& d) const {
        for (const QString& n : QDir(ordner()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(ordner() + n);
        for (auto it = d.cbegin(); it != d.cend(); ++it) {
            QFile f(ordner() + it.key());
            if (f.open(QIODevice::WriteOnly)) f.write(it.value());
        }
    }
    // The folder holds exactly `soll`, nothing beside it.
    void istStand(const QMap<QString, QByteArray>& soll, const char* wie) const {
        const QMap<QString, QByteArray> ist = dateien();
        QCOMPARE(ist.keys(), soll.keys());
        for (auto it = soll.cbegin(); it != soll.cend(); ++it)
            QVERIFY2(ist.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(" is not the ") + QString::fromUtf8(wie) +
                                QStringLiteral(" one")));
    }
    // Two receivers, a linked single sensor and a controller with a further
    // block, as their windows leave them.
    void anlage() {
        empfaengerSetzen(3, 3, Artikel45260, 61);
        empfaengerSetzen(4, 4, Artikel45260, 62);
        XYZelle& e1 = setze(2, 6, ElementEingang1Waagerecht, Artikel45280);
        e1.LNCV[0] = 20;
        set_modul_optionen(2, 6);
        XYZelle& e2 = setze(3, 6, ElementEingang2Waagerecht, Artikel45280);
        e2.LNCV[1] = 21;
        set_modul_optionen(3, 6);
        e1.SenX = 3;
        e1.SenY = 6;
        e1.LNCV[1] = 21;
        e2.SenX = 2;
        e2.SenY = 6;
        e2.LNCV[0] = 20;
        XYZelle& h = setze(5, 8, ElementUniBlockWaagerecht, Artikel45380, UniHauptzelle);
        h.SenX = 5;
        h.SenY = 8;
        h.GleisIDX = 1;
        h.LNCV[0] = 30;
        XYZelle& b = setze(6, 8, ElementUniBlockWaagerecht, Artikel45380, UniWeitererBlock);
        b.SenX = 5;
        b.SenY = 8;
        b.GleisIDX = 2;
    }
    void aendern() {
        for (const auto& [x, y] : {std::pair{2, 6}, {3, 3}, {4, 4}, {5, 8}})
            XY[size_t(x)][size_t(y)].LNCV[7] = int16_t(700 + x);
        setze(8, 8, 101, 0);
        Geaendert = 1;
    }
    void speichern() { w->PultSpeichernMenu->trigger(); }
    // "Anlage laden" of A.zqv; the open project's changes are not saved.
    QList<ShownBox> laden(const QList<int>& antworten) {
        ScriptedMsgBox boxen(antworten);
        ScriptedFileDialog dialog({ordner() + QStringLiteral("A.zqv")});
        w->PultLadenMenu->trigger();
        return boxen.shown();
    }
    // Runs the save in a child process that stops itself at the first
    // step `anhalten` takes, as a program killed there.
    void gestoppt(const std::function<bool(Speicherschritt, const QString&)>& anhalten) {
        const pid_t kind = ::fork();
        QVERIFY(kind >= 0);
        if (kind == 0) {
            setSchrittHandler([anhalten](Speicherschritt s, const QString& pfad) {
                if (anhalten(s, pfad)) ::_exit(0);
                return 0;
            });
            speichern();
            ::_exit(3);
        }
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0); // 3: the save ended before the step
    }
    static QString liste(const QStringList& l) { return l.join(QStringLiteral(", ")); }

private slots:
    void init() {
        QVERIFY(fensterAuf());
        QVERIFY(QDir().mkpath(ordner()));
        anlage();
        Pfad = ordner();
        File = QStringLiteral("A.zqv");
        const QString tag = DateiDatum();
        speichern();
        m_alt = dateien();
        aendern();
        speichern();
        m_neu = dateien();
        if (DateiDatum() != tag) QSKIP("The date in the files' headers turned at midnight.");
        QStringList alle = Dateien;
        alle.sort();
        QCOMPARE(m_alt.keys(), alle);
        for (const QString& n : Dateien)
            QVERIFY2(m_alt[n] != m_neu[n], qPrintable(n));
        // The changed project, not yet saved, over the old files.
        zurueck(m_alt);
        Geaendert = 1;
    }
    void cleanup() {
        setSchreibHandler({});
        setSchrittHandler({});
        fensterZu();
    }

    // A save that fails leaves every old file as it was and no other file
    // beside them; the box says what happened, in German, and that the old
    // files are unchanged. The project keeps its name and stays changed.
    void scheitert_data() {
        QTest::addColumn<int>("stoerung");
        QTest::addColumn<QString>("datei"); // the file it hits: its temporary's or its own name
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("gemeldet"); // the file the box names
        QTest::addColumn<QString>("grund");
        const QString voll = QStringLiteral("auf dem Datenträger nicht genug Platz ist");
        for (const QString& d : Dateien)
            QTest::addRow("disk full at %s", qPrintable(d))
                << int(Voll) << d + QStringLiteral(".neu") << 0 << d << voll;
        QTest::newRow("disk full at the save's journal")
            << int(Voll) << Journal + QStringLiteral(".neu") << 0 << QStringLiteral("A.zqv") << voll;
        QTest::newRow("folder without rights")
            << int(Anlegen) << Journal + QStringLiteral(".neu") << int(EACCES) << QStringLiteral("A.zqv")
            << QStringLiteral("die Rechte zum Schreiben in diesem Ordner fehlen");
        QTest::newRow("write-protected disk")
            << int(Anlegen) << Journal + QStringLiteral(".neu") << int(EROFS) << QStringLiteral("A.zqv")
            << QStringLiteral("der Datenträger schreibgeschützt ist");
        QTest::newRow("a module file refused after the first")
            << int(Anlegen) << Dateien[2] + QStringLiteral(".neu") << int(EACCES) << Dateien[2]
            << QStringLiteral("die Rechte zum Schreiben in diesem Ordner fehlen");
        for (const QString& d : Dateien)
            QTest::addRow("%s cannot be put in place", qPrintable(d))
                << int(Ersetzen) << d << int(EIO) << d
                << QStringLiteral("der Datenträger einen Lese- oder Schreibfehler meldet");
    }
    void scheitert() {
        QFETCH(int, stoerung);
        QFETCH(QString, datei);
        QFETCH(int, fehler);
        QFETCH(QString, gemeldet);
        QFETCH(QString, grund);
        const QString ziel = ordner() + datei;
        if (stoerung == Voll)
            setSchreibHandler([ziel](QIODevice& d, const QByteArray& b) -> qint64 {
                const auto* f = qobject_cast<QFileDevice*>(&d);
                if (f && f->fileName() == ziel) return d.write(b.left(b.size() / 3));
                return d.write(b);
            });
        else
            setSchrittHandler([stoerung, ziel, fehler](Speicherschritt s, const QString& pfad) {
                const auto gestoert =
                    stoerung == Anlegen ? Speicherschritt::Anlegen : Speicherschritt::Ersetzen;
                return pfad == ziel && s == gestoert ? fehler : 0;
            });
        ScriptedMsgBox boxen({vbOK});
        speichern();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage speichern"));
        QCOMPARE(boxen.shown()[0].stil, int(vbCritical | vbOKOnly));
        QCOMPARE(
            boxen.shown()[0].text,
            QStringLiteral("Die Anlage A.zqv wurde nicht gespeichert: Die Datei %1 konnte nicht geschrieben "
                           "werden, weil %2.\r\nDie Dateien der Anlage im Ordner %3 sind unverändert.")
                .arg(gemeldet, grund, ordner()));
        istStand(m_alt, "old");
        QCOMPARE(File, QStringLiteral("A.zqv"));
        QCOMPARE(Geaendert, int16_t(1));
        // The next save, with the disk fine again, writes the new project.
        setSchreibHandler({});
        setSchrittHandler({});
        ScriptedMsgBox keine;
        speichern();
        istStand(m_neu, "new");
        QCOMPARE(Geaendert, int16_t(0));
    }

    // A file that cannot be put in place, and the old ones that cannot be
    // put back either: the box names the files of each save, and the next
    // load finishes the save.
    void halbErsetzt() {
        const QString ziel = ordner() + Dateien[3];
        setSchrittHandler([ziel](Speicherschritt s, const QString& pfad) {
            if (s == Speicherschritt::Ersetzen && pfad == ziel) return int(EIO);
            return s == Speicherschritt::Zuruecklegen ? int(EIO) : 0;
        });
        {
            ScriptedMsgBox boxen({vbOK});
            speichern();
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage speichern"));
            QCOMPARE(
                boxen.shown()[0].text,
                QStringLiteral("Die Anlage A.zqv wurde nicht vollständig gespeichert: Die Datei %1 konnte "
                               "nicht geschrieben werden, weil der Datenträger einen Lese- oder "
                               "Schreibfehler meldet.\r\nVom neuen Speichern sind: %2\r\n"
                               "Noch vom Speichern davor sind: %3\r\n"
                               "Beim nächsten Laden der Anlage wird das Speichern abgeschlossen.")
                    .arg(Dateien[3], liste(Dateien.mid(0, 3)), liste(Dateien.mid(3))));
        }
        for (const QString& d : Dateien.mid(0, 3))
            QCOMPARE(inhalt(ordner() + d), m_neu[d]);
        for (const QString& d : Dateien.mid(3))
            QCOMPARE(inhalt(ordner() + d), m_alt[d]);
        QCOMPARE(Geaendert, int16_t(1));
        setSchrittHandler({});
        const QList<ShownBox> boxen = laden({vbNo, vbOK});
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[1].text,
                 QStringLiteral("Das Speichern der Anlage A.zqv wurde unterbrochen, nachdem alle "
                                "Dateien geschrieben waren. Es ist jetzt abgeschlossen: Die Dateien "
                                "der Anlage sind alle vom letzten Speichern."));
        istStand(m_neu, "new");
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(XY[5][8].LNCV[7], int16_t(705));
    }

    // The program stopped at a step of the save. Stopped while the files
    // are written beside the old ones, the next load finds the old project
    // whole and says the save was cut off; stopped while they are put in
    // place, it finishes the save and finds the new project whole.
    void angehalten_data() {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("mal");  // the how-manieth time the step meets that file
        QTest::addColumn<bool>("neu"); // the load finds the new project
        for (const QString& d : Dateien)
            QTest::addRow("writing %s", qPrintable(d))
                << int(Speicherschritt::Anlegen) << d + QStringLiteral(".neu") << 1 << false;
        QTest::newRow("before the journal says all is written")
            << int(Speicherschritt::Anlegen) << Journal + QStringLiteral(".neu") << 2 << false;
        for (const QString& d : Dateien)
            QTest::addRow("putting %s in place", qPrintable(d))
                << int(Speicherschritt::Ersetzen) << d << 1 << true;
    }
    void angehalten() {
        QFETCH(int, schritt);
        QFETCH(QString, datei);
        QFETCH(int, mal);
        QFETCH(bool, neu);
        const QString ziel = ordner() + datei;
        int gesehen = 0;
        gestoppt([&](Speicherschritt s, const QString& pfad) {
            return int(s) == schritt && pfad == ziel && ++gesehen == mal;
        });
        if (QTest::currentTestFailed()) return;
        QVERIFY(QFile::exists(ordner() + Journal));
        const QList<ShownBox> boxen = laden({vbNo, vbOK});
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[1].titel, QStringLiteral("Anlage laden"));
        QCOMPARE(
            boxen[1].text,
            neu ? QStringLiteral("Das Speichern der Anlage A.zqv wurde unterbrochen, nachdem alle Dateien "
                                 "geschrieben waren. Es ist jetzt abgeschlossen: Die Dateien der Anlage sind "
                                 "alle vom letzten Speichern.")
                : QStringLiteral("Das Speichern der Anlage A.zqv wurde abgebrochen, bevor alle Dateien "
                                 "geschrieben waren. Die Dateien der Anlage sind so, wie sie davor "
                                 "gespeichert wurde; was dieses Speichern schon geschrieben hatte, ist "
                                 "verworfen."));
        istStand(neu ? m_neu : m_alt, neu ? "new" : "old");
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(XY[2][6].LNCV[7], int16_t(neu ? 702 : 0));
        QVERIFY(gleichesModul(3, 6, 2, 6));
        // Told once: the next load is a plain one.
        QCOMPARE(laden({}).size(), 0);
    }

    // Stopped while the files are put in place, and the folder takes no file
    // at the next load: the box names the files of each save, what was put
    // in place stays, and a later load finishes the save.
    void angehaltenUndOrdnerGesperrt() {
        const QString ziel = ordner() + Dateien[2];
        gestoppt([ziel](Speicherschritt s, const QString& pfad) {
            return s == Speicherschritt::Ersetzen && pfad == ziel;
        });
        if (QTest::currentTestFailed()) return;
        setSchrittHandler([](Speicherschritt, const QString&) { return int(EACCES); });
        QList<ShownBox> boxen = laden({vbNo, vbOK});
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[1].stil, int(vbCritical | vbOKOnly));
        QCOMPARE(
            boxen[1].text,
            QStringLiteral("Das Speichern der Anlage A.zqv wurde unterbrochen und kann noch nicht "
                           "abgeschlossen werden: Die Datei %1 kann nicht ersetzt werden, weil die Rechte "
                           "zum Schreiben in diesem Ordner fehlen.\r\nVom letzten Speichern sind: %2\r\n"
                           "Noch vom Speichern davor sind: %3\r\nDie neuen Fassungen liegen mit der "
                           "Endung \".neu\" daneben; beim nächsten Laden wird das Speichern wieder "
                           "versucht.")
                .arg(Dateien[2], liste(Dateien.mid(0, 2)), liste(Dateien.mid(2))));
        for (const QString& d : Dateien.mid(0, 2))
            QCOMPARE(inhalt(ordner() + d), m_neu[d]);
        for (const QString& d : Dateien.mid(2))
            QCOMPARE(inhalt(ordner() + d), m_alt[d]);
        setSchrittHandler({});
        boxen = laden({vbOK});
        QCOMPARE(boxen.size(), 1);
        QVERIFY(boxen[0].text.contains(QStringLiteral("Es ist jetzt abgeschlossen")));
        istStand(m_neu, "new");
    }
};

QTEST_MAIN(TestSpeichervorgang)
#include "test_speichervorgang.moc"
