// What the file commands and the editor do to the project files on disk, as a
// user drives the main window: "Neue Anlage" and "Anlage speichern unter …"
// on the name of a project that exists ask before anything replaces it, and
// a module copied within the plan never shares its module file with the
// original, so no save loses a module's values without a word.
#include "app/forms/mainwin.h"
#include "app/zustand.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/globals.h"
#include "files/dateidialog.h"
#include "files/forms/dateidialogfenster.h"
#include "files/lncvdatei.h"
#include "files/projekt.h"
#include "files/textformen.h"
#include "loconet/forms/lncv_tab.h"
#include "loconet/lncvtab.h"
#include "loconet/lnnachricht.h"
#include "loconet/lnrahmen.h"
#include "loconet/port.h"
#include "ordnerinhalt.h"
#include "plan/adressen.h"
#include "plan/forms/flexgrid.h"
#include "plan/gridstate.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "stations/bhf.h"
#include "stations/forms/zidmanagerallg.h"
#include "support/ablauf.h"
#include "support/fakeport.h"
#include "support/fensterkinder.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"
#include "wieneu.h"
#include "wieneu_anlage.h"
#include "wieneu_laden.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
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

// A whole module file of a receiver (128 LNCVs) with only LNCV 0 set.
QByteArray ganzesModul(int32_t code, int lncv0) {
    std::array<int16_t, 128> lncv{};
    lncv[0] = int16_t(lncv0);
    return lncvText(code, lncv, int(lncv.size()), QString());
}

// Writes `bytes` to `pfad`, as written `stunden` hours ago.
bool schreiben(const QString& pfad, const QByteArray& bytes, int stunden) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return false;
    f.close();
    const QDateTime damals = QDateTime::currentDateTime().addSecs(-3600 * stunden);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(damals, QFileDevice::FileModificationTime);
}

// The question a save asks before it changes module files that belong to
// another project in the same folder as well.
QString fremdeDateienFrage(const QString& anlage, const QString& dateien) {
    return QStringLiteral("Diese Moduldateien gehören auch zur Anlage %1 in diesem Ordner, und "
                          "das Speichern würde sie ändern:\r\n%2\r\nSollen sie ersetzt werden?\r\n"
                          "Bei \"Nein\" wird nichts gespeichert; mit \"Anlage speichern unter …\" "
                          "können Sie einen anderen Ordner wählen.")
        .arg(anlage, dateien);
}

// A station track module as a user's station has one: article 45260,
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
    // "Anlage laden" of Bahnhof.zqv, its boxes answered by `antworten`.
    QList<ShownBox> laden(const QList<int>& antworten) {
        ScriptedMsgBox boxen(antworten);
        ScriptedFileDialog dialog({projekt()});
        w->PultLadenMenu->trigger();
        return boxen.shown();
    }
    // "Neue Anlage" as the file window in place answers it, its basic
    // settings confirmed as they come.
    // True when the basic settings came.
    bool neueAnlageBestaetigen() {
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
        return einstellungen;
    }
    // "Neue Anlage" named `pfad`.
    void neueAnlage(const QString& pfad) {
        ScriptedFileDialog dialog({pfad});
        neueAnlageBestaetigen();
        QCOMPARE(Pfad + File, pfad);
    }
    // The file window of the command that runs next: `name` typed under the
    // file name and accepted, as a user does with Enter.
    void dateifensterAntworten(const QString& name, bool& gesehen) {
        QTimer::singleShot(0, this, [this, name, &gesehen] {
            QFileDialog* d = sichtbar<QFileDialog>();
            if (!d) return;
            gesehen = true;
            d->setDirectory(m_f.ordner->path());
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
            QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
            if (d->isVisible()) d->reject();
        });
    }

private slots:
    void initTestCase() {
        // The program runs German, Qt's own dialogs too (see vestrumapp.cpp).
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(m_qtDeutsch.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&m_qtDeutsch);
    }
    void init() { QVERIFY(fensterAuf()); }
    void cleanup() {
        fensterZu();
        if (m_schnittstelle) setzeComm1(nullptr);
        m_schnittstelle = false;
    }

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
        const bool einstellungen = neueAnlageBestaetigen();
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
        // The name as typed: without its ending it is the same project.
        QTest::addColumn<QString>("getippt");
        QTest::newRow("Nein, dann abbrechen") << false << "Bahnhof.zqv";
        QTest::newRow("Nein, dann Ja") << true << "Bahnhof.zqv";
        QTest::newRow("ohne Endung: Nein, dann abbrechen") << false << "Bahnhof";
        QTest::newRow("ohne Endung: Nein, dann Ja") << true << "Bahnhof";
    }
    void speichernUnterFragtVorDemErsetzen() {
        QFETCH(bool, ersetzen);
        QFETCH(QString, getippt);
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
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(getippt);
            antworten(QMessageBox::No);
            QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
            zurueckInDerWahl = d->isVisible();
            if (!ersetzen) {
                d->reject();
                return;
            }
            antworten(QMessageBox::Yes);
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(getippt);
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

    // A name typed without ".zqv" in "Anlage speichern unter …" or "Neue
    // Anlage" gets it, so "Anlage laden", which lists only "*.zqv", shows
    // the project.
    void nameOhneEndung_data() {
        QTest::addColumn<bool>("neu"); // "Neue Anlage", else "Anlage speichern unter …"
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("datei");
        QTest::newRow("speichern unter") << false << "Meine Anlage"
                                         << "Meine Anlage.zqv";
        QTest::newRow("speichern unter, Punkt im Namen") << false << "Anlage 2.0"
                                                         << "Anlage 2.0.zqv";
        QTest::newRow("speichern unter, mit Endung") << false << "Meine Anlage.zqv"
                                                     << "Meine Anlage.zqv";
        QTest::newRow("neue Anlage") << true << "Meine Anlage"
                                     << "Meine Anlage.zqv";
    }
    void nameOhneEndung() {
        QFETCH(bool, neu);
        QFETCH(QString, getippt);
        QFETCH(QString, datei);
        gleismodul(3, 3);
        Geaendert = 1;
        const DateiDialogHandler alt = setDateiDialogHandler({});
        installiereDateiDialog();
        bool gesehen = false;
        dateifensterAntworten(getippt, gesehen);
        if (neu) {
            ScriptedMsgBox boxen({vbNo}); // the changes of the open project are not saved
            neueAnlageBestaetigen();
            w->PultSpeichernMenu->trigger();
        } else {
            w->PultSpeichernUnterMenu->trigger();
        }
        setDateiDialogHandler(alt);
        QVERIFY(gesehen);
        QCOMPARE(File, datei);
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(QFile::exists(m_f.ordner->path() + datei));
        QVERIFY(!QFile::exists(m_f.ordner->path() + getippt) || getippt == datei);
    }

    // Two projects in one folder, each with a module of the same article and
    // address: module files are named by these alone, so saving the second
    // would replace the first one's module file. The save asks once, naming
    // the file; No writes nothing, Yes replaces it as the user chose. A
    // folder named with "." or "//" in its path is the same folder.
    void zweiProjekteImOrdner_data() {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("weg"); // added to the folder's path
        QTest::newRow("Nein") << int(vbNo) << QString();
        QTest::newRow("Ja") << int(vbYes) << QString();
        QTest::newRow("Nein, Ordner mit ./") << int(vbNo) << QStringLiteral("./");
        QTest::newRow("Ja, Ordner mit //") << int(vbYes) << QStringLiteral("/");
    }
    void zweiProjekteImOrdner() {
        QFETCH(int, antwort);
        QFETCH(QString, weg);
        const QString ordner = m_f.ordner->path() + weg;
        const QString modul = ordner + QStringLiteral("45260_61.lcv");
        XYZelle& a = empfaengerSetzen(3, 3, Artikel45260, Adresse);
        a.LNCV[7] = 310;
        a.LNCV[40] = 99;
        Pfad = ordner;
        File = QStringLiteral("Erste.zqv");
        w->PultSpeichernMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
        const QByteArray ersteModul = inhalt(modul);

        neueAnlage(ordner + QStringLiteral("Zweite.zqv"));
        empfaengerSetzen(8, 8, Artikel45260, Adresse).LNCV[7] = 555;
        Geaendert = 1;
        {
            ScriptedMsgBox boxen({antwort});
            w->PultSpeichernMenu->trigger();
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage speichern"));
            // The question names the project the file belongs to.
            QCOMPARE(boxen.shown()[0].text,
                     fremdeDateienFrage(QStringLiteral("Erste.zqv"), QStringLiteral("45260_61.lcv")));
            QCOMPARE(boxen.shown()[0].stil, int(vbYesNo | vbExclamation | vbDefaultButton2));
        }
        if (antwort == vbNo) {
            QCOMPARE(Geaendert, int16_t(1));
            QVERIFY(!QFile::exists(ordner + QStringLiteral("Zweite.zqv")));
            QCOMPARE(inhalt(modul), ersteModul);
            ScriptedMsgBox nichtSichern({vbNo});
            ScriptedFileDialog dialog({ordner + QStringLiteral("Erste.zqv")});
            w->PultLadenMenu->trigger();
            QCOMPARE(XY[3][3].LNCV[7], int16_t(310));
            QCOMPARE(XY[3][3].LNCV[40], int16_t(99));
            // A project saved again where it was loaded asks nothing: its
            // module files are its own.
            XY[3][3].LNCV[40] = 98;
            Geaendert = 1;
            ScriptedMsgBox keine;
            w->PultSpeichernMenu->trigger();
            QCOMPARE(Geaendert, int16_t(0));
            return;
        }
        QCOMPARE(Geaendert, int16_t(0));
        QVERIFY(QFile::exists(ordner + QStringLiteral("Zweite.zqv")));
        // Once its own, the file is replaced without a question.
        XY[8][8].LNCV[7] = 556;
        Geaendert = 1;
        ScriptedMsgBox keine;
        w->PultSpeichernMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
        ScriptedFileDialog dialog({ordner + QStringLiteral("Zweite.zqv")});
        w->PultLadenMenu->trigger();
        QCOMPARE(XY[8][8].LNCV[7], int16_t(556));
    }

    // A save reads another project file of the folder again when it changed
    // since a save last read it: the module file it names now is that
    // project's too, and the save asks.
    void andereAnlageSpaeterGeaendert() {
        const QString ordner = m_f.ordner->path();
        const QString zweite = ordner + QStringLiteral("Zweite.zqv");
        QVERIFY(schreiben(zweite, "// Zweite\r\nDimensionenX: 30\r\nDimensionenY: 30\r\n", 2));
        XYZelle& a = empfaengerSetzen(3, 3, Artikel45260, Adresse);
        Pfad = ordner;
        File = QStringLiteral("Erste.zqv");
        w->PultSpeichernMenu->trigger();
        // Its module file changes: the other project is read, and names none.
        a.LNCV[7] = 1;
        Geaendert = 1;
        {
            ScriptedMsgBox keine;
            w->PultSpeichernMenu->trigger();
            QCOMPARE(Geaendert, int16_t(0));
        }
        QVERIFY(schreiben(
            zweite,
            inhalt(zweite) + "XY: 5, 5, 800\r\nXY_ArtNr: 5, 5, 45260\r\nXY_File: 5, 5, 45260_61.lcv\r\n", 1));
        a.LNCV[7] = 2;
        Geaendert = 1;
        ScriptedMsgBox boxen({vbNo});
        w->PultSpeichernMenu->trigger();
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text,
                 fremdeDateienFrage(QStringLiteral("Zweite.zqv"), QStringLiteral("45260_61.lcv")));
        QCOMPARE(Geaendert, int16_t(1));
    }

    // A module file changed by hand after a save, keeping its size: the
    // next save writes it again from the module, which did not change.
    void moduldateiVonHandGeaendert() {
        const QString datei = m_f.ordner->path() + QStringLiteral("45260_61.lcv");
        empfaengerSetzen(3, 3, Artikel45260, Adresse).LNCV[7] = 310;
        Pfad = m_f.ordner->path();
        File = QStringLiteral("Erste.zqv");
        w->PultSpeichernMenu->trigger();
        const QByteArray gespeichert = inhalt(datei);
        QByteArray vonHand = gespeichert;
        vonHand.replace("  7=   310 ", "  7=   311 ");
        QVERIFY(vonHand != gespeichert);
        QVERIFY(schreiben(datei, vonHand, 1));
        Geaendert = 1;
        ScriptedMsgBox keine;
        w->PultSpeichernMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
        QCOMPARE(inhalt(datei), gespeichert);
    }

    // In the table view, LNCV 0 (the module address) of one module typed to
    // the address of another is refused, as the address dialog refuses it:
    // both would write one module file, and the next save and load would
    // give one of them the other's values.
    void tabelleGibtKeineFremdeAdresse() {
        XYZelle& a = empfaengerSetzen(3, 3, Artikel45260, Adresse);
        a.LNCV[7] = 310;
        a.LNCV[40] = 99;
        empfaengerSetzen(6, 6, Artikel45260, 62).LNCV[40] = 7;
        ansicht(3);
        klick(6, 6);
        QWidget* tab = fenster("LNCV_Tab");
        QVERIFY(tab);
        auto* tabelle = tab->findChild<FlexGrid*>(QStringLiteral("Tabelle"));
        QVERIFY(tabelle);
        // "62": the last digit taken back, a 1 typed.
        QTest::keyClick(tabelle, Qt::Key_Backspace);
        QTest::keyClick(tabelle, Qt::Key_1);
        {
            ScriptedMsgBox boxen({vbOK});
            knopf("LNCV_Tab", "OK_But")->click();
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].text,
                     QStringLiteral("ZIDO/QUENDo Adresse schon vorhanden \ran Position: 3, 3 !!"));
        }
        QVERIFY(tab->isVisible());
        QCOMPARE(XY[6][6].LNCV[0], int16_t(62));
        tab->close();
        ansicht(1);
        speichernUndLaden();
        QCOMPARE(XY[3][3].LNCV[7], int16_t(310));
        QCOMPARE(XY[3][3].LNCV[40], int16_t(99));
        QCOMPARE(XY[6][6].LNCV[0], int16_t(62));
        QCOMPARE(XY[6][6].LNCV[40], int16_t(7));
    }

    // A single sensor's input 2 reports at the address its input 1 holds in
    // LNCV 1: typed in the table (opened on either input) to the address of
    // another receiver, it is refused as its address dialog refuses it. The
    // live view would otherwise show that receiver's reports on input 2.
    void tabelleGibtEingang2KeineFremdeAdresse_data() {
        QTest::addColumn<int>("geklickt"); // the input whose table is opened
        QTest::addColumn<int>("getippt");
        QTest::addColumn<bool>("genommen");
        QTest::newRow("input 1's table, another receiver's address") << 1 << 62 << false;
        QTest::newRow("input 2's table, another receiver's address") << 2 << 62 << false;
        QTest::newRow("input 1's table, a free address") << 1 << 63 << true;
    }
    void tabelleGibtEingang2KeineFremdeAdresse() {
        QFETCH(int, geklickt);
        QFETCH(int, getippt);
        QFETCH(bool, genommen);
        QVERIFY(QDir().mkpath(anlagenOrdner()));
        empfaengerMachen(E, 62);
        einzelsensorMachen(S1, S2, 20);
        QCOMPARE(XY[S2.x][S2.y].LNCV[1], int16_t(21));
        {
            ScriptedMsgBox boxen;
            boxen.answerTheRestWithDefaults();
            tabelleTippen(geklickt == 1 ? S1 : S2, 1, getippt);
            QStringList texte;
            for (const ShownBox& b : boxen.shown())
                texte << b.text;
            QCOMPARE(texte.filter(QStringLiteral("Adresse schon vorhanden \ran Position: 3, 3 !!")).isEmpty(),
                     genommen);
        }
        LNCV_Tab* tab = LNCV_Tab::instanz();
        if (tab->isVisible()) tab->close();
        ansicht(1);
        const int16_t soll = genommen ? int16_t(getippt) : int16_t(21);
        QCOMPARE(XY[S1.x][S1.y].LNCV[1], soll);
        QCOMPARE(XY[S2.x][S2.y].LNCV[1], soll);
        rundweg();
    }

    // The table view writes each digit as it is typed. LNCV 0, the module
    // address 61, taken back digit by digit and then typed anew: emptied,
    // typed to 0 or above the limit, it is no address, and the module keeps
    // 61 with its values through the next save and load (a module without
    // address writes no module file).
    void tabelleLncv0_data() {
        QTest::addColumn<QString>("tasten"); // digits; "<" takes one back
        QTest::addColumn<int>("erwartet");   // the address the module should keep
        QTest::newRow("emptied, window closed") << QStringLiteral("<<") << 61;
        QTest::newRow("0 typed") << QStringLiteral("<<0") << 61;
        QTest::newRow("70000 typed (over 65535)") << QStringLiteral("<<70000") << 61;
        QTest::newRow("5 typed") << QStringLiteral("<<5") << 5;
    }
    void tabelleLncv0() {
        QFETCH(QString, tasten);
        QFETCH(int, erwartet);
        XYZelle& a = empfaengerSetzen(3, 3, Artikel45260, Adresse);
        a.LNCV[7] = 310;
        a.LNCV[40] = 99;
        ansicht(3);
        klick(3, 3);
        QWidget* tab = fenster("LNCV_Tab");
        QVERIFY(tab);
        auto* tabelle = tab->findChild<FlexGrid*>(QStringLiteral("Tabelle"));
        QVERIFY(tabelle);
        for (const QChar c : tasten)
            QTest::keyClick(tabelle, c == QLatin1Char('<') ? Qt::Key_Backspace : Qt::Key(c.unicode()));
        // OK where it can be pressed, else the window's close button.
        if (QPushButton* ok = knopf("LNCV_Tab", "OK_But"); ok && ok->isEnabled())
            ok->click();
        else
            tab->close();
        ansicht(1);
        QCOMPARE(XY[3][3].LNCV[0], int16_t(erwartet));
        ScriptedMsgBox keine;
        speichernUndLaden();
        QVERIFY(keine.shown().isEmpty());
        QCOMPARE(XY[3][3].LNCV[0], int16_t(erwartet));
        QCOMPARE(XY[3][3].LNCV[7], int16_t(310));
        QCOMPARE(XY[3][3].LNCV[40], int16_t(99));
    }

    // A saved project one of whose module files is gone: loading asks "Das
    // File … existiert nicht! Element löschen?". "Ja" gives the project that
    // deleting the module in the plan gives: the stations read after it let
    // go of it as manager or track, a controller's further block takes over
    // its main cell. That project is not the file's, so it counts as
    // changed; a save and load keep it.
    void fehlendeModuldateiJa_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        const std::pair<const char*, P> zellen[] = {{"Nord's entry manager", NordE},
                                                    {"Nord's exit manager", NordA},
                                                    {"Nord's track 1", NordG[0]},
                                                    {"the general entry manager", AllgE},
                                                    {"a module the general manager watches", AllgG[0]},
                                                    {"controller 21's main cell (a manager)", UniA},
                                                    {"controller 25's main cell", UniB}};
        for (const auto& [n, p] : zellen)
            QTest::addRow("%s", n) << p.x << p.y;
    }
    void fehlendeModuldateiJa() {
        QFETCH(int, x);
        QFETCH(int, y);
        DimensionenX = DimensionenY = 30;
        neues_pult_setzen();
        wieneuAnlage();
        ansicht(1);
        speichern();
        const QString datei = m_f.ordner->path() + ModulDateiname(XY[x][y]);
        QVERIFY2(QFile::remove(datei), qPrintable(datei));
        // What the plan's delete gives: the project loaded keeping the
        // module without its file, then the module deleted with the tool.
        QCOMPARE(laden({vbNo}).size(), 1);
        QVERIFY(XY[x][y].ElementIDX != LeerIDX);
        QVERIFY(paletteKlick(w, ElementLoeschen));
        klick(x, y);
        QCOMPARE(XY[x][y].ElementIDX, int16_t(LeerIDX));
        const Abbild geloescht = abbilden();
        Geaendert = 0; // that deletion is not to be saved

        const QList<ShownBox> boxen = laden({vbYes});
        QCOMPARE(boxen.size(), 1);
        QVERIFY2(boxen[0].text.startsWith(QStringLiteral("Das File ")) &&
                     boxen[0].text.contains(QStringLiteral(" existiert nicht!")),
                 qPrintable(boxen[0].text));
        QCOMPARE(XY[x][y].ElementIDX, int16_t(LeerIDX));
        QCOMPARE(Geaendert, int16_t(1));
        QCOMPARE(File, QStringLiteral("Bahnhof.zqv"));
        QCOMPARE(widersprueche(abbilden()), QStringList());
        QCOMPARE(unterschiede(abbilden(), geloescht), QStringList());

        speichernUndLaden();
        QCOMPARE(widersprueche(abbilden()), QStringList());
        QCOMPARE(unterschiede(abbilden(), geloescht), QStringList());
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

private:
    // ---- modules placed and addressed through the windows -------------------

    // The project's own folder, apart from the program's files.
    QString anlagenOrdner() const { return m_f.ordner->path() + QStringLiteral("Anlagen/"); }
    // Every file of the project folder, by name.
    QMap<QString, QByteArray> dateien() const { return ordnerInhalt(anlagenOrdner()); }
    // An open port: the address view opens none and shows no box.
    void mitSchnittstelle() {
        if (!m_schnittstelle) fakeInterfaceOeffnen();
        m_schnittstelle = true;
    }
    bool m_schnittstelle = false;
    void palette(int elementNr, P p) {
        ansicht(1);
        QVERIFY(paletteKlick(w, elementNr));
        klick(p.x, p.y);
    }
    void adressKlick(P p) {
        QTest::mouseClick(w->PultAdr->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->PultAdr->zellRechteck(3 * p.y - 2, p.x).center());
    }
    // Module address `adr` and article `art` typed into the address dialog
    // of cell p, OK.
    void adresseEingeben(P p, int adr, int32_t art) {
        mitSchnittstelle();
        ansicht(2);
        adressKlick(p);
        QVERIFY(fenster("AdrEingabe"));
        feld("AdrEingabe", "Adr_Txt1")->setText(QString::number(adr));
        auto* artikel = kind<QComboBox>("AdrEingabe", QStringLiteral("ArtNrCb"));
        artikel->setCurrentIndex(artikel->findText(QString::number(art)));
        knopf("AdrEingabe", "OK_But")->click();
    }
    void uniAdresseEingeben(P p, int adr, int eingang) {
        mitSchnittstelle();
        ansicht(2);
        adressKlick(p);
        QVERIFY(fenster("Uni_Adr"));
        feld("Uni_Adr", "Adr_Txt1")->setText(QString::number(adr));
        option("Uni_Adr", "ArtNrOpt(0)")->click();
        option("Uni_Adr", QStringLiteral("GleisNrOpt(%1)").arg(eingang - 1).toLatin1().constData())->click();
        knopf("Uni_Adr", "OK_But")->click();
    }
    // The modules of a kind, as the help tells a user to make them.
    void empfaengerMachen(P p, int adr) {
        palette(ElementEmpfaengerErster, p);
        adresseEingeben(p, adr, Artikel45260);
    }
    // Input 1 gets the module address, input 2 its own; then input 2 is
    // linked by a click on input 1.
    void einzelsensorMachen(P e1, P e2, int adr) {
        palette(ElementEingang1Waagerecht, e1);
        palette(ElementEingang2Waagerecht, e2);
        adresseEingeben(e1, adr, Artikel45280);
        {
            ScriptedMsgBox warten({vbOK}); // "Bitte wählen Sie mit der Maus im Plan das Modul aus, …"
            adresseEingeben(e2, adr + 1, Artikel45280);
            QCOMPARE(warten.shown().size(), 1);
        }
        adressKlick(e1);
        QVERIFY(!Eing2Wartet);
    }
    // The main cell on input 1, further blocks on the next inputs.
    void steuerungMachen(const QList<P>& bloecke, int adr) {
        for (const P p : bloecke)
            palette(ElementUniBlockWaagerecht, p);
        for (qsizetype i = 0; i < bloecke.size(); ++i)
            uniAdresseEingeben(bloecke[i], adr, int(i) + 1);
    }
    // The project saved as `datei` in its folder through "Anlage speichern".
    void speichernAls(const QString& datei) {
        Pfad = anlagenOrdner();
        File = datei;
        w->PultSpeichernMenu->trigger();
        QCOMPARE(Geaendert, int16_t(0));
    }
    void ladenDurchMenue(const QString& datei) {
        ScriptedFileDialog dialog({anlagenOrdner() + datei});
        w->PultLadenMenu->trigger();
    }
    // Saved, loaded and saved again through the menus, without a box: the
    // load gives back the project that was saved (wieneu_laden.h), and every
    // file of the folder is byte for byte what the first save left. (A
    // header's date that turned at midnight in between makes it run again.)
    void rundweg() {
        const QString datei = File.isEmpty() ? QStringLiteral("Bahnhof.zqv") : File;
        for (int versuch = 1; versuch <= 2; ++versuch) {
            const QString tag = DateiDatum();
            ScriptedMsgBox keine;
            speichernAls(datei);
            const QMap<QString, QByteArray> erst = dateien();
            const Gespeichert vor = gespeichertAbbilden();
            ladenDurchMenue(datei);
            QCOMPARE(Geaendert, int16_t(0));
            // The load gives back the project that was saved, field by field,
            // and what the plan, the address view and the live view show.
            const QStringList anders = ladeUnterschiede(vor);
            QVERIFY2(anders.isEmpty(), qPrintable(anders.mid(0, 20).join(QLatin1Char('\n'))));
            speichernAls(datei);
            if (DateiDatum() != tag) continue;
            QCOMPARE(dateien().keys(), erst.keys());
            for (auto it = erst.cbegin(); it != erst.cend(); ++it)
                QVERIFY2(inhalt(anlagenOrdner() + it.key()) == it.value(), qPrintable(it.key()));
            return;
        }
    }
    // The values of each module, by the cell that holds them.
    static QMap<std::pair<int, int>, std::array<int16_t, LNCV_MAX + 1>> modulwerte() {
        QMap<std::pair<int, int>, std::array<int16_t, LNCV_MAX + 1>> m;
        for (int x = 1; x <= DimensionenX; ++x)
            for (int y = 1; y <= DimensionenY; ++y)
                if (!ModulDateiname(XY[size_t(x)][size_t(y)]).isEmpty())
                    m[{x, y}] = XY[size_t(x)][size_t(y)].LNCV;
        return m;
    }

    // Viele: all kinds with a station, and more of each: a project of more
    // module files than a load reads itself at their lines.
    enum Art { Viele = -2, Alle = -1, Empfaenger, Einzelsensor, Steuerung };
    enum Weg {
        Rundweg,
        Kopie,
        Ausschneiden,
        EntfRueckgaengig,
        Eingang1AufEingang2,
        DoppeltMitFehlerzeile,
        SpeichernUnterNein,
        SpeichernUnterJa,
        NeueAnlageJa,
        DateiFehltNein,
        FremdeDateiJa,
    };
    static constexpr P E{3, 3}, E2{4, 4}, S1{2, 6}, S2{3, 6}, U1{5, 8}, U2{6, 8}, U3{7, 8};
    // The cells of a kind, its module's own cell first.
    static QList<P> zellenDer(int art) {
        switch (art) {
        case Empfaenger:
            return {E};
        case Einzelsensor:
            return {S1, S2};
        case Steuerung:
            return {U1, U2, U3};
        default:
            return {};
        }
    }
    // A general entry manager in E2 watching the receiver E as its track 1,
    // set up through its window.
    void stationMachen() {
        empfaengerMachen(E2, 62);
        ansicht(1);
        Ablauf ablauf(
            {wennSichtbar("Zid_Frage", [this] { klick(E2.x, E2.y); }), wennSichtbar("Zid_Einf_allg", [this] {
                 auto* f = qobject_cast<Zid_Manager_allg*>(fenster("Zid_Einf_allg"));
                 spaeter([this] { klick(E.x, E.y); });
                 f->BhfGl_But[0]->click();
                 knopf("Zid_Einf_allg", "OK_But")->click();
             })});
        w->KonfMenu[6]->trigger();
        QTRY_VERIFY(ablauf.fertig());
        const BhfSatz& b = Bhf[size_t(XY[E2.x][E2.y].BhfIDX)];
        QVERIFY(!b.Name.isEmpty());
        QCOMPARE((std::pair{b.GleisX[1], b.GleisY[1]}), (std::pair<int16_t, int16_t>{E.x, E.y}));
    }
    void machen(int art) {
        const bool alle = art == Alle || art == Viele;
        if (art == Empfaenger || alle) empfaengerMachen(E, 61);
        if (art == Einzelsensor || alle) einzelsensorMachen(S1, S2, 20);
        if (art == Steuerung || alle) steuerungMachen({U1, U2, U3}, 30);
        if (alle) stationMachen();
        if (art == Viele) {
            for (int i = 0; i < 10; ++i)
                empfaengerMachen({1 + i, 20}, 71 + i);
            for (int i = 0; i < 4; ++i)
                einzelsensorMachen({1 + 2 * i, 22}, {2 + 2 * i, 22}, 81 + 2 * i);
            steuerungMachen({{1, 24}, {2, 24}, {3, 24}}, 91);
            steuerungMachen({{1, 26}, {2, 26}}, 95);
        }
        ansicht(1);
        Geaendert = 1;
    }
    // Each cell of a kind stands for its module (input 2 and the further
    // block for the module's own cell).
    static bool verbunden(int art, int dx = 0, int dy = 0) {
        const QList<P> z = zellenDer(art);
        for (const P p : z)
            if (!gleichesModul(p.x + dx, p.y + dy, z[0].x + dx, z[0].y + dy)) return false;
        return true;
    }
    // The cells of a kind with the empty cell above them, copied or cut
    // (Strg+C, Strg+X) and pasted at (10, 10): the kind's cells land one row
    // lower. (A press on a module with the selection tool opens its window.)
    void bereichEinsetzen(P von, P bis, Qt::Key taste, const QList<int>& antworten) {
        ansicht(1);
        bereichZiehen(von.x, von.y - 1, bis.x, bis.y);
        tasten(taste);
        klick(10, 10);
        ScriptedMsgBox boxen(antworten);
        tasten(Qt::Key_V);
        QCOMPARE(boxen.shown().size(), antworten.size());
        if (!antworten.isEmpty()) QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Einsetzen"));
    }

private slots:
    // Each kind of element that has a module file, placed and addressed
    // through the windows as the help shows it (and all of them with a
    // station in one project), then edited along a path: saved, loaded and
    // saved again, no box comes, every file is byte for byte the same, and
    // the load gives back the model that was saved, field by field, with
    // what its views show. The paths of the faults seen have rows of their
    // own.
    void modulartenUndWege_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("weg");
        const char* const arten[] = {"receiver", "linked single sensor", "controller with further blocks"};
        const char* const wege[] = {"save, load, save", "copy pasted beside it", "cut and pasted",
                                    "its second cell deleted and undone"};
        for (int a = Empfaenger; a <= Steuerung; ++a)
            for (int g = Rundweg; g <= EntfRueckgaengig; ++g)
                QTest::addRow("%s: %s", arten[a], wege[g]) << a << g;
        QTest::newRow("all kinds and a station in one project: save, load, save")
            << int(Alle) << int(Rundweg);
        QTest::newRow("many of every kind and a station in one project: save, load, save")
            << int(Viele) << int(Rundweg);
        QTest::newRow("input 1 copied onto its own input 2") << int(Einzelsensor) << int(Eingang1AufEingang2);
        QTest::newRow("two modules naming one file, a faulty line in the file")
            << int(Empfaenger) << int(DoppeltMitFehlerzeile);
        QTest::newRow("saved under another name beside the original, changed: Nein")
            << int(Empfaenger) << int(SpeichernUnterNein);
        QTest::newRow("saved under another name beside the original, changed: Ja")
            << int(Empfaenger) << int(SpeichernUnterJa);
        QTest::newRow("controller saved under another name beside the original, changed: Nein")
            << int(Steuerung) << int(SpeichernUnterNein);
        QTest::newRow("new project on the name of an existing one") << int(Empfaenger) << int(NeueAnlageJa);
        QTest::newRow("receiver's file missing at the load, Nein") << int(Empfaenger) << int(DateiFehltNein);
        QTest::newRow("a module file of no project in the folder, Ja")
            << int(Empfaenger) << int(FremdeDateiJa);
        QTest::newRow("single sensor's file missing at the load, Nein")
            << int(Einzelsensor) << int(DateiFehltNein);
    }
    void modulartenUndWege() {
        QFETCH(int, art);
        QFETCH(int, weg);
        QVERIFY(QDir().mkpath(anlagenOrdner()));
        machen(art);
        if (QTest::currentTestFailed()) return;
        const QList<P> zellen = zellenDer(art);
        P versatz{}; // where the kind's cells moved
        if (art >= 0) QVERIFY(verbunden(art));
        const P letzte = zellen.isEmpty() ? P{} : zellen.last();
        const QString modul = ModulDateiVon(zellen.value(0).x, zellen.value(0).y);
        switch (weg) {
        case Rundweg:
            break;
        case Kopie:
            // The copy arrives without the address: two modules with one file
            // would lose one's values.
            bereichEinsetzen(zellen[0], letzte, Qt::Key_C, {vbOK});
            for (const P p : zellen)
                QCOMPARE(ModulDateiVon(p.x + 10 - zellen[0].x, p.y + 11 - zellen[0].y), QString());
            break;
        case Ausschneiden:
            bereichEinsetzen(zellen[0], letzte, Qt::Key_X, {});
            versatz = {10 - zellen[0].x, 11 - zellen[0].y};
            QVERIFY(verbunden(art, versatz.x, versatz.y));
            QCOMPARE(ModulDateiVon(10, 11), modul);
            break;
        case EntfRueckgaengig: {
            ScriptedMsgBox keine;
            QVERIFY(paletteKlick(w, ElementLoeschen));
            klick(letzte.x, letzte.y);
            w->UndoMenu->trigger();
            QVERIFY(verbunden(art));
            break;
        }
        case Eingang1AufEingang2: {
            // Input 1 and the empty cell above it, pasted with input 1 onto
            // its own input 2: the copy is another module and gets no address,
            // and input 1 names no input 2 any more.
            ansicht(1);
            bereichZiehen(S1.x, S1.y - 1, S1.x, S1.y);
            tasten(Qt::Key_C);
            klick(S2.x, S2.y - 1);
            ScriptedMsgBox boxen({vbOK});
            tasten(Qt::Key_V);
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Einsetzen"));
            QCOMPARE(elementNrBei(S2.x, S2.y), ElementEingang1Waagerecht);
            QCOMPARE(XY[S2.x][S2.y].LNCV[0], int16_t(0));
            QCOMPARE((std::pair{XY[S1.x][S1.y].SenX, XY[S1.x][S1.y].SenY}),
                     (std::pair<int16_t, int16_t>{0, 0}));
            XY[S2.x][S2.y].LNCV[5] = 777;
            rundweg();
            QCOMPARE(XY[S1.x][S1.y].LNCV[0], int16_t(20));
            QVERIFY(XY[S1.x][S1.y].LNCV[5] != 777);
            return;
        }
        case DoppeltMitFehlerzeile: {
            // A second receiver; the file names the first one's module file
            // for it too, and its last line has no ":".
            empfaengerMachen(E2, 62);
            ansicht(1);
            speichernAls(QStringLiteral("Bahnhof.zqv"));
            const QString projektdatei = anlagenOrdner() + QStringLiteral("Bahnhof.zqv");
            QByteArray b = inhalt(projektdatei);
            QVERIFY(b.contains("XY_File: 4, 4, 45260_62.lcv"));
            b.replace("XY_File: 4, 4, 45260_62.lcv", "XY_File: 4, 4, 45260_61.lcv");
            QFile f(projektdatei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(b + "kaputt\r\n");
            f.close();
            {
                ScriptedMsgBox boxen;
                boxen.answerTheRestWithDefaults();
                ladenDurchMenue(QStringLiteral("Bahnhof.zqv"));
                QStringList texte;
                for (const ShownBox& s : boxen.shown())
                    texte << s.text;
                QVERIFY2(
                    !texte
                         .filter(QStringLiteral("Die Zellen (3, 3) und (4, 4) haben beide das Modul 45260 "
                                                "mit der Moduladresse 61"))
                         .isEmpty(),
                    qPrintable(texte.join(QLatin1Char('\n'))));
            }
            QCOMPARE(XY[E.x][E.y].LNCV[0], int16_t(61));
            QCOMPARE(XY[E2.x][E2.y].LNCV[0], int16_t(0));
            // The faulty line is passed over: the rest is read and the
            // project keeps its name.
            QCOMPARE(File, QStringLiteral("Bahnhof.zqv"));
            // Saved under a name of its own, it asks nothing: the one file
            // it names holds its values already.
            ScriptedMsgBox keine;
            ScriptedFileDialog dialog({anlagenOrdner() + QStringLiteral("Kopie.zqv")});
            w->PultSpeichernUnterMenu->trigger();
            QCOMPARE(File, QStringLiteral("Kopie.zqv"));
            break;
        }
        case SpeichernUnterNein:
        case SpeichernUnterJa: {
            speichernAls(QStringLiteral("A.zqv"));
            ladenDurchMenue(QStringLiteral("A.zqv"));
            const QMap<QString, QByteArray> original = dateien();
            {
                ScriptedMsgBox keine;
                ScriptedFileDialog dialog({anlagenOrdner() + QStringLiteral("B.zqv")});
                w->PultSpeichernUnterMenu->trigger();
                QCOMPARE(File, QStringLiteral("B.zqv"));
            }
            // The save under another name changed none of the original's files.
            for (auto it = original.cbegin(); it != original.cend(); ++it)
                QVERIFY2(inhalt(anlagenOrdner() + it.key()) == it.value(), qPrintable(it.key()));
            const QByteArray kopie = inhalt(anlagenOrdner() + QStringLiteral("B.zqv"));
            XY[zellen[0].x][zellen[0].y].LNCV[7] = 777;
            Geaendert = 1;
            const int antwort = weg == SpeichernUnterJa ? vbYes : vbNo;
            {
                ScriptedMsgBox boxen({antwort});
                w->PultSpeichernMenu->trigger();
                QCOMPARE(boxen.shown().size(), 1);
                QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Anlage speichern"));
                QCOMPARE(boxen.shown()[0].text, fremdeDateienFrage(QStringLiteral("A.zqv"), modul));
            }
            if (weg == SpeichernUnterNein) {
                QCOMPARE(Geaendert, int16_t(1));
                QCOMPARE(inhalt(anlagenOrdner() + QStringLiteral("B.zqv")), kopie);
                for (auto it = original.cbegin(); it != original.cend(); ++it)
                    QVERIFY2(inhalt(anlagenOrdner() + it.key()) == it.value(), qPrintable(it.key()));
                ScriptedMsgBox nichtSichern({vbNo});
                ladenDurchMenue(QStringLiteral("A.zqv"));
                QVERIFY(XY[zellen[0].x][zellen[0].y].LNCV[7] != 777);
                break;
            }
            QCOMPARE(Geaendert, int16_t(0));
            QVERIFY(inhalt(anlagenOrdner() + modul) != original.value(modul));
            // Once replaced with the user's word, the file is the copy's own.
            XY[zellen[0].x][zellen[0].y].LNCV[7] = 778;
            Geaendert = 1;
            ScriptedMsgBox keine;
            w->PultSpeichernMenu->trigger();
            QCOMPARE(Geaendert, int16_t(0));
            break;
        }
        case NeueAnlageJa: {
            speichernAls(QStringLiteral("A.zqv"));
            {
                ScriptedMsgBox ersetzen({vbYes});
                neueAnlage(anlagenOrdner() + QStringLiteral("A.zqv"));
            }
            // A module with an address of the project it replaces: its file is
            // the new project's own.
            empfaengerMachen(E2, 61);
            ansicht(1);
            XY[E2.x][E2.y].LNCV[7] = 777;
            ScriptedMsgBox keine;
            w->PultSpeichernMenu->trigger();
            QCOMPARE(Geaendert, int16_t(0));
            QVERIFY(
                inhalt(anlagenOrdner() + QStringLiteral("A.zqv")).contains("XY_File: 4, 4, 45260_61.lcv"));
            break;
        }
        case FremdeDateiJa: {
            // Left by a project that is gone: no project names it, and this
            // one neither loaded nor saved it.
            QFile f(anlagenOrdner() + modul);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ganzesModul(4526, 61));
            f.close();
            ScriptedMsgBox boxen({vbYes});
            speichernAls(QStringLiteral("A.zqv"));
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(
                boxen.shown()[0].text,
                QStringLiteral("In diesem Ordner gibt es schon Moduldateien, die diese Anlage weder geladen "
                               "noch gespeichert hat:\r\n%1\r\n"
                               "Sie gehören wohl zu einer anderen Anlage in diesem Ordner. Sollen sie "
                               "ersetzt werden?\r\n"
                               "Bei \"Nein\" wird nichts gespeichert; mit \"Anlage speichern unter …\" "
                               "können Sie einen anderen Ordner wählen.")
                    .arg(modul));
            break;
        }
        case DateiFehltNein: {
            speichernAls(QStringLiteral("A.zqv"));
            const auto werte = modulwerte();
            const QString pfad = anlagenOrdner() + modul;
            const QByteArray gespeichert = inhalt(pfad);
            QVERIFY(QFile::remove(pfad));
            {
                // Asked once, for the module's own cell.
                ScriptedMsgBox nein({vbNo});
                ladenDurchMenue(QStringLiteral("A.zqv"));
                QCOMPARE(nein.shown().size(), 1);
                QVERIFY(nein.shown()[0].text.startsWith(QStringLiteral("Das File ") + modul));
            }
            // Another edit, and a save: the module still names its file, and
            // nothing is written in its place.
            palette(101, {8, 8});
            {
                ScriptedMsgBox keine;
                w->PultSpeichernMenu->trigger();
            }
            QCOMPARE(Geaendert, int16_t(0));
            QVERIFY(!QFile::exists(pfad));
            const QByteArray projekt = inhalt(anlagenOrdner() + QStringLiteral("A.zqv"));
            for (const P p : zellen)
                QVERIFY2(projekt.contains(
                             QStringLiteral("XY_File: %1, %2, %3").arg(p.x).arg(p.y).arg(modul).toLatin1()),
                         qPrintable(modul));
            // The file put back is read at the next load.
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(gespeichert);
            f.close();
            ScriptedMsgBox keine;
            ladenDurchMenue(QStringLiteral("A.zqv"));
            QVERIFY(modulwerte() == werte);
            break;
        }
        }
        if (QTest::currentTestFailed()) return;
        rundweg();
        // So many that the load reads them ahead (from 16 on).
        if (art == Viele) QVERIFY(dateien().keys().filter(QStringLiteral(".lcv")).size() >= 16);
        if (art >= 0) QVERIFY(verbunden(art, versatz.x, versatz.y));
        if (art == Einzelsensor || art < 0)
            QVERIFY(inhalt(anlagenOrdner() + File)
                        .contains(QStringLiteral("XY_File: %1, %2, 45280_20.lcv")
                                      .arg(S2.x + versatz.x)
                                      .arg(S2.y + versatz.y)
                                      .toLatin1()));
    }

    // Each kind of module, its address changed or its cells edited along
    // each path a user has: every cell of the module shows the module's
    // address in the address view as the module's own cell holds it (a
    // single sensor's input 2 its own, which input 1 holds; a controller's
    // block the controller's and its input), a train report at a receiver's
    // or an input's address is shown on that cell in the live view, an
    // address left behind is free for another module at once, and all of it
    // holds again after a save and a load.
    void abgeleiteteWerte_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("weg");
        QTest::addColumn<int>("adr");  // the module's address afterwards
        QTest::addColumn<int>("adr2"); // input 2's own address afterwards
        const auto zeile = [](const char* name, int art, AWeg weg, int adr, int adr2 = 0) {
            QTest::newRow(name) << art << int(weg) << adr << adr2;
        };
        zeile("receiver: address dialog", Empfaenger, AWeg::Adressfenster, Neu);
        zeile("receiver: address captured from the bus", Empfaenger, AWeg::Erfasst, Neu);
        zeile("receiver: address in the LNCV table", Empfaenger, AWeg::Tabelle, Neu);
        zeile("receiver: Entf, undo", Empfaenger, AWeg::EntfRueckgaengig, 61);
        zeile("receiver: cut and pasted", Empfaenger, AWeg::Einfuegen, 61);
        zeile("receiver: saved and loaded", Empfaenger, AWeg::Laden, 61);
        zeile("single sensor: module address in the address dialog", Einzelsensor, AWeg::Adressfenster, Neu,
              21);
        zeile("single sensor: module address captured onto input 1", Einzelsensor, AWeg::Erfasst, Neu, 21);
        zeile("single sensor: input 2's address captured onto it, linked by a click", Einzelsensor,
              AWeg::ErfasstEingang2, 20, Neu2);
        zeile("single sensor: module address in the LNCV table", Einzelsensor, AWeg::Tabelle, Neu, 21);
        zeile("single sensor: input 2's address in the LNCV table", Einzelsensor, AWeg::TabelleEingang2, 20,
              Neu2);
        // A click on input 2 opens the table of its module, input 1's values.
        zeile("single sensor: module address in the LNCV table opened on input 2", Einzelsensor,
              AWeg::TabelleZweite, Neu, 21);
        zeile("single sensor: input 2's address in the LNCV table opened on input 2", Einzelsensor,
              AWeg::TabelleZweiteEingang2, 20, Neu2);
        zeile("single sensor: Entf on input 1, undo", Einzelsensor, AWeg::EntfRueckgaengig, 20, 21);
        zeile("single sensor: Entf on input 2, undo", Einzelsensor, AWeg::EntfZweiteRueckgaengig, 20, 21);
        zeile("single sensor: Entf on input 2, module address in the LNCV table, undo", Einzelsensor,
              AWeg::EntfTabelleRueckgaengig, Neu, 21);
        zeile("single sensor: cut and pasted", Einzelsensor, AWeg::Einfuegen, 20, 21);
        zeile("single sensor: saved and loaded", Einzelsensor, AWeg::Laden, 20, 21);
        zeile("controller: address window of its main cell", Steuerung, AWeg::Adressfenster, Neu);
        zeile("controller: address in the LNCV table", Steuerung, AWeg::Tabelle, Neu);
        zeile("controller: address in the LNCV table opened on a further block", Steuerung,
              AWeg::TabelleZweite, Neu);
        zeile("controller: Entf on its main cell, undo", Steuerung, AWeg::EntfRueckgaengig, 30);
        zeile("controller: Entf on a further block, undo", Steuerung, AWeg::EntfZweiteRueckgaengig, 30);
        zeile("controller: cut and pasted", Steuerung, AWeg::Einfuegen, 30);
        zeile("controller: saved and loaded", Steuerung, AWeg::Laden, 30);
    }
    void abgeleiteteWerte() {
        QFETCH(int, art);
        QFETCH(int, weg);
        QFETCH(int, adr);
        QFETCH(int, adr2);
        QVERIFY(QDir().mkpath(anlagenOrdner()));
        machen(art);
        if (QTest::currentTestFailed()) return;
        const QList<P> zellen = zellenDer(art);
        const P erste = zellen[0], zweite = zellen.value(1), letzte = zellen.last();
        const int altAdr = XY[erste.x][erste.y].LNCV[0];
        const int altAdr2 = art == Einzelsensor ? XY[erste.x][erste.y].LNCV[1] : 0;
        P v{}; // where the kind's cells moved
        switch (AWeg(weg)) {
        case AWeg::Adressfenster:
            if (art == Steuerung)
                uniAdresseEingeben(erste, Neu, 1);
            else
                adresseEingeben(erste, Neu, art == Einzelsensor ? Artikel45280 : Artikel45260);
            break;
        case AWeg::Erfasst:
            erfassen(erste, Neu, art == Einzelsensor ? Artikel45280 : Artikel45260);
            break;
        case AWeg::ErfasstEingang2: {
            ScriptedMsgBox warten({vbOK}); // "Bitte wählen Sie mit der Maus im Plan das Modul aus, …"
            erfassen(zweite, Neu2, 0);
            QCOMPARE(warten.shown().size(), 1);
            QVERIFY(Eing2Wartet);
            adressKlick(erste);
            QVERIFY(!Eing2Wartet);
            break;
        }
        case AWeg::Tabelle:
        case AWeg::TabelleEingang2:
            tabelleTippen(erste, weg == int(AWeg::Tabelle) ? 0 : 1, weg == int(AWeg::Tabelle) ? Neu : Neu2);
            break;
        case AWeg::TabelleZweite:
        case AWeg::TabelleZweiteEingang2:
            tabelleTippen(zweite, weg == int(AWeg::TabelleZweite) ? 0 : 1,
                          weg == int(AWeg::TabelleZweite) ? Neu : Neu2);
            break;
        case AWeg::EntfRueckgaengig:
        case AWeg::EntfZweiteRueckgaengig: {
            ScriptedMsgBox keine;
            const P p = weg == int(AWeg::EntfRueckgaengig) ? erste : letzte;
            ansicht(1);
            QVERIFY(paletteKlick(w, ElementLoeschen));
            klick(p.x, p.y);
            w->UndoMenu->trigger();
            break;
        }
        case AWeg::EntfTabelleRueckgaengig: {
            {
                ScriptedMsgBox keine;
                palette(ElementLoeschen, zweite);
            }
            tabelleTippen(erste, 0, Neu);
            ansicht(1);
            ScriptedMsgBox keine;
            w->UndoMenu->trigger();
            break;
        }
        case AWeg::Einfuegen:
            bereichEinsetzen(erste, letzte, Qt::Key_X, {});
            v = {10 - erste.x, 11 - erste.y};
            break;
        case AWeg::Laden:
            break;
        }
        if (QTest::currentTestFailed()) return;
        ansicht(1);
        zeigtSeinModul(art, adr, adr2, v);
        if (QTest::currentTestFailed()) return;
        // Another module takes an address left behind, without a box.
        for (const int frei : {altAdr, altAdr2})
            if (frei != 0 && frei != adr && frei != adr2) {
                ScriptedMsgBox keine;
                palette(ElementEmpfaengerErster, E2);
                adresseEingeben(E2, frei, Artikel45260);
                ansicht(1);
                QCOMPARE(int(XY[E2.x][E2.y].LNCV[0]), frei);
            }
        rundweg();
        if (QTest::currentTestFailed()) return;
        zeigtSeinModul(art, adr, adr2, v);
    }

private:
    enum class AWeg {
        Adressfenster,
        Erfasst,
        ErfasstEingang2,
        Tabelle,
        TabelleEingang2,
        TabelleZweite,
        TabelleZweiteEingang2,
        EntfRueckgaengig,
        EntfZweiteRueckgaengig,
        EntfTabelleRueckgaengig,
        Einfuegen,
        Laden,
    };
    static constexpr int Neu = 25, Neu2 = 27;

    // A report of receiver `adr` heard in the address view and taken ("Ja"),
    // then a click on cell p: the module search finds article `art` there.
    void erfassen(P p, int adr, int32_t art) {
        mitSchnittstelle();
        ansicht(2);
        adresseErfassen(adr, art, [this, p] { adressKlick(p); });
    }
    // The LNCV table of the module clicked in cell p (view 3): the digits of
    // LNCV n deleted, `wert` typed, OK.
    void tabelleTippen(P p, int n, int wert) {
        ansicht(3);
        klick(p.x, p.y);
        LNCV_Tab* t = LNCV_Tab::instanz();
        QVERIFY(QTest::qWaitForWindowActive(t));
        t->state()->setCurrent(LNCVTabSpalte(n), LNCVTabZeile(n));
        for (int i = 0; i < 6; ++i) {
            QTest::keyPress(t->Tabelle, Qt::Key_Backspace);
            QTest::keyRelease(t->Tabelle, Qt::Key_Backspace);
        }
        for (const char c : QByteArray::number(wert)) {
            QTest::keyPress(t, c);
            QTest::keyRelease(t->Tabelle, c);
        }
        t->OK_But->click();
    }
    // The cells of a kind, moved by v, as the address view and the live view
    // show them: module address `adr`, input 2's own address `adr2`.
    void zeigtSeinModul(int art, int adr, int adr2, P v) {
        QList<P> zellen;
        for (const P p : zellenDer(art))
            zellen << P{p.x + v.x, p.y + v.y};
        QVERIFY(verbunden(art, v.x, v.y));
        QStringList erwartet;
        QList<std::pair<int, P>> berichte; // a train report at this address is shown on this cell
        for (qsizetype i = 0; i < zellen.size(); ++i) {
            const P p = zellen[i];
            if (art == Steuerung) {
                erwartet << QStringLiteral("%1/Gl.%2").arg(adr).arg(i + 1);
            } else {
                const int a = i == 0 ? adr : adr2;
                erwartet << QString::number(a);
                berichte.append({a, p});
            }
            if (art == Einzelsensor)
                QCOMPARE((QList<int>{XY[p.x][p.y].LNCV[0], XY[p.x][p.y].LNCV[1]}), (QList<int>{adr, adr2}));
        }
        mitSchnittstelle();
        ansicht(2);
        QStringList gezeigt;
        for (const P p : zellen)
            gezeigt << PultAdr().textAt(3 * p.y, p.x);
        QCOMPARE(gezeigt, erwartet);
        ansicht(4);
        for (qsizetype i = 0; i < berichte.size(); ++i) {
            const auto [a, p] = berichte[i];
            const int zug = 100 + int(i);
            const uint8_t m[] = {0xE4,
                                 0x08,
                                 0x00,
                                 uint8_t(0x40 | ((a >> 7) & 0x1F)),
                                 uint8_t(a & 0x7F),
                                 uint8_t(zug >> 7),
                                 uint8_t(zug & 0x7F)};
            for (const uint8_t b : lnMitPruefsumme(m))
                empfangByte(b);
            QCOMPARE(Mon().cell(p.y, p.x).text, QString::number(zug));
        }
        ansicht(1);
    }

    // Input 2 given its address waits for a click on its input 1. Given up
    // there, by Escape and "Ja" or by another view, input 2 holds what it
    // held before: the address view shows the single sensor as its files
    // do, and input 1 takes its own address again without a box. A pair
    // linked before is linked again; an input 1 addressed without its
    // article, which refused the link, is given it, and then the link is made.
    // Save, load and save give the same files.
    void eingang2WartenAufgegeben_data() {
        QTest::addColumn<bool>("warVerbunden");
        QTest::addColumn<bool>("escape"); // else the view is changed
        QTest::newRow("linked pair, input 2 given a new address, Escape, Ja") << true << true;
        QTest::newRow("linked pair, input 2 given a new address, view changed") << true << false;
        QTest::newRow("input 1 without article refuses the link, Escape, Ja") << false << true;
        QTest::newRow("input 1 without article refuses the link, view changed") << false << false;
    }
    void eingang2WartenAufgegeben() {
        QFETCH(bool, warVerbunden);
        QFETCH(bool, escape);
        QVERIFY(QDir().mkpath(anlagenOrdner()));
        if (warVerbunden) {
            einzelsensorMachen(S1, S2, 20);
            ScriptedMsgBox warten({vbOK});
            adresseEingeben(S2, 22, Artikel45280);
        } else {
            palette(ElementEingang1Waagerecht, S1);
            palette(ElementEingang2Waagerecht, S2);
            adresseEingeben(S1, 20, 0); // no article chosen
            ScriptedMsgBox boxen({vbOK, vbOK});
            adresseEingeben(S2, 21, Artikel45280);
            adressKlick(S1);
            QCOMPARE(boxen.shown().size(), 2);
            QVERIFY(boxen.shown()[1].text.startsWith(
                QStringLiteral("Das ausgewählte Modul ist noch nicht initialisiert!")));
        }
        QVERIFY(Eing2Wartet);
        if (escape) {
            {
                // The release of an Escape whose press closed a box is no
                // Escape given to the window.
                ScriptedMsgBox keine;
                QTest::keyRelease(w->PultAdr, Qt::Key_Escape);
                QTest::keyRelease(w, Qt::Key_Escape);
                QVERIFY(Eing2Wartet);
            }
            ScriptedMsgBox frage({vbYes});
            QTest::keyClick(w->PultAdr, Qt::Key_Escape);
            QCOMPARE(frage.shown().size(), 1);
            QCOMPARE(frage.shown()[0].text, QStringLiteral("Soll die Auswahl abgebrochen werden?"));
        } else {
            ansicht(1);
        }
        QVERIFY(!Eing2Wartet);
        ansicht(2);
        QCOMPARE(PultAdr().textAt(3 * S2.y, S2.x), warVerbunden ? QStringLiteral("21") : QString());
        QCOMPARE(PultAdr().textAt(3 * S1.y, S1.x), QStringLiteral("20"));
        {
            ScriptedMsgBox keine;
            adresseEingeben(S1, 20, Artikel45280);
        }
        if (!warVerbunden) {
            {
                ScriptedMsgBox warten({vbOK});
                adresseEingeben(S2, 21, Artikel45280);
            }
            adressKlick(S1);
        }
        QVERIFY(!Eing2Wartet);
        QCOMPARE(PultAdr().textAt(3 * S2.y, S2.x), QStringLiteral("21"));
        ansicht(1);
        QVERIFY(verbunden(Einzelsensor));
        QCOMPARE(XY[S1.x][S1.y].LNCV[1], int16_t(21));
        rundweg();
        QVERIFY(verbunden(Einzelsensor));
        // The module's file holds input 2's address.
        QCOMPARE(XY[S1.x][S1.y].LNCV[1], int16_t(21));
    }
};

QTEST_MAIN(TestProjektdateien)
#include "test_projektdateien.moc"
