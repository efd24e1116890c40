// Address, article and track input of universal-controller block cells.
#include "base/dialoge.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "plan/adressen.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "support/testsupport.h"
#include "unictl/forms/uni_adr.h"
#include "unictl/uniadr.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
void block(int x, int y) {
    Zelle(x, y).ElementIDX = int16_t(katalogIndex(840));
}
} // namespace

class TestUniAdr : public QObject {
    Q_OBJECT
private slots:
    void init();
    void speichern_data();
    void speichern();
    void formular();
    void okNachFehlenderWahlWiederFrei();
    void adresseNurZiffern();
};

void TestUniAdr::init() {
    loadTestCatalogueAndNewPlan();
    EditModus = 2;
    // A controller 12 / 45380 whose holding cell (4, 9) serves input 2.
    block(4, 9);
    XYZelle& h = Zelle(4, 9);
    h.ArtNr = 45380;
    h.LNCV[0] = 12;
    h.GleisIDX = 2;
    h.SenStat = 3;
    h.SenX = 4;
    h.SenY = 9;
    block(6, 6);
}

void TestUniAdr::speichern_data() {
    QTest::addColumn<QString>("adr");
    QTest::addColumn<int>("artikel");
    QTest::addColumn<int>("gleis");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<QList<int>>("zelle"); // SenStat, SenX, SenY, GleisIDX, ArtNr
    const QList<int> leer{0, 0, 0, 0, 0};
    QTest::newRow("further block of the controller")
        << "12" << 0 << 2 << int(UniAdrErgebnis::Gespeichert) << QList<int>{4, 4, 9, 3, 45380};
    QTest::newRow("same input twice") << "12" << 0 << 1 << int(UniAdrErgebnis::Doppelt) << leer;
    QTest::newRow("other article: own controller")
        << "12" << 1 << 1 << int(UniAdrErgebnis::Gespeichert) << QList<int>{3, 6, 6, 2, 45390};
    QTest::newRow("new address") << "30" << 0 << 0 << int(UniAdrErgebnis::Gespeichert)
                                 << QList<int>{3, 6, 6, 1, 45380};
    QTest::newRow("no article") << "12" << -1 << 0 << int(UniAdrErgebnis::OhneArtikel) << leer;
    QTest::newRow("no input") << "12" << 0 << -1 << int(UniAdrErgebnis::OhneEingang) << leer;
}

void TestUniAdr::speichern() {
    QFETCH(QString, adr);
    QFETCH(int, artikel);
    QFETCH(int, gleis);
    QFETCH(int, ergebnis);
    QFETCH(QList<int>, zelle);
    ScriptedMsgBox boxen({vbOK});
    QCOMPARE(int(Uni_Adr_Speichern(6, 6, adr, artikel, gleis)), ergebnis);
    const XYZelle& z = Zelle(6, 6);
    QCOMPARE((QList<int>{z.SenStat, z.SenX, z.SenY, z.GleisIDX, z.ArtNr}), zelle);
    if (ergebnis == int(UniAdrErgebnis::Doppelt)) {
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler"));
        QVERIFY(boxen.shown()[0].text.endsWith(QStringLiteral("an Position: 4, 9 !!")));
    }
    if (ergebnis == int(UniAdrErgebnis::Gespeichert)) {
        QCOMPARE(int(z.BETR), 20);
        QCOMPARE(int(Zelle(z.SenX, z.SenY).LNCV[0]), adr.toInt());
        QCOMPARE(PultAdr().textAt(18, 6), adr + QStringLiteral("/Gl.") + QString::number(gleis + 1));
        QCOMPARE(int(Geaendert), 1);
    } else {
        QCOMPARE(int(Geaendert), 0);
    }
}

void TestUniAdr::formular() {
    AktZelleX = 4;
    AktZelleY = 9;
    Uni_Adr::zeigen();
    Uni_Adr* d = Uni_Adr::instanz();
    auto* adr = d->findChild<QLineEdit*>(QStringLiteral("Adr_Txt1"));
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("OK_But"));
    QVERIFY(adr && ok);
    QCOMPARE(adr->text(), QStringLiteral("12"));
    QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("ArtNrOpt(0)"))->isChecked());
    QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("GleisNrOpt(1)"))->isChecked());

    // An unaddressed block: nothing chosen, OK refuses and waits for an article.
    AktZelleX = 6;
    AktZelleY = 6;
    Uni_Adr::zeigen();
    QCOMPARE(adr->text(), QStringLiteral("0"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!ok->isEnabled());
    auto* art = d->findChild<QRadioButton*>(QStringLiteral("ArtNrOpt(1)"));
    QTest::mouseClick(art, Qt::LeftButton, {}, QPoint(5, art->height() / 2));
    QVERIFY(ok->isEnabled());
    auto* gleis = d->findChild<QRadioButton*>(QStringLiteral("GleisNrOpt(3)"));
    QTest::mouseClick(gleis, Qt::LeftButton, {}, QPoint(5, gleis->height() / 2));
    adr->setText(QStringLiteral("7"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QCOMPARE(int(Zelle(6, 6).LNCV[0]), 7);
    QCOMPARE(int(Zelle(6, 6).ArtNr), 45390);
    QCOMPARE(int(Zelle(6, 6).GleisIDX), 4);
}

void TestUniAdr::okNachFehlenderWahlWiederFrei() {
    Uni_Adr* d = Uni_Adr::instanz();
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("OK_But"));
    auto* art = d->findChild<QRadioButton*>(QStringLiteral("ArtNrOpt(0)"));
    auto* gleis = d->findChild<QRadioButton*>(QStringLiteral("GleisNrOpt(2)"));

    // Article chosen, input missing: refused; choosing the input offers OK again.
    AktZelleX = 6;
    AktZelleY = 6;
    Uni_Adr::zeigen();
    QTest::mouseClick(art, Qt::LeftButton, {}, QPoint(5, art->height() / 2));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!ok->isEnabled());
    QTest::mouseClick(gleis, Qt::LeftButton, {}, QPoint(5, gleis->height() / 2));
    QVERIFY(ok->isEnabled());

    // A refusal does not carry over to the next block the form is opened for.
    Uni_Adr::zeigen();
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!ok->isEnabled());
    AktZelleX = 4;
    AktZelleY = 9;
    Uni_Adr::zeigen();
    QVERIFY(ok->isEnabled());
    d->hide();
}

void TestUniAdr::adresseNurZiffern() {
    Uni_Adr::zeigen();
    auto* adr = Uni_Adr::instanz()->findChild<QLineEdit*>(QStringLiteral("Adr_Txt1"));
    adr->clear();
    QTest::keyClicks(adr, QStringLiteral("1a-2"));
    QCOMPARE(adr->text(), QStringLiteral("12"));
    Uni_Adr::instanz()->hide();
}

QTEST_MAIN(TestUniAdr)
#include "test_uniadr.moc"
