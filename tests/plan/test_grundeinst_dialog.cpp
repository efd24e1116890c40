// The basic-settings dialog driven through its controls, with the waits of
// its two callers (new project, options menu).
#include "base/globals.h"
#include "base/katalog.h"
#include "plan/adressen.h"
#include "plan/forms/grundeinstellungen.h"
#include "plan/gridstate.h"
#include "plan/moduldefaults.h"
#include "plan/plancells.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {
// Looks a control up by its object name; qFatal ends the whole run when it is missing, instead of
// letting a test go on with a null pointer.
template <typename T> T* kind(QWidget* w, const char* name) {
    T* t = w->findChild<T*>(QLatin1String(name));
    if (!t) qFatal("control %s missing", name);
    return t;
}

// Selecting all and pressing Backspace empties the field, then each character goes in as a key
// press, so the dialog's own edit checks run as they would for a user; an empty text leaves the
// field empty.
void tippe(QLineEdit* f, const QString& text) {
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClicks(f, text);
}
} // namespace

class TestGrundeinstDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void vorgabenNeuesProjekt();
    void okNurWennAllesGueltig_data();
    void okNurWennAllesGueltig();
    void geschwindigkeitsmessung_data();
    void geschwindigkeitsmessung();
    void ohneSpurKeineMessung();
    void startzeitInHalbenSekunden();
    void abbrechenSpeichertNichts();
    void rahmenSchliessenBeendetWarten();
    void optionsmenuVerkleinertUndVergroessert();

private:
    // The dialog's instance, fetched again after each opening; cleanup only hides it, so the next
    // test reopens the same dialog.
    Grundeinstellungen* dlg = nullptr;
    // zeigen returns with the dialog shown, so a test can work its controls straight after.
    void oeffnen() {
        Grundeinstellungen::zeigen();
        dlg = Grundeinstellungen::instanz();
    }
    QLineEdit* feld(const char* n) { return kind<QLineEdit>(dlg, n); }
    QPushButton* ok() { return kind<QPushButton>(dlg, "OK_But"); }
};

void TestGrundeinstDialog::initTestCase() {
    // Sets the dialog up once, with no parent, for every test in this class.
    Grundeinstellungen_einrichten(nullptr);
}

void TestGrundeinstDialog::init() {
    loadTestCatalogueAndNewPlan();
    EditModus = 1;
}

void TestGrundeinstDialog::cleanup() {
    if (dlg) dlg->hide();
}

void TestGrundeinstDialog::vorgabenNeuesProjekt() {
    // Values that differ from the new-project defaults, so the checks after OK show that the
    // dialog overwrote them.
    Grundeinst.LNCV18 = 99;
    DimensionenX = 12;
    // The user accepts what the dialog shows.
    QTimer::singleShot(0, [this] {
        dlg = Grundeinstellungen::instanz();
        QCOMPARE(feld("FeldAnzX")->text(), QStringLiteral("30"));
        QCOMPARE(feld("FeldAnzY")->text(), QStringLiteral("30"));
        QVERIFY(kind<QCheckBox>(dlg, "BlkStatChk")->isChecked());
        QVERIFY(kind<QCheckBox>(dlg, "AllgOptChk(0)")->isChecked());
        QVERIFY(kind<QCheckBox>(dlg, "AllgOptChk(1)")->isChecked());
        QVERIFY(!kind<QCheckBox>(dlg, "AllgOptChk(2)")->isChecked());
        for (int g = 0; g < 5; ++g)
            QVERIFY(!kind<QRadioButton>(dlg, QByteArray("opSpur(" + QByteArray::number(g) + ")").constData())
                         ->isChecked());
        QCOMPARE(feld("Geschw_Txt")->text(), QStringLiteral("-"));
        QCOMPARE(feld("AutomZeitTxt")->text(), QStringLiteral("10"));
        QCOMPARE(feld("StartupZeitTxt")->text(), QStringLiteral("5"));
        QTest::mouseClick(ok(), Qt::LeftButton);
    });
    Grundeinstellungen_neues_Projekt();
    QCOMPARE(GrundeinstStatus, 1);
    const GrundeinstSatz& g = Grundeinst;
    // LNCV18 holds the automatic time typed as 10, and LNCV19 the start time 5 in half seconds: 5
    // × 2 = 10.
    QCOMPARE((QList<int>{g.BlkZustMeld, g.BetriebszustSpeichern, g.LocoNetStatMessage, g.ZugKatVL2_45271,
                         g.LNCV14, g.LNCV17, g.LNCV18, g.LNCV19}),
             (QList<int>{1, 1, 1, 0, 0, 8, 10, 10}));
    QCOMPARE(int(DimensionenX), 30);
}

void TestGrundeinstDialog::okNurWennAllesGueltig_data() {
    QTest::addColumn<QString>("spalten");
    QTest::addColumn<QString>("zeilen");
    QTest::addColumn<bool>("okFrei");
    QTest::addColumn<bool>("zuGross"); // caption " --- Wert zu groß !! ---"
    QTest::newRow("both valid") << "99"
                                << "1" << true << false;
    // Columns 100 is too large, so OK stays disabled and the too-large caption remains even though
    // the rows field, valid at 20, was edited last.
    QTest::newRow("columns 100, rows changed last") << "100"
                                                    << "20" << false << true;
    QTest::newRow("rows 100") << "20"
                              << "100" << false << true;
    // Zero columns blocks OK too, but it shows no too-large caption.
    QTest::newRow("columns 0, rows changed last") << "0"
                                                  << "20" << false << false;
    QTest::newRow("rows empty") << "20"
                                << "" << false << false;
}

void TestGrundeinstDialog::okNurWennAllesGueltig() {
    QFETCH(QString, spalten);
    QFETCH(QString, zeilen);
    QFETCH(bool, okFrei);
    QFETCH(bool, zuGross);
    oeffnen();
    tippe(feld("FeldAnzX"), spalten);
    tippe(feld("FeldAnzY"), zeilen);
    QCOMPARE(ok()->isEnabled(), okFrei);
    QCOMPARE(dlg->windowTitle() == QStringLiteral(" --- Wert zu groß !! ---"), zuGross);
    // Even a click that reaches OK stores nothing of an invalid form.
    dlg->OK_But_Click();
    // 30 is the column and row count of the new plan that init loads.
    QCOMPARE(int(DimensionenX), okFrei ? spalten.toInt() : 30);
    QCOMPARE(int(DimensionenY), okFrei ? zeilen.toInt() : 30);
    QCOMPARE(dlg->isVisible(), !okFrei);
}

void TestGrundeinstDialog::geschwindigkeitsmessung_data() {
    QTest::addColumn<int>("spur");
    QTest::addColumn<QString>("abstand");
    QTest::addColumn<bool>("okFrei");
    // The expected value is the gauge's factor times the distance plus the gauge button's index:
    // H0 20 gives 1566 × 20 + 2 = 31322; N 22 gives 2880 × 22 = 63360, above 32767, which is why
    // LNCV14 is read back as unsigned; N 23 would give 66240, above 65535, and is refused; gauge 1
    // at 113 gives 576 × 113 + 4 = 65092.
    QTest::addColumn<int>("gespeichert"); // unsigned
    QTest::newRow("H0 20") << 2 << "20" << true << 1566 * 20 + 2;
    QTest::newRow("N 22 above 32767") << 0 << "22" << true << 2880 * 22;
    QTest::newRow("N 23 too far") << 0 << "23" << false << 0;
    QTest::newRow("Spur 1 113") << 4 << "113" << true << 576 * 113 + 4;
}

void TestGrundeinstDialog::geschwindigkeitsmessung() {
    QFETCH(int, spur);
    QFETCH(QString, abstand);
    QFETCH(bool, okFrei);
    QFETCH(int, gespeichert);
    oeffnen();
    auto* knopf = kind<QRadioButton>(dlg, QByteArray("opSpur(" + QByteArray::number(spur) + ")").constData());
    tippe(feld("Geschw_Txt"), abstand);
    // The click lands 5 pixels in from the button's left edge, at half its height.
    QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(5, knopf->height() / 2));
    QVERIFY(knopf->isChecked());
    QCOMPARE(ok()->isEnabled(), okFrei);
    QCOMPARE(feld("Geschw_Txt")->palette().color(QPalette::Text),
             okFrei ? QColor(0, 0, 0) : QColor(255, 0, 0));
    if (!okFrei) {
        // Correcting the distance offers OK again.
        tippe(feld("Geschw_Txt"), QStringLiteral("22"));
        QVERIFY(ok()->isEnabled());
        return;
    }
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(Int_to_Unsig(Grundeinst.LNCV14), gespeichert);
    QCOMPARE(int(Geaendert), 1);
    // Reopening reads LNCV14 back into the gauge button and the distance as typed.
    oeffnen();
    QVERIFY(knopf->isChecked());
    QCOMPARE(feld("Geschw_Txt")->text(), abstand);
}

void TestGrundeinstDialog::ohneSpurKeineMessung() {
    // No gauge is chosen, so a distance typed alone is dropped: LNCV14 stays 0 and the field shows
    // "-" again.
    Grundeinst.LNCV14 = 0;
    oeffnen();
    tippe(feld("Geschw_Txt"), QStringLiteral("50"));
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(int(Grundeinst.LNCV14), 0);
    oeffnen();
    QCOMPARE(feld("Geschw_Txt")->text(), QStringLiteral("-"));
}

void TestGrundeinstDialog::startzeitInHalbenSekunden() {
    // 11 half seconds are shown as 5 whole seconds, the half dropped; typing 7 stores 7 × 2 = 14.
    Grundeinst.LNCV19 = 11;
    oeffnen();
    QCOMPARE(feld("StartupZeitTxt")->text(), QStringLiteral("5"));
    tippe(feld("StartupZeitTxt"), QStringLiteral("7"));
    tippe(feld("AutomZeitTxt"), QStringLiteral("30"));
    QTest::mouseClick(ok(), Qt::LeftButton);
    QCOMPARE(int(Grundeinst.LNCV19), 14);
    QCOMPARE(int(Grundeinst.LNCV18), 30);
}

void TestGrundeinstDialog::abbrechenSpeichertNichts() {
    // Set to -1 first, so the check for 1 shows that cancelling sets it.
    GrundeinstStatus = -1;
    oeffnen();
    tippe(feld("FeldAnzX"), QStringLiteral("50"));
    kind<QCheckBox>(dlg, "BlkStatChk")->setChecked(false);
    QTest::mouseClick(kind<QPushButton>(dlg, "Abbruch_But"), Qt::LeftButton);
    QCOMPARE(GrundeinstStatus, 1);
    QCOMPARE(int(DimensionenX), 30);
    QCOMPARE(int(Grundeinst.BlkZustMeld), 1);
    QCOMPARE(int(Geaendert), 0);
    // The edits are gone at the next opening.
    oeffnen();
    // The field shows the stored 30 again, not the 50 typed before cancelling.
    QCOMPARE(feld("FeldAnzX")->text(), QStringLiteral("30"));
}

void TestGrundeinstDialog::rahmenSchliessenBeendetWarten() {
    // Closing the window frame ends the wait as cancelling does: status 1 and the dimensions left
    // at 30.
    QTimer::singleShot(0, [] { Grundeinstellungen::instanz()->close(); });
    Grundeinstellungen_abwarten(-1);
    QCOMPARE(GrundeinstStatus, 1);
    QCOMPARE(int(DimensionenX), 30);
}

void TestGrundeinstDialog::optionsmenuVerkleinertUndVergroessert() {
    const int weiche = katalogIndex(101);
    // Cell (25, 3) lies outside a 20-column plan and (3, 3) inside it; their addresses show which
    // cells the shrinking clears.
    Zelle(25, 3).ElementIDX = int16_t(weiche);
    Zelle(25, 3).ADR1 = 250;
    Zelle(3, 3).ElementIDX = int16_t(weiche);
    Zelle(3, 3).ADR1 = 33;
    // Queues the typing and the OK click before Grundeinstellungen_aendern starts waiting on the
    // dialog; x and y are string literals, so the queued lambda may keep the pointers.
    auto groesse = [this](const char* x, const char* y) {
        QTimer::singleShot(0, [this, x, y] {
            dlg = Grundeinstellungen::instanz();
            tippe(feld("FeldAnzX"), QLatin1String(x));
            tippe(feld("FeldAnzY"), QLatin1String(y));
            QTest::mouseClick(ok(), Qt::LeftButton);
        });
        Grundeinstellungen_aendern();
    };
    groesse("20", "20");
    QCOMPARE(int(DimensionenX), 20);
    // For 20 columns and 20 rows the plan grid has 21 columns and the address grid 61 rows.
    QCOMPARE(Pult().Cols(), 21);
    QCOMPARE(PultAdr().Rows(), 61);
    QCOMPARE(int(Zelle(25, 3).ADR1), 0);
    QCOMPARE(int(Zelle(3, 3).ADR1), 33);
    QCOMPARE(int(Geaendert), 1);
    groesse("40", "35");
    QCOMPARE(Pult().Cols(), 41);
    QCOMPARE(Pult().Rows(), 36);
    // Growing back to 40 columns does not restore the element that lay at column 25.
    QCOMPARE(int(Zelle(25, 3).ElementIDX), LeerIDX);
}

QTEST_MAIN(TestGrundeinstDialog)
#include "test_grundeinst_dialog.moc"
