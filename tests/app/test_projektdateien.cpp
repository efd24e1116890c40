// What the file commands and the editor do to the project files on disk, as a
// user drives the main window: "Neue Anlage" and "Anlage speichern unter …"
// on the name of a project that exists ask before anything replaces it, and
// a module copied within the plan never shares its module file with the
// original, so no save loses a module's values without a word.
#include "app/forms/mainwin.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "files/dateidialog.h"
#include "files/forms/dateidialogfenster.h"
#include "files/projekt.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {
QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// The file dialog or message box shown now, when there is one.
template <typename T> T* sichtbar() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// A station track module as the check had it: article 45260,
// address 61, with the station words a station wrote into it.
constexpr int Adresse = 61;
} // namespace

class TestProjektdateien : public QObject, MitHauptfenster {
    Q_OBJECT
    QTranslator m_qtDeutsch;

    QString projekt() const { return m_f.ordner->path() + QStringLiteral("Bahnhof.zqv"); }

    // A track module at (x, y) with its station words, and a track beside it.
    void gleismodul(int x, int y) {
        XYZelle& z = setze(x, y, 800, Artikel45260);
        z.LNCV[0] = Adresse;
        z.LNCV[2] = 23;
        z.LNCV[7] = 310;
        z.LNCV[8] = 411;
        z.LNCV[40] = 99;
        setze(x + 1, y, 1, 0);
    }
    // The project saved as Bahnhof.zqv in the program folder.
    void speichern() {
        Pfad = m_f.ordner->path();
        File = QStringLiteral("Bahnhof.zqv");
        w->PultSpeichernMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
    }
    // Saved and loaded again through the menus.
    void speichernUndLaden() {
        speichern();
        neues_pult_setzen();
        ScriptedFileDialog dialog({projekt()});
        w->PultLadenMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
    }
    void tasten(Qt::Key k) { QTest::keyClick(w->Pult, k, Qt::ControlModifier); }

private slots:
    void initTestCase() {
        // The program runs German, Qt's own dialogs too (see vestrumapp.cpp).
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(m_qtDeutsch.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&m_qtDeutsch);
    }
    void init() { QVERIFY(fensterAuf()); }
    void cleanup() { fensterZu(); }

    // "Neue Anlage" given the name of a project that exists asks whether it
    // is to be replaced. No ends the command with nothing changed; Yes sets
    // up the new project, and the old file stays until the user saves.
    void neueAnlageAufVorhandenemProjekt_data() {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Nein") << int(vbNo);
        QTest::newRow("Ja") << int(vbYes);
    }
    void neueAnlageAufVorhandenemProjekt() {
        QFETCH(int, antwort);
        gleismodul(3, 3);
        speichern();
        const QByteArray vorher = inhalt(projekt());
        QVERIFY(vorher.contains("XY_File: 3, 3, 45260_61.lcv"));
        // Another project is open when the command comes.
        File = QStringLiteral("anderes.zqv");
        setze(5, 5, 101, 0);

        ScriptedMsgBox boxen({antwort});
        ScriptedFileDialog dialog({projekt()});
        bool einstellungen = false;
        QTimer takt;
        connect(&takt, &QTimer::timeout, this, [&] {
            if (!fenster("Grundeinstellungen")) return;
            einstellungen = true;
            takt.stop();
            knopf("Grundeinstellungen", "OK_But")->click();
        });
        takt.start(10);
        w->NeuesPultMenu->trigger();
        takt.stop();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Neue Anlage"));
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("Die Anlage Bahnhof.zqv gibt es in diesem Ordner schon.\r\n"
                                "Soll sie beim nächsten Speichern durch die neue Anlage ersetzt werden?"));
        QCOMPARE(boxen.shown()[0].stil, int(vbYesNo | vbQuestion | vbDefaultButton2));
        QCOMPARE(inhalt(projekt()), vorher);
        if (antwort == vbNo) {
            QVERIFY(!einstellungen);
            QCOMPARE(File, QStringLiteral("anderes.zqv"));
            QCOMPARE(elementNrBei(5, 5), 101);
            QCOMPARE(Geaendert, int16_t(0));
            return;
        }
        QVERIFY(einstellungen);
        QCOMPARE(Pfad + File, projekt());
        QCOMPARE(elementNrBei(5, 5), 0);
        // Only the user's save replaces it.
        w->PultSpeichernMenu->trigger();
        QVERIFY(inhalt(projekt()) != vorher);
        QVERIFY(!inhalt(projekt()).contains("XY_File"));
    }

    // "Anlage speichern unter …" onto an existing project asks in the file
    // window's own way; No goes back to the choice, and what the user then
    // chooses is what is written.
    void speichernUnterFragtVorDemErsetzen_data() {
        QTest::addColumn<bool>("ersetzen");
        QTest::newRow("Nein, dann abbrechen") << false;
        QTest::newRow("Nein, dann Ja") << true;
    }
    void speichernUnterFragtVorDemErsetzen() {
        QFETCH(bool, ersetzen);
        gleismodul(3, 3);
        speichern();
        const QByteArray vorher = inhalt(projekt());
        File = QStringLiteral("anderes.zqv");
        setze(5, 5, 101, 0);
        Geaendert = 1;

        const DateiDialogHandler alt = setDateiDialogHandler({});
        installiereDateiDialog();
        QStringList fragen;
        bool zurueckInDerWahl = false;
        // The dialog's answer to the name: the question, then No or Yes.
        const auto antworten = [&](QMessageBox::StandardButton knopfWahl) {
            QTimer::singleShot(0, this, [&, knopfWahl] {
                QMessageBox* frage = sichtbar<QMessageBox>();
                if (!frage) return;
                fragen << frage->text();
                frage->button(knopfWahl)->click();
            });
        };
        QTimer::singleShot(0, this, [&] {
            QFileDialog* d = sichtbar<QFileDialog>();
            if (!d) return;
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("Bahnhof.zqv"));
            antworten(QMessageBox::No);
            QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
            zurueckInDerWahl = d->isVisible();
            if (!ersetzen) {
                d->reject();
                return;
            }
            antworten(QMessageBox::Yes);
            QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
        });
        w->PultSpeichernUnterMenu->trigger();
        setDateiDialogHandler(alt);

        QVERIFY(zurueckInDerWahl);
        QCOMPARE(fragen.size(), ersetzen ? 2 : 1);
        // Qt's own question, in German, naming the file.
        QVERIFY2(fragen[0].contains(QStringLiteral("Bahnhof.zqv existiert bereits")), qPrintable(fragen[0]));
        if (!ersetzen) {
            QCOMPARE(inhalt(projekt()), vorher);
            QCOMPARE(File, QStringLiteral("anderes.zqv"));
            QCOMPARE(Geaendert, int16_t(1));
            return;
        }
        QCOMPARE(Pfad + File, projekt());
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(inhalt(projekt()).contains("XY: 5, 5, 101"));
    }

    // A copy of a module pasted into the plan arrives as a new module
    // without address, and a box says so: the original keeps its values
    // through the next save and load. A module cut and pasted keeps its
    // address and values.
    void kopiertesModulTeiltKeineDatei() {
        gleismodul(3, 3);
        bereichZiehen(3, 3, 4, 3);
        tasten(Qt::Key_C);
        klick(10, 10);
        ScriptedMsgBox boxen({vbOK});
        tasten(Qt::Key_V);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Einsetzen"));
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("Ein anderes Modul hat schon die Moduladresse dieses Moduls,\r"
                                "daher wurde es als neues Modul ohne Adresse eingesetzt:\r"
                                "Position 10, 10: Moduladresse 61, schon an Position 3, 3"));
        QCOMPARE(elementNrBei(10, 10), 800);
        QCOMPARE(XY[10][10].LNCV[0], int16_t(0));
        QCOMPARE(XY[10][10].ArtNr, 0);
        QCOMPARE(XY[10][10].LNCV[7], int16_t(0));
        QCOMPARE(elementNrBei(11, 10), 1);

        speichernUndLaden();
        const XYZelle& z = XY[3][3];
        QCOMPARE(z.LNCV[0], int16_t(Adresse));
        QCOMPARE(z.LNCV[2], int16_t(23));
        QCOMPARE(z.LNCV[7], int16_t(310));
        QCOMPARE(z.LNCV[8], int16_t(411));
        QCOMPARE(elementNrBei(10, 10), 800);
        QCOMPARE(XY[10][10].LNCV[0], int16_t(0));
    }

    void ausgeschnittenesModulBehaeltSeineAdresse() {
        gleismodul(3, 3);
        bereichZiehen(3, 3, 4, 3);
        tasten(Qt::Key_X);
        klick(10, 10);
        ScriptedMsgBox keine;
        tasten(Qt::Key_V);
        QCOMPARE(XY[3][3].ElementIDX, int16_t(LeerIDX));
        QCOMPARE(XY[10][10].LNCV[0], int16_t(Adresse));
        speichernUndLaden();
        // Its own values came along (the station's words went with its
        // station, as for any pasted module).
        QCOMPARE(XY[10][10].ArtNr, Artikel45260);
        QCOMPARE(XY[10][10].LNCV[2], int16_t(23));
        QCOMPARE(XY[10][10].LNCV[40], int16_t(99));
        // Pasted once more, the copy finds the address taken.
        ScriptedMsgBox eine({vbOK});
        klick(20, 20);
        tasten(Qt::Key_V);
        QCOMPARE(eine.shown().size(), 1);
        QCOMPARE(XY[20][20].LNCV[0], int16_t(0));
    }

    // A deleted module whose address went to another module in the meantime
    // comes back by undo as a new module without address.
    void rueckgaengigNimmtKeineVergebeneAdresse() {
        gleismodul(3, 3);
        QVERIFY(paletteKlick(w, ElementLoeschen));
        klick(3, 3);
        QCOMPARE(XY[3][3].ElementIDX, int16_t(LeerIDX));
        XYZelle& neu = setze(8, 8, 800, Artikel45260);
        neu.LNCV[0] = Adresse;
        neu.LNCV[7] = 777;
        ScriptedMsgBox boxen({vbOK});
        w->UndoMenu->trigger();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Rückgängig"));
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("Ein anderes Modul hat inzwischen die Moduladresse dieses Moduls,\r"
                                "daher kommt es als neues Modul ohne Adresse zurück:\r"
                                "Position 3, 3: Moduladresse 61, schon an Position 8, 8"));
        QCOMPARE(elementNrBei(3, 3), 800);
        QCOMPARE(XY[3][3].LNCV[0], int16_t(0));
        speichernUndLaden();
        QCOMPARE(XY[8][8].LNCV[7], int16_t(777));
    }
};

QTEST_MAIN(TestProjektdateien)
#include "test_projektdateien.moc"
