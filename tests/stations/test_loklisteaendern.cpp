// "Lokliste bearbeiten": the boxes follow the caller's list, add and remove
// their entries, respect the slot's capacity; OK takes over a typed address,
// the window frame does not.
#include "bhffixture.h"

#include "stations/forms/loklisteaendern.h"
#include "stations/lokliste.h"
#include "support/einfuegen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {
QStringList texte(const QListWidget& l) {
    QStringList t;
    for (int i = 0; i < l.count(); ++i)
        t << l.item(i)->text();
    return t;
}
} // namespace

class TestLokListeAendern : public QObject {
    Q_OBJECT
    std::unique_ptr<QListWidget> liste;
    LokListeAendern* f = nullptr;

    void oeffnen(QStringList inhalt, int katAnz = 15, bool ohneSender = false, int max = 8) {
        liste->clear();
        liste->addItems(inhalt);
        LokListeZiel = liste.get();
        LokListeKatAnz = katAnz;
        LokListeOhneSender = ohneSender;
        LokListeMax = max;
        LokListeAendern::zeigen();
        f = LokListeAendern::instanz();
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }

private slots:
    void init() { liste = std::make_unique<QListWidget>(); }
    void cleanup() {
        if (f) f->hide();
        LokListeZiel = nullptr;
        LokListeOffen = false;
    }

    void kaestenFolgenDerListe() {
        oeffnen({"Lok 3", "Zugkat. 2", "alle Züge", "Zugkat. 12"});
        QVERIFY(LokListeOffen);
        QCOMPARE(f->windowTitle(), QStringLiteral("Lokliste bearbeiten"));
        QVERIFY(f->ZugKatChk[0]->isChecked());
        QVERIFY(f->ZugKatChk[2]->isChecked());
        QVERIFY(f->ZugKatChk[12]->isChecked());
        QVERIFY(!f->ZugKatChk[1]->isChecked());
        QVERIFY(f->ZugKatChk[15]->isVisible());
        QVERIFY(!f->ZugKatChk[16]->isVisible());
        QCOMPARE(f->findChild<QCheckBox*>(QStringLiteral("ZugKatChk(16)"))->text(),
                 QStringLiteral("Züge ohne ZIDO/QUENDo Sender (nur mit Digitaldecoder)"));
        // At most four characters.
        f->LokAdrTxt->clear();
        tippen(f->LokAdrTxt, QStringLiteral("12345"));
        QCOMPARE(f->LokAdrTxt->text(), QStringLiteral("1234"));
        f->LokAdrTxt->clear();

        // The same window for a 4-category module: categories 5..15 go, and
        // the list loses the one still ticked from before.
        f->OK_But->click();
        oeffnen({"Zugkat. 12", "Lok 3"}, 4, true);
        for (int i = 5; i <= 15; ++i) {
            QVERIFY(!f->ZugKatChk[i]->isVisible());
            QVERIFY(!f->ZugKatChk[i]->isChecked());
        }
        QVERIFY(f->ZugKatChk[16]->isVisible());
        QCOMPARE(texte(*liste), QStringList{"Lok 3"});
        // A category above 4 that was not ticked before stays in the list.
        f->OK_But->click();
        oeffnen({"Zugkat. 9"}, 4);
        QCOMPARE(texte(*liste), QStringList{"Zugkat. 9"});
    }

    void kaestenFuegenHinzuUndEntfernen() {
        oeffnen({"Lok 3"}, 15, true);
        f->ZugKatChk[4]->click();
        f->ZugKatChk[0]->click();
        f->ZugKatChk[16]->click();
        QCOMPARE(texte(*liste), (QStringList{"Lok 3", "Zugkat. 4", "alle Züge", "Züge ohne ZIDO/QUENDo"}));
        f->ZugKatChk[4]->click();
        QCOMPARE(texte(*liste), (QStringList{"Lok 3", "alle Züge", "Züge ohne ZIDO/QUENDo"}));
    }

    void adresseUebernehmen() {
        oeffnen({});
        f->LokAdrTxt->setText(QStringLiteral("0"));
        f->Uebernehmen->click();
        QCOMPARE(liste->count(), 0);
        f->LokAdrTxt->setText(QStringLiteral("77"));
        f->Uebernehmen->click();
        f->Uebernehmen->click();
        QCOMPARE(texte(*liste), QStringList{"Lok 77"});
        QCOMPARE(f->LokAdrTxt->text(), QStringLiteral("77"));
        // OK takes over what is typed, then closes.
        f->LokAdrTxt->setText(QStringLiteral("78"));
        f->OK_But->click();
        QCOMPARE(texte(*liste), (QStringList{"Lok 77", "Lok 78"}));
        QVERIFY(!f->isVisible());
        QVERIFY(!LokListeOffen);
    }

    // Only a whole number of digits, 1..9999, is a locomotive address;
    // anything else adds nothing (neither "Lok 0" nor a rounded neighbour,
    // nor what a number with an exponent or letters would read as).
    void nurGanzeZahlenSindLoks_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("eintrag"); // empty: refused
        QTest::newRow("0.4") << "0.4"
                             << "";
        QTest::newRow("3.5") << "3.5"
                             << "";
        QTest::newRow("12.5") << "12.5"
                              << "";
        QTest::newRow("-3") << "-3"
                            << "";
        QTest::newRow("abc") << "abc"
                             << "";
        QTest::newRow("1e3") << "1e3"
                             << "";
        QTest::newRow("1d2") << "1d2"
                             << "";
        QTest::newRow("12ab") << "12ab"
                              << "";
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("10000") << "10000"
                               << "";
        QTest::newRow("leer") << ""
                              << "";
        QTest::newRow("3") << "3"
                           << "Lok 3";
        QTest::newRow("9999") << "9999"
                              << "Lok 9999";
    }
    void nurGanzeZahlenSindLoks() {
        QFETCH(QString, eingabe);
        QFETCH(QString, eintrag);
        oeffnen({});
        f->LokAdrTxt->setText(eingabe);
        f->Uebernehmen->click();
        QCOMPARE(texte(*liste), eintrag.isEmpty() ? QStringList{} : QStringList{eintrag});
        f->OK_But->click();
        QCOMPARE(texte(*liste), eintrag.isEmpty() ? QStringList{} : QStringList{eintrag});
    }

    // The address box takes digits only, however they come: the box shows
    // the number "übernehmen" takes, or keeps what it showed.
    void adresseNurZiffern_data() {
        QTest::addColumn<int>("weg");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("angezeigt");
        QTest::newRow("getippt 1e3") << int(Tippen) << "1e3"
                                     << "13";
        QTest::newRow("getippt 12ab") << int(Tippen) << "12ab"
                                      << "12";
        QTest::newRow("eingefügt 1d2") << int(StrgV) << "1d2"
                                       << "";
        QTest::newRow("Eingabemethode 1e3") << int(Eingabemethode) << "1e3"
                                            << "";
        QTest::newRow("eingefügt 250") << int(StrgV) << "250"
                                       << "250";
    }
    void adresseNurZiffern() {
        QFETCH(int, weg);
        QFETCH(QString, text);
        QFETCH(QString, angezeigt);
        oeffnen({});
        f->LokAdrTxt->clear();
        f->LokAdrTxt->setFocus();
        QVERIFY(ankommen(f->LokAdrTxt, Weg(weg), text));
        QCOMPARE(f->LokAdrTxt->text(), angezeigt);
        f->Uebernehmen->click();
        QCOMPARE(texte(*liste),
                 angezeigt.isEmpty() ? QStringList{} : QStringList{QStringLiteral("Lok ") + angezeigt});
    }

    // The bypass of a receiver holds 6 entries: the editor says so.
    void grenzeDesSlots() {
        oeffnen({"Lok 1", "Lok 2", "Lok 3", "Lok 4", "Lok 5", "Lok 6"}, 15, false, 6);
        ScriptedMsgBox boxen({vbOK, vbOK});
        f->LokAdrTxt->setText(QStringLiteral("7"));
        f->Uebernehmen->click();
        f->ZugKatChk[3]->click();
        QCOMPARE(boxen.shown().size(), 2);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Es können nur 6 Einträge gemacht werden!"));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung!"));
        QCOMPARE(boxen.shown()[0].stil, int(vbCritical | vbOKOnly));
        QCOMPARE(liste->count(), 6);
        QVERIFY(f->ZugKatChk[3]->isChecked()); // the box stays ticked
        // An entry already there is no new one, also in a full list.
        f->LokAdrTxt->setText(QStringLiteral("6"));
        f->Uebernehmen->click();
        QCOMPARE(boxen.shown().size(), 2);
    }

    void rahmenSchliesstOhneUebernahme() {
        oeffnen({"Lok 3"});
        f->LokAdrTxt->setText(QStringLiteral("44"));
        f->close();
        QVERIFY(!f->isVisible());
        QVERIFY(!LokListeOffen);
        QCOMPARE(texte(*liste), QStringList{"Lok 3"});
        oeffnen({"Lok 3"});
        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QVERIFY(!LokListeOffen);
        QCOMPARE(LokListeAendern::instanz(), f); // created once
    }
};

QTEST_MAIN(TestLokListeAendern)
#include "test_loklisteaendern.moc"
