// Every filtered number box of the program's dialogs (address entry,
// settings, port and first start, module initialisation, universal
// controller, route editor, loco list, automation functions, options sheet,
// stations' managers) takes pasted and dropped text by the same rule as
// typed text, and its editing keys work. The extended-function windows have
// their own table in tests/extfunc/test_erwfenster.cpp.
#include "app/forms/adreingabe.h"
#include "app/forms/erststart.h"
#include "automation/forms/optionen.h"
#include "automation/forms/zidausfahrm.h"
#include "automation/forms/zidbahnhofsgleis.h"
#include "automation/forms/zidfunktion.h"
#include "automation/forms/zidumfahrgleis.h"
#include "automation/forms/zusschaltfkt.h"
#include "loconet/forms/comportform.h"
#include "loconet/forms/zid_init.h"
#include "plan/forms/grundeinstellungen.h"
#include "routes/forms/fastrchg.h"
#include "routes/forms/fastredit.h"
#include "stations/forms/loklisteaendern.h"
#include "stations/forms/zidausfallg.h"
#include "stations/forms/zidbahnhof.h"
#include "stations/forms/zideinfallg.h"
#include "support/einfuegen.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"
#include "unictl/forms/uni_adr.h"
#include "unictl/forms/uni_block.h"
#include "unictl/forms/uni_grundeinst.h"
#include "unictl/forms/uni_manager_fst.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// How a box judges text: digits only, the controller's whole-text forms
// (a number or "-"; a time with an optional ".0"/".5", or ",0"/",5"), or any
// character the boxes take (the automation boxes judge the value, not the
// characters).
enum Art { Ziffern, UniZahl, UniZeit, Zeichen };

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
        {"Zid_Aufenthalt", "AufenthaltsZeitTxt", Zeichen, 3},
        {"Zid_Aufenthalt", "SigAdrTxt", Zeichen, 4},
        {"Zid_Blockstrecke", "SigAdr3Txt", Zeichen, 4},
        {"ZusSchaltfkt", "SigAdrTxt(1)", Zeichen, 4},
        {"Zid_Umfahrgleis", "ZIDAdrTxt", Zeichen, 4},
        {"Zid_Ausfahrm", "SigAdrTxt", Zeichen, 4},
        {"Optionen", "BlockStatRMAdrTxt", Zeichen, 4},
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
    if (name == QLatin1String("Zid_Aufenthalt")) return new Zid_Funktion(2);
    if (name == QLatin1String("Zid_Blockstrecke")) return new Zid_Funktion(3);
    if (name == QLatin1String("ZusSchaltfkt")) return new ZusSchaltfkt;
    if (name == QLatin1String("Zid_Umfahrgleis")) return new Zid_Umfahrgleis;
    if (name == QLatin1String("Zid_Ausfahrm")) return new Zid_Ausfahrm;
    if (name == QLatin1String("Optionen")) return new Optionen;
    return nullptr;
}

// Whether the box takes the whole text `neu`, by its own rule.
bool nimmtGanz(const Box& b, const QString& neu) {
    if (b.laenge > 0 && neu.size() > b.laenge) return false;
    // No box takes a control character or one the files cannot hold.
    static const QRegularExpression zeichen(QStringLiteral("^[\\x20-\\x7E\\xA0-\\xFF]*$"));
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]*$"));
    static const QRegularExpression zeit(QStringLiteral("^(-|[0-9]*([.,][05]?)?)$"));
    return (b.art == UniZeit ? zeit : b.art == Zeichen ? zeichen : ziffern).match(neu).hasMatch();
}
// Whether the box takes `text` at the end of "7".
bool nimmt(const Box& b, const QString& text) {
    return nimmtGanz(b, QStringLiteral("7") + text);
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
            for (Weg weg : {StrgV, Kontextmenue, Ziehen})
                QTest::newRow(qPrintable(QStringLiteral("%1.%2, %3")
                                             .arg(QLatin1String(l[i].fenster), QLatin1String(l[i].name),
                                                  QString::fromUtf8(wegName(weg)))))
                    << i << int(weg);
    }
    // A pasted or dropped text the box's rule refuses is not taken at all;
    // one it takes comes in as typed.
    void einfuegen() {
        QFETCH(int, box);
        QFETCH(int, weg);
        const Box b = boxen()[box];
        ScriptedMsgBox meldungen;
        meldungen.answerTheRestWithDefaults();
        for (const QString& text :
             {QStringLiteral("1.5"), QStringLiteral("12.5"), QStringLiteral("-3"), QStringLiteral("abc"),
              QString(40, QLatin1Char('9')), QStringLiteral("\t"), QStringLiteral("\r\n"), QString(QChar(1)),
              QStringLiteral("Ł"), QStringLiteral("3")}) {
            QLineEdit* e = this->box(b);
            QVERIFY(e);
            QVERIFY(ankommen(e, Weg(weg), text));
            const QString erwartet = nimmt(b, text) ? QStringLiteral("7") + text : QStringLiteral("7");
            QVERIFY2(e->text() == erwartet, qPrintable(QStringLiteral("%1: \"%2\"").arg(text, e->text())));
        }
    }

    // Every text box of every dialog that has one judges what comes into it
    // by the one rule, whatever else it checks.
    void jedesFeldHatSeineRegel() {
        std::vector<std::unique_ptr<QDialog>> fenster;
        for (const char* n :
             {"AdrEingabe", "Grundeinstellungen", "ComPortForm", "Erststart", "LokListeAendern", "Zid_Init",
              "Uni_Adr", "Uni_Block", "Uni_Grundeinst", "FaStrNrForm", "FaStrRmForm", "FaStrChgForm",
              "Zid_Aufenthalt", "Zid_Blockstrecke", "ZusSchaltfkt", "Zid_Umfahrgleis", "Zid_Ausfahrm",
              "Optionen"})
            fenster.emplace_back(neuesFenster(QLatin1String(n)));
        fenster.emplace_back(new Zid_Funktion(0));
        fenster.emplace_back(new Zid_Funktion(1));
        fenster.emplace_back(new Zid_Bahnhofsgleis);
        fenster.emplace_back(new Zid_Bahnhof);
        fenster.emplace_back(new Zid_Einf_allg);
        fenster.emplace_back(new Zid_Ausf_allg);
        std::vector<QDialog*> alle;
        for (const auto& f : fenster)
            alle.push_back(f.get());
        // The controller's manager windows exist once each, for the program.
        alle.push_back(Uni_Manager_Fst::instanz(UniManagerSeite::Einfahrt));
        alle.push_back(Uni_Manager_Fst::instanz(UniManagerSeite::Ausfahrt));
        int felder = 0;
        for (QDialog* f : alle) {
            QVERIFY(f);
            for (QLineEdit* e : f->findChildren<QLineEdit*>()) {
                ++felder;
                QVERIFY2(e->validator(), qPrintable(f->objectName() + QLatin1Char('.') + e->objectName()));
            }
        }
        QVERIFY(felder > 50);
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
        QCOMPARE(e->text(), nimmtGanz(boxen()[box], QStringLiteral("2a")) ? QStringLiteral("2a4")
                                                                          : QStringLiteral("24"));
    }
};

QTEST_MAIN(TestEingabefelder)
#include "test_eingabefelder.moc"
