// Every filtered number box of the program's dialogs (address entry,
// settings, port and first start, module initialisation, universal
// controller, route editor, loco list) takes pasted text by the same rule
// as typed text, and its editing keys work. The extended-function windows have their own table in
// tests/extfunc/test_erwfenster.cpp.
#include "app/forms/adreingabe.h"
#include "app/forms/erststart.h"
#include "loconet/forms/comportform.h"
#include "loconet/forms/zid_init.h"
#include "plan/forms/grundeinstellungen.h"
#include "routes/forms/fastrchg.h"
#include "routes/forms/fastredit.h"
#include "stations/forms/loklisteaendern.h"
#include "support/einfuegen.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"
#include "unictl/forms/uni_adr.h"
#include "unictl/forms/uni_block.h"
#include "unictl/forms/uni_grundeinst.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// How a box judges text: digits only, or the controller's whole-text forms
// (a number or "-"; a time with an optional ".0"/".5").
enum Art { Ziffern, UniZahl, UniZeit };

struct Box {
    const char* fenster;
    const char* name;
    Art art;
    int laenge; // 0: no limit
};

QList<Box> boxen() {
    return {
        {"AdrEingabe", "Adr_Txt1", Ziffern, 4},
        {"AdrEingabe", "Adr_Txt2", Ziffern, 4},
        {"AdrEingabe", "Adr_Txt3", Ziffern, 4},
        {"Grundeinstellungen", "FeldAnzX", Ziffern, 3},
        {"Grundeinstellungen", "FeldAnzY", Ziffern, 3},
        {"Grundeinstellungen", "Geschw_Txt", Ziffern, 5},
        {"Grundeinstellungen", "AutomZeitTxt", Ziffern, 5},
        {"Grundeinstellungen", "StartupZeitTxt", Ziffern, 5},
        {"ComPortForm", "ComPortNr_Txt", Ziffern, 0},
        {"Erststart", "ComPortNr_Txt", Ziffern, 0},
        {"LokListeAendern", "LokAdrTxt", Ziffern, 4},
        {"Zid_Init", "Adr_Txt1", Ziffern, 0},
        {"Zid_Init", "Adr_Txt2", Ziffern, 0},
        {"Uni_Adr", "Adr_Txt1", Ziffern, 4},
        {"Uni_Block", "SigAdrTxt", UniZahl, 4},
        {"Uni_Block", "SigAdr2Txt", UniZahl, 4},
        {"Uni_Block", "SigAdr3Txt", UniZahl, 4},
        {"Uni_Block", "BlkZidADr_Txt", UniZahl, 4},
        {"Uni_Block", "BlkStZeit_Txt", UniZeit, 5},
        {"Uni_Block", "BlkStAdr_Txt(0)", UniZahl, 4},
        {"Uni_Block", "BlkStAdr_Txt(1)", UniZahl, 4},
        {"Uni_Block", "WartezeitTxt", UniZeit, 5},
        {"Uni_Block", "AbschaltMag_Txt", UniZahl, 4},
        {"Uni_Grundeinst", "StartupZeitTxt", UniZeit, 5},
        {"Uni_Grundeinst", "PwrOffAdrTxt", UniZahl, 4},
        {"Uni_Grundeinst", "ClrZustTxt", UniZahl, 4},
        {"Uni_Grundeinst", "StellzeitTxt", UniZahl, 3},
        {"FaStrNrForm", "FSTNrTxt", Ziffern, 5},
        {"FaStrRmForm", "FSTRMAdrTxt", Ziffern, 5},
        {"FaStrChgForm", "MagAdrTxt", Ziffern, 4},
        {"FaStrChgForm", "PauseTxt", Ziffern, 3},
    };
}

QDialog* neuesFenster(const QString& name) {
    if (name == QLatin1String("AdrEingabe")) return new AdrEingabe;
    if (name == QLatin1String("Grundeinstellungen")) return new Grundeinstellungen;
    if (name == QLatin1String("ComPortForm")) return new ComPortForm;
    if (name == QLatin1String("Erststart")) return new Erststart;
    if (name == QLatin1String("LokListeAendern")) return new LokListeAendern;
    if (name == QLatin1String("Zid_Init")) return new Zid_Init;
    if (name == QLatin1String("Uni_Adr")) return new Uni_Adr;
    if (name == QLatin1String("Uni_Block")) return new Uni_Block;
    if (name == QLatin1String("Uni_Grundeinst")) return new Uni_Grundeinst;
    if (name == QLatin1String("FaStrNrForm")) return new FaStrNrForm;
    if (name == QLatin1String("FaStrRmForm")) return new FaStrRmForm;
    if (name == QLatin1String("FaStrChgForm")) return new FaStrChgForm;
    return nullptr;
}

// Whether the box takes `text` at the end of "7", by its own rule.
bool nimmt(const Box& b, const QString& text) {
    const QString neu = QStringLiteral("7") + text;
    if (b.laenge > 0 && neu.size() > b.laenge) return false;
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]*$"));
    static const QRegularExpression zeit(QStringLiteral("^(-|[0-9]*(\\.[05]?)?)$"));
    return (b.art == UniZeit ? zeit : ziffern).match(neu).hasMatch();
}

} // namespace

class TestEingabefelder : public QObject, MitHauptfenster {
    Q_OBJECT

    std::unique_ptr<QDialog> m_d;

    QLineEdit* box(const Box& b) {
        m_d.reset(neuesFenster(QLatin1String(b.fenster)));
        if (!m_d) return nullptr;
        auto* e = m_d->findChild<QLineEdit*>(QLatin1String(b.name));
        if (!e) return nullptr;
        // The box as the user meets it: enabled, with a value in it.
        e->setEnabled(true);
        e->setText(QStringLiteral("7"));
        e->setFocus();
        e->end(false);
        return e;
    }

private slots:
    void init() { QVERIFY(fensterAuf()); }
    void cleanup() {
        m_d.reset();
        fensterZu();
    }

    void einfuegen_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("weg");
        const QList<Box> l = boxen();
        for (int i = 0; i < l.size(); ++i)
            for (int weg : {int(StrgV), int(Kontextmenue)})
                QTest::newRow(qPrintable(
                    QStringLiteral("%1.%2, %3")
                        .arg(QLatin1String(l[i].fenster), QLatin1String(l[i].name),
                             weg == StrgV ? QStringLiteral("Strg+V") : QStringLiteral("Kontextmenü"))))
                    << i << weg;
    }
    // A pasted text the box's rule refuses is not taken at all; one it
    // takes comes in as typed.
    void einfuegen() {
        QFETCH(int, box);
        QFETCH(int, weg);
        const Box b = boxen()[box];
        ScriptedMsgBox meldungen;
        meldungen.answerTheRestWithDefaults();
        for (const QString& text :
             {QStringLiteral("1.5"), QStringLiteral("12.5"), QStringLiteral("-3"), QStringLiteral("abc"),
              QString(40, QLatin1Char('9')), QStringLiteral("3")}) {
            QLineEdit* e = this->box(b);
            QVERIFY(e);
            QVERIFY(einfuegenIn(e, text, weg == Kontextmenue));
            const QString erwartet = nimmt(b, text) ? QStringLiteral("7") + text : QStringLiteral("7");
            QVERIFY2(e->text() == erwartet, qPrintable(QStringLiteral("%1: \"%2\"").arg(text, e->text())));
        }
    }

    // Delete (with the text 0x7F it carries under X) and Backspace.
    void bearbeitungstasten_data() {
        QTest::addColumn<int>("box");
        const QList<Box> l = boxen();
        for (int i = 0; i < l.size(); ++i)
            QTest::newRow(qPrintable(
                QStringLiteral("%1.%2").arg(QLatin1String(l[i].fenster), QLatin1String(l[i].name))))
                << i;
    }
    void bearbeitungstasten() {
        QFETCH(int, box);
        ScriptedMsgBox meldungen;
        meldungen.answerTheRestWithDefaults();
        QLineEdit* e = this->box(boxen()[box]);
        QVERIFY(e);
        e->setText(QStringLiteral("123"));
        QTest::keyClick(e, Qt::Key_Home);
        entfernenTaste(e);
        QCOMPARE(e->text(), QStringLiteral("23"));
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QStringLiteral("2"));
        QTest::keyClicks(e, QStringLiteral("a4"));
        QCOMPARE(e->text(), QStringLiteral("24"));
    }
};

QTEST_MAIN(TestEingabefelder)
#include "test_eingabefelder.moc"
