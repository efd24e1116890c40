// One rule for what a text box takes, whatever way the text arrives: typed,
// pasted by key or context menu, dropped, composed; editing keys always work.
#include "base/forms/eingabefilter.h"
#include "base/helpers.h"
#include "support/einfuegen.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <memory>

namespace {

enum Weg { Tippen, StrgV, Kontextmenue, Ziehen, Eingabemethode };

// Text arriving at the cursor of `f` the given way.
void ankommen(QLineEdit* f, Weg weg, const QString& text) {
    switch (weg) {
    case Tippen:
        QTest::keyClicks(f, text);
        break;
    case StrgV:
        einfuegenIn(f, text, false);
        break;
    case Kontextmenue:
        QVERIFY(einfuegenIn(f, text, true));
        break;
    case Ziehen: {
        QMimeData daten;
        daten.setText(text);
        // Dropped where the cursor stands.
        const QPoint p = f->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QDragEnterEvent rein(p, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f, &rein);
        QDragMoveEvent bewegen(p, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f, &bewegen);
        QDropEvent ablegen(QPointF(p), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f, &ablegen);
        break;
    }
    case Eingabemethode: {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(f, &e);
        break;
    }
    }
}

int checkTaste(int c) {
    // The number boxes of the extended functions: digits and "-".
    return (c >= '0' && c <= '9') || c == '-' || c == 8 ? c : 0;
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
        else
            Eingabefilter(
                m_f.get(), [](int c) { return c; }, QStringLiteral("-|[0-9]*(\\.[05]?)?"));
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
        }
        // Typing drops each refused key on its own, as the key filters do.
        QTest::newRow("Tippen, Ziffern 1.5") << int(Tippen) << "Ziffern" << 4 << "7"
                                             << "1.5"
                                             << "715";
        QTest::newRow("Tippen, Ziffern über die Länge") << int(Tippen) << "Ziffern" << 4 << "7"
                                                        << "12345"
                                                        << "7123";
        QTest::newRow("Tippen, Minus 1.5") << int(Tippen) << "Minus" << 0 << ""
                                           << "-1.5"
                                           << "-15";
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
        ankommen(f, Weg(weg), text);
        QCOMPARE(f->text(), nachher);
        // A refused arrival tells nobody of an edit.
        if (weg != Tippen && nachher == vorher) QCOMPARE(bearbeitet, 0);
        // Refusing leaves the box willing: the next good text is taken.
        if (regel != QLatin1String("Muster")) {
            f->end(false);
            ankommen(f, Weg(weg), QStringLiteral("5"));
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
        ankommen(f, StrgV, QStringLiteral("abc"));
        QCOMPARE(f->text(), QStringLiteral("-"));
        ankommen(f, Kontextmenue, QStringLiteral("5"));
        QCOMPARE(f->text(), QStringLiteral("-5"));
        ankommen(f, StrgV, QStringLiteral("x"));
        QCOMPARE(f->text(), QStringLiteral("-5"));
        // A longer text from the program is shown whole.
        f->setText(QStringLiteral("123456"));
        QCOMPARE(f->text(), QStringLiteral("123456"));
        // Over a selection a refused paste keeps the selected text.
        f->setText(QStringLiteral("12"));
        f->selectAll();
        ankommen(f, StrgV, QStringLiteral("1.5"));
        QCOMPARE(f->text(), QStringLiteral("12"));
        ankommen(f, StrgV, QStringLiteral("9"));
        QCOMPARE(f->text(), QStringLiteral("9"));
    }
};

QTEST_MAIN(TestEingabefilter)
#include "test_eingabefilter.moc"
