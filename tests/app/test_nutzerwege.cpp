// Ways users took through the program's real windows that once lost data or
// disagreed with the help: each case follows the user's steps and checks
// what the program holds afterwards.
#include "app/forms/mainwin.h"
#include "app/forms/programmstart.h"
#include "app/forms/startform.h"
#include "app/zustand.h"
#include "base/codepage.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "base/pfade.h"
#include "files/konfig.h"
#include "files/ovfs.h"
#include "loconet/schnittstelle.h"
#include "plan/editor.h"
#include "plan/forms/flexgrid.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "routes/forms/fastredit.h"
#include "routes/forms/fsload.h"
#include "routes/fs.h"
#include "stations/bhf.h"
#include "support/ablauf.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QtTest>

namespace {
QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
bool schreiben(const QString& pfad, const QByteArray& b) {
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}
} // namespace

class TestNutzerwege : public QObject, MitHauptfenster {
    Q_OBJECT

    void startKnopfDruecken() {
        QTimer::singleShot(20, this, [this] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<Start_Form*>(t); s && s->isVisible()) {
                    QTest::mouseClick(s->StartBut, Qt::LeftButton);
                    return;
                }
            startKnopfDruecken();
        });
    }

    // The program folder `ordner` with a copy of the shipped catalogue,
    // its list "Elemente.cfg" replaced by `liste` (none at all when
    // `fehlt`), and a saved project "anlage.zqv" with its module files.
    void programmordner(const TempProgramFolder& ordner, const QByteArray& liste, bool fehlt) {
        const QString quelle = builtProgramFolder() + QStringLiteral("OV_Conf/");
        const QString ziel = ordner.path() + QStringLiteral("OV_Conf/");
        QVERIFY(QDir().mkpath(ziel));
        for (const QString& n : QDir(quelle).entryList(QDir::Files))
            if (n != QLatin1String("Elemente.cfg")) QVERIFY(QFile::copy(quelle + n, ziel + n));
        if (!fehlt) QVERIFY(schreiben(ziel + QStringLiteral("Elemente.cfg"), liste));
        const QString gold = QStringLiteral(VESTRUM_DATEIPROBEN "golden/");
        for (const QString& n : QDir(gold).entryList(QDir::Files))
            QVERIFY(QFile::copy(gold + n, ordner.path() + n));
        // The last run left no project open and the help switched off.
        StartHilfe = 1;
        Pfad.clear();
        File.clear();
        QVERIFY(Save_conf());
    }
    // The program started in its folder as a user starts it: "weiter .."
    // in the start window; every box answered with its default.
    void starten(MainWin& haupt) {
        // A fresh process: no catalogue read yet.
        for (auto& e : ElementKatalog)
            e = ElementSatz{};
        for (auto& spalte : PalettenMap)
            spalte.fill(0);
        ElementMax = -1;
        LeerIDX = 0;
        PalettenAnz = 0;
        Projekt_Zuruecksetzen();
        EditorZuruecksetzen();
        startKnopfDruecken();
        Main(haupt);
    }

    // ---- the main window, for the cases that start from an open project ----

    // The settings file "Vestrum.CFG" of an earlier run (port 7 on the USB
    // interface, the last project) replaced by `inhalt`; then the program
    // started. `erststart` tells whether the first-start window came.
    QList<ShownBox> mitEinstellungen(const std::function<QByteArray(const QByteArray&)>& inhalt,
                                     bool& erststart) {
        TempProgramFolder ordner;
        programmordner(ordner, lesen(builtProgramFolder() + QStringLiteral("OV_Conf/Elemente.cfg")), false);
        ComPort = 7;
        LocoNetInterface = USBInterface = true;
        StartHilfe = 1;
        Pfad = ordner.path();
        File = QStringLiteral("anlage.zqv");
        if (!Save_conf()) return {};
        const QString cfg = ordner.path() + QStringLiteral("Vestrum.CFG");
        if (!schreiben(cfg, inhalt(lesen(cfg)))) return {};
        ComPort = 0;
        LocoNetInterface = USBInterface = false;
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        MainWin haupt;
        erststart = false;
        QTimer takt;
        connect(&takt, &QTimer::timeout, this, [&] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && t->objectName() == QLatin1String("Erststart")) {
                    erststart = true;
                    t->hide();
                }
        });
        takt.start(10);
        starten(haupt);
        return boxen.shown();
    }

private slots:
    void cleanup() {
        if (auto* l = FSLoadForm::instanz(); l && l->isVisible()) l->hide();
        if (auto* f = FaStrEditForm::instanz(); f && f->isVisible()) f->hide();
        if (w) {
            m_f.schliessen();
            w = nullptr;
        }
        delete frmHelp::instanz();
    }

    QStringList listenZeilen() {
        QStringList z;
        for (int i = 0; i < FSLoadForm::instanz()->FSListe->count(); ++i)
            z << FSLoadForm::instanz()->FSListe->item(i)->text();
        return z;
    }
    // The route import of the panel product's route file: "Fahrstraßen
    // verwalten", "Orta Velo Fstr.", "Laden" with the file `name` of the
    // folder `ordner`. Returns the boxes it showed.
    QList<ShownBox> routenLaden(const QString& ordner, const QString& name) {
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        w->findChild<QAction*>(QStringLiteral("KonfMenu(10)"))->trigger();
        FaStrEditForm::instanz()->FS_But[2]->click();
        ScriptedFileDialog d({ordner + name});
        FSLoadForm::instanz()->LoadBut->click();
        return boxen.shown();
    }
    // The import's folder: the route file "fahrstr.plt" of three routes
    // with its route modules "45900_*.lcv", and `kaputt` as "kaputt.plt".
    QString routenordner(const QByteArray& kaputt) {
        const QString quelle = QStringLiteral(VESTRUM_DATEIPROBEN "ovimport/");
        const QString ordner = m_f.ordner->path() + QStringLiteral("fs/");
        if (!QDir().mkpath(ordner)) return {};
        for (const QString& n : QDir(quelle).entryList(QDir::Files))
            if (!QFile::copy(quelle + n, ordner + n)) return {};
        if (!schreiben(ordner + QStringLiteral("kaputt.plt"), kaputt)) return {};
        return ordner;
    }
    static QByteArray routendatei() {
        return lesen(QStringLiteral(VESTRUM_DATEIPROBEN "ovimport/fahrstr.plt"));
    }

    // The element catalogue beside the program ("OV_Conf/Elemente.cfg")
    // missing or damaged: the start-up names the file and ends there, and
    // "Anlage laden" refuses the project with a box instead of reading it
    // without the elements its cells need (the next save would have
    // written the plan without its modules). The project file stays as it
    // was.
    void beschaedigterKatalogKostetDasProjekt_data() {
        QTest::addColumn<int>("art");
        QTest::newRow("fehlt") << 0;
        QTest::newRow("leer") << 1;
        QTest::newRow("an einem Zeilenende abgeschnitten") << 2;
        QTest::newRow("in einer Zeile abgeschnitten") << 3;
        QTest::newRow("binär") << 4;
        QTest::newRow("nur die erste Zeile") << 5;
        // The same steps with the catalogue as shipped keep the project.
        QTest::newRow("heil (Gegenprobe)") << 6;
    }
    void beschaedigterKatalogKostetDasProjekt() {
        QFETCH(int, art);
        QByteArray k = lesen(builtProgramFolder() + QStringLiteral("OV_Conf/Elemente.cfg"));
        QVERIFY(k.endsWith("###\r\n"));
        const qsizetype mitte = k.indexOf("\r\n", k.size() / 2);
        switch (art) {
        case 1:
            k.clear();
            break;
        case 2:
            k = k.left(mitte + 2);
            break;
        case 3:
            k = k.left(mitte - 10);
            break;
        case 4:
            k = QByteArray("\x01\xfe\xff\x7f\x1b PK\x03\x04\0\0", 12);
            break;
        case 5:
            k = k.left(k.indexOf("\r\n") + 2);
            break;
        }
        TempProgramFolder ordner;
        programmordner(ordner, k, art == 0);
        const QString projekt = ordner.path() + QStringLiteral("anlage.zqv");
        const QByteArray vorher = lesen(projekt);

        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        MainWin haupt;
        starten(haupt);
        const qsizetype beimStart = boxen.shown().size();
        const QString startText = beimStart > 0 ? boxen.shown()[0].text : QString();
        {
            ScriptedFileDialog dialog({projekt});
            haupt.PultLadenMenu->trigger();
        }
        const qsizetype beimLaden = boxen.shown().size() - beimStart;
        if (art < 6) {
            QCOMPARE(beimLaden, qsizetype(1));
            QVERIFY(boxen.shown().last().text.contains(QStringLiteral("Elementliste")));
        }
        const int16_t geaendert = Geaendert;
        haupt.PultSpeichernMenu->trigger();
        const QByteArray nachher = lesen(projekt);

        // Everything but the header line (it carries the day of the save).
        const auto ohneKopf = [](const QByteArray& b) { return b.mid(b.indexOf('\n') + 1); };
        const QString was =
            QStringLiteral("start-up box: \"%1\"; %2 boxes on loading; counted as changed: %3; "
                           "module files named before/after the save: %4/%5")
                .arg(startText.left(80).replace(QLatin1String("\r\n"), QLatin1String(" ")))
                .arg(beimLaden)
                .arg(geaendert)
                .arg(vorher.count("XY_File"))
                .arg(nachher.count("XY_File"));
        QVERIFY2(ohneKopf(nachher) == ohneKopf(vorher), qPrintable(was));
    }

    // A catalogue list saved with a byte order mark (as an editor that
    // saves UTF-8 does) starts without a word, but its first element, the
    // selection tool, has lost its picture in the palette: the mark became
    // part of the picture's name.
    void katalogMitBomZeigtDieAuswahl() {
        const QByteArray k = lesen(builtProgramFolder() + QStringLiteral("OV_Conf/Elemente.cfg"));
        TempProgramFolder ordner;
        programmordner(ordner, "\xEF\xBB\xBF" + k, false);
        ScriptedMsgBox keine;
        MainWin haupt;
        starten(haupt);
        QCOMPARE(keine.shown().size(), 0);
        QCOMPARE(ElementKatalog[0].Bezeichnung, QStringLiteral("Auswahl"));
        const QString bild = haupt.ElementeState.cell(0, 0).picture;
        QVERIFY2(QFile::exists(bild), qPrintable(bild));
    }

    // The route file imported, then a damaged copy of it that names the
    // same three routes: the routes whose feedback lines the damaged file
    // lacks lose the commands the first import gave them. The file gives
    // no end mark and no count of its feedback lines, so a cut among them
    // cannot be told from a whole file, and without its count line the
    // file gives no commands at all; the report names the file, not these
    // routes.
    void beschaedigteRoutendateiLeertDieBefehle_data() {
        QTest::addColumn<int>("art");
        QTest::newRow("cut at a line end") << 0;
        QTest::newRow("cut inside a line") << 1;
        QTest::newRow("without its count line") << 2;
    }
    void beschaedigteRoutendateiLeertDieBefehle() {
        QFETCH(int, art);
        QVERIFY(fensterAuf());
        QByteArray k = routendatei();
        const qsizetype mitte = k.indexOf("\r\n", k.size() / 2);
        switch (art) {
        case 0:
            k = k.left(mitte + 2);
            break;
        case 1:
            k = k.left(mitte - 4);
            break;
        case 2:
            k.replace(QByteArray("Fahrstra\xdf"
                                 "enanzahl: 3\r\n"),
                      "");
            break;
        }
        const QString ordner = routenordner(k);
        QVERIFY(!ordner.isEmpty());
        routenLaden(ordner, QStringLiteral("fahrstr.plt"));
        const QStringList vorher = listenZeilen();
        QVERIFY(vorher.contains(QStringLiteral(" Block Süd 'Festlegen' - , 17r")));
        const QList<ShownBox> boxen = routenLaden(ordner, QStringLiteral("kaputt.plt"));
        const QStringList nachher = listenZeilen();
        QStringList verloren, ungenannt;
        for (qsizetype i = 0; i < vorher.size() && i < nachher.size(); ++i) {
            if (nachher[i] == vorher[i]) continue;
            verloren << nachher[i];
            const QString route = nachher[i].section(QLatin1Char('\''), 0, 0).trimmed();
            bool genannt = false;
            for (const ShownBox& b : boxen)
                genannt = genannt || b.text.contains(route);
            if (!genannt) ungenannt << route;
        }
        QEXPECT_FAIL("", "a cut among the feedback lines cannot be told from a whole file", Continue);
        QVERIFY2(ungenannt.isEmpty(), qPrintable(QStringLiteral("lost their commands: %1; boxes: %2")
                                                     .arg(verloren.join(QStringLiteral(" | ")))
                                                     .arg(boxen.size())));
    }

    // An empty route file, or one with only its comment line, is reported
    // with its name: the list keeps the earlier import's lines and heading,
    // which the user would otherwise take for the new file's.
    void leereRoutendateiOhneWort_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("comment line only") << routendatei().left(routendatei().indexOf("\r\n") + 2);
    }
    void leereRoutendateiOhneWort() {
        QFETCH(QByteArray, inhalt);
        QVERIFY(fensterAuf());
        const QString ordner = routenordner(inhalt);
        QVERIFY(!ordner.isEmpty());
        routenLaden(ordner, QStringLiteral("fahrstr.plt"));
        const QList<ShownBox> boxen = routenLaden(ordner, QStringLiteral("kaputt.plt"));
        bool genannt = false;
        for (const ShownBox& b : boxen)
            genannt = genannt || b.text.contains(QStringLiteral("kaputt.plt"));
        QVERIFY2(genannt, qPrintable(QStringLiteral("%1 boxes; the list shows %2 lines under \"%3\"")
                                         .arg(boxen.size())
                                         .arg(listenZeilen().size())
                                         .arg(FSLoadForm::instanz()->KomLbl->text())));
    }

    // The table view's example in the help: LNCV 4 (the stop time) holds
    // 12; Backspace twice, then 45 typed, the window closed: 45 s. Typed
    // digits go behind the old value, so the cell is emptied first.
    void tabelleWieDieHilfe() {
        QVERIFY(fensterAuf());
        XYZelle& a = empfaengerSetzen(3, 3, Artikel45160, 61);
        a.LNCV[4] = 12;
        ansicht(3);
        m_f.klick(3, 3);
        QWidget* tab = fenster("LNCV_Tab");
        QVERIFY(tab);
        auto* tabelle = tab->findChild<FlexGrid*>(QStringLiteral("Tabelle"));
        QVERIFY(tabelle);
        // Row "0_", column "_ 4".
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tabelle->zellRechteck(1, 5).center());
        // Typed digits go behind the old value: the help's example empties
        // the cell first.
        QTest::keyClick(tabelle, Qt::Key_Backspace);
        QTest::keyClick(tabelle, Qt::Key_Backspace);
        QTest::keyClick(tabelle, Qt::Key_4);
        QTest::keyClick(tabelle, Qt::Key_5);
        tab->close();
        QCOMPARE(XY[3][3].LNCV[4], int16_t(45));
    }

    // "Neue Anlage", a new name, then "abbrechen" in the basic settings
    // that follow: the new empty project is set up with the settings as
    // they stood, as the help says; only from the options menu does
    // "abbrechen" leave everything as it was.
    void neueAnlageAbbrechen() {
        QVERIFY(fensterAuf());
        empfaengerSetzen(3, 3, Artikel45260, 61);
        Pfad = m_f.ordner->path();
        File = QStringLiteral("Alt.zqv");
        w->PultSpeichernMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        ScriptedFileDialog d({m_f.ordner->path() + QStringLiteral("Neu.zqv")});
        bool gesehen = false;
        Ablauf a({wennSichtbar("Grundeinstellungen", [&] {
            gesehen = true;
            knopf("Grundeinstellungen", "Abbruch_But")->click();
        })});
        w->NeuesPultMenu->trigger();
        QVERIFY(gesehen);
        // The open project was offered for saving before; "abbrechen" sets
        // up the new project with the settings as they were given.
        QVERIFY2(File == QLatin1String("Neu.zqv") && elementNrBei(3, 3) == 0 && DimensionenX == 30,
                 qPrintable(QStringLiteral("after abbrechen: project \"%1\", cell 3/3 holds element %2")
                                .arg(File)
                                .arg(elementNrBei(3, 3))));
    }

    // The extended functions of a module whose first accessory slot
    // switches accessory 120 to green (CV90 = 1201). The user types 3000
    // over the address: "Maximalwert überschritten!", the refused digit
    // goes, the box shows 300, and OK stores accessory 300, as the help
    // says.
    void erweiterteFunktionenBehaltenDenWert() {
        QVERIFY(fensterAuf());
        XYZelle& z = empfaengerSetzen(4, 4, Artikel45160, 61);
        z.BETR = 10;
        z.LNCV[90] = 1201;
        SetzeText(4, 4);
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        QString gezeigt;
        const char* const D = "Zic_erwFkt";
        Ablauf ablauf({wennSichtbar(D, [&] {
            kind<QTabWidget>(D, QStringLiteral("sstMain"))->setCurrentIndex(2);
            auto* e = kind<QLineEdit>(D, QStringLiteral("Text2(900)"));
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, QStringLiteral("3000"));
            gezeigt = e->text();
            knopf(D, "cmdOK")->click();
        })});
        spaeter([this] { m_f.klick(4, 4); });
        QVERIFY(QTest::qWaitFor([&] { return ablauf.fertig(); }, 10000));
        QTRY_VERIFY(!fenster(D));
        QVERIFY(!boxen.shown().isEmpty());
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Maximalwert überschritten!"));
        // The refused digit goes; the digits before it stay and count.
        QVERIFY2(gezeigt == QLatin1String("300") && XY[4][4].LNCV[90] == 3001,
                 qPrintable(
                     QStringLiteral("the box shows \"%1\", CV90 is %2").arg(gezeigt).arg(XY[4][4].LNCV[90])));
    }

    // "Vestrum.CFG" saved again by an editor that puts a byte order mark
    // in front: every line is good, but the start-up shows "Zeile 1 ohne
    // ':'" (the box names no file) and drops every setting: the port, the
    // interface kind and the last project. The end of the program then
    // writes the defaults over the file.
    void einstellungenMitBom() {
        bool erststart = false;
        const QList<ShownBox> boxen =
            mitEinstellungen([](const QByteArray& k) { return "\xEF\xBB\xBF" + k; }, erststart);
        QVERIFY2(ComPort == 7 && USBInterface && File == QLatin1String("anlage.zqv"),
                 qPrintable(QStringLiteral("port %1, USB %2, last project \"%3\"; %4 boxes: %5")
                                .arg(ComPort)
                                .arg(USBInterface)
                                .arg(File)
                                .arg(boxen.size())
                                .arg(boxen.isEmpty() ? QString()
                                                     : boxen[0].text.left(90).replace(QLatin1String("\r\n"),
                                                                                      QLatin1String(" ")))));
    }

    // "Vestrum.CFG" with a value no setting can hold, or one negative where
    // the setting cannot be: the start-up names the file and the line in one
    // box, and every other line is read: the port and the last project.
    void einstellungenMitFalschemWert_data() {
        QTest::addColumn<QByteArray>("ersetzen");
        QTest::addColumn<QByteArray>("durch");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("port");
        QTest::newRow("Port zu groß")
            << QByteArray("ComPort:  7 ") << QByteArray("ComPort: 99999999999")
            << "Vestrum.CFG, Zeile 2: ComPort 99999999999 außerhalb von 0 bis 255" << 0;
        QTest::newRow("Port negativ") << QByteArray("ComPort:  7 ") << QByteArray("ComPort: -5")
                                      << "Vestrum.CFG, Zeile 2: ComPort -5 außerhalb von 0 bis 255" << 0;
        // A line with a key the file does not know passes without a word.
        QTest::newRow("Zeilen ohne bekannten Schlüssel")
            << QByteArray("StartHilfe:") << QByteArray("kaputt\r\nNeu: 1\r\nStartHilfe:")
            << "Vestrum.CFG wurden Zeilen ohne \":\" übergangen: Zeile 5." << 7;
    }
    void einstellungenMitFalschemWert() {
        QFETCH(QByteArray, ersetzen);
        QFETCH(QByteArray, durch);
        QFETCH(QString, meldung);
        QFETCH(int, port);
        bool erststart = false;
        const QList<ShownBox> boxen = mitEinstellungen(
            [&](const QByteArray& k) {
                QByteArray b = k;
                return b.replace(ersetzen, durch);
            },
            erststart);
        QStringList texte;
        for (const ShownBox& b : boxen)
            texte << b.text;
        QVERIFY2(texte.join(QLatin1Char(' ')).contains(meldung),
                 qPrintable(texte.join(QStringLiteral(" / "))));
        QCOMPARE(int(ComPort), port);
        QVERIFY(USBInterface);
        QCOMPARE(File, QStringLiteral("anlage.zqv"));
        QCOMPARE(int(DimensionenX), 5); // the last project is open again
        QCOMPARE(Bhf[3].Name, QStringLiteral("Süd"));
    }

    // The last project in a folder and under a name that Windows-1252
    // cannot hold, with characters for which no byte is written at all (the
    // heart's variation selector, a joiner): the next start opens it again.
    void letztesProjektMitUnicodeNamen() {
        TempProgramFolder ordner;
        programmordner(ordner, lesen(builtProgramFolder() + QStringLiteral("OV_Conf/Elemente.cfg")), false);
        const QString unter = ordner.path() + QStringLiteral("Anlagen \u2764\uFE0F \u200D/");
        const QString name = QStringLiteral("Łódź.zqv");
        QVERIFY(QDir().mkpath(unter));
        const QString gold = QStringLiteral(VESTRUM_DATEIPROBEN "golden/");
        for (const QString& n : QDir(gold).entryList(QDir::Files))
            QVERIFY(QFile::copy(gold + n, unter + (n == QLatin1String("anlage.zqv") ? name : n)));
        StartHilfe = 1;
        ComPort = 7;
        Pfad = unter;
        File = name;
        QVERIFY(Save_conf());
        QVERIFY(!lesen(ordner.path() + QStringLiteral("Vestrum.CFG")).contains('\x1a'));
        Pfad.clear();
        File.clear();
        ScriptedMsgBox keine;
        MainWin haupt;
        starten(haupt);
        QCOMPARE(keine.shown().size(), 0);
        QCOMPARE(Pfad, unter);
        QCOMPARE(File, name);
        QCOMPARE(int(DimensionenX), 5);
        QCOMPARE(Bhf[3].Name, QStringLiteral("Süd"));
    }

    // A project saved again by a text editor, loaded through "Anlage laden":
    // a line it cannot use is named with the file and its line, and the rest
    // is loaded; a reference to what the file lacks is told once and
    // resolved. "Anlage speichern" then writes a file that loads without a
    // word and keeps "Süd".
    void anlageAusDemEditor_data() {
        QTest::addColumn<QString>("form"); // "utf8", "utf8ohne", "marke" or "" (Windows-1252)
        QTest::addColumn<QByteArray>("ersetzen");
        QTest::addColumn<QByteArray>("durch");
        QTest::addColumn<QString>("meldung"); // the one box; "": none
        QTest::addColumn<int>("adresse");     // of cell (2, 1) afterwards
        QTest::newRow("UTF-8 ohne Byte-Order-Mark") << "utf8ohne" << QByteArray() << QByteArray() << "" << 12;
        QTest::newRow("UTF-8 mit Byte-Order-Mark") << "utf8" << QByteArray() << QByteArray() << "" << 12;
        QTest::newRow("Byte-Order-Mark vor Windows-1252")
            << "marke" << QByteArray() << QByteArray() << "" << 12;
        QTest::newRow("Überlauf") << "" << QByteArray("XY_ADR1: 2, 1, 12")
                                  << QByteArray("XY_ADR1: 2, 1, 99999999999")
                                  << "anlage.zqv, Zeile 18: XY_ADR1 99999999999 außerhalb von 0 bis 32767"
                                  << 0;
        QTest::newRow("negative Adresse")
            << "" << QByteArray("XY_ADR1: 2, 1, 12") << QByteArray("XY_ADR1: 2, 1, -5")
            << "anlage.zqv, Zeile 18: XY_ADR1 -5 außerhalb von 0 bis 32767" << 0;
        QTest::newRow("Fahrstraße, die fehlt")
            << "" << QByteArray("Bhf_AusfFS: 3,  0  , 12  ,") << QByteArray("Bhf_AusfFS: 3,  0  , 7  ,")
            << "ist unvollständig: die Fahrstraße 7 des Bahnhofs 3 fehlt, der Bahnhof nennt sie nicht mehr"
            << 12;
    }
    void anlageAusDemEditor() {
        QFETCH(QString, form);
        QFETCH(QByteArray, ersetzen);
        QFETCH(QByteArray, durch);
        QFETCH(QString, meldung);
        QFETCH(int, adresse);
        QVERIFY(fensterAuf());
        const QString ordner = m_f.ordner->path() + QStringLiteral("anlage/");
        QVERIFY(QDir().mkpath(ordner));
        const QString gold = QStringLiteral(VESTRUM_DATEIPROBEN "golden/");
        for (const QString& n : QDir(gold).entryList(QDir::Files))
            QVERIFY(QFile::copy(gold + n, ordner + n));
        const QString projekt = ordner + QStringLiteral("anlage.zqv");
        QByteArray b = lesen(projekt);
        if (form == QLatin1String("utf8"))
            b = "\xEF\xBB\xBF" + fromCp1252(b).toUtf8();
        else if (form == QLatin1String("utf8ohne"))
            b = fromCp1252(b).toUtf8();
        else if (form == QLatin1String("marke"))
            b = "\xEF\xBB\xBF" + b;
        if (!ersetzen.isEmpty()) {
            QVERIFY(b.contains(ersetzen));
            b.replace(ersetzen, durch);
        }
        QVERIFY(schreiben(projekt, b));
        const auto laden = [&] {
            ScriptedMsgBox boxen;
            boxen.answerTheRestWithDefaults();
            ScriptedFileDialog dialog({projekt});
            w->PultLadenMenu->trigger();
            return boxen.shown();
        };
        const QList<ShownBox> boxen = laden();
        QCOMPARE(boxen.size(), meldung.isEmpty() ? 0 : 1);
        if (!meldung.isEmpty()) QVERIFY2(boxen[0].text.contains(meldung), qPrintable(boxen[0].text));
        QCOMPARE(File, QStringLiteral("anlage.zqv"));
        QCOMPARE(elementNrBei(3, 1), 800);
        QCOMPARE(int(XY[2][1].ADR1), adresse);
        QCOMPARE(Bhf[3].Name, QStringLiteral("Süd"));
        QCOMPARE(FS[12].MagBfl[5], QStringLiteral("W 7 frei"));
        {
            ScriptedMsgBox keine;
            w->PultSpeichernMenu->trigger();
        }
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(lesen(projekt).contains("Bhf_Daten: 3, S\xfc"
                                        "d,"));
        const QList<ShownBox> danach = laden();
        QVERIFY2(danach.isEmpty(), qPrintable(danach.value(0).text));
        QCOMPARE(int(XY[2][1].ADR1), adresse);
        QCOMPARE(Bhf[3].Name, QStringLiteral("Süd"));
    }

    // The route file saved again by an editor as UTF-8, with or without its
    // byte order mark, or with the mark before its Windows-1252 bytes: the
    // import lists the same routes with the same feedback addresses and
    // commands as from the file as the panel product writes it.
    void routendateiAusDemEditor_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("UTF-8 ohne Byte-Order-Mark") << "utf8ohne";
        QTest::newRow("UTF-8 mit Byte-Order-Mark") << "utf8";
        QTest::newRow("Byte-Order-Mark vor Windows-1252") << "marke";
    }
    void routendateiAusDemEditor() {
        QFETCH(QString, form);
        QVERIFY(fensterAuf());
        const QByteArray k = routendatei();
        const QByteArray b = form == QLatin1String("utf8")       ? "\xEF\xBB\xBF" + fromCp1252(k).toUtf8()
                             : form == QLatin1String("utf8ohne") ? fromCp1252(k).toUtf8()
                                                                 : "\xEF\xBB\xBF" + k;
        const QString ordner = routenordner(b);
        QVERIFY(!ordner.isEmpty());
        const QList<ShownBox> vorherBoxen = routenLaden(ordner, QStringLiteral("fahrstr.plt"));
        const QStringList vorher = listenZeilen();
        QVERIFY(vorher.contains(QStringLiteral(" Block Süd 'Festlegen' - , 17r")));
        OVFS_Zuruecksetzen();
        const QList<ShownBox> boxen = routenLaden(ordner, QStringLiteral("kaputt.plt"));
        QCOMPARE(listenZeilen(), vorher);
        QCOMPARE(boxen.size(), vorherBoxen.size());
    }

    // An empty "Vestrum.CFG", or one with only its heading line, starts the
    // program without a word: no first-start window asks for the
    // connection, the port is 0 and the last project forgotten.
    void leereEinstellungenOhneWort_data() {
        QTest::addColumn<bool>("kopf");
        QTest::newRow("empty") << false;
        QTest::newRow("heading line only") << true;
    }
    void leereEinstellungenOhneWort() {
        QFETCH(bool, kopf);
        bool erststart = false;
        const QList<ShownBox> boxen = mitEinstellungen(
            [kopf](const QByteArray& k) { return kopf ? k.left(k.indexOf("\r\n") + 2) : QByteArray(); },
            erststart);
        bool genannt = false;
        for (const ShownBox& b : boxen)
            genannt = genannt || b.text.contains(QStringLiteral("Vestrum.CFG"));
        QVERIFY2(erststart || genannt,
                 qPrintable(QStringLiteral("%1 boxes, port %2").arg(boxen.size()).arg(ComPort)));
    }
};

QTEST_MAIN(TestNutzerwege)
#include "test_nutzerwege.moc"
