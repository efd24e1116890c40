// One rule for what a text box takes, whatever way the text arrives: typed,
// pasted by key or context menu, dropped, composed; editing keys always work,
// and undo and redo leave only text the rule takes.
#include "base/forms/eingabefilter.h"
#include "base/helpers.h"
#include "support/einfuegen.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

int checkTaste(int c) {
    // The number boxes of the extended functions: digits and "-".
    return (c >= '0' && c <= '9') || c == '-' || c == 8 ? c : 0;
}

// The whole-text patterns of the controller boxes: a number or "-"; a time
// with an optional ".0"/".5".
const char* muster(const QString& regel) {
    return regel == QLatin1String("Zahl") ? "-|[0-9]*" : "-|[0-9]*(\\.[05]?)?";
}

} // namespace

class TestEingabefilter : public QObject {
    Q_OBJECT

    std::unique_ptr<QLineEdit> m_f;

    QLineEdit* feld(const QString& regel, int laenge, const QString& vorher) {
        m_f = std::make_unique<QLineEdit>();
        if (laenge > 0) m_f->setMaxLength(laenge);
        if (regel == QLatin1String("Ziffern"))
            Eingabefilter(m_f.get(), Nur_Ziffern);
        else if (regel == QLatin1String("Minus"))
            Eingabefilter(m_f.get(), checkTaste);
        else if (regel == QLatin1String("Text"))
            Eingabefilter(m_f.get(), [](int c) { return c; });
        else
            Eingabefilter(
                m_f.get(), [](int c) { return c; }, QLatin1String(muster(regel)));
        m_f->setText(vorher);
        m_f->show();
        m_f->setFocus();
        m_f->end(false);
        return m_f.get();
    }

private slots:
    // Every way in meets the same rule: text with a refused character, or
    // that does not fit, is not taken at all; the box keeps what it showed.
    void einRegelFuerJedenWeg_data() {
        QTest::addColumn<int>("weg");
        QTest::addColumn<QString>("regel");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nachher");
        const QString vierzig(40, QLatin1Char('9'));
        const struct {
            const char* name;
            int weg;
        } wege[] = {{"Strg+V", StrgV},
                    {"Kontextmenü", Kontextmenue},
                    {"Ziehen", Ziehen},
                    {"Eingabemethode", Eingabemethode}};
        for (const auto& w : wege) {
            auto zeile = [&](const char* fall) {
                return &QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(w.name), QLatin1String(fall))));
            };
            *zeile("Ziffern 1.5") << w.weg << "Ziffern" << 4 << "7"
                                  << "1.5"
                                  << "7";
            *zeile("Ziffern -3") << w.weg << "Ziffern" << 4 << "7"
                                 << "-3"
                                 << "7";
            *zeile("Ziffern abc") << w.weg << "Ziffern" << 4 << "7"
                                  << "abc"
                                  << "7";
            *zeile("Ziffern 40 Stellen") << w.weg << "Ziffern" << 4 << "7" << vierzig << "7";
            *zeile("Ziffern passend") << w.weg << "Ziffern" << 4 << "7"
                                      << "123"
                                      << "7123";
            *zeile("Ziffern zu lang") << w.weg << "Ziffern" << 4 << "7"
                                      << "1234"
                                      << "7";
            *zeile("Ziffern Zeilenumbruch") << w.weg << "Ziffern" << 0 << "7"
                                            << "1\n2"
                                            << "7";
            *zeile("Minus 12.5") << w.weg << "Minus" << 0 << "-"
                                 << "12.5"
                                 << "-";
            *zeile("Minus -3") << w.weg << "Minus" << 0 << ""
                               << "-3"
                               << "-3";
            *zeile("Minus 40 Stellen ohne Grenze") << w.weg << "Minus" << 0 << "" << vierzig << vierzig;
            *zeile("Muster 1.5") << w.weg << "Muster" << 5 << ""
                                 << "1.5"
                                 << "1.5";
            *zeile("Muster 12.3") << w.weg << "Muster" << 5 << ""
                                  << "12.3"
                                  << "";
            *zeile("Muster -3") << w.weg << "Muster" << 5 << ""
                                << "-3"
                                << "";
            // No box takes a line break, a tab or a character the files
            // cannot hold; the others of Windows-1252 it takes.
            *zeile("Text Zeilenumbruch") << w.weg << "Text" << 0 << "Nord"
                                         << "\nSüd"
                                         << "Nord";
            *zeile("Text CR LF") << w.weg << "Text" << 0 << "Nord"
                                 << "\r\nSüd"
                                 << "Nord";
            *zeile("Text Tab") << w.weg << "Text" << 0 << "Nord"
                               << "\tSüd"
                               << "Nord";
            *zeile("Text Łódź") << w.weg << "Text" << 0 << "Nord"
                                << " Łódź"
                                << "Nord";
            *zeile("Text Windows-1252") << w.weg << "Text" << 0 << "Nord"
                                        << " Köln € „Süd“"
                                        << "Nord Köln € „Süd“";
        }
        // Typing drops each refused key on its own, as the key filters do;
        // Enter and Tab are no characters.
        QTest::newRow("Tippen, Ziffern 1.5") << int(Tippen) << "Ziffern" << 4 << "7"
                                             << "1.5"
                                             << "715";
        QTest::newRow("Tippen, Ziffern über die Länge") << int(Tippen) << "Ziffern" << 4 << "7"
                                                        << "12345"
                                                        << "7123";
        QTest::newRow("Tippen, Minus 1.5") << int(Tippen) << "Minus" << 0 << ""
                                           << "-1.5"
                                           << "-15";
        QTest::newRow("Tippen, Text Zeilenumbruch und Tab") << int(Tippen) << "Text" << 0 << "Nord"
                                                            << "\nS\tüd"
                                                            << "NordSüd";
        QTest::newRow("Tippen, Text Łódź") << int(Tippen) << "Text" << 0 << "Nord"
                                           << " Łódź"
                                           << "Nord ód";
        QTest::newRow("Tippen, Text Windows-1252") << int(Tippen) << "Text" << 0 << "Nord"
                                                   << " Köln €"
                                                   << "Nord Köln €";
    }
    void einRegelFuerJedenWeg() {
        QFETCH(int, weg);
        QFETCH(QString, regel);
        QFETCH(int, laenge);
        QFETCH(QString, vorher);
        QFETCH(QString, text);
        QFETCH(QString, nachher);
        QLineEdit* f = feld(regel, laenge, vorher);
        int bearbeitet = 0;
        connect(f, &QLineEdit::textEdited, f, [&] { ++bearbeitet; });
        QVERIFY(ankommen(f, Weg(weg), text));
        QCOMPARE(f->text(), nachher);
        // A refused arrival tells nobody of an edit.
        if (weg != Tippen && nachher == vorher) QCOMPARE(bearbeitet, 0);
        // Refusing leaves the box willing: the next good text is taken.
        if (regel != QLatin1String("Muster")) {
            f->end(false);
            QVERIFY(ankommen(f, Weg(weg), QStringLiteral("5")));
            QCOMPARE(f->text(), (nachher + QStringLiteral("5")).left(laenge > 0 ? laenge : 99));
        }
    }

    // Editing keys are no characters: Delete (also with the text 0x7F it
    // carries under X), Backspace, moving, selecting and undo work in a box
    // with any rule, also one whose program-set text its rule would refuse.
    void bearbeitungstasten_data() {
        QTest::addColumn<QString>("regel");
        QTest::addColumn<QString>("vorher");
        QTest::newRow("Ziffern") << "Ziffern"
                                 << "12";
        QTest::newRow("Minus") << "Minus"
                               << "12";
        QTest::newRow("Muster") << "Muster"
                                << "12";
    }
    void bearbeitungstasten() {
        QFETCH(QString, regel);
        QFETCH(QString, vorher);
        QLineEdit* f = feld(regel, 4, vorher);
        f->home(false);
        entfernenTaste(f);
        QCOMPARE(f->text(), QStringLiteral("2"));
        QTest::keyClick(f, Qt::Key_End);
        QTest::keyClick(f, Qt::Key_Backspace);
        QCOMPARE(f->text(), QString());
        QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f->text(), QStringLiteral("2"));
        QTest::keyClicks(f, QStringLiteral("3"));
        QTest::keyClick(f, Qt::Key_Left);
        QTest::keyClick(f, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(f->selectedText(), QStringLiteral("2"));
        QTest::keyClick(f, Qt::Key_Delete);
        QCOMPARE(f->text(), QStringLiteral("3"));
        // Undo and redo go back through what the box showed.
        f->undo();
        QCOMPARE(f->text(), QStringLiteral("23"));
        f->redo();
        QCOMPARE(f->text(), QStringLiteral("3"));
    }

    // Text the program puts into the box is shown as it is, and the box
    // still refuses the user's wrong characters afterwards (Qt stops
    // refusing once it thinks the box holds invalid input).
    void programmtextBleibt() {
        QLineEdit* f = feld(QStringLiteral("Ziffern"), 4, QStringLiteral("-"));
        QCOMPARE(f->text(), QStringLiteral("-"));
        QVERIFY(ankommen(f, StrgV, QStringLiteral("abc")));
        QCOMPARE(f->text(), QStringLiteral("-"));
        QVERIFY(ankommen(f, Kontextmenue, QStringLiteral("5")));
        QCOMPARE(f->text(), QStringLiteral("-5"));
        QVERIFY(ankommen(f, StrgV, QStringLiteral("x")));
        QCOMPARE(f->text(), QStringLiteral("-5"));
        // A longer text from the program is shown whole.
        f->setText(QStringLiteral("123456"));
        QCOMPARE(f->text(), QStringLiteral("123456"));
        // Over a selection a refused paste keeps the selected text.
        f->setText(QStringLiteral("12"));
        f->selectAll();
        QVERIFY(ankommen(f, StrgV, QStringLiteral("1.5")));
        QCOMPARE(f->text(), QStringLiteral("12"));
        QVERIFY(ankommen(f, StrgV, QStringLiteral("9")));
        QCOMPARE(f->text(), QStringLiteral("9"));
    }

    // Undo, redo and an input method leave only text the rule takes. Qt's
    // line edit can bring back what no change left: a blank where a
    // character arrived behind the end of the text, a NUL where a selection
    // was. The box keeps the text it showed before instead, and goes on
    // taking what the rule takes.
    void zurueckUndWieder_data() {
        QTest::addColumn<QString>("regel");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("nachher");
        QTest::newRow("Ziffern: 11, 0 eingefügt, zurück, zurück, wieder, 5")
            << "Ziffern"
            << "" << QStringList{"tippen 11", "einfuegen 0", "zurueck", "zurueck", "wieder", "tippen 5"}
            << "115";
        QTest::newRow("Ziffern: zurück, zurück, wieder, 5 der Eingabemethode")
            << "Ziffern"
            << "" << QStringList{"tippen 11", "einfuegen 0", "zurueck", "zurueck", "wieder", "methode 5"}
            << "115";
        // After the redo "02" shows with the cursor behind the 0: Backspace
        // takes the 0, undo brings it back.
        QTest::newRow("Zahl: 1 rückwärts gewählt, 0, zurück, wieder, Rücktaste, zurück")
            << "Zahl"
            << "12" << QStringList{"links",  "umschalt+links", "tippen 0", "zurueck",
                                   "wieder", "ruecktaste",     "zurueck"}
            << "02";
        QTest::newRow("Zahl: ersetzt, zurück, wieder, - eingefügt")
            << "Zahl"
            << "12" << QStringList{"methode 5 -1 1", "pos1", "rechts", "zurueck", "wieder", "einfuegen -"}
            << "15";
        QTest::newRow("Ziffern: Eingabemethode hinter dem Ende")
            << "Ziffern"
            << "12" << QStringList{"methode 5 3 0"} << "12";
        // A refused text after an undo and a redo (Ctrl+Shift+Z) leaves the
        // box as the redo left it, and so does every undo and redo after it.
        const QStringList zurueckWieder{"umschalt+links", "ruecktaste", "zurueck", "umschalt+wieder"};
        QTest::newRow("Ziffern: 2 gelöscht, zurück, wieder, a")
            << "Ziffern"
            << "12" << zurueckWieder + QStringList{"tippen a"} << "1";
        QTest::newRow("Ziffern: 2 gelöscht, zurück, wieder, Tab eingefügt")
            << "Ziffern"
            << "12" << zurueckWieder + QStringList{"einfuegen \t"} << "1";
        QTest::newRow("Ziffern: … Tab eingefügt, zurück, wieder")
            << "Ziffern"
            << "12" << zurueckWieder + QStringList{"einfuegen \t", "zurueck", "umschalt+wieder"} << "1";
        QTest::newRow("Ziffern: … Tab eingefügt, zurück, wieder (Strg+Y)")
            << "Ziffern"
            << "12" << zurueckWieder + QStringList{"einfuegen \t", "zurueck", "wieder"} << "1";
        QTest::newRow("Ziffern: … a, zurück, zurück, wieder, wieder")
            << "Ziffern"
            << "12"
            << zurueckWieder +
                   QStringList{"tippen a", "zurueck", "zurueck", "umschalt+wieder", "umschalt+wieder"}
            << "1";
        QTest::newRow("Text: … Zeilenumbruch eingefügt, zurück, wieder")
            << "Text"
            << "ab" << zurueckWieder + QStringList{"einfuegen \r\n", "zurueck", "umschalt+wieder"} << "a";
    }
    void zurueckUndWieder() {
        QFETCH(QString, regel);
        QFETCH(QString, vorher);
        QFETCH(QStringList, schritte);
        QFETCH(QString, nachher);
        QLineEdit* f = feld(regel, 4, vorher);
        const QRegularExpression nimmt(regel == QLatin1String("Zahl")   ? QStringLiteral("^(-|[0-9]{0,4})$")
                                       : regel == QLatin1String("Text") ? QStringLiteral("^[ -~]{0,4}$")
                                                                        : QStringLiteral("^[0-9]{0,4}$"));
        // The window hears of no text the rule refuses either.
        QStringList gemeldet;
        connect(f, &QLineEdit::textChanged, f, [&](const QString& t) { gemeldet << t; });
        for (const QString& s : schritte) {
            schritt(f, s);
            QVERIFY2(nimmt.match(f->text()).hasMatch(),
                     qPrintable(QStringLiteral("%1: \"%2\"").arg(s, f->text().toUtf8().toPercentEncoding())));
            for (const QString& t : std::exchange(gemeldet, {}))
                QVERIFY2(
                    nimmt.match(t).hasMatch(),
                    qPrintable(QStringLiteral("%1 meldet \"%2\"").arg(s, t.toUtf8().toPercentEncoding())));
        }
        QCOMPARE(f->text(), nachher);
    }

private:
    // One step of a user: "tippen 11", "einfuegen 0" (Ctrl+V), "methode 5"
    // (an input method's text, with the start and length of what it replaces
    // counted from the cursor), or a key by its name.
    static void schritt(QLineEdit* f, const QString& s) {
        const QStringList t = s.split(QLatin1Char(' '));
        const QString& w = t[0];
        if (w == QLatin1String("tippen")) {
            QTest::keyClicks(f, t[1]);
        } else if (w == QLatin1String("einfuegen")) {
            einfuegenIn(f, t[1], false);
        } else if (w == QLatin1String("methode")) {
            QInputMethodEvent e;
            e.setCommitString(t[1], t.value(2).toInt(), t.value(3).toInt());
            QApplication::sendEvent(f, &e);
        } else {
            static const struct {
                const char* name;
                Qt::Key taste;
                Qt::KeyboardModifiers mit;
            } tasten[] = {{"zurueck", Qt::Key_Z, Qt::ControlModifier},
                          {"wieder", Qt::Key_Y, Qt::ControlModifier},
                          {"umschalt+wieder", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                          {"links", Qt::Key_Left, Qt::NoModifier},
                          {"umschalt+links", Qt::Key_Left, Qt::ShiftModifier},
                          {"rechts", Qt::Key_Right, Qt::NoModifier},
                          {"pos1", Qt::Key_Home, Qt::NoModifier},
                          {"ruecktaste", Qt::Key_Backspace, Qt::NoModifier}};
            for (const auto& k : tasten)
                if (w == QLatin1String(k.name)) QTest::keyClick(f, k.taste, k.mit);
        }
    }
};

QTEST_MAIN(TestEingabefilter)
#include "test_eingabefilter.moc"
