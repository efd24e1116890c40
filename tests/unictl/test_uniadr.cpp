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

#include <QColor>
#include <QLineEdit>
#include <QPalette>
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
    void moduladresse_data();
    void moduladresse();
    void speichern_data();
    void speichern();
    void formular();
    void okNachFehlenderWahlWiederFrei();
    void adresseNurZiffern();
    void aktivierungZeigtDieZelleNeu();
    void okSchreibtDenGeoeffnetenBlock();
    void hauptzelleWechseltController_data();
    void hauptzelleWechseltController();
    void weitererBlockWirdHauptzelle();
    void alleinigerBlockBehaeltSeineWerte();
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
    // Before: 1 (6, 6) is the main cell of controller 20 (input 1) with a
    // further block on input 3 at (7, 7); 2 a block at (8, 8) holds address
    // 30 without the main cell's link, as a project written elsewhere has it.
    QTest::addColumn<int>("vorher");
    QTest::addColumn<QString>("gemeldet"); // the position the refusal names
    const QList<int> leer{0, 0, 0, 0, 0};
    const QString bei49 = QStringLiteral("4, 9");
    QTest::newRow("further block of the controller")
        << "12" << 0 << 2 << int(UniAdrErgebnis::Gespeichert) << QList<int>{4, 4, 9, 3, 45380} << 0 << bei49;
    QTest::newRow("same input twice") << "12" << 0 << 1 << int(UniAdrErgebnis::Doppelt) << leer << 0 << bei49;
    QTest::newRow("other article: own controller")
        << "12" << 1 << 1 << int(UniAdrErgebnis::Gespeichert) << QList<int>{3, 6, 6, 2, 45390} << 0 << bei49;
    QTest::newRow("new address") << "30" << 0 << 0 << int(UniAdrErgebnis::Gespeichert)
                                 << QList<int>{3, 6, 6, 1, 45380} << 0 << bei49;
    QTest::newRow("no article") << "12" << -1 << 0 << int(UniAdrErgebnis::OhneArtikel) << leer << 0 << bei49;
    QTest::newRow("no input") << "12" << 0 << -1 << int(UniAdrErgebnis::OhneEingang) << leer << 0 << bei49;
    // No address: a controller without one has no module file, and a save
    // would lose its values.
    QTest::newRow("empty box") << "" << 0 << 0 << int(UniAdrErgebnis::OhneAdresse) << leer << 0 << bei49;
    QTest::newRow("address 0") << "0" << 0 << 0 << int(UniAdrErgebnis::OhneAdresse) << leer << 0 << bei49;
    QTest::newRow("main cell given address 0")
        << "0" << 0 << 0 << int(UniAdrErgebnis::OhneAdresse) << QList<int>{3, 6, 6, 1, 45380} << 1 << bei49;
    // A main cell takes its further blocks along to its new address: the
    // input one of them has is the same block twice.
    const QList<int> haupt{3, 6, 6, 1, 45380};
    QTest::newRow("main cell onto its further block's input, new address")
        << "21" << 0 << 2 << int(UniAdrErgebnis::Doppelt) << haupt << 1 << QStringLiteral("7, 7");
    QTest::newRow("main cell onto its further block's input")
        << "20" << 0 << 2 << int(UniAdrErgebnis::Doppelt) << haupt << 1 << QStringLiteral("7, 7");
    QTest::newRow("main cell to a new address and another input")
        << "21" << 0 << 1 << int(UniAdrErgebnis::Gespeichert) << QList<int>{3, 6, 6, 2, 45380} << 1 << bei49;
    // No two cells write one module file.
    QTest::newRow("new main cell of a block's own address")
        << "30" << 0 << 0 << int(UniAdrErgebnis::Doppelt) << leer << 2 << QStringLiteral("8, 8");
    QTest::newRow("that address with the other article")
        << "30" << 1 << 0 << int(UniAdrErgebnis::Gespeichert) << QList<int>{3, 6, 6, 1, 45390} << 2 << bei49;
}

void TestUniAdr::speichern() {
    QFETCH(QString, adr);
    QFETCH(int, artikel);
    QFETCH(int, gleis);
    QFETCH(int, ergebnis);
    QFETCH(QList<int>, zelle);
    QFETCH(int, vorher);
    QFETCH(QString, gemeldet);
    if (vorher == 1) {
        XYZelle& h = Zelle(6, 6);
        h.ArtNr = 45380;
        h.LNCV[0] = 20;
        h.GleisIDX = 1;
        h.SenStat = 3;
        h.SenX = h.SenY = 6;
        block(7, 7);
        XYZelle& f = Zelle(7, 7);
        f.ArtNr = 45380;
        f.GleisIDX = 3;
        f.SenStat = 4;
        f.SenX = f.SenY = 6;
    } else if (vorher == 2) {
        block(8, 8);
        Zelle(8, 8).ArtNr = 45380;
        Zelle(8, 8).LNCV[0] = 30;
        Zelle(8, 8).GleisIDX = 1;
    }
    ScriptedMsgBox boxen({vbOK});
    QCOMPARE(int(Uni_Adr_Speichern(6, 6, adr, artikel, gleis)), ergebnis);
    const XYZelle& z = Zelle(6, 6);
    QCOMPARE((QList<int>{z.SenStat, z.SenX, z.SenY, z.GleisIDX, z.ArtNr}), zelle);
    if (ergebnis == int(UniAdrErgebnis::Doppelt)) {
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Fehler"));
        QVERIFY2(boxen.shown()[0].text.endsWith(QStringLiteral("an Position: ") + gemeldet +
                                                QStringLiteral(" !!")),
                 qPrintable(boxen.shown()[0].text));
    }
    if (ergebnis == int(UniAdrErgebnis::Gespeichert)) {
        QCOMPARE(int(z.BETR), 20);
        QCOMPARE(int(Zelle(z.SenX, z.SenY).LNCV[0]), adr.toInt());
        QCOMPARE(PultAdr().textAt(18, 6), adr + QStringLiteral("/Gl.") + QString::number(gleis + 1));
        QCOMPARE(int(Geaendert), 1);
    } else {
        QCOMPARE(int(Geaendert), 0);
    }
    if (ergebnis == int(UniAdrErgebnis::OhneAdresse)) {
        QCOMPARE(boxen.shown().size(), 0);
        QCOMPARE(int(z.LNCV[0]), vorher == 1 ? 20 : 0);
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
    // Address 0 and an empty box are refused as the address dialog refuses
    // them: the box turns red, the dialog stays, the block stays unaddressed.
    const auto rot = [adr] { return adr->palette().color(QPalette::Text) == QColor(255, 0, 0); };
    for (const QString& text : {QStringLiteral("0"), QString()}) {
        adr->setText(text);
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(d->isVisible());
        QVERIFY(ok->isEnabled());
        QVERIFY(rot());
        QCOMPARE((QList<int>{Zelle(6, 6).LNCV[0], Zelle(6, 6).ArtNr, Zelle(6, 6).SenStat}),
                 (QList<int>{0, 0, 0}));
        QCOMPARE(int(Geaendert), 0);
    }
    // Typing an address makes it black again.
    QTest::keyClicks(adr, QStringLiteral("7"));
    QVERIFY(!rot());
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

    // Loading leaves OK as it is: a refusal stays until an article is chosen,
    // also when the form is opened for the next block; an enabled OK stays so.
    Uni_Adr::zeigen();
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!ok->isEnabled());
    AktZelleX = 4;
    AktZelleY = 9;
    Uni_Adr::zeigen();
    QEvent aktiv(QEvent::WindowActivate);
    Zelle(4, 9).LNCV[0] = 13; // the cell changed: activation loads it anew
    QApplication::sendEvent(d, &aktiv);
    QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("Adr_Txt1"))->text(), QStringLiteral("13"));
    QVERIFY(!ok->isEnabled());
    QTest::mouseClick(art, Qt::LeftButton, {}, QPoint(5, art->height() / 2));
    QVERIFY(ok->isEnabled());
    Zelle(4, 9).LNCV[0] = 12;
    QApplication::sendEvent(d, &aktiv);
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

// Coming back to the dialog after the cell changed elsewhere shows the cell
// as it is now; coming back from its own message box keeps the entries.
void TestUniAdr::aktivierungZeigtDieZelleNeu() {
    AktZelleX = 4;
    AktZelleY = 9;
    Uni_Adr::zeigen();
    Uni_Adr* d = Uni_Adr::instanz();
    auto* adr = d->findChild<QLineEdit*>(QStringLiteral("Adr_Txt1"));
    adr->setText(QStringLiteral("99"));
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(d, &aktiv);
    QCOMPARE(adr->text(), QStringLiteral("99"));
    Zelle(4, 9).LNCV[0] = 15;
    QApplication::sendEvent(d, &aktiv);
    QCOMPARE(adr->text(), QStringLiteral("15"));
    QVERIFY(!(d->windowFlags() & Qt::WindowStaysOnTopHint));
    d->hide();
}

// A click on a cell without a form moves the current cell but leaves the
// open form alone: coming back to it shows its own block, and OK writes
// that block, never the cell clicked meanwhile.
void TestUniAdr::okSchreibtDenGeoeffnetenBlock() {
    AktZelleX = 4;
    AktZelleY = 9;
    Uni_Adr::zeigen();
    Uni_Adr* d = Uni_Adr::instanz();
    auto* adr = d->findChild<QLineEdit*>(QStringLiteral("Adr_Txt1"));
    adr->setText(QStringLiteral("21"));
    PultAdr().setRow(3 * 2 - 2);
    PultAdr().setCol(2);
    PultAdr_MouseDown(1, 0, 0, 0); // an empty cell
    QCOMPARE(AktZelleX, 2);
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(d, &aktiv);
    QCOMPARE(adr->text(), QStringLiteral("21"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OK_But")), Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QCOMPARE(int(Zelle(4, 9).LNCV[0]), 21);
    QCOMPARE(int(Zelle(2, 2).ArtNr), 0);
    QCOMPARE(int(Zelle(2, 2).LNCV[0]), 0);
}

// A main cell with a further block that leaves its controller (for another
// controller's address and article, or for another article) first hands the
// controller to that block: the block holds the values, the cell's own
// block values are cleared there, and the controller's other blocks follow.
void TestUniAdr::hauptzelleWechseltController_data() {
    QTest::addColumn<QString>("adr");
    QTest::addColumn<int>("artikel");
    QTest::addColumn<QList<int>>("zelle"); // SenStat, SenX, SenY of (4, 9) afterwards
    QTest::addColumn<bool>("abgegeben");
    QTest::newRow("another controller") << "30" << 0 << QList<int>{4, 8, 8} << true;
    QTest::newRow("another article") << "12" << 1 << QList<int>{3, 4, 9} << true;
    QTest::newRow("another address only: the blocks follow") << "31" << 0 << QList<int>{3, 4, 9} << false;
}

void TestUniAdr::hauptzelleWechseltController() {
    QFETCH(QString, adr);
    QFETCH(int, artikel);
    QFETCH(QList<int>, zelle);
    QFETCH(bool, abgegeben);
    // Controller 12 / 45380: main cell (4, 9) on input 2, further blocks (6, 6) and (7, 7).
    XYZelle& h = Zelle(4, 9);
    for (int n = 1; n <= LNCV_MAX; ++n)
        h.LNCV[n] = int16_t(n);
    for (int i : {6, 7}) {
        XYZelle& b = Zelle(i, i);
        b.ElementIDX = int16_t(katalogIndex(840));
        b.ArtNr = 45380;
        b.GleisIDX = int16_t(i - 5 == 1 ? 1 : 3);
        b.SenStat = 4;
        b.SenX = 4;
        b.SenY = 9;
    }
    // Controller 30 / 45380 with its main cell at (8, 8).
    block(8, 8);
    XYZelle& a = Zelle(8, 8);
    a.ArtNr = 45380;
    a.LNCV[0] = 30;
    a.GleisIDX = 1;
    a.SenStat = 3;
    a.SenX = a.SenY = 8;

    QCOMPARE(int(Uni_Adr_Speichern(4, 9, adr, artikel, 1)), int(UniAdrErgebnis::Gespeichert));
    const XYZelle& z = Zelle(4, 9);
    QCOMPARE((QList<int>{z.SenStat, z.SenX, z.SenY}), zelle);
    const XYZelle& b6 = Zelle(6, 6);
    const XYZelle& b7 = Zelle(7, 7);
    if (!abgegeben) {
        QCOMPARE((QList<int>{b6.SenStat, b6.SenX, b6.SenY, b7.SenX, b7.SenY}), (QList<int>{4, 4, 9, 4, 9}));
        QCOMPARE(int(z.LNCV[0]), adr.toInt());
        QCOMPARE(int(z.LNCV[55]), 55);
        return;
    }
    QCOMPARE((QList<int>{b6.SenStat, b6.SenX, b6.SenY}), (QList<int>{3, 6, 6}));
    QCOMPARE((QList<int>{b7.SenStat, b7.SenX, b7.SenY}), (QList<int>{4, 6, 6}));
    QCOMPARE(int(b6.LNCV[0]), 12);
    QCOMPARE(int(b6.LNCV[55]), 55);
    QCOMPARE(int(b6.LNCV[20]), 0); // the leaving block's values are not the controller's any more
    QCOMPARE(int(b6.LNCV[10]), 10);
    // A cell that became a controller of its own starts empty.
    if (z.SenStat == 3) {
        QCOMPARE(int(z.LNCV[0]), adr.toInt());
        QCOMPARE(int(z.LNCV[55]), 0);
    }
}

// A further block given an address of its own becomes a main cell with
// empty values, whatever its unused array held.
void TestUniAdr::weitererBlockWirdHauptzelle() {
    XYZelle& b = Zelle(6, 6);
    b.ArtNr = 45380;
    b.GleisIDX = 1;
    b.SenStat = 4;
    b.SenX = 4;
    b.SenY = 9;
    b.LNCV[10] = 99;
    b.LNCV[460] = 7;
    QCOMPARE(int(Uni_Adr_Speichern(6, 6, QStringLiteral("40"), 0, 0)), int(UniAdrErgebnis::Gespeichert));
    QCOMPARE((QList<int>{b.SenStat, b.SenX, b.SenY, b.LNCV[0], b.LNCV[10], b.LNCV[460]}),
             (QList<int>{3, 6, 6, 40, 0, 0}));
    QCOMPARE(int(Zelle(4, 9).LNCV[0]), 12);
}

// A controller of one block given another article stays itself: its
// values are kept.
void TestUniAdr::alleinigerBlockBehaeltSeineWerte() {
    Zelle(4, 9).LNCV[25] = 77;
    QCOMPARE(int(Uni_Adr_Speichern(4, 9, QStringLiteral("12"), 1, 1)), int(UniAdrErgebnis::Gespeichert));
    const XYZelle& z = Zelle(4, 9);
    QCOMPARE((QList<int>{z.SenStat, z.SenX, z.SenY, z.ArtNr, z.LNCV[0], z.LNCV[25]}),
             (QList<int>{3, 4, 9, 45390, 12, 77}));
}

// The controller's address as the plan and the module initialisation read
// it: any number the four-digit box holds, "-" and empty as 0.
void TestUniAdr::moduladresse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("adresse"); // -1: none
    QTest::newRow("-") << "-" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("12") << "12" << 12;
    QTest::newRow("5000") << "5000" << 5000;
    QTest::newRow("9999") << "9999" << 9999;
    QTest::newRow("10000") << "10000" << -1;
    QTest::newRow("40 digits") << QString(40, QLatin1Char('9')) << -1;
    QTest::newRow("-3") << "-3" << -1;
}

void TestUniAdr::moduladresse() {
    QFETCH(QString, text);
    QFETCH(int, adresse);
    const auto a = Uni_Moduladresse(text);
    QCOMPARE(a ? int(*a) : -1, adresse);
}

QTEST_MAIN(TestUniAdr)
#include "test_uniadr.moc"
