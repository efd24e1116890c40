// The address dialog and the question for address 1 or 2, driven through
// their controls as a user would.
#include "app/forms/adreingabe.h"
#include "base/dialoge.h"
#include "base/globals.h"
#include "base/katalog.h"
#include "plan/adressen.h"
#include "plan/forms/adr12_abfrage.h"
#include "plan/gridstate.h"
#include "plan/plancells.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Turns grid cell (x, y) into catalogue element art by storing that art's catalogue index. The
// cell comes back by reference, so callers set addresses on the same object the dialog later reads
// and writes.
XYZelle& setze(int x, int y, int art) {
    XYZelle& z = Zelle(x, y);
    z.ElementIDX = int16_t(katalogIndex(art));
    return z;
}

// Finds a named child control. A missing name aborts the whole run through qFatal instead of
// returning null, so a renamed control fails loudly rather than crashing later.
template <typename T> T* kind(QWidget* w, const char* name) {
    T* t = w->findChild<T*>(QLatin1String(name));
    if (!t) qFatal("control %s missing", name);
    return t;
}
} // namespace

// Each test opens the single dialog instance on a prepared cell and drives its controls with QTest
// key and mouse events. It then checks the cell's fields, the Geaendert flag and whether the
// dialog is still visible. Each slot ending in _data supplies rows to the test of the same name.
class TestAdrEingabe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void speichertMagnetartikel_data();
    void speichertMagnetartikel();
    void grenzen_data();
    void grenzen();
    void enterBeiGesperrtemOk();
    void zuGrossInAnderemFeld();
    void neueZelleMitGleichemText();
    void empfaengerMitArtikel();
    void artikelAuswahlBeimOeffnen();
    void moduladresseAbgelehnt_data();
    void moduladresseAbgelehnt();
    void eingang2StartetWarten();
    void andereArtBehaeltLayout();
    void adr12Abfrage();
    void okSchreibtDieGeoeffneteZelle();

private:
    // Set by oeffnen, or taken directly from the instance when a test opens the dialog another
    // way; cleanup hides it so an open dialog does not carry over into the next test.
    AdrEingabe* dlg = nullptr;
    // Opens the dialog the way the application does: the current-cell globals are set first,
    // because zeigen reads the cell at AktZelleX/AktZelleY. The instance pointer is fetched after
    // zeigen so that it refers to the dialog just shown.
    void oeffnen(int x, int y) {
        AktZelleX = x;
        AktZelleY = y;
        AdrEingabe::zeigen();
        dlg = AdrEingabe::instanz();
    }
    // Address fields are named Adr_Txt1 to Adr_Txt3, so i is 1-based.
    QLineEdit* feld(int i) {
        return kind<QLineEdit>(dlg, QByteArray("Adr_Txt" + QByteArray::number(i)).constData());
    }
    QPushButton* ok() { return kind<QPushButton>(dlg, "OK_But"); }
};

void TestAdrEingabe::initTestCase() {
    AdressFormulare_einrichten(nullptr);
}

// Every test starts from a freshly loaded catalogue and a new plan. Eing2Wartet is cleared so that
// eingang2StartetWarten can see OK set it.
void TestAdrEingabe::init() {
    loadTestCatalogueAndNewPlan();
    EditModus = 2;
    Eing2Wartet = false;
}

void TestAdrEingabe::cleanup() {
    if (dlg) dlg->hide();
    // Drops the hook that empfaengerMitArtikel installs, because its lambda captures a local of
    // that test by reference.
    AdrGet_Zido_Version = nullptr;
}

// An empty string in beschriftung or felder means the matching label or field must be hidden;
// artikelliste is the expected visibility of the article combo box.
void TestAdrEingabe::layout_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QStringList>("beschriftung"); // Label1..3, "" = hidden
    QTest::addColumn<QStringList>("felder");       // Adr_Txt1..3, "" = hidden
    QTest::addColumn<bool>("artikelliste");
    const QString m = QStringLiteral("Magnetartikeladresse");
    // layout stores ADR1..3 = 11, 12, 13 and LNCV[0..1] = 21, 22, so each expected text shows
    // which stored value a field displays. For example, the distant-signal row expects 12, which
    // is ADR2.
    QTest::newRow("turnout") << 101 << m << QStringList{"Magnetart.-Adresse:", "", ""}
                             << QStringList{"11", "", ""} << false;
    QTest::newRow("two addresses") << 201 << m
                                   << QStringList{"Magnetart.-Adresse1:", "Magnetart.-Adresse2:", ""}
                                   << QStringList{"11", "12", ""} << false;
    QTest::newRow("shunting signal shows ADR3")
        << 521 << m << QStringList{"Hautsignal-Adresse:", "Rangiersignal-Adr.:", ""}
        << QStringList{"11", "13", ""} << false;
    QTest::newRow("signal with three addresses")
        << 531 << m << QStringList{"Hautsignal-Adresse:", "Vorsignal-Adresse:", "Rangiersignal-Adr.:"}
        << QStringList{"11", "12", "13"} << false;
    QTest::newRow("distant signal shows ADR2")
        << 551 << m << QStringList{"Magnetart.-Adresse:", "", ""} << QStringList{"12", "", ""} << false;
    QTest::newRow("receiver") << 802 << QStringLiteral("ZIDO/QUENDo-Empfänger Adresse")
                              << QStringList{"Moduladresse:", "Art.Nr.:", ""} << QStringList{"21", "", ""}
                              << true;
    QTest::newRow("input 2 shows LNCV 1")
        << 831 << QStringLiteral("ZIDO/QUENDo-Empfänger Adresse")
        << QStringList{"Moduladresse:", "Art.Nr.:", ""} << QStringList{"22", "", ""} << true;
}

void TestAdrEingabe::layout() {
    QFETCH(int, art);
    QFETCH(QString, titel);
    QFETCH(QStringList, beschriftung);
    QFETCH(QStringList, felder);
    QFETCH(bool, artikelliste);
    XYZelle& z = setze(4, 5, art);
    z.ADR1 = 11;
    z.ADR2 = 12;
    z.ADR3 = 13;
    z.LNCV[0] = 21;
    z.LNCV[1] = 22;
    oeffnen(4, 5);
    QCOMPARE(dlg->windowTitle(), titel);
    for (int i = 1; i <= 3; ++i) {
        auto* l = kind<QLabel>(dlg, QByteArray("Label" + QByteArray::number(i)).constData());
        // A label's text is compared only when it is visible; hidden controls keep whatever text
        // they had.
        QCOMPARE(l->isVisible(), !beschriftung[i - 1].isEmpty());
        if (l->isVisible()) QCOMPARE(l->text(), beschriftung[i - 1]);
        QCOMPARE(feld(i)->isVisible(), !felder[i - 1].isEmpty());
        if (feld(i)->isVisible()) QCOMPARE(feld(i)->text(), felder[i - 1]);
    }
    QCOMPARE(kind<QComboBox>(dlg, "ArtNrCb")->isVisible(), artikelliste);
    QVERIFY(ok()->isEnabled());
}

// Cells start with ADR1..3 = 1, 2, 3 and adr is the expected triple after OK. In the
// shunting-signal row, 100 and 102 are typed into two fields and the result is ADR1 = 100, ADR3 =
// 102 with ADR2 still 2, so the second field writes ADR3 for that art.
void TestAdrEingabe::speichertMagnetartikel_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<QStringList>("eingabe");
    QTest::addColumn<QList<int>>("adr");
    QTest::newRow("turnout 1") << 101 << QStringList{"1", "", ""} << QList<int>{1, 2, 3};
    QTest::newRow("turnout 2047") << 101 << QStringList{"2047", "", ""} << QList<int>{2047, 2, 3};
    QTest::newRow("empty field stores 0") << 101 << QStringList{"", "", ""} << QList<int>{0, 2, 3};
    QTest::newRow("shunting signal") << 521 << QStringList{"100", "102", ""} << QList<int>{100, 2, 102};
    QTest::newRow("three addresses") << 531 << QStringList{"100", "101", "102"} << QList<int>{100, 101, 102};
    QTest::newRow("distant signal") << 551 << QStringList{"77", "", ""} << QList<int>{1, 77, 3};
}

void TestAdrEingabe::speichertMagnetartikel() {
    QFETCH(int, art);
    QFETCH(QStringList, eingabe);
    QFETCH(QList<int>, adr);
    XYZelle& z = setze(2, 3, art);
    z.ADR1 = 1;
    z.ADR2 = 2;
    z.ADR3 = 3;
    oeffnen(2, 3);
    // Only visible fields are typed into; the addresses behind hidden fields must stay as stored.
    for (int i = 1; i <= 3; ++i)
        if (feld(i)->isVisible()) {
            feld(i)->clear();
            QTest::keyClicks(feld(i), eingabe[i - 1]);
        }
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE((QList<int>{z.ADR1, z.ADR2, z.ADR3}), adr);
    QVERIFY(!dlg->isVisible());
    // Only a changed address marks the project modified.
    QCOMPARE(Geaendert != 0, adr != (QList<int>{1, 2, 3}));
}

// The boundaries are the largest accepted value and one above it: 2047/2048 for a turnout, and
// 4096/4097 for a receiver's module address.
void TestAdrEingabe::grenzen_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<bool>("okFrei");
    QTest::newRow("turnout 2047") << 101 << "2047" << true;
    QTest::newRow("turnout 2048") << 101 << "2048" << false;
    QTest::newRow("receiver 4096") << 802 << "4096" << true;
    QTest::newRow("receiver 4097") << 802 << "4097" << false;
}

void TestAdrEingabe::grenzen() {
    QFETCH(int, art);
    QFETCH(QString, wert);
    QFETCH(bool, okFrei);
    setze(2, 3, art);
    oeffnen(2, 3);
    const QString titel = dlg->windowTitle();
    feld(1)->clear();
    QTest::keyClicks(feld(1), QStringLiteral("x") + wert); // the letter is filtered out
    QCOMPARE(feld(1)->text(), wert);
    QCOMPARE(ok()->isEnabled(), okFrei);
    // An out-of-range value replaces the title with the warning text; an accepted value leaves the
    // title as it was on opening.
    QCOMPARE(dlg->windowTitle(), okFrei ? titel : QStringLiteral(" --- Wert zu groß !! ---"));
}

// Return while OK is disabled must not save. With "2048", Return leaves ADR1 at 0 and the dialog
// open. Backspace leaves "204", and Return then saves 204 and closes.
void TestAdrEingabe::enterBeiGesperrtemOk() {
    XYZelle& z = setze(2, 3, 101);
    oeffnen(2, 3);
    feld(1)->clear();
    QTest::keyClicks(feld(1), QStringLiteral("2048"));
    QTest::keyClick(feld(1), Qt::Key_Return);
    QVERIFY(dlg->isVisible());
    QCOMPARE(int(z.ADR1), 0);
    QTest::keyClick(feld(1), Qt::Key_Backspace);
    QTest::keyClick(feld(1), Qt::Key_Return);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(int(z.ADR1), 204);
}

void TestAdrEingabe::zuGrossInAnderemFeld() {
    // A valid value typed after a too large one in another field keeps OK off.
    XYZelle& z = setze(2, 3, 531);
    oeffnen(2, 3);
    feld(1)->clear();
    QTest::keyClicks(feld(1), QStringLiteral("2048"));
    feld(2)->clear();
    QTest::keyClicks(feld(2), QStringLiteral("5"));
    QVERIFY(!ok()->isEnabled());
    QCOMPARE(dlg->windowTitle(), QStringLiteral(" --- Wert zu groß !! ---"));
    // Return in the valid second field is refused as well, so neither ADR1 nor ADR2 is written.
    QTest::keyClick(feld(2), Qt::Key_Return);
    QVERIFY(dlg->isVisible());
    QCOMPARE(int(z.ADR1), 0);
    QCOMPARE(int(z.ADR2), 0);

    // Correcting the first field offers OK again.
    QTest::keyClick(feld(1), Qt::Key_Backspace);
    QVERIFY(ok()->isEnabled());
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Magnetartikeladresse"));
    QTest::mouseClick(ok(), Qt::LeftButton);
    // Backspace turned 2048 into 204, and both fields are written in one OK.
    QCOMPARE(int(z.ADR1), 204);
    QCOMPARE(int(z.ADR2), 5);
}

void TestAdrEingabe::neueZelleMitGleichemText() {
    // 2048 is too large for a turnout; a receiver opened next with module
    // address 2048 shows the same text, which is within its limit.
    setze(2, 3, 101);
    setze(5, 5, 802).LNCV[0] = 2048;
    oeffnen(2, 3);
    feld(1)->clear();
    QTest::keyClicks(feld(1), QStringLiteral("2048"));
    QVERIFY(!ok()->isEnabled());
    // Reopening checks the same text against the receiver's limit, so OK, the title and the black
    // text colour all come back.
    oeffnen(5, 5);
    QCOMPARE(feld(1)->text(), QStringLiteral("2048"));
    QVERIFY(ok()->isEnabled());
    QCOMPARE(dlg->windowTitle(), QStringLiteral("ZIDO/QUENDo-Empfänger Adresse"));
    QCOMPARE(feld(1)->palette().color(QPalette::Text), QColor(0, 0, 0));
}

void TestAdrEingabe::empfaengerMitArtikel() {
    int versionen = 0;
    // Replaces the version query with a lambda that checks it is called for the edited cell and
    // sets Version 2. The version then decides the LNCV defaults checked below.
    AdrGet_Zido_Version = [&](int x, int y) {
        QCOMPARE(x, 6);
        QCOMPARE(y, 7);
        ++versionen;
        Zelle(x, y).Version = 2;
    };
    XYZelle& z = setze(6, 7, 802);
    oeffnen(6, 7);
    feld(1)->setText(QStringLiteral("17"));
    auto* cb = kind<QComboBox>(dlg, "ArtNrCb");
    cb->setCurrentIndex(cb->findText(QStringLiteral("45270")));
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(int(z.LNCV[0]), 17);
    QCOMPARE(int(z.ArtNr), 45270);
    QCOMPARE(versionen, 1);
    QCOMPARE(int(z.LNCV[15]), 9); // defaults of a version-2 module
    QCOMPARE(int(z.LNCV[19]), 10);
    // The pult grid shows the module address at row 3*y (21 for y = 7) and column x.
    QCOMPARE(PultAdr().textAt(3 * 7, 6), QStringLiteral("17"));
    QCOMPARE(int(Geaendert), 1);
}

// The combo box lists 7 articles. A cell with a listed ArtNr selects that entry, and ArtNr 0
// clears the selection to index -1.
void TestAdrEingabe::artikelAuswahlBeimOeffnen() {
    XYZelle& a = setze(1, 1, 802);
    a.ArtNr = 45270;
    setze(1, 2, 802).ArtNr = 0;
    setze(1, 3, 802).ArtNr = 12345;
    oeffnen(1, 1);
    auto* cb = kind<QComboBox>(dlg, "ArtNrCb");
    QCOMPARE(cb->count(), 7);
    QCOMPARE(cb->currentText(), QStringLiteral("45270"));
    oeffnen(1, 2);
    QCOMPARE(cb->currentIndex(), -1);
    // An article not in the list leaves the selection as it was.
    cb->setCurrentIndex(2);
    oeffnen(1, 3);
    QCOMPARE(cb->currentIndex(), 2);
}

// Zero and empty are refused without a message; an address already used by another cell gives one
// message naming that cell's position.
void TestAdrEingabe::moduladresseAbgelehnt_data() {
    QTest::addColumn<QString>("wert");
    QTest::addColumn<int>("meldungen");
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("used elsewhere") << "21" << 1;
}

void TestAdrEingabe::moduladresseAbgelehnt() {
    QFETCH(QString, wert);
    QFETCH(int, meldungen);
    // A second receiver at 9, 9 already holds module address 21, which the "used elsewhere" row
    // types.
    setze(9, 9, 802).LNCV[0] = 21;
    XYZelle& z = setze(2, 3, 802);
    z.LNCV[0] = 5;
    oeffnen(2, 3);
    feld(1)->setText(wert);
    // Each message box is answered with vbOK and recorded, so a refusal does not block the test.
    ScriptedMsgBox boxen({vbOK});
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(boxen.shown().size(), meldungen);
    if (meldungen) QVERIFY(boxen.shown()[0].text.endsWith(QStringLiteral("an Position: 9, 9 !!")));
    // A refusal keeps the dialog open, leaves LNCV[0] at 5, turns the field's text red and does
    // not mark the project modified.
    QVERIFY(dlg->isVisible());
    QCOMPARE(int(z.LNCV[0]), 5);
    QCOMPARE(feld(1)->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(int(Geaendert), 0);
}

// After OK on art 831, the value goes to LNCV[1] and one message box is shown. Eing2Wartet is then
// armed with the cell's coordinates, the pult's mouse pointer is set to 14, and the dialog closes.
void TestAdrEingabe::eingang2StartetWarten() {
    XYZelle& z = setze(3, 3, 831);
    oeffnen(3, 3);
    QCOMPARE(int(z.SenStat), 2); // already on opening
    feld(1)->setText(QStringLiteral("30"));
    ScriptedMsgBox boxen({vbOK});
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(boxen.shown().size(), 1);
    QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Einzelsensor Eingang2 ausgewählt:"));
    QVERIFY(Eing2Wartet);
    QCOMPARE(Eing2X, 3);
    QCOMPARE(Eing2Y, 3);
    QCOMPARE(int(z.LNCV[1]), 30);
    QCOMPARE(PultAdr().mousePointer(), 14);
    QVERIFY(!dlg->isVisible());
}

// Opening art 834 after 531 keeps the 531 title and the visible third field. OK then writes
// neither ADR1 nor LNCV[0] and leaves Geaendert at 0.
void TestAdrEingabe::andereArtBehaeltLayout() {
    setze(1, 1, 531);
    XYZelle& z = setze(2, 2, 834);
    oeffnen(1, 1);
    oeffnen(2, 2);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Magnetartikeladresse"));
    QVERIFY(feld(3)->isVisible());
    feld(1)->setText(QStringLiteral("99"));
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(int(z.ADR1), 0);
    QCOMPARE(int(z.LNCV[0]), 0);
    QCOMPARE(int(Geaendert), 0);
}

// The button AdrBut(2) sets FrageAntwort to 2 and hides the question.
void TestAdrEingabe::adr12Abfrage() {
    Adr12_Abfrage::zeigen();
    Adr12_Abfrage* a = Adr12_Abfrage::instanz();
    QCOMPARE(a->windowTitle(), QStringLiteral(" Adresszuweisung"));
    FrageAntwort = 0;
    QTest::mouseClick(kind<QPushButton>(a, "AdrBut(2)"), Qt::LeftButton);
    QCOMPARE(int(FrageAntwort), 2);
    QVERIFY(!a->isVisible());

    // Closed by its frame: the waiting side gets an answer that assigns nothing.
    FrageAntwort = 0;
    Adr12_Abfrage::zeigen();
    a->close();
    QVERIFY(FrageAntwort != 0);
    QVERIFY(FrageAntwort != 1 && FrageAntwort != 2);
}

// A click on a cell without addresses moves the current cell but leaves the
// open dialog as it is; its OK writes the cell whose values it shows.
void TestAdrEingabe::okSchreibtDieGeoeffneteZelle() {
    XYZelle& z = setze(2, 3, 101);
    z.ADR1 = 1;
    // Row 3*y-2 and column x address cell (x, y); here 3*3-2 = 7 and column 2 select cell (2, 3).
    PultAdr().setRow(3 * 3 - 2);
    PultAdr().setCol(2);
    PultAdr_MouseDown(1, 0, 0, 0);
    // Taken from the instance here because the mouse-down, not oeffnen, opened the dialog; feld,
    // ok and cleanup need it.
    dlg = AdrEingabe::instanz();
    QVERIFY(dlg->isVisible());
    feld(1)->clear();
    QTest::keyClicks(feld(1), QStringLiteral("55"));
    // Row 3*4-2 = 10 and column 7 select cell (7, 4), which has no addresses.
    PultAdr().setRow(3 * 4 - 2);
    PultAdr().setCol(7);
    PultAdr_MouseDown(1, 0, 0, 0); // an empty cell
    // The current cell moved to 7, yet OK below still writes cell (2, 3).
    QCOMPARE(AktZelleX, 7);
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(int(z.ADR1), 55);
    QCOMPARE(int(Zelle(7, 4).ADR1), 0);
    QVERIFY(!dlg->isVisible());
}

QTEST_MAIN(TestAdrEingabe)
#include "test_adressen_dialog.moc"
