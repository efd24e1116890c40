/*
 * Tests the file-dialog layer behind GetFileName, which hands each request to a replaceable
 * handler. Some tests script that handler, and others install the real QFileDialog and drive it
 * from a zero-delay timer once it is showing. Further tests cover the helpers that split a path,
 * turn the pipe-separated filter text into Qt name filters and a default ending, choose the
 * dialog's parent window, and size its detail columns. A German locale and Qt's own German
 * translation are installed once so that captions, sizes and dates match the running program. init
 * and cleanup put the starting handler back around every test, so no test's handler carries over
 * into the next.
 */
#include "base/forms/frmhelp.h"
#include "files/dateidialog.h"
#include "files/forms/dateidialogfenster.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

class TestDateiDialog : public QObject {
    Q_OBJECT
    // The handler every test starts with (an unscripted dialog fails), back
    // after each test whatever the test installed.
    DateiDialogHandler m_start;
    // Kept as a member because QCoreApplication::installTranslator only stores a pointer, so the
    // translator must stay alive for every test.
    QTranslator m_qtDeutsch;
private slots:
    // The program runs German whatever the system's locale (see main.cpp).
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // QLocale() now yields the default set just above, so this loads Qt's German "qtbase_…"
        // file from the Qt translations folder. Without it, the header captions checked in
        // spaltenUngeschnitten ("Größe", "Änderungsdatum") would stay English.
        QVERIFY(m_qtDeutsch.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&m_qtDeutsch);
    }
    void init() {
        // setDateiDialogHandler returns the handler it replaces. Installing an empty one and then
        // putting the returned one straight back reads the current handler without changing it.
        m_start = setDateiDialogHandler({});
        setDateiDialogHandler(m_start);
    }
    // Runs after every test, failed ones too, so a scripted or real dialog never leaks into the
    // next test.
    void cleanup() { setDateiDialogHandler(m_start); }
    // Each *_data slot fills the table that the test of the same name runs once per row.
    void auswahlUndAbbruch_data();
    void auswahlUndAbbruch();
    void ohneHandlerAbbruch();
    void pfadTeilen_data();
    void pfadTeilen();
    void filter_data();
    void filter();
    void echterDialogAbbrechen();
    void endungAngefuegt_data();
    void endungAngefuegt();
    void dialogUeberHauptfenster_data();
    void dialogUeberHauptfenster();
    void spaltenUngeschnitten();
};

void TestDateiDialog::auswahlUndAbbruch_data() {
    QTest::addColumn<QString>("antwort"); // "-" = cancel
    QTest::addColumn<QString>("ergebnis");
    // The value left in GetFileName's out parameter: 0 for a chosen file, DateiDialogAbbruch for a
    // cancel.
    QTest::addColumn<int>("code");
    QTest::newRow("gewählt") << "/home/a/b.zqv"
                             << "/home/a/b.zqv" << 0;
    // Where the separator is a backslash, the chosen path comes back with forward slashes.
    // Elsewhere a backslash is an ordinary file-name character and is kept.
    QTest::newRow("Rückstriche") << "C:\\Bahn\\b.zqv"
                                 << (QDir::separator() == QLatin1Char('\\') ? "C:/Bahn/b.zqv"
                                                                            : "C:\\Bahn\\b.zqv")
                                 << 0;
    QTest::newRow("abgebrochen") << "-"
                                 << "" << DateiDialogAbbruch;
    // An empty answer from the handler counts as a cancel, just as std::nullopt does.
    QTest::newRow("leere Wahl") << ""
                                << "" << DateiDialogAbbruch;
}

void TestDateiDialog::auswahlUndAbbruch() {
    QFETCH(QString, antwort);
    QFETCH(QString, ergebnis);
    QFETCH(int, code);
    DateiDialogAnfrage gesehen;
    // The lambda captures by reference, which is sound because GetFileName calls it before
    // returning. It records the request so the checks below can see it.
    setDateiDialogHandler([&](const DateiDialogAnfrage& a) -> std::optional<QString> {
        gesehen = a;
        if (antwort == QLatin1String("-")) return std::nullopt;
        return antwort;
    });
    int abbruch = 0;
    const QString r = GetFileName(QStringLiteral("/prog/."), QStringLiteral("Anlage laden"), abbruch, 1,
                                  QStringLiteral("ZQV Dateien (*.zqv)|*.zqv|"), QStringLiteral("/prog/"));
    QCOMPARE(r, ergebnis);
    QCOMPARE(abbruch, code);
    // Every argument reaches the request unchanged, including the trailing "." of the default and
    // the trailing "|" of the filter.
    QCOMPARE(gesehen.vorgabe, QStringLiteral("/prog/."));
    QCOMPARE(gesehen.titel, QStringLiteral("Anlage laden"));
    QCOMPARE(gesehen.modus, 1);
    QCOMPARE(gesehen.filter, QStringLiteral("ZQV Dateien (*.zqv)|*.zqv|"));
    QCOMPARE(gesehen.startOrdner, QStringLiteral("/prog/"));
}

void TestDateiDialog::ohneHandlerAbbruch() {
    setDateiDialogHandler({});
    int abbruch = 0;
    QCOMPARE(GetFileName(QString(), QStringLiteral("x"), abbruch, 0, QString(), QString()), QString());
    // With no handler at all, nothing can answer: the call yields an empty name and this fixed
    // code.
    QCOMPARE(abbruch, 32755);
}

void TestDateiDialog::pfadTeilen_data() {
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("ordner");
    QTest::addColumn<QString>("name");
    // The split is at the last separator, and the folder keeps its trailing slash. With no
    // separator the folder is empty; with a trailing one the name is empty.
    QTest::newRow("normal") << "/a/b/c.zqv"
                            << "/a/b/"
                            << "c.zqv";
    QTest::newRow("ohne Ordner") << "c.zqv"
                                 << ""
                                 << "c.zqv";
    QTest::newRow("nur Ordner") << "/a/"
                                << "/a/"
                                << "";
}

void TestDateiDialog::pfadTeilen() {
    QFETCH(QString, pfad);
    QFETCH(QString, ordner);
    QFETCH(QString, name);
    QString o, n;
    PfadTeilen(pfad, o, n);
    QCOMPARE(o, ordner);
    QCOMPARE(n, name);
}

void TestDateiDialog::filter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("ergebnis");
    QTest::addColumn<QString>("endung"); // what a typed name lacking it gets
    // The filter text is description|pattern pairs with a closing "|". A pattern missing from the
    // description is appended in parentheses, and ";" between patterns becomes a space. The ending
    // is taken from the first pattern, e.g. "*.bmp;*.png" gives "bmp".
    QTest::newRow("Projekt") << "ZQV Dateien (*.zqv)|*.zqv|" << QStringList{"ZQV Dateien (*.zqv)"} << "zqv";
    QTest::newRow("Beschreibung ohne Muster")
        << "Pläne|*.plt|Alle|*.*|" << QStringList{"Pläne (*.plt)", "Alle (*.*)"} << "plt";
    QTest::newRow("mehrere Muster") << "Bilder|*.bmp;*.png|" << QStringList{"Bilder (*.bmp *.png)"} << "bmp";
    // "*.*" has no usable ending, so a typed name gets nothing appended.
    QTest::newRow("alle Dateien") << "Alle|*.*|" << QStringList{"Alle (*.*)"} << "";
    // Empty text gives no name filters and no ending.
    QTest::newRow("leer") << "" << QStringList{} << "";
}

void TestDateiDialog::filter() {
    QFETCH(QString, filter);
    QFETCH(QStringList, ergebnis);
    QFETCH(QString, endung);
    QCOMPARE(dateiDialogFilter(filter), ergebnis);
    QCOMPARE(dateiDialogEndung(filter), endung);
}

// A name typed without the ending of the window's file kind gets it, as file
// windows do: a save window always (the name is what will be written), an
// open window only when the typed name names no file, so a file without the
// ending can still be opened by its name. A folder's name opens the folder.
void TestDateiDialog::endungAngefuegt_data() {
    QTest::addColumn<int>("modus");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("gewaehlt"); // in the folder; "-": the window is still open
    const QString zqv = QStringLiteral("ZQV Dateien (*.zqv)|*.zqv|");
    QTest::newRow("speichern, ohne Endung") << 1 << zqv << "Meine Anlage"
                                            << "Meine Anlage.zqv";
    // A dot in the name is not enough: ".0" is not the ending, so "Anlage 2.0" becomes "Anlage
    // 2.0.zqv".
    QTest::newRow("speichern, Punkt im Namen") << 1 << zqv << "Anlage 2.0"
                                               << "Anlage 2.0.zqv";
    // The ending is compared without regard to case, so ".ZQV" is kept and nothing is added.
    QTest::newRow("speichern, Endung groß") << 1 << zqv << "Bahnhof.ZQV"
                                            << "Bahnhof.ZQV";
    // A save appends the ending even though a file "notiz" already exists in the folder.
    QTest::newRow("speichern, Datei ohne Endung vorhanden") << 1 << zqv << "notiz"
                                                            << "notiz.zqv";
    QTest::newRow("öffnen, neuer Name") << 0 << zqv << "Meine Anlage"
                                        << "Meine Anlage.zqv";
    // Opening takes the existing "notiz" as typed, because that name names a file.
    QTest::newRow("öffnen, Datei ohne Endung") << 0 << zqv << "notiz"
                                               << "notiz";
    QTest::newRow("öffnen, Plan") << 0 << QStringLiteral("PLT Dateien (*.plt)|*.plt|") << "Plan"
                                  << "Plan.plt";
    // "Sicherung" is a folder. Accepting moves into it and leaves the window open, and the test
    // then closes it.
    QTest::newRow("öffnen, Ordner") << 0 << zqv << "Sicherung"
                                    << "-";
    QTest::newRow("alle Dateien") << 1 << QStringLiteral("Alle|*.*|") << "Meine Anlage"
                                  << "Meine Anlage";
}

void TestDateiDialog::endungAngefuegt() {
    QFETCH(int, modus);
    QFETCH(QString, filter);
    QFETCH(QString, getippt);
    QFETCH(QString, gewaehlt);
    // The rows need a subfolder "Sicherung" and an empty file "notiz" without an ending in a fresh
    // folder.
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("Sicherung")));
    QFile notiz(ordner.filePath(QStringLiteral("notiz")));
    QVERIFY(notiz.open(QIODevice::WriteOnly));
    notiz.close();
    // Replaces the scripted handler with the real dialog; cleanup restores the start handler.
    installiereDateiDialog();
    bool nochOffen = false;
    // GetFileName does not return while the dialog is open, so only this queued callback can reach
    // it. It picks the visible QFileDialog among the top-level widgets.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                // "fileNameEdit" is the object name of the name field in Qt's widget-based file
                // dialog.
                d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(getippt);
                // A direct call runs accept's checks at once. If the window is still visible
                // afterwards, accept refused the name, and reject ends GetFileName with an empty
                // result.
                QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
                nochOffen = d->isVisible();
                if (nochOffen) d->reject();
            }
    });
    int abbruch = 0;
    const QString r = GetFileName(QString(), QStringLiteral("Datei"), abbruch, modus, filter,
                                  ordner.path() + QLatin1Char('/'));
    if (gewaehlt == QLatin1String("-")) {
        QVERIFY(nochOffen);
        QCOMPARE(r, QString());
        return;
    }
    // The expected name lies in the temporary folder, e.g. "Meine Anlage.zqv" there.
    QCOMPARE(r, ordner.filePath(gewaehlt));
}

void TestDateiDialog::echterDialogAbbrechen() {
    // The installed dialog, closed by the user without a choice, counts as cancel.
    installiereDateiDialog();
    QString titel;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                // Read before reject, this shows that the title argument becomes the window title.
                titel = d->windowTitle();
                d->reject();
            }
    });
    int abbruch = 0;
    const QString r = GetFileName(QString(), QStringLiteral("Daten importieren"), abbruch, 0,
                                  QStringLiteral("PLT Dateien (*.plt)|*.plt|"), QString());
    QCOMPARE(r, QString());
    QCOMPARE(abbruch, DateiDialogAbbruch);
    QCOMPARE(titel, QStringLiteral("Daten importieren"));
}

void TestDateiDialog::dialogUeberHauptfenster_data() {
    QTest::addColumn<QString>("aktiv"); // the active window when the dialog opens
    QTest::addColumn<QString>("eltern");
    QTest::newRow("Hauptfenster aktiv") << "haupt"
                                        << "haupt";
    // The help window stands beside the work and often keeps the focus.
    QTest::newRow("Hilfe aktiv") << "hilfe"
                                 << "haupt";
    // A dialog that asks for a file keeps the file dialog in front of it.
    QTest::newRow("anderer Dialog aktiv") << "dialog"
                                          << "dialog";
}

void TestDateiDialog::dialogUeberHauptfenster() {
    QFETCH(QString, aktiv);
    QFETCH(QString, eltern);
    QMainWindow haupt;
    QDialog dialog(&haupt);
    frmHelp* hilfe = frmHelp::instanz();
    // Maps the row names to windows. frmHelp is a shared instance that outlives the test, so it is
    // hidden again at the end.
    const QHash<QString, QWidget*> fenster{{"haupt", &haupt}, {"hilfe", hilfe}, {"dialog", &dialog}};
    // Reset to nullptr at the end because haupt is destroyed when this function returns, and later
    // dialogs must not be parented to it.
    setDateiDialogEltern(&haupt);
    haupt.show();
    dialog.show();
    hilfe->show();
    fenster[aktiv]->activateWindow();
    // Waits until the window system has really activated the window, since the parent is chosen
    // from the active window.
    QVERIFY(QTest::qWaitForWindowActive(fenster[aktiv]));
    const std::unique_ptr<QFileDialog> dlg =
        dateiDialogAnlegen({QString(), QStringLiteral("Anlage laden"), 1,
                            QStringLiteral("ZQV Dateien (*.zqv)|*.zqv|"), QString()});
    // An active help window still yields the main window. Another active dialog becomes the parent
    // itself, so the file dialog stays in front of it.
    QCOMPARE(dlg->parentWidget(), fenster[eltern]);
    hilfe->hide();
    setDateiDialogEltern(nullptr);
}

void TestDateiDialog::spaltenUngeschnitten() {
    // A project folder with a subfolder and a project file: every column of
    // the detail view has something to show.
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("Sicherung")));
    QFile datei(ordner.filePath(QStringLiteral("anlage.zqv")));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    // 123456 bytes gives the size column a formatted value, compared below with German formatting.
    datei.write(QByteArray(123456, 'x'));
    datei.close();

    QMainWindow haupt;
    // A fixed main-window size and place make the width and centring checks repeatable.
    haupt.setGeometry(40, 30, 700, 500);
    haupt.show();
    setDateiDialogEltern(&haupt);
    const std::unique_ptr<QFileDialog> dlg =
        dateiDialogAnlegen({QString(), QStringLiteral("Anlage laden"), 0,
                            QStringLiteral("ZQV Dateien (*.zqv)|*.zqv|"), ordner.path() + QLatin1Char('/')});
    // "treeView" is the object name of the detail view inside Qt's widget file dialog.
    auto* baum = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(baum);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    // QFileSystemModel fills in rows in the background, so this polls until both entries,
    // "Sicherung" and "anlage.zqv", are listed.
    QTRY_COMPARE(baum->model()->rowCount(baum->rootIndex()), 2);

    QHeaderView* kopf = baum->header();
    const QAbstractItemView* ansicht = baum; // its column size hints are public there
    // Four columns: name, size, type and modification date.
    QCOMPARE(kopf->count(), 4);
    const QStringList titel{"Name", "Größe", "Typ", "Änderungsdatum"};
    int summe = 0;
    for (int s = 0; s < 4; ++s) {
        QCOMPARE(baum->model()->headerData(s, Qt::Horizontal).toString(), titel[s]);
        // The header's caption and (names aside, which Qt elides in the
        // middle) every cell's text fit their column.
        QVERIFY2(kopf->sectionSize(s) >= kopf->sectionSizeHint(s), qPrintable(titel[s]));
        if (s > 0)
            QVERIFY2(kopf->sectionSize(s) >= ansicht->sizeHintForColumn(s),
                     qPrintable(titel[s] + QStringLiteral(": %1 < %2")
                                               .arg(kopf->sectionSize(s))
                                               .arg(ansicht->sizeHintForColumn(s))));
        // The sum of all column widths, which the view and the dialog must both be at least as
        // wide as.
        summe += kopf->sectionSize(s);
    }
    // All four columns in view at the opening size, none scrolled away.
    QVERIFY2(baum->viewport()->width() >= summe,
             qPrintable(QStringLiteral("%1 < %2").arg(baum->viewport()->width()).arg(summe)));
    QVERIFY(dlg->width() >= summe);
    // Widened, it still opens centred over the main window.
    QVERIFY(qAbs(dlg->frameGeometry().center().x() - haupt.frameGeometry().center().x()) <= 1);
    setDateiDialogEltern(nullptr);

    // Sizes and dates in the program's locale, not the system's.
    const auto* dateien =
        qobject_cast<QFileSystemModel*>(qobject_cast<QAbstractProxyModel*>(baum->model())->sourceModel());
    QVERIFY(dateien);
    QModelIndex zeile;
    // Row order follows the dialog's sorting, so both rows are searched for the project file.
    for (int r = 0; r < 2; ++r)
        if (baum->model()->index(r, 0, baum->rootIndex()).data() == QStringLiteral("anlage.zqv"))
            zeile = baum->model()->index(r, 0, baum->rootIndex());
    QVERIFY(zeile.isValid());
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // The date and size cells must match German formatting, e.g. a decimal comma in the size,
    // whatever the system locale is.
    QCOMPARE(zeile.siblingAtColumn(3).data().toString(),
             deutsch.toString(QFileInfo(datei).lastModified(), QLocale::ShortFormat));
    QCOMPARE(zeile.siblingAtColumn(1).data().toString(), deutsch.formattedDataSize(123456));
}

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(TestDateiDialog)
#include "test_dateidialog.moc"
