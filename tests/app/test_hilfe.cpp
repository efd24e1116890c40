// The help: F1 in every window that answers it opens the help window at that
// window's chapter; the help window's own behaviour; the pages hold every
// chapter the program opens, each with text; and what they quote of the
// program is what the program shows.
#include "app/forms/adreingabe.h"
#include "app/forms/mainwin.h"
#include "app/forms/startform.h"
#include "automation/forms/zidokonf.h"
#include "base/codepage.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/twips.h"
#include "loconet/forms/comportform.h"
#include "plan/forms/adr12_abfrage.h"
#include "plan/forms/flexgrid.h"
#include "plan/forms/grundeinstellungen.h"
#include "routes/fs.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"
#include "unictl/forms/uni_adr.h"
#include "unictl/forms/uni_manager_fst.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>
#include <functional>

namespace {
// Every chapter the program opens, from the windows' F1 handlers and the views.
const QStringList Anker{"Kapitel_2_2",     "Kapitel_2_3",     "Kapitel_2_4_Grundeinstellungen",
                        "Kapitel_2_5",     "Kapitel_2_6",     "Kapitel_3_1",
                        "Kapitel_3_2",     "Kapitel_3_3",     "Kapitel_3_5",
                        "Kapitel_3_5_1",   "Kapitel_3_5_2",   "Kapitel_3_5_3",
                        "Kapitel_3_5_4",   "Kapitel_3_6",     "Kapitel_3_7",
                        "Kapitel_3_8",     "Kapitel_3_8_1",   "Kapitel_3_8_2",
                        "Kapitel_3_8_3_1", "Kapitel_3_8_3_2", "Kapitel_3_9",
                        "Kapitel_3_10",    "Kapitel_3_11",    "Kapitel_4",
                        "Kapitel_5_1",     "Kapitel_5_3",     "Kapitel_5_4",
                        "Kapitel_6"};

QString seite() {
    QFile f(builtProgramFolder() + QStringLiteral("Hilfe/index.html"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

frmHelp* hilfe() {
    return frmHelp::instanz();
}

QString angezeigt() {
    return QLatin1Char('#') + hilfe()->WebBrowser1->source().fragment();
}

using Fabrik = std::function<QWidget*(MainWin*)>;

// Marks a gap in a quote and in the program's texts: what the program fills
// in when it shows the text.
const QChar Luecke(0x02);

// Appends the string literals of C++ source `quelle` to `texte`, one text per
// literal, adjacent literals joined into one, escapes resolved; comments and
// character literals are skipped.
void literaleSammeln(const QString& quelle, QStringList& texte) {
    const qsizetype n = quelle.size();
    QString laufend;
    bool offen = false;
    for (qsizetype i = 0; i < n;) {
        const QChar c = quelle[i];
        if (quelle.mid(i, 2) == QLatin1String("//")) {
            const qsizetype e = quelle.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e;
        } else if (quelle.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype e = quelle.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (c == QLatin1Char('\'')) {
            for (++i; i < n && quelle[i] != QLatin1Char('\''); ++i)
                if (quelle[i] == QLatin1Char('\\')) ++i;
            ++i;
        } else if (c == QLatin1Char('"')) {
            for (++i; i < n && quelle[i] != QLatin1Char('"'); ++i) {
                if (quelle[i] == QLatin1Char('\\') && i + 1 < n) {
                    const QChar e = quelle[++i];
                    laufend += QStringLiteral("rnt").contains(e) ? QChar(QLatin1Char(' ')) : e;
                } else {
                    laufend += quelle[i];
                }
            }
            ++i;
            offen = true;
            qsizetype k = i;
            while (k < n && quelle[k].isSpace())
                ++k;
            if (k < n && quelle[k] == QLatin1Char('"')) {
                i = k;
                continue;
            }
            texte << laufend;
            laufend.clear();
            offen = false;
        } else {
            ++i;
        }
    }
    if (offen) texte << laufend;
}

// Every text the program can show: the literals of its sources and the
// element names of its catalogue, white space collapsed and placeholders
// (%1, %2, ...) as gaps, each text between separators.
QString programmTexte() {
    QStringList texte;
    QDirIterator it(QStringLiteral(VESTRUM_QUELLORDNER), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) literaleSammeln(QString::fromUtf8(f.readAll()), texte);
    }
    QFile katalog(builtProgramFolder() + QStringLiteral("OV_Conf/Elemente.cfg"));
    if (katalog.open(QIODevice::ReadOnly)) literaleSammeln(fromCp1252(katalog.readAll()), texte);
    static const QRegularExpression platzhalter(QStringLiteral("%\\d"));
    QString alle(QChar(0x01));
    for (QString t : texte)
        alle += t.replace(platzhalter, Luecke).simplified() + QChar(0x01);
    return alle;
}

// The pieces of a quote that must stand in the program's texts as they are:
// gaps are the parts the program fills in (<em>...</em> inside the quote,
// "..."), and " - " separates menu paths and title parts.
QStringList zitatStuecke(QString zitat) {
    static const QRegularExpression eingesetzt(QStringLiteral("<em>.*</em>"),
                                               QRegularExpression::InvertedGreedinessOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    zitat.replace(eingesetzt, Luecke);
    zitat.remove(tag);
    zitat.replace(QStringLiteral("..."), Luecke);
    zitat = zitat.simplified();
    zitat.replace(QStringLiteral(" - "), Luecke);
    QStringList stuecke;
    for (const QString& s : zitat.split(Luecke))
        if (!s.simplified().isEmpty()) stuecke << s.simplified();
    return stuecke;
}

// A piece stands in the texts whole, or clause by clause where the program
// builds the message from several literals (a line break between sentences).
bool imProgramm(const QString& texte, const QString& stueck) {
    if (texte.contains(stueck)) return true;
    static const QRegularExpression satzende(QStringLiteral("(?<=[,.!?:;])\\s+"));
    const QStringList saetze = stueck.split(satzende, Qt::SkipEmptyParts);
    if (saetze.size() < 2) return false;
    for (const QString& s : saetze)
        if (!texte.contains(s)) return false;
    return true;
}
} // namespace
Q_DECLARE_METATYPE(Fabrik)

class TestHilfe : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> m_ordner;
    MainWin* w = nullptr;

private slots:
    void init() {
        m_ordner = std::make_unique<TempProgramFolder>();
        // The pages beside the program, as the build lays them out.
        QDir().mkpath(m_ordner->path() + QStringLiteral("Hilfe"));
        QFile::copy(builtProgramFolder() + QStringLiteral("Hilfe/index.html"),
                    m_ordner->path() + QStringLiteral("Hilfe/index.html"));
        w = neuesHauptfensterMitPlan();
        QVERIFY(w);
        HilfeKapitel.clear();
        StartHilfe = 0;
    }
    void cleanup() {
        delete hilfe();
        delete w;
        w = nullptr;
        m_ordner.reset();
    }

    void everyChapterExistsAndHasText() {
        const QString html = seite();
        QVERIFY(!html.isEmpty());
        for (const QString& a : Anker) {
            const qsizetype p = html.indexOf(QStringLiteral("<a name=\"%1\"></a>").arg(a));
            QVERIFY2(p >= 0, qPrintable(a));
            // The text up to the next heading: at least a few sentences.
            const qsizetype ende = html.indexOf(QRegularExpression(QStringLiteral("<h[1-6]")), p);
            QString text = html.mid(p, ende < 0 ? -1 : ende - p);
            text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            QVERIFY2(text.simplified().size() > 200,
                     qPrintable(a + QStringLiteral(": ") + text.simplified()));
        }
        // The contents names every chapter with its number and title and
        // links it; every link of the contents leads to a chapter.
        const qsizetype inhaltAb = html.indexOf(QStringLiteral("<h3>Inhalt</h3>"));
        const qsizetype inhaltBis = html.indexOf(QStringLiteral("<h2"), inhaltAb);
        QVERIFY(inhaltAb >= 0 && inhaltBis > inhaltAb);
        const QString inhalt = html.mid(inhaltAb, inhaltBis - inhaltAb);
        const QRegularExpression kapitel(
            QStringLiteral("<h([2-4])><a name=\"(Kapitel_[^\"]+)\"></a>([0-9.]+ [^<]+)</h\\1>"));
        QStringList kapitelAnker;
        for (auto it = kapitel.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            kapitelAnker << m.captured(2);
            const QString eintrag =
                QStringLiteral("<a href=\"#%1\">%2</a>").arg(m.captured(2), m.captured(3));
            QVERIFY2(inhalt.contains(eintrag), qPrintable(eintrag));
        }
        for (const QString& a : Anker)
            QVERIFY2(kapitelAnker.contains(a), qPrintable(a));
        const QRegularExpression verweis(QStringLiteral("<a href=\"#([^\"]+)\""));
        for (auto it = verweis.globalMatch(inhalt); it.hasNext();) {
            const QString ziel = it.next().captured(1);
            QVERIFY2(kapitelAnker.contains(ziel), qPrintable(ziel));
        }
        // Every picture the page shows is there.
        const QRegularExpression bild(QStringLiteral("<img src=\"([^\"]+)\""));
        for (auto it = bild.globalMatch(html); it.hasNext();) {
            const QString datei = it.next().captured(1);
            QVERIFY2(QFile::exists(builtProgramFolder() + QStringLiteral("Hilfe/") + datei),
                     qPrintable(datei));
        }
    }

    // The pages set the program's own texts (messages, window titles,
    // captions, menu entries) in <i> or <b>, exactly as the program shows
    // them, its spelling included; their own emphasis, keys, examples and the
    // system's print dialog in <strong> or <em>.
    void quotedProgramTextsStandInTheProgram() {
        const QString html = seite();
        const QString texte = programmTexte();
        static const QRegularExpression zitat(QStringLiteral("<(i|b)>(.*)</\\1>"),
                                              QRegularExpression::InvertedGreedinessOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
        QStringList fehlt;
        int anzahl = 0;
        for (auto it = zitat.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            ++anzahl;
            for (const QString& s : zitatStuecke(m.captured(2)))
                if (!imProgramm(texte, s))
                    fehlt << QStringLiteral("Zeile %1: %2")
                                 .arg(html.left(m.capturedStart()).count(u'\n') + 1)
                                 .arg(s);
        }
        QVERIFY(anzahl > 300);
        QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt.join(QLatin1Char('\n'))));
    }

    // The check itself: the program's misspellings pass only as they are, a
    // text it never shows fails, and the parts it fills in are gaps.
    void theQuoteCheckTellsProgramTextsFromOthers_data() {
        QTest::addColumn<QString>("zitat");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("Tippfehler des Programms")
            << "Bitte wählen Sie mit der Maus im Plan das Modul aus, dass den zughörigen Eingang 1 enthält!"
            << true;
        QTest::newRow("Tippfehler berichtigt")
            << "Bitte wählen Sie mit der Maus im Plan das Modul aus, dass den zugehörigen Eingang 1 enthält!"
            << false;
        QTest::newRow("Fenstertitel wie im Programm") << "Einfahrmanger allgemein" << true;
        QTest::newRow("Fenstertitel berichtigt") << "Einfahrmanager allgemein" << false;
        QTest::newRow("Rahmen wie im Programm") << "Ausfahrtsignal des vorherigen Blockees" << true;
        QTest::newRow("erfundene Meldung") << "Der Bahnhof wurde gespeichert." << false;
        QTest::newRow("eingesetzte Zahl") << "Es können nur <em>8</em> Einträge gemacht werden!" << true;
        QTest::newRow("Zahl als Text") << "Es können nur 8 Einträge gemacht werden!" << false;
        QTest::newRow("Meldung aus zwei Zeilen") << "Achtung der Einfahrmanager ist noch nicht definiert! "
                                                    "Die Lokliste kann noch nicht gespeichert werden!"
                                                 << true;
        QTest::newRow("Menüpfad") << "Konfiguration - Bahnhofssteuerung einrichten" << true;
        QTest::newRow("Menüpfad mit fremdem Eintrag") << "Konfiguration - Bahnhof anlegen" << false;
        QTest::newRow("Name aus dem Katalog") << "Einzelsensor Eingang 1 waagerecht" << true;
    }
    void theQuoteCheckTellsProgramTextsFromOthers() {
        QFETCH(QString, zitat);
        QFETCH(bool, erwartet);
        static const QString texte = programmTexte();
        bool alle = true;
        for (const QString& s : zitatStuecke(zitat))
            alle = alle && imProgramm(texte, s);
        QCOMPARE(alle, erwartet);
    }

    void f1OpensTheWindowsChapter_data() {
        QTest::addColumn<Fabrik>("fenster");
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<QString>("anker");
        QTest::newRow("Hauptfenster Gleisplan")
            << Fabrik([](MainWin* m) { return m; }) << 1 << "#Kapitel_2_5";
        QTest::newRow("Hauptfenster Adressen") << Fabrik([](MainWin* m) { return m; }) << 2 << "#Kapitel_2_6";
        QTest::newRow("Hauptfenster Tabelle") << Fabrik([](MainWin* m) { return m; }) << 3 << "#Kapitel_5_3";
        QTest::newRow("Hauptfenster Monitor") << Fabrik([](MainWin* m) { return m; }) << 4 << "#Kapitel_5_4";
        QTest::newRow("Gleisplan-Raster")
            << Fabrik([](MainWin* m) -> QWidget* { return m->Pult; }) << 1 << "#Kapitel_2_5";
        QTest::newRow("Palette") << Fabrik([](MainWin* m) -> QWidget* { return m->Elemente; }) << 1
                                 << "#Kapitel_2_5";
        // A key released in a field of a dialog reaches the dialog's handler.
        QTest::newRow("Feld der Schnittstelle")
            << Fabrik([](MainWin*) -> QWidget* { return ComPortForm::instanz()->findChild<QLineEdit*>(); })
            << 1 << "#Kapitel_2_3";
        QTest::newRow("Artikelfeld der Adresseingabe") << Fabrik([](MainWin* m) -> QWidget* {
            return AdrEingabe::instanz(m)->findChild<QComboBox*>(QStringLiteral("ArtNrCb"));
        }) << 2 << "#Kapitel_2_6";
        QTest::newRow("Startfenster")
            << Fabrik([](MainWin*) -> QWidget* { return new Start_Form; }) << 1 << "#";
        QTest::newRow("Grundeinstellungen")
            << Fabrik([](MainWin* m) -> QWidget* { return Grundeinstellungen::instanz(m); }) << 1
            << "#Kapitel_2_4_Grundeinstellungen";
        QTest::newRow("Schnittstelle")
            << Fabrik([](MainWin*) -> QWidget* { return ComPortForm::instanz(); }) << 1 << "#Kapitel_2_3";
        // The dialogs over the plan show the chapter of the main window's view.
        QTest::newRow("Adresseingabe")
            << Fabrik([](MainWin* m) -> QWidget* { return AdrEingabe::instanz(m); }) << 2 << "#Kapitel_2_6";
        QTest::newRow("Adressauswahl")
            << Fabrik([](MainWin* m) -> QWidget* { return Adr12_Abfrage::instanz(m); }) << 2
            << "#Kapitel_2_6";
        QTest::newRow("Empfänger festlegen")
            << Fabrik([](MainWin*) -> QWidget* { return Zid_Frage::instanz(); }) << 1 << "#Kapitel_2_5";
    }
    void f1OpensTheWindowsChapter() {
        QFETCH(Fabrik, fenster);
        QFETCH(int, ansicht);
        QFETCH(QString, anker);
        EditModus = ansicht; // the view as the main window shows it; no switch needed for the anchor
        QWidget* f = fenster(w);
        const bool eigenes = f != w && f != w->Pult && !f->parent();
        HilfeKapitel = QStringLiteral("#Kapitel_6");
        // Another key sets the anchor but opens nothing.
        QTest::keyClick(f, Qt::Key_F2);
        QCOMPARE(HilfeKapitel, anker == QLatin1String("#") ? QString() : anker);
        QVERIFY(!hilfe()->isVisible());
        QTest::keyClick(f, Qt::Key_F1);
        QVERIFY(hilfe()->isVisible());
        QCOMPARE(angezeigt(), anker);
        QVERIFY(hilfe()->WebBrowser1->source().path().endsWith(QStringLiteral("Hilfe/index.html")));
        if (eigenes && f != ComPortForm::instanz() && f != Zid_Frage::instanz()) delete f;
    }

    void windowsWithoutHelpDoNotAnswerF1() {
        Uni_Adr* u = Uni_Adr::instanz(w);
        QTest::keyClick(u, Qt::Key_F1);
        QVERIFY(!hilfe()->isVisible());
        // The controller's manager windows neither open the help nor leave
        // their name behind for the "Hilfe" menu.
        HilfeKapitel = QStringLiteral("#Kapitel_2_3");
        for (UniManagerSeite seite : {UniManagerSeite::Einfahrt, UniManagerSeite::Ausfahrt}) {
            Uni_Manager_Fst* m = Uni_Manager_Fst::instanz(seite);
            m->show();
            QTest::keyClick(m, Qt::Key_F1);
            QTest::keyClick(m->BhfGlTab, Qt::Key_F1);
            m->hide();
            QVERIFY(!hilfe()->isVisible());
            QCOMPARE(HilfeKapitel, QStringLiteral("#Kapitel_2_3"));
        }
        HilfeInit = false; // as after the help window was closed
        w->HelpMenu->trigger();
        QCOMPARE(angezeigt(), QStringLiteral("#Kapitel_2_3"));
    }

    void f1InAnotherWindowMovesTheOpenPage() {
        EditModus = 1;
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(angezeigt(), QStringLiteral("#Kapitel_2_5"));
        // The user scrolls on; switching windows keeps the page.
        hilfe()->WebBrowser1->scrollToAnchor(QStringLiteral("Kapitel_6"));
        QEvent aktiv(QEvent::WindowActivate);
        QCoreApplication::sendEvent(hilfe(), &aktiv);
        QCOMPARE(angezeigt(), QStringLiteral("#Kapitel_2_5"));
        const int vorher = hilfe()->WebBrowser1->verticalScrollBar()->value();
        QTest::keyClick(ComPortForm::instanz(), Qt::Key_F1);
        QCOMPARE(angezeigt(), QStringLiteral("#Kapitel_2_3"));
        // The page is really moved to the chapter, not only its address.
        QVERIFY(hilfe()->WebBrowser1->verticalScrollBar()->value() != vorher);
        QVERIFY(hilfe()->WebBrowser1->verticalScrollBar()->value() > 0);
        // The menu reuses the last anchor.
        hilfe()->close();
        QVERIFY(!HilfeInit);
        w->HelpMenu->trigger();
        QVERIFY(hilfe()->isVisible());
        QCOMPARE(angezeigt(), QStringLiteral("#Kapitel_2_3"));
    }

    void theCheckBoxMirrorsStartHilfe() {
        StartHilfe = 1;
        HelpF1(112);
        QVERIFY(hilfe()->HelpChk->isChecked());
        hilfe()->HelpChk->click();
        QCOMPARE(StartHilfe, 0);
    }

    void aLowWindowKeepsTheCheckBoxBelowAnEmptyPage() {
        HelpF1(112);
        hilfe()->resize(400, 10);
        QCOMPARE(hilfe()->WebBrowser1->height(), 0);
        QCOMPARE(hilfe()->HelpChk->y(), TwipsZuPixel(15));
        hilfe()->resize(400, 300);
        QVERIFY(hilfe()->WebBrowser1->height() > 200);
        QVERIFY(hilfe()->HelpChk->geometry().top() > hilfe()->WebBrowser1->geometry().bottom());
    }

    void missingPagesLeaveTheWindowEmpty() {
        QFile::remove(m_ordner->path() + QStringLiteral("Hilfe/index.html"));
        ScriptedMsgBox boxen; // no message
        HilfeKapitel = QStringLiteral("#Kapitel_2_5");
        HelpF1(112);
        QVERIFY(hilfe()->isVisible());
        QVERIFY(hilfe()->WebBrowser1->toPlainText().isEmpty());
    }

    void anchorsFromTheState_data() {
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<int>("quelle");
        QTest::addColumn<QString>("ausAnsicht");
        QTest::addColumn<QString>("ausQuelle");
        QTest::newRow("0 / 1") << 0 << 1 << "#Kapitel_2_2"
                               << "#Kapitel_3_8_3_1";
        QTest::newRow("4 / 2") << 4 << 2 << "#Kapitel_5_4"
                               << "#Kapitel_3_8_3_1";
        QTest::newRow("unbekannt / 4") << 7 << 4 << "#alt"
                                       << "#Kapitel_3_8_3_2";
        QTest::newRow("unbekannt / 3") << -1 << 3 << "#alt"
                                       << "#alt";
    }
    void anchorsFromTheState() {
        QFETCH(int, ansicht);
        QFETCH(int, quelle);
        QFETCH(QString, ausAnsicht);
        QFETCH(QString, ausQuelle);
        EditModus = ansicht;
        HilfeKapitel = QStringLiteral("#alt");
        HelpMainWin();
        QCOMPARE(HilfeKapitel, ausAnsicht);
        FSImportQuelle = int16_t(quelle);
        HilfeKapitel = QStringLiteral("#alt");
        HelpFSLoadForm();
        QCOMPARE(HilfeKapitel, ausQuelle);
        EditModus = 1;
    }
};

QTEST_MAIN(TestHilfe)
#include "test_hilfe.moc"
