// The general entry and exit managers as the user drives them from the
// menu "Konfiguration": the module's own station, the track picks, route and
// loco lists, signals and their limits, exit order, link with an entry
// manager, several block sections, bypass, track removal, cancel and help.
#include "automation/zidokonfig.h"
#include "automation/zusschalt.h"
#include "base/elementarten.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "plan/plancells.h"
#include "routes/fs.h"
#include "stations/bhf.h"
#include "stations/lokliste.h"
#include "support/ablauf.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {
// Object names of the two manager windows. fenster, kind and the wennSichtbar steps find the open
// window by these strings. The data rows pass them as QString, and the test functions convert them
// back with toLatin1.
const char* const Einf = "Zid_Einf_allg";
const char* const Ausf = "Zid_Ausf_allg";
// Indices into the main window's KonfMenu list that konf triggers. The tests use 6 to start the
// entry manager's configuration and 7 to start the exit manager's.
constexpr int MenuEinf = 6;
constexpr int MenuAusf = 7;

// Finds the child widget called name in the window named f through kind<T>. A missing widget only
// logs a warning, and the pointer, null in that case, is returned unchanged, so a wrong object
// name shows up in the log next to the failing step.
template <typename T = QWidget> T* k(const char* f, const QString& name) {
    T* w = kind<T>(f, name);
    if (!w) qWarning() << "no" << name << "in" << f;
    return w;
}
// Shorthands for k with the two widget types the tests touch most.
QPushButton* knopf(const char* f, const QString& name) {
    return k<QPushButton>(f, name);
}
QLineEdit* feld(const char* f, const QString& name) {
    return k<QLineEdit>(f, name);
}
// Collects the texts of the QListWidget named liste in row order. If the list is not found the
// loop never runs and an empty list comes back, which the tests then compare against the expected
// entries.
QStringList eintraege(const char* f, const QString& liste) {
    QStringList t;
    auto* l = k<QListWidget>(f, liste);
    for (int i = 0; l && i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}
} // namespace

// Each test function places receiver modules on the plan of the fixture's main window and drives a
// manager window through an Ablauf of steps that fire once a window or a pick state appears. It
// then checks the module's LNCV values, the station records in Bhf and the routes in FS. Windows
// open in one of two ways: through the menu, after which a Zid_Frage step picks the module, or
// through Modul_waehlen followed by ZidoKonfHook, where the module is selected first.
class TestManagerAllgFenster : public QObject {
    Q_OBJECT
    TestHauptfenster m_f;
    // The fixture's main window, taken in init and cleared in cleanup; konf reaches the menu
    // actions through it.
    MainWin* w = nullptr;

    void klick(int x, int y) { m_f.klick(x, y); }
    // Places a first receiver element at (x, y) with article art, and stores version and the
    // module address adr into the cell. The returned reference is kept by the tests so they can
    // read BETR, BhfIDX and LNCV after the window has closed.
    XYZelle& modul(int x, int y, int adr, int32_t art = Artikel45160, int16_t version = 1) {
        XYZelle& z = m_f.setze(x, y, ElementEmpfaengerErster, art);
        z.Version = version;
        z.LNCV[LNCV_Moduladresse] = int16_t(adr);
        return z;
    }
    // Fires the menu action directly; any window it opens is handled by an Ablauf built before the
    // call.
    void konf(int i) { w->KonfMenu[size_t(i)]->trigger(); }

    // Steps that pick module (x, y) for the menu's function.
    static QList<Ablauf::Schritt> waehlen(TestManagerAllgFenster* t, int x, int y) {
        // Once the Zid_Frage window is visible, the module's cell is clicked, answering the menu's
        // request for a module.
        return {wennSichtbar("Zid_Frage", [t, x, y] { t->klick(x, y); })};
    }
    // Clicks a button that starts a plan pick, then the cell (x, y).
    QList<Ablauf::Schritt> picken(const char* f, const QString& but, int x, int y) {
        // The button click goes through spaeter so that the current step returns before the pick
        // starts. The second step clicks the cell only once MausAuswAktiv reports a pick waiting
        // for the mouse. The third step waits until MausAuswLaeuft is false, so later steps see
        // the picked values.
        return {sofort([f, but] { spaeter([f, but] { knopf(f, but)->click(); }); }),
                wenn([] { return MausAuswAktiv; }, [this, x, y] { klick(x, y); }),
                wenn([] { return !MausAuswLaeuft; }, [] {})};
    }
    // Single step that clicks the OK button of window f at once.
    QList<Ablauf::Schritt> ok(const char* f) {
        return {sofort([f] { knopf(f, QStringLiteral("OK_But"))->click(); })};
    }

private slots:
    void init() {
        // init runs before each test function and each data row, so every one of them opens the
        // main window anew; the test stops at once if it cannot be opened.
        QVERIFY(m_f.oeffnen());
        w = m_f.w;
    }
    void cleanup() {
        // A manager window left open by a failed step is hidden before the fixture closes, so it
        // does not linger into the next test.
        if (auto* d = fenster(Einf)) d->hide();
        if (auto* d = fenster(Ausf)) d->hide();
        m_f.schliessen();
        w = nullptr;
    }

    // The first OK creates the module's station with its name, tracks,
    // routes and loco lists; a later OK keeps the record and its name, and an
    // emptied signal box or loco list is stored as empty.
    void entryManagerFirstAndLaterOK_data() {
        // blk is written to the module's BlkZustMeld before the window opens, and lncv2 is the
        // LNCV_Betriebscode expected after OK. The two rows differ by 16.
        QTest::addColumn<int>("blk");
        QTest::addColumn<int>("lncv2");
        QTest::newRow("block state on") << 1 << 24;
        QTest::newRow("block state off") << 0 << 8;
    }
    void entryManagerFirstAndLaterOK() {
        QFETCH(int, blk);
        QFETCH(int, lncv2);
        // Three cells are placed: the module to configure at (12, 5), a second receiver at (3, 3)
        // to pick as track 3, and a double slip at (8, 8) with address 60, which becomes the
        // route's only accessory.
        XYZelle& m = modul(12, 5, 50);
        m.BlkZustMeld = int16_t(blk);
        modul(3, 3, 31);
        XYZelle& weiche = m_f.setze(8, 8, ElementDKWSteigend, 0);
        weiche.ADR1 = 60;
        // No answers are queued, so no message box is expected here.
        ScriptedMsgBox boxen;
        QList<Ablauf::Schritt> s = waehlen(this, 12, 5);
        s << wennSichtbar(Einf, [] {
            QCOMPARE(fenster(Einf)->windowTitle(), QStringLiteral("Einfahrmanger allgemein"));
            k<QRadioButton>(Einf, QStringLiteral("RichtOpt(1)"))->click();
            feld(Einf, QStringLiteral("SigAdrTxt"))->setText(QStringLiteral("7"));
            feld(Einf, QStringLiteral("SigAdr2Txt"))->setText(QStringLiteral("123"));
            feld(Einf, QStringLiteral("SigAdr3Txt"))->setText(QStringLiteral("45"));
            // Tab 2 is the third track, the one whose buttons below end in (2).
            k<QTabWidget>(Einf, QStringLiteral("BhfGlTab"))->setCurrentIndex(2);
        });
        s << picken(Einf, QStringLiteral("BhfGl_But(2)"), 3, 3);
        // The route pick for track 3 starts the same way as picken. Clicking the double slip
        // brings up the MagArtStatus window, whose OK is clicked. The loco list window is opened
        // only after MausAuswLaeuft has gone false.
        s << sofort([] { spaeter([] { knopf(Einf, QStringLiteral("FsAendern_But(2)"))->click(); }); });
        s << wenn([] { return MausAuswAktiv; }, [this] { klick(8, 8); });
        s << wennSichtbar("MagArtStatus", [] { knopf("MagArtStatus", QStringLiteral("OK_But"))->click(); });
        s << wenn([] { return !MausAuswLaeuft; },
                  [] { knopf(Einf, QStringLiteral("LokListeAendern_But(2)"))->click(); });
        s << wennSichtbar("LokListeAendern", [] {
            feld("LokListeAendern", QStringLiteral("LokAdrTxt"))->setText(QStringLiteral("3"));
            knopf("LokListeAendern", QStringLiteral("OK_But"))->click();
        });
        // The label is read before OK closes the window; it shows the cell picked for track 3.
        QString etikett;
        s << sofort([&] {
            etikett = k<QLabel>(Einf, QStringLiteral("BhfGlKoor_Lbl(2)"))->text();
            knopf(Einf, QStringLiteral("OK_But"))->click();
        });
        Ablauf erst(s);
        konf(MenuEinf);
        QVERIFY(erst.fertig());
        // The station name is built from the module's x and y, Typ is 1 here against 2 for the
        // exit manager below, and this first station takes record 1.
        QCOMPARE(etikett, QStringLiteral("X=3, Y=3"));
        QCOMPARE(m.BETR, FktEinfahrAllg);
        QCOMPARE(m.BhfIDX, int16_t(1));
        const BhfSatz& b = Bhf[1];
        QCOMPARE(b.Name, QStringLiteral("Einfahrmanager 12 - 5"));
        QCOMPARE(b.Typ, int16_t(1));
        QCOMPARE(Bhf_Anz, int16_t(1));
        QCOMPARE(b.GleisAnz, int16_t(-1));
        QCOMPARE(int(m.LNCV[LNCV_Betriebscode]), lncv2);
        QCOMPARE(m.LNCV[LNCV_Fahrtrichtung], int16_t(1));
        // Typed addresses are stored as follows: "7" stays 7, "123" in SigAdr2Txt becomes 1230,
        // and "45" in SigAdr3Txt becomes 451.
        QCOMPARE(m.LNCV[LNCV_SigAdr], int16_t(7));
        QCOMPARE(m.LNCV[LNCV_ZusSchaltfkt1], int16_t(1230));
        QCOMPARE(m.LNCV[LNCV_ZusSchaltfkt2], int16_t(451));
        // Track 3 stores the picked module's address 31 at LNCV[40] and its loco, "3" from the
        // loco window, at LNCV[42]. Track 2's LNCV[30] stays 0 because no module was picked there.
        QCOMPARE(m.LNCV[40], int16_t(31));
        QCOMPARE(m.LNCV[30], int16_t(0));
        QCOMPARE(m.LNCV[42], int16_t(3));
        // The route for track 3 sits at EinfFS[3]. It is named after the station and track, and
        // its first accessory text comes from the double slip.
        QVERIFY(b.EinfFS[3] != 0);
        QCOMPARE(FS[size_t(b.EinfFS[3])].Name, QStringLiteral("Einfahrmanager 12 - 5 - Gleis 3"));
        QCOMPARE(FS[size_t(b.EinfFS[3])].MagBfl[0], QStringLiteral("W60 rot"));
        QCOMPARE(b.EinfFS[1], int16_t(0)); // no module, no slot
        QCOMPARE(Geaendert, int16_t(1));
        QCOMPARE(DlgStatus, DlgZu);

        // Later: the window shows what was stored; emptied boxes and lists are stored empty.
        Modul_waehlen(12, 5);
        QStringList lokVorher;
        Ablauf dann({wennSichtbar(Einf, [&] {
            lokVorher = eintraege(Einf, QStringLiteral("LokListe(2)"));
            QCOMPARE(feld(Einf, QStringLiteral("SigAdr3Txt"))->text(), QStringLiteral("45"));
            QCOMPARE(eintraege(Einf, QStringLiteral("FSListe(2)")), QStringList{QStringLiteral("W60 rot")});
            // Emptying the box and deleting the only list entry must reach the module as 0 rather
            // than being skipped as unchanged.
            feld(Einf, QStringLiteral("SigAdr3Txt"))->setText(QString());
            auto* l = k<QListWidget>(Einf, QStringLiteral("LokListe(2)"));
            l->setCurrentRow(0);
            knopf(Einf, QStringLiteral("LokListeLoesch_But(2)"))->click();
            knopf(Einf, QStringLiteral("OK_But"))->click();
        })});
        // ZidoKonfHook is called with the function code after Modul_waehlen has selected the
        // module, so this run needs no Zid_Frage step.
        int16_t f = FktEinfahrAllg;
        ZidoKonfHook(f, false);
        QVERIFY(dann.fertig());
        QCOMPARE(lokVorher, QStringList{QStringLiteral("Lok 3")});
        QCOMPARE(m.LNCV[LNCV_ZusSchaltfkt2], int16_t(0));
        QCOMPARE(m.LNCV[42], int16_t(0));
        // The second OK reuses record 1 and keeps its name; no further station is created.
        QCOMPARE(Bhf[1].Name, QStringLiteral("Einfahrmanager 12 - 5"));
        QCOMPARE(Bhf_Anz, int16_t(1));
        QCOMPARE(m.BhfIDX, int16_t(1));
    }

    // Every record named: the message, and only the module's own values.
    void entryManagerWithoutFreeStation() {
        // Giving every record from 1 to BHF_MAX a name leaves no free station record, so OK cannot
        // create one. One vbOK answer is queued for the expected message.
        for (int i = 1; i <= BHF_MAX; ++i)
            Bhf[size_t(i)].Name = QStringLiteral("B%1").arg(i);
        XYZelle& m = modul(4, 4, 50);
        modul(3, 3, 31);
        ScriptedMsgBox boxen({vbOK});
        QList<Ablauf::Schritt> s = waehlen(this, 4, 4);
        s << wennSichtbar(Einf, [] {
            feld(Einf, QStringLiteral("SigAdrTxt"))->setText(QStringLiteral("5"));
            feld(Einf, QStringLiteral("SigAdr2Txt"))->setText(QStringLiteral("6"));
            feld(Einf, QStringLiteral("SigAdr3Txt"))->setText(QStringLiteral("7"));
            k<QRadioButton>(Einf, QStringLiteral("RichtOpt(1)"))->click();
        });
        s << picken(Einf, QStringLiteral("BhfGl_But(0)"), 3, 3) << ok(Einf);
        Ablauf ablauf(s);
        // A copy of all LNCVs taken before the window opens, used to check which ones stay
        // untouched.
        const auto vorher = m.LNCV;
        konf(MenuEinf);
        QVERIFY(ablauf.fertig());
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Max. Anzahl an Bahnhöfen erreicht!"));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung!"));
        QCOMPARE(boxen.shown()[0].stil, int(vbCritical | vbOKOnly));
        // Indices 2, 3 and 6 to 8 may be written by the window. Every other index, including those
        // of the picked track, must keep its old value.
        for (int n = 0; n <= LNCV_MAX; ++n)
            if (n < 2 || (n > 3 && n < 6) || n > 8) QCOMPARE(m.LNCV[size_t(n)], vorher[size_t(n)]);
        // The signal boxes are still stored even though no station was made: "7" in SigAdr3Txt
        // gives 71 here, while BhfIDX stays 0.
        QCOMPARE(m.LNCV[LNCV_ZusSchaltfkt2], int16_t(71));
        QCOMPARE(m.BhfIDX, int16_t(0));
        QCOMPARE(DlgStatus, DlgZu);
    }

    // A module without station shows its own loco lists, never those of the
    // module opened before; its OK stores them.
    void freshModuleShowsItsOwnLists() {
        // Module a has station record 4 and its own lists: Lok 7 on track 1 and train category 3
        // on the bypass list.
        XYZelle& a = modul(2, 2, 20);
        a.BETR = FktEinfahrAllg;
        Bhf[4].Name = QStringLiteral("Einfahrmanager 2 - 2");
        Bhf[4].Typ = 1;
        Bhf[4].EinfX = Bhf[4].EinfY = 2;
        Bhf[4].EinfBenutzen = 1;
        a.BhfIDX = 4;
        a.LNCV[22] = 7;      // track 1: Lok 7
        a.LNCV[122] = 20003; // bypass: category 3
        a.LNCV[120] = 4000;
        // Module b is an entry manager with no station record set and only an "all trains" list on
        // track 2. It is opened after a, so any list left over from a would show up in its window.
        XYZelle& b = modul(6, 2, 21);
        b.BETR = FktEinfahrAllg;
        b.LNCV[32] = 20000; // track 2: all trains
        ScriptedMsgBox boxen;
        Modul_waehlen(2, 2);
        QStringList erst, umf;
        // a's window is only read, then cancelled.
        Ablauf e1({wennSichtbar(Einf, [&] {
            erst = eintraege(Einf, QStringLiteral("LokListe(0)"));
            umf = eintraege(Einf, QStringLiteral("LokListe(10)"));
            knopf(Einf, QStringLiteral("Abbruch_But"))->click();
        })});
        int16_t f = FktEinfahrAllg;
        ZidoKonfHook(f, false);
        QVERIFY(e1.fertig());
        QCOMPARE(erst, QStringList{QStringLiteral("Lok 7")});
        QCOMPARE(umf, QStringList{QStringLiteral("Zugkat. 3")});
        Modul_waehlen(6, 2);
        QStringList l0, l1, u;
        QString zid;
        Ablauf e2({wennSichtbar(Einf, [&] {
            l0 = eintraege(Einf, QStringLiteral("LokListe(0)"));
            l1 = eintraege(Einf, QStringLiteral("LokListe(1)"));
            u = eintraege(Einf, QStringLiteral("LokListe(10)"));
            zid = feld(Einf, QStringLiteral("ZIDAdrTxt"))->text();
            knopf(Einf, QStringLiteral("OK_But"))->click();
        })});
        ZidoKonfHook(f, false);
        QVERIFY(e2.fertig());
        // b's track 1 and bypass lists are empty, its own track 2 list shows, and its virtual
        // address box shows "-".
        QVERIFY(l0.isEmpty());
        QCOMPARE(l1, QStringList{QStringLiteral("alle Züge")});
        QVERIFY(u.isEmpty());
        QCOMPARE(zid, QStringLiteral("-"));
        // After b's OK its LNCV[22] is still 0, so Lok 7 from a was not copied across, and a
        // itself is unchanged.
        QCOMPARE(b.LNCV[22], int16_t(0));
        QCOMPARE(b.LNCV[32], int16_t(20000));
        QCOMPARE(a.LNCV[22], int16_t(7));
    }

    // Every address box has its limit, also on a tab not shown: OK stays
    // disabled and the caption warns until the value fits.
    void addressBoxesAreChecked_data() {
        // fenstername picks the window, box is the edit field, zuGross is a value that must be
        // refused and passt one that must be accepted. The rows show a limit of 2047 for signal
        // and accessory addresses and 4095 for virtual addresses. "-", "" and "0" are accepted,
        // while "abc" is refused just like a number that is too large.
        QTest::addColumn<QString>("fenstername");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("zuGross");
        QTest::addColumn<QString>("passt");
        QTest::newRow("entry signal") << Einf << "SigAdrTxt"
                                      << "2048"
                                      << "2047";
        QTest::newRow("previous exit signal") << Einf << "SigAdr2Txt"
                                              << "9999"
                                              << "-";
        QTest::newRow("previous entry signal") << Einf << "SigAdr3Txt"
                                               << "3000"
                                               << "";
        QTest::newRow("bypass accessory") << Einf << "MagAdrTxt"
                                          << "2048"
                                          << "2047";
        QTest::newRow("virtual address") << Einf << "ZIDAdrTxt"
                                         << "4096"
                                         << "4095";
        QTest::newRow("exit signal") << Ausf << "SigAdrTxt"
                                     << "2048"
                                     << "0";
        QTest::newRow("track 4 exit signal") << Ausf << "GlBlkSig1Txt(3)"
                                             << "5000"
                                             << "2047";
        QTest::newRow("track 10 entry signal") << Ausf << "GlBlkSig2Txt(9)"
                                               << "2048"
                                               << "-";
        QTest::newRow("bypass virtual address") << Ausf << "UmfZIDAdrTxt"
                                                << "4096"
                                                << "4095";
        QTest::newRow("bypass exit signal") << Ausf << "UmfMagAdr1Txt"
                                            << "2048"
                                            << "12";
        QTest::newRow("bypass entry signal") << Ausf << "UmfMagAdr2Txt"
                                             << "abc"
                                             << "12";
    }
    void addressBoxesAreChecked() {
        QFETCH(QString, fenstername);
        QFETCH(QString, box);
        QFETCH(QString, zuGross);
        QFETCH(QString, passt);
        const QByteArray name = fenstername.toLatin1();
        const bool einf = fenstername == QLatin1String(Einf);
        // The module gets the function that matches the window, so ZidoKonfHook opens that window
        // directly.
        XYZelle& m = modul(4, 4, 50);
        m.BETR = einf ? FktEinfahrAllg : FktAusfahrAllg;
        m.LNCV[LNCV_Betriebscode] = int16_t(CodeAusfahrtZyklisch);
        ScriptedMsgBox boxen;
        Modul_waehlen(4, 4);
        bool aus = false, wieder = false;
        QString warnung, titel;
        Ablauf ablauf({wennSichtbar(name.constData(), [&] {
            const char* n = name.constData();
            // Bypass is ticked so that its boxes are checked, and in the exit window several block
            // sections are ticked so the track signal boxes are checked too. kind is used instead
            // of k because the entry window may lack MultiBlockChk, which would only produce a
            // warning.
            k<QCheckBox>(n, QStringLiteral("UmfahrChk"))->setChecked(true);
            if (auto* mb = kind<QCheckBox>(n, QStringLiteral("MultiBlockChk"))) mb->setChecked(!einf);
            auto* f = feld(n, box);
            // The enabled state and the caption are read right after each setText, within the same
            // step, so each reading follows the text just set.
            f->setText(zuGross);
            aus = !knopf(n, QStringLiteral("OK_But"))->isEnabled();
            warnung = fenster(n)->windowTitle();
            f->setText(passt);
            wieder = knopf(n, QStringLiteral("OK_But"))->isEnabled();
            titel = fenster(n)->windowTitle();
            knopf(n, QStringLiteral("Abbruch_But"))->click();
        })});
        int16_t f = m.BETR;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        // With the too-large value, OK is disabled and the caption is replaced by the warning.
        // With the fitting value, OK is enabled again and the normal title is back.
        QVERIFY(aus);
        QCOMPARE(warnung, QStringLiteral(" --- Wert zu groß !! ---"));
        QVERIFY(wieder);
        QCOMPARE(titel, einf ? QStringLiteral("Einfahrmanger allgemein")
                             : QStringLiteral("Ausfahrmanger allgemein"));
    }

    // The exit manager's LNCV2 and the track signals of several block sections.
    void exitManagerCodesAndTrackSignals_data() {
        // ordnung picks the AusfmodOpt radio button, mehrere ticks several block sections, blk
        // sets BlkZustMeld, and lncv2 is the expected LNCV_Betriebscode. Ticking several blocks
        // adds 2 in both orders: 28 against 26, and 11 against 9.
        QTest::addColumn<int>("ordnung");
        QTest::addColumn<bool>("mehrere");
        QTest::addColumn<int>("blk");
        QTest::addColumn<int>("lncv2");
        QTest::newRow("random, state bit") << 1 << false << 1 << 26;
        QTest::newRow("random, several blocks") << 1 << true << 1 << 28;
        QTest::newRow("in turn, no state bit") << 0 << false << 0 << 9;
        QTest::newRow("in turn, several blocks") << 0 << true << 0 << 11;
    }
    void exitManagerCodesAndTrackSignals() {
        QFETCH(int, ordnung);
        QFETCH(bool, mehrere);
        QFETCH(int, blk);
        QFETCH(int, lncv2);
        XYZelle& m = modul(3, 4, 40);
        m.BlkZustMeld = int16_t(blk);
        // LNCV[33] holds 999 before the window opens, so the test can see it overwritten or
        // cleared.
        m.LNCV[33] = 999; // an entry signal set before
        ScriptedMsgBox boxen;
        QList<Ablauf::Schritt> s = waehlen(this, 3, 4);
        s << wennSichtbar(Ausf, [&] {
            QCOMPARE(fenster(Ausf)->windowTitle(), QStringLiteral("Ausfahrmanger allgemein"));
            // A fresh module comes up with neither exit order chosen.
            QVERIFY(!k<QRadioButton>(Ausf, QStringLiteral("AusfmodOpt(0)"))->isChecked());
            QVERIFY(!k<QRadioButton>(Ausf, QStringLiteral("AusfmodOpt(1)"))->isChecked());
            k<QRadioButton>(Ausf, QStringLiteral("AusfmodOpt(%1)").arg(ordnung))->click();
            k<QCheckBox>(Ausf, QStringLiteral("MultiBlockChk"))->setChecked(mehrere);
            // These are the signal boxes of tab 1, expected at LNCV[32] and [33]; tab 2's entry
            // signal box gets "-".
            feld(Ausf, QStringLiteral("GlBlkSig1Txt(1)"))->setText(QStringLiteral("100"));
            feld(Ausf, QStringLiteral("GlBlkSig2Txt(1)"))->setText(QStringLiteral("101"));
            feld(Ausf, QStringLiteral("GlBlkSig2Txt(2)"))->setText(QStringLiteral("-"));
            knopf(Ausf, QStringLiteral("OK_But"))->click();
        });
        Ablauf ablauf(s);
        konf(MenuAusf);
        QVERIFY(ablauf.fertig());
        QCOMPARE(m.BETR, FktAusfahrAllg);
        QCOMPARE(int(m.LNCV[LNCV_Betriebscode]), lncv2);
        const BhfSatz& b = Bhf[size_t(m.BhfIDX)];
        QCOMPARE(b.Name, QStringLiteral("Ausfahrmanager 3 - 4"));
        QCOMPARE(b.Typ, int16_t(2));
        // OK also creates a route in the station's bypass slot, named with the suffix
        // "Ausfahr-Sig. auf Halt".
        QVERIFY(b.AusfFS[BhfUmfIdx] != 0);
        QCOMPARE(FS[size_t(b.AusfFS[BhfUmfIdx])].Name,
                 QStringLiteral("Ausfahrmanager 3 - 4 - Ausfahr-Sig. auf Halt"));
        if (mehrere) {
            // With several blocks, "100" becomes 1000 and "101" becomes 1011, and the "-" on tab 2
            // writes 0 at LNCV[43].
            QCOMPARE(m.LNCV[32], int16_t(1000));
            QCOMPARE(m.LNCV[33], int16_t(1011));
            QCOMPARE(m.LNCV[43], int16_t(0)); // "-" takes the signal away
        } else {
            // Without several blocks, both track 1 values are 0 and the 999 set earlier is gone.
            QCOMPARE(m.LNCV[32], int16_t(0));
            QCOMPARE(m.LNCV[33], int16_t(0)); // without link, the lists' place is cleared
        }
    }

    // OK without exit order: the message, the window stays, nothing written.
    void exitManagerNeedsAnExitOrder() {
        XYZelle& m = modul(3, 4, 40);
        // A single vbOK is queued for the message that OK raises when no exit order is chosen.
        ScriptedMsgBox boxen({vbOK});
        bool offen = false;
        int16_t status = 0;
        QList<Ablauf::Schritt> s = waehlen(this, 3, 4);
        s << wennSichtbar(Ausf, [&] {
            feld(Ausf, QStringLiteral("SigAdrTxt"))->setText(QStringLiteral("9"));
            knopf(Ausf, QStringLiteral("OK_But"))->click();
            // Window presence and DlgStatus are read in the same step as the OK click, after the
            // message was answered; then the window is cancelled by hand.
            offen = fenster(Ausf) != nullptr;
            status = DlgStatus;
            knopf(Ausf, QStringLiteral("Abbruch_But"))->click();
        });
        Ablauf ablauf(s);
        konf(MenuAusf);
        QVERIFY(ablauf.fertig());
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("'Ausfahrten aus dem Bahnhof' muss festgelegt werden,\r"
                                " sonst kann der Ausfahrmanager nicht arbeiten!"));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung!"));
        QVERIFY(offen);
        QCOMPARE(status, DlgOffen);
        // The 9 typed into SigAdrTxt was not stored, and no station record was created.
        QCOMPARE(m.LNCV[LNCV_SigAdr], int16_t(0));
        QCOMPARE(m.BhfIDX, int16_t(0));
        QCOMPARE(Bhf_Anz, int16_t(0));
    }

    // The link and several block sections exclude each other; a link ticked
    // without a picked entry manager is none, and the next exit manager does
    // not inherit the previous one's link target.
    void linkAndSeveralBlocksExcludeEachOther() {
        XYZelle& m = modul(3, 4, 40);
        m.BETR = FktAusfahrAllg;
        ScriptedMsgBox boxen;
        Modul_waehlen(3, 4);
        // The clicks go in this order. Ticking several blocks disables the link box and enables
        // track 1's signal frame. Unticking it and ticking the link then leaves several blocks
        // unticked and disabled, and disables the frame.
        Ablauf ablauf({wennSichtbar(Ausf, [&] {
            auto* verk = k<QCheckBox>(Ausf, QStringLiteral("VerkEinfChk"));
            auto* multi = k<QCheckBox>(Ausf, QStringLiteral("MultiBlockChk"));
            QVERIFY(multi->isVisible());
            // The link label shows "-" because no entry manager has been picked yet.
            QCOMPARE(k<QLabel>(Ausf, QStringLiteral("VerkEinfLbl"))->text(), QStringLiteral("-"));
            multi->setChecked(true);
            QVERIFY(!verk->isEnabled());
            QVERIFY(k<QWidget>(Ausf, QStringLiteral("GlBlkSig1Fr(0)"))->isEnabled());
            multi->setChecked(false);
            verk->setChecked(true);
            QVERIFY(!multi->isChecked());
            QVERIFY(!multi->isEnabled());
            QVERIFY(!k<QWidget>(Ausf, QStringLiteral("GlBlkSig1Fr(0)"))->isEnabled());
            // An exit order is chosen so that OK can finish; the link stays ticked but has no
            // target.
            k<QRadioButton>(Ausf, QStringLiteral("AusfmodOpt(0)"))->click();
            knopf(Ausf, QStringLiteral("OK_But"))->click();
        })});
        int16_t f = FktAusfahrAllg;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        // A ticked link without a target is stored as no link, with VerkEinf 0 and LNCV_Umfahr 0.
        QCOMPARE(Bhf[size_t(m.BhfIDX)].VerkEinf, int16_t(0));
        QCOMPARE(m.LNCV[LNCV_Umfahr], int16_t(0));
    }

    // A linked pair: the entry manager's lists and address appear in the
    // exit manager and follow its later OK; resetting, reading back or
    // deleting the exit manager leaves the entry manager whole.
    void linkedPair_data() {
        // weg chooses how the exit manager is removed after the link is built. 0 clears the
        // module. 1 clears it and rebuilds its station from saved LNCVs with Make_bhf. 2 removes
        // it with Bhf_Zelle_entfernen.
        QTest::addColumn<int>("weg");
        QTest::newRow("reset") << 0;
        QTest::newRow("read back") << 1;
        QTest::newRow("deleted") << 2;
    }
    void linkedPair() {
        QFETCH(int, weg);
        // The cells are the entry manager at (2, 2) with address 20, a track module at (3, 3), and
        // the exit manager at (6, 2).
        XYZelle& e = modul(2, 2, 20);
        modul(3, 3, 31);
        XYZelle& a = modul(6, 2, 60);
        ScriptedMsgBox boxen;
        // The entry manager with track 1 and its list.
        QList<Ablauf::Schritt> s1 = waehlen(this, 2, 2);
        s1 << wennSichtbar(Einf, [] {}) << picken(Einf, QStringLiteral("BhfGl_But(0)"), 3, 3);
        s1 << sofort([] {
            // The loco is added to the list widget directly, and OK turns "Lok 5" into 5 at
            // LNCV[22].
            k<QListWidget>(Einf, QStringLiteral("LokListe(0)"))->addItem(QStringLiteral("Lok 5"));
            knopf(Einf, QStringLiteral("OK_But"))->click();
        });
        Ablauf a1(s1);
        konf(MenuEinf);
        QVERIFY(a1.fertig());
        const int einfNr = e.BhfIDX;
        QCOMPARE(e.LNCV[22], int16_t(5));
        // The exit manager linked with it.
        QList<Ablauf::Schritt> s2 = waehlen(this, 6, 2);
        s2 << wennSichtbar(Ausf, [] {
            k<QRadioButton>(Ausf, QStringLiteral("AusfmodOpt(1)"))->click();
            k<QCheckBox>(Ausf, QStringLiteral("VerkEinfChk"))->setChecked(true);
        });
        // The link pick clicks the entry manager at (2, 2). OK then stores VerkEinf 1, puts the
        // entry manager's address 20 into LNCV_Umfahr, and copies its track 1 loco, 5, into the
        // exit manager's LNCV[22].
        s2 << picken(Ausf, QStringLiteral("VerkEinfBut"), 2, 2) << ok(Ausf);
        Ablauf a2(s2);
        konf(MenuAusf);
        QVERIFY(a2.fertig());
        const int ausfNr = a.BhfIDX;
        // The exit manager gets its own station record, different from the entry manager's.
        QVERIFY(ausfNr != 0 && ausfNr != einfNr);
        QCOMPARE(Bhf[size_t(ausfNr)].VerkEinf, int16_t(1));
        QCOMPARE(a.LNCV[LNCV_Umfahr], int16_t(20));
        QCOMPARE(a.LNCV[22], int16_t(5));
        // A later change of the entry manager reaches the copy.
        Modul_waehlen(2, 2);
        Ablauf a3({wennSichtbar(Einf, [] {
            k<QListWidget>(Einf, QStringLiteral("LokListe(0)"))->addItem(QStringLiteral("Lok 8"));
            knopf(Einf, QStringLiteral("OK_But"))->click();
        })});
        int16_t f = FktEinfahrAllg;
        ZidoKonfHook(f, false);
        QVERIFY(a3.fertig());
        // The second loco added to the entry manager's track 1 list appears as 8 at the exit
        // manager's LNCV[23], next to 5 at [22].
        QCOMPARE(a.LNCV[23], int16_t(8));
        // The exit manager goes; the entry manager stays as it was.
        const auto lncvEinf = e.LNCV;
        if (weg == 0) {
            Clear_Modul(6, 2);
        } else if (weg == 1) {
            // Read back: the LNCVs survive the clear, and with BETR set again, Make_bhf rebuilds
            // the station from them.
            const auto gelesen = a.LNCV;
            Clear_Modul(6, 2);
            a.LNCV = gelesen;
            a.BETR = FktAusfahrAllg;
            Make_bhf(6, 2);
        } else {
            Bhf_Zelle_entfernen(6, 2);
        }
        // In all three ways the entry manager keeps every LNCV, its record, its name, its track 1
        // position and its function.
        QVERIFY(e.LNCV == lncvEinf);
        QCOMPARE(e.BhfIDX, int16_t(einfNr));
        QCOMPARE(Bhf[size_t(einfNr)].Name, QStringLiteral("Einfahrmanager 2 - 2"));
        QCOMPARE(Bhf[size_t(einfNr)].GleisX[1], int16_t(3));
        QCOMPARE(e.BETR, FktEinfahrAllg);
    }

    // The link pick takes no exit manager as its own entry manager: a click
    // on the exit manager itself asks whether to end the pick, as a click on
    // a cell without a receiver does; "Nein" goes on, and the entry manager
    // clicked then is taken.
    void linkPickRefusesTheExitManagerItself() {
        modul(2, 2, 20).BETR = FktEinfahrAllg;
        XYZelle& a = modul(6, 2, 60);
        a.BETR = FktAusfahrAllg;
        // The one expected message, asking whether to end the pick, is answered with vbNo so the
        // pick continues.
        ScriptedMsgBox boxen({vbNo});
        Modul_waehlen(6, 2);
        QStringList labels;
        QList<Ablauf::Schritt> s{wennSichtbar(Ausf, [] {
            k<QCheckBox>(Ausf, QStringLiteral("VerkEinfChk"))->setChecked(true);
            // The link button is clicked through spaeter so that this step ends before the pick
            // starts.
            spaeter([] { knopf(Ausf, QStringLiteral("VerkEinfBut"))->click(); });
        })};
        // The first click lands on the exit manager itself, which must not be taken.
        s << wenn([] { return MausAuswAktiv; }, [this] { klick(6, 2); });
        // The entry manager is clicked only after the question has been shown once; this second
        // click is accepted.
        s << wenn([&boxen] { return boxen.shown().size() == 1; }, [this] { klick(2, 2); });
        s << wenn([] { return !MausAuswLaeuft; },
                  [&labels] {
                      labels << k<QLabel>(Ausf, QStringLiteral("VerkEinfLbl"))->text();
                      knopf(Ausf, QStringLiteral("Abbruch_But"))->click();
                  });
        Ablauf ablauf(s);
        int16_t f = FktAusfahrAllg;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text, QStringLiteral("Soll die Auswahl abgebrochen werden?"));
        // The label was set only by the second click.
        QCOMPARE(labels, QStringList{QStringLiteral("X=2, Y=2")});
    }

    // The bypass address taken from an entry manager that has none: the
    // message, and "0" in the box.
    void bypassAddressFromAnEntryManagerWithoutOne() {
        modul(2, 2, 20).BETR = FktEinfahrAllg;
        XYZelle& a = modul(6, 2, 60);
        a.BETR = FktAusfahrAllg;
        // One vbOK answers the expected message about the missing virtual address.
        ScriptedMsgBox boxen({vbOK});
        Modul_waehlen(6, 2);
        QString box;
        QList<Ablauf::Schritt> s{wennSichtbar(Ausf, [] {
            // With the default article from modul, the test expects the bypass tab to be enabled
            // in the exit window.
            QVERIFY(k<QTabWidget>(Ausf, QStringLiteral("BhfGlTab"))->isTabEnabled(10));
            k<QCheckBox>(Ausf, QStringLiteral("UmfahrChk"))->setChecked(true);
        })};
        // The entry manager at (2, 2) is picked as the source of the bypass virtual address, but
        // it has none stored.
        s << picken(Ausf, QStringLiteral("UmfZIDAdrBut"), 2, 2);
        s << sofort([&] {
            box = feld(Ausf, QStringLiteral("UmfZIDAdrTxt"))->text();
            knopf(Ausf, QStringLiteral("Abbruch_But"))->click();
        });
        Ablauf ablauf(s);
        int16_t f = FktAusfahrAllg;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].text,
                 QStringLiteral("Beim ausgewählten Einfahrmanager muss noch einer "
                                "virtuelle Adresse für das Umfahrgleis eingetragen werden"));
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung"));
        // After the message, the box holds "0".
        QCOMPARE(box, QStringLiteral("0"));
    }

    // The bypass tab follows the module; a switched-off tab cannot be opened.
    void bypassTabFollowsTheModule_data() {
        // art and version are stored in the module. umf says whether tab 10, the bypass tab, must
        // be usable, and mehr whether the several-blocks check box is visible in the exit window.
        QTest::addColumn<QString>("fenstername");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("umf");
        QTest::addColumn<bool>("mehr");
        QTest::newRow("entry 45260") << Einf << int(Artikel45260) << 1 << false << false;
        QTest::newRow("entry 4499 v2") << Einf << int(Artikel4499) << 2 << true << false;
        QTest::newRow("entry 4499 v0") << Einf << int(Artikel4499) << 0 << false << false;
        QTest::newRow("exit 45270 v1") << Ausf << int(Artikel45270) << 1 << true << false;
        QTest::newRow("exit 45270 v2") << Ausf << int(Artikel45270) << 2 << true << true;
        QTest::newRow("exit 4499 v1") << Ausf << int(Artikel4499) << 1 << false << false;
        QTest::newRow("exit 45250") << Ausf << int(Artikel45250) << 1 << true << true;
    }
    void bypassTabFollowsTheModule() {
        QFETCH(QString, fenstername);
        QFETCH(int, art);
        QFETCH(int, version);
        QFETCH(bool, umf);
        QFETCH(bool, mehr);
        const QByteArray name = fenstername.toLatin1();
        const bool einf = fenstername == QLatin1String(Einf);
        XYZelle& m = modul(4, 4, 50, art, int16_t(version));
        m.BETR = einf ? FktEinfahrAllg : FktAusfahrAllg;
        ScriptedMsgBox boxen;
        Modul_waehlen(4, 4);
        // Both results start as the opposite of the expectation, so a step that never runs cannot
        // pass by accident.
        bool tab = !umf, multi = !mehr;
        int aktuell = -1;
        Ablauf ablauf({wennSichtbar(name.constData(), [&] {
            const char* n = name.constData();
            auto* t = k<QTabWidget>(n, QStringLiteral("BhfGlTab"));
            tab = t->isTabEnabled(10);
            // A real mouse click on tab 10's header tests how the window reacts to the user, not
            // only isTabEnabled.
            QTest::mouseClick(t->tabBar(), Qt::LeftButton, Qt::NoModifier, t->tabBar()->tabRect(10).center());
            aktuell = t->currentIndex();
            // Even after setCurrentIndex, a switched-off bypass tab must not become current; the
            // test then expects index 0.
            t->setCurrentIndex(10);
            if (!umf) QCOMPARE(t->currentIndex(), 0);
            if (!einf) multi = k<QCheckBox>(n, QStringLiteral("MultiBlockChk"))->isVisible();
            knopf(n, QStringLiteral("Abbruch_But"))->click();
        })});
        int16_t f = m.BETR;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        QCOMPARE(tab, umf);
        QCOMPARE(aktuell == 10, umf);
        if (!einf) QCOMPARE(multi, mehr);
    }

    // "Löschen" of a track acts at once; abbrechen does not bring it back and
    // gives up a pick still waiting.
    void trackRemovalActsAtOnce() {
        // The module at (4, 4) and two track modules at (3, 3) and (3, 5), which the first window
        // picks as tracks 3 and 4.
        XYZelle& m = modul(4, 4, 50);
        modul(3, 3, 31);
        modul(3, 5, 32);
        ScriptedMsgBox boxen;
        QList<Ablauf::Schritt> s = waehlen(this, 4, 4);
        s << wennSichtbar(Einf, [] {}) << picken(Einf, QStringLiteral("BhfGl_But(2)"), 3, 3)
          << picken(Einf, QStringLiteral("BhfGl_But(3)"), 3, 5) << ok(Einf);
        Ablauf a1(s);
        konf(MenuEinf);
        QVERIFY(a1.fertig());
        const int nr = m.BhfIDX;
        QVERIFY(Bhf[size_t(nr)].EinfFS[3] != 0);
        Modul_waehlen(4, 4);
        QString etikett;
        bool pickNachher = true;
        Ablauf a2({wennSichtbar(Einf,
                                [&] {
                                    // The clear button of track 3 changes the label to "-" right
                                    // away, before any OK.
                                    knopf(Einf, QStringLiteral("BhfGlClr_But(2)"))->click();
                                    etikett = k<QLabel>(Einf, QStringLiteral("BhfGlKoor_Lbl(2)"))->text();
                                    // A pick for track 1 is started through spaeter. Once it waits
                                    // for the mouse, the window is cancelled instead of a cell
                                    // being clicked.
                                    spaeter([] { knopf(Einf, QStringLiteral("BhfGl_But(0)"))->click(); });
                                }),
                   wenn([] { return MausAuswAktiv; },
                        [&] { knopf(Einf, QStringLiteral("Abbruch_But"))->click(); })});
        int16_t f = FktEinfahrAllg;
        ZidoKonfHook(f, false);
        QVERIFY(a2.fertig());
        // Read after the hook has returned: the cancel must have ended the waiting pick.
        pickNachher = MausAuswLaeuft;
        QCOMPARE(etikett, QStringLiteral("-"));
        QVERIFY(!pickNachher);
        // Track 3's position and route are gone although the window was cancelled. Track 4 keeps
        // its module at x 3, and Geaendert marks the change.
        QCOMPARE(Bhf[size_t(nr)].GleisX[3], int16_t(0));
        QCOMPARE(Bhf[size_t(nr)].EinfFS[3], int16_t(0));
        QCOMPARE(Bhf[size_t(nr)].GleisX[4], int16_t(3));
        QCOMPARE(Geaendert, int16_t(1));
    }

    // Extra switching function 2 of the exit manager: its OK takes it, its
    // abbrechen drops it.
    void exitManagersExtraFunction_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("abbrechen") << false;
    }
    void exitManagersExtraFunction() {
        QFETCH(bool, ok);
        XYZelle& m = modul(4, 4, 50);
        m.BETR = FktAusfahrAllg;
        // A random exit order is stored beforehand, so the exit window's OK does not stop on a
        // missing order.
        m.LNCV[LNCV_Betriebscode] = CodeAusfahrtZufall;
        ScriptedMsgBox boxen;
        Modul_waehlen(4, 4);
        bool ersteVersteckt = false;
        // The first step clicks the extra-functions button through spaeter, so the step finishes
        // and the second step can catch the ZusSchaltfkt window.
        Ablauf ablauf(
            {wennSichtbar(Ausf,
                          [] { spaeter([] { knopf(Ausf, QStringLiteral("SchaltfktBut"))->click(); }); }),
             wennSichtbar("ZusSchaltfkt", [&] {
                 // The first row is hidden for the exit manager. The second row gets address 33
                 // and Statusg(1).
                 ersteVersteckt = !k<QWidget>("ZusSchaltfkt", QStringLiteral("SchaltFrame(0)"))->isVisible();
                 feld("ZusSchaltfkt", QStringLiteral("SigAdrTxt(1)"))->setText(QStringLiteral("33"));
                 k<QRadioButton>("ZusSchaltfkt", QStringLiteral("Statusg(1)"))->click();
                 // OK or cancel is clicked on the exit window itself, not on ZusSchaltfkt, and
                 // ZusSchaltfkt must close along with it.
                 knopf(Ausf, ok ? QStringLiteral("OK_But") : QStringLiteral("Abbruch_But"))->click();
             })});
        int16_t f = FktAusfahrAllg;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        QVERIFY(ersteVersteckt);
        QVERIFY(!fenster("ZusSchaltfkt"));
        // OK stores 331 from "33" with Statusg(1); cancel leaves 0.
        QCOMPARE(m.LNCV[LNCV_ZusSchaltfkt2], int16_t(ok ? 331 : 0));
    }

    // An open options sheet is applied by OK before LNCV2 is formed; one
    // holding an unusable value stops OK, and nothing is written.
    void optionsSheetWithTheManager_data() {
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("valid sheet") << true;
        QTest::newRow("invalid sheet") << false;
    }
    void optionsSheetWithTheManager() {
        QFETCH(bool, gueltig);
        XYZelle& m = modul(4, 4, 50);
        m.BETR = FktEinfahrAllg;
        // BlkZustMeld is 0 beforehand, so any block-state part of LNCV_Betriebscode can only come
        // from the options sheet.
        m.BlkZustMeld = 0;
        ScriptedMsgBox boxen;
        Modul_waehlen(4, 4);
        bool nochOffen = false;
        Ablauf ablauf(
            {wennSichtbar(Einf, [] { knopf(Einf, QStringLiteral("Opt_But"))->click(); }),
             wennSichtbar("Optionen", [&] {
                 // BlkStatChk is ticked on the open sheet. In the invalid row the wait box gets
                 // 999, which the sheet must refuse.
                 k<QCheckBox>("Optionen", QStringLiteral("BlkStatChk"))->setChecked(true);
                 if (!gueltig)
                     feld("Optionen", QStringLiteral("WartezeitTxt"))->setText(QStringLiteral("999"));
                 // This is OK of the manager window, not of the sheet, and it must apply the sheet
                 // first.
                 knopf(Einf, QStringLiteral("OK_But"))->click();
                 nochOffen = fenster(Einf) != nullptr;
                 // When OK was refused, the sheet and then the manager window are cancelled so
                 // that the hook returns.
                 if (nochOffen) {
                     knopf("Optionen", QStringLiteral("Abbruch_But"))->click();
                     knopf(Einf, QStringLiteral("Abbruch_But"))->click();
                 }
             })});
        int16_t f = FktEinfahrAllg;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        QCOMPARE(nochOffen, !gueltig);
        // A valid sheet gives 24, the same code as the entry row with the block state on. A
        // refused sheet leaves 0 and creates no station.
        QCOMPARE(int(m.LNCV[LNCV_Betriebscode]), gueltig ? 24 : 0);
        QCOMPARE(m.BhfIDX, int16_t(gueltig ? 1 : 0));
        QVERIFY(!fenster("Optionen"));
    }

    // F1 opens each window's chapter.
    void f1OpensTheChapter_data() {
        // F1 in each window sets HilfeKapitel to that window's chapter anchor.
        QTest::addColumn<QString>("fenstername");
        QTest::addColumn<QString>("kapitel");
        QTest::newRow("entry") << Einf << "#Kapitel_3_6";
        QTest::newRow("exit") << Ausf << "#Kapitel_3_7";
    }
    void f1OpensTheChapter() {
        QFETCH(QString, fenstername);
        QFETCH(QString, kapitel);
        const QByteArray name = fenstername.toLatin1();
        XYZelle& m = modul(4, 4, 50);
        m.BETR = fenstername == QLatin1String(Einf) ? FktEinfahrAllg : FktAusfahrAllg;
        ScriptedMsgBox boxen;
        Modul_waehlen(4, 4);
        QString gesehen;
        Ablauf ablauf({wennSichtbar(name.constData(), [&] {
            // F1 is sent to an edit box inside the window, so the key has to reach the window from
            // a child. Escape then closes the window, leaving DlgStatus at DlgZu.
            QTest::keyClick(feld(name.constData(), QStringLiteral("SigAdrTxt")), Qt::Key_F1);
            gesehen = HilfeKapitel;
            QTest::keyClick(fenster(name.constData()), Qt::Key_Escape);
        })});
        int16_t f = m.BETR;
        ZidoKonfHook(f, false);
        QVERIFY(ablauf.fertig());
        QCOMPARE(gesehen, kapitel);
        QCOMPARE(DlgStatus, DlgZu);
        // The help window created by F1 is deleted so that it does not outlive this test.
        delete frmHelp::instanz();
    }
};

// QTEST_MAIN builds the application and runs each private slot, calling init before and cleanup
// after every test function and data row.
QTEST_MAIN(TestManagerAllgFenster)
#include "test_managerallg_fenster.moc"
