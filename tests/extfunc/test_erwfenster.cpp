// The extended-function windows as the user drives them from the plan: the
// layout by article, edits through the widgets, OK, Abbrechen, the boxes of
// a fill, the single-sensor input tabs and F1.
#include "automation/erwfkt.h"
#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/dialoge.h"
#include "base/elementarten.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "erwfixture.h"
#include "extfunc/erwkopie.h"
#include "extfunc/forms/erwfenster.h"
#include "plan/editor.h"
#include "support/ablauf.h"
#include "support/einfuegen.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <tuple>

#include <memory>

namespace {
const char* const D = "Zic_erwFkt";
const char* const S = "Zic_erwFktSensor";

// How many windows of that name are shown.
int anzahl(const char* name) {
    int n = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->objectName() == QLatin1String(name)) ++n;
    return n;
}
template <typename T> T* w(const char* f, const QString& name, int i = -1) {
    return kind<T>(f, i < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(i));
}
void klick(const char* f, const char* name, int i = -1) {
    auto* b = w<QAbstractButton>(f, QLatin1String(name), i);
    QVERIFY2(b, name);
    b->click();
}
void tab(const char* f, const char* name, int t, int i = -1) {
    w<QTabWidget>(f, QLatin1String(name), i)->setCurrentIndex(t);
}
void tippen(const char* f, const char* name, int i, const QString& text) {
    auto* e = w<QLineEdit>(f, QLatin1String(name), i);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}
// One number box of the double-sensor dialog, its slot in use: the tabs
// and clicks that bring it up, and the CV it stores into.
struct ErwBox {
    const char* name;
    int index;
    int cv;
    QList<std::pair<const char*, int>> tabs; // sstMain / sstMagnet / ... and the tab
};
QList<ErwBox> erwBoxen() {
    return {
        {"Text1", 0, 20, {{"sstMain", 0}}},
        {"Text4", 0, 40, {{"sstMain", 0}}},
        {"Text3", 2, 60, {{"sstMain", 1}, {"sstGesch", 0}}},
        {"Text2", 900, 90, {{"sstMain", 2}, {"sstMagnet", 0}}},
        {"txtGruppe", 910, 91, {{"sstMain", 2}, {"sstMagnet", 1}}},
        {"txtStr", 910, 91, {{"sstMain", 2}, {"sstMagnet", 1}}},
        {"txtWarteadr", 110, 110, {{"sstMain", 3}, {"sstWarte", 0}}},
        {"txtWartezeit", 120, 120, {{"sstMain", 3}, {"sstWarte", 0}}},
    };
}
void waehlen(const char* f, const char* name, int i, int eintrag) {
    auto* c = w<QComboBox>(f, QLatin1String(name), i);
    c->setCurrentIndex(eintrag);
    emit c->activated(eintrag);
}
} // namespace

class TestErwFenster : public QObject {
    Q_OBJECT
    TestHauptfenster m_f;

    XYZelle& empfaenger(int32_t art, int16_t version, int16_t fkt) {
        XYZelle& z = m_f.setze(4, 4, ElementEmpfaengerErster, art);
        z.Version = version;
        z.BETR = fkt;
        Modul_waehlen(4, 4);
        return z;
    }
    static void oeffnen(int16_t fkt) {
        int16_t f = fkt;
        ZidoKonfHook(f, false);
    }

private slots:
    void init() { QVERIFY(m_f.oeffnen()); }
    void cleanup() {
        delete frmHelp::instanz();
        m_f.schliessen();
    }

    // A 45270 of version 2 taking fifteen categories: every group edited as a
    // user would; OK writes exactly these values, Abbrechen nothing.
    void fuenfzehnKategorienBearbeiten_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("&Ok") << true;
        QTest::newRow("&Abbrechen") << false;
    }
    void fuenfzehnKategorienBearbeiten() {
        QFETCH(bool, ok);
        XYZelle& z = empfaenger(Artikel45270, 2, 10);
        z.LNCV[LNCV_AllgOptionen] = 32;
        auto vorher = z.LNCV;
        QString titel;
        bool kategorie = false, optionen = false, position = false;
        Ablauf ablauf({wennSichtbar(D, [&] {
            vorher = z.LNCV; // as the function left it
            titel = fenster(D)->windowTitle();
            optionen = w<QPushButton>(D, QStringLiteral("Optionen_But"))->isVisible();
            // Special function slot 1: toggle, S2 to S1, on departure, 10 s, position 4.
            klick(D, "Check1", 0);
            kategorie = w<QRadioButton>(D, QStringLiteral("Option1"), 1)->text() ==
                            QStringLiteral("Zugkaterorie: ") &&
                        w<QComboBox>(D, QStringLiteral("cmbKat"), 0)->isVisible() &&
                        !w<QRadioButton>(D, QStringLiteral("Option1"), 2)->isVisible();
            position = w<QComboBox>(D, QStringLiteral("cmbPosition"), 0)->isVisible();
            klick(D, "Option3", 2);
            klick(D, "Option4", 2);
            klick(D, "Option5", 1);
            klick(D, "Check2", 0);
            tippen(D, "Text4", 0, QStringLiteral("10"));
            waehlen(D, "cmbPosition", 0, 3);
            // Speed slot 5: category 12, percent, S1 to S2, on departure.
            tab(D, "sstMain", 1);
            tab(D, "sstGesch", 4);
            klick(D, "Check1", 14);
            waehlen(D, "cmbKat", 14, 11);
            klick(D, "Option6", 13);
            klick(D, "Option4", 43);
            klick(D, "Option5", 29);
            // Accessory slot 4: route 5 of group 2.
            tab(D, "sstMain", 2);
            tab(D, "sstMagnet", 3);
            klick(D, "Check1", 23);
            klick(D, "opSchalt1", 932);
            tippen(D, "txtGruppe", 930, QStringLiteral("2"));
            tippen(D, "txtStr", 930, QStringLiteral("5"));
            // Wait slot 3: 45 s.
            tab(D, "sstMain", 3);
            tab(D, "sstWarte", 2);
            klick(D, "chkWartezeit", 112);
            tippen(D, "txtWartezeit", 122, QStringLiteral("45"));
            klick(D, ok ? "cmdOK" : "cmdAbbruch");
        })});
        oeffnen(10);
        QTRY_VERIFY(ablauf.fertig());
        QTRY_VERIFY(!fenster(D));
        QCOMPARE(titel, QStringLiteral("Modul(45270) SW(2)"));
        QVERIFY(kategorie);
        QVERIFY(optionen);
        QVERIFY(position);
        QCOMPARE(ErwOffen, int16_t(0));
        if (!ok) {
            QVERIFY(z.LNCV == vorher);
            return;
        }
        QCOMPARE(Int_to_Unsig(z.LNCV[40]), 27191);
        QCOMPARE(Int_to_Unsig(z.LNCV[54]), 20012);
        QCOMPARE(z.LNCV[74], int16_t(14));
        QCOMPARE(Int_to_Unsig(z.LNCV[93]), 20110);
        QCOMPARE(z.LNCV[122], int16_t(45));
    }

    // A 45260: the wait tab cannot be chosen; the boxes of the fill come once
    // per activation, also when they are real windows that take the
    // activation and give it back.
    void kalvorEinmalProAktivierung() {
        XYZelle& z = empfaenger(Artikel45260, 1, 10);
        z.LNCV[100] = 1;
        z.LNCV[101] = 5;
        QStringList gezeigt;
        struct Zurueck {
            MsgBoxHandler h;
            ~Zurueck() { setMsgBoxHandler(h); }
        } zurueck;
        zurueck.h = setMsgBoxHandler([&](const QString& text, int, const QString&) {
            gezeigt << text;
            QDialog box(fenster(D));
            box.setObjectName(QStringLiteral("Box"));
            QTimer::singleShot(30, &box, &QDialog::accept);
            box.exec();
            return int(vbOK);
        });
        // The window fills while it is shown, boxes and all.
        oeffnen(10);
        QCOMPARE(gezeigt.size(), 2);
        auto* main = w<QTabWidget>(D, QStringLiteral("sstMain"));
        QVERIFY(!main->isTabEnabled(3));
        QTest::mouseClick(main->tabBar(), Qt::LeftButton, {}, main->tabBar()->tabRect(3).center());
        QCOMPARE(main->currentIndex(), 0);
        QTest::qWait(300);
        QCOMPARE(gezeigt.size(), 2);
        QCOMPARE(gezeigt[0], QStringLiteral("Ungültiger Wert in CV 100."));
        // Back from the main window: one more fill.
        m_f.w->activateWindow();
        QTRY_VERIFY(m_f.w->isActiveWindow());
        fenster(D)->activateWindow();
        QTRY_COMPARE(gezeigt.size(), 4);
        QTest::qWait(300);
        QCOMPARE(gezeigt.size(), 4);
        klick(D, "cmdAbbruch");
        QTRY_VERIFY(!fenster(D));
    }

    // The address box of an accessory slot through its widgets.
    void adressfeld() {
        XYZelle& z = empfaenger(Artikel45160, 1, 10);
        z.LNCV[80] = 20000;
        ScriptedMsgBox boxen({vbOK, vbOK});
        QString nach2001, ohneZustand;
        Ablauf ablauf({wennSichtbar(D, [&] {
            tab(D, "sstMain", 2);
            klick(D, "opSchalt1", 900);
            klick(D, "opRG1", 900);
            QTRY_COMPARE(QApplication::focusWidget(), w<QWidget>(D, QStringLiteral("Text2"), 900));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2000"));
            QCOMPARE(cvWork[90], 20000);
            tippen(D, "Text2", 900, QStringLiteral("2001"));
            nach2001 = w<QLineEdit>(D, QStringLiteral("Text2"), 900)->text();
            QCOMPARE(cvWork[90], 2000); // the prefix "200" the box shows
            klick(D, "opSchalt1", 902);
            QTRY_COMPARE(QApplication::focusWidget(), w<QWidget>(D, QStringLiteral("txtGruppe"), 900));
            klick(D, "opSchalt1", 900);
            tippen(D, "Text2", 900, QStringLiteral("7"));
            ohneZustand = w<QLineEdit>(D, QStringLiteral("Text2"), 900)->text();
            klick(D, "cmdAbbruch");
        })});
        oeffnen(10);
        QTRY_VERIFY(ablauf.fertig());
        QCOMPARE(nach2001, QStringLiteral("200"));
        QCOMPARE(ohneZustand, QStringLiteral("-"));
        QCOMPARE(texte(boxen),
                 (QStringList{QStringLiteral("Maximalwert überschritten!"),
                              QStringLiteral("Bitte Optionsauswahl ROT/GRÜN bzw. BELEGT/FREI überprüfen!")}));
    }

    // Function 9 on input 2: "Sensor 2" only; its speed slot 3 edits CV
    // 57/67/77, and OK writes into the input-1 cell only.
    void einzelsensorEingang2() {
        XYZelle& e1 = m_f.setze(4, 4, ElementEingang1Waagerecht, Artikel45160, 1);
        XYZelle& e2 = m_f.setze(5, 4, ElementEingang2Waagerecht, Artikel45160, 2);
        e1.BETR = e2.BETR = 9;
        e2.SenX = 4;
        e2.SenY = 4;
        const auto e2vorher = e2.LNCV;
        bool sensor1Aus = false;
        int sensorTab = -1;
        Ablauf ablauf({wennSichtbar(S, [&] {
            auto* sen = w<QTabWidget>(S, QStringLiteral("sstSensor"));
            sensorTab = sen->currentIndex();
            sensor1Aus = !sen->isTabEnabled(0);
            tab(S, "sstSoGeMa", 1, 1);
            tab(S, "sstFunktion", 2, 4);
            klick(S, "Check1", 17);
            klick(S, "Option6", 22);
            tippen(S, "Text3", 23, QStringLiteral("50"));
            klick(S, "cmdWeiter");
        })});
        Modul_waehlen(5, 4);
        oeffnen(9);
        QTRY_VERIFY(ablauf.fertig());
        QTRY_VERIFY(!fenster(S));
        QCOMPARE(sensorTab, 1);
        QVERIFY(sensor1Aus);
        QCOMPARE(Int_to_Unsig(e1.LNCV[57]), 20000);
        QCOMPARE(e1.LNCV[67], int16_t(50));
        QCOMPARE(e1.LNCV[77], int16_t(8));
        QVERIFY(e2.LNCV == e2vorher);
    }

    // A failure in a handler of the single-sensor dialog is reported under
    // the dialog's own place texts; the double-sensor dialog keeps its own.
    void einzelsensorFehlerOrte() {
        XYZelle& e1 = m_f.setze(4, 4, ElementEingang1Waagerecht, Artikel45160, 1);
        e1.BETR = 9;
        QStringList orte, doppelt;
        QString gemeldet;
        Ablauf ablauf({wennSichtbar(S, [&] {
            auto* d = qobject_cast<ErwFenster*>(fenster(S));
            for (auto [name, index, ereignis] :
                 {std::tuple{"Optionen_But", KeinIndex, "Click"}, std::tuple{"cmdWeiter", KeinIndex, "Click"},
                  std::tuple{"cmdZurueck", KeinIndex, "Click"}, std::tuple{"Check1", 3, "Click"},
                  std::tuple{"Option1", 18, "MouseUp"}, std::tuple{"Text1", 3, "KeyUp"},
                  std::tuple{"Text2", 905, "GotFocus"}})
                orte << d->fehlerOrt(QLatin1String(name), index, QLatin1String(ereignis));
            // An input tab that is not there makes the slot handler fail.
            d->modell.c(QStringLiteral("sstSensor")).Tab = 7;
            ScriptedMsgBox boxen({vbOK});
            klick(S, "Check1", 0);
            if (!boxen.shown().isEmpty()) gemeldet = boxen.shown()[0].text;
            d->modell.c(QStringLiteral("sstSensor")).Tab = 0;
            klick(S, "cmdZurueck");
        })});
        Modul_waehlen(4, 4);
        oeffnen(9);
        QTRY_VERIFY(ablauf.fertig());
        QTRY_VERIFY(!fenster(S));
        QCOMPARE(orte,
                 (QStringList{"Zid_erwFktSensoren : Opt_But_Click", "Zid_erwFktSensoren : cmdWeiter_Click",
                              "Zid_erwFktSensoren : cmdZurueck_Click", "Zid_erwFktSensoren : Check1_MouseUp",
                              "Zid_erwFktSensoren : Option1_MouseUp", "Zid_erwFktSensoren : Text1_KeyUp",
                              "Zid_erwFktSensoren : Text2_GotFocus"}));
        QVERIFY2(gemeldet.contains(QStringLiteral(" Fehler in : Zid_erwFktSensoren : Check1_MouseUp\r\n")),
                 qPrintable(gemeldet));

        Ablauf doppel({wennSichtbar(D, [&] {
            auto* d = qobject_cast<ErwFenster*>(fenster(D));
            doppelt << d->fehlerOrt(QStringLiteral("Optionen_But"), KeinIndex, QStringLiteral("Click"))
                    << d->fehlerOrt(QStringLiteral("Check1"), 3, QStringLiteral("Click"));
            klick(D, "cmdAbbruch");
        })});
        empfaenger(Artikel45160, 1, 10);
        oeffnen(10);
        QTRY_VERIFY(doppel.fertig());
        QCOMPARE(doppelt, (QStringList{"Zic_erwFkt : Optionen_But_Click", "Zic_erwFkt : Check1(3)_Click"}));
    }

    // F1 on any control opens the chapter of the extended functions;
    // "Prioritäten" shows its box.
    void hilfeUndPrioritaeten() {
        empfaenger(Artikel45160, 1, 10).LNCV[20] = 20000;
        ScriptedMsgBox boxen({vbOK});
        QString kapitel;
        bool hilfeOffen = false;
        Ablauf ablauf({wennSichtbar(D, [&] {
            HilfeKapitel.clear();
            QTest::keyClick(w<QWidget>(D, QStringLiteral("Option3"), 0), Qt::Key_F1);
            kapitel = HilfeKapitel;
            hilfeOffen = frmHelp::instanz()->isVisible();
            klick(D, "cmdPrio");
            klick(D, "cmdAbbruch");
        })});
        oeffnen(10);
        QTRY_VERIFY(ablauf.fertig());
        QCOMPARE(kapitel, QStringLiteral("#Kapitel_3_11"));
        QVERIFY(hilfeOffen);
        QCOMPARE(boxen.shown().size(), 1);
        QVERIFY(boxen.shown()[0].text.startsWith(QStringLiteral("1. Höchste Priorität:")));
    }

    // Keys: Up and Down change no category, Space switches a slot as a
    // click does, the number boxes take digits and "-" only.
    void tasten() {
        XYZelle& z = empfaenger(Artikel45160, 2, 10);
        z.LNCV[20] = 20003;
        int liste = -1;
        QString text1;
        Ablauf ablauf({wennSichtbar(D, [&] {
            auto* kat = w<QComboBox>(D, QStringLiteral("cmbKat"), 0);
            kat->setFocus();
            QTest::keyClick(kat, Qt::Key_Down);
            QTest::keyClick(kat, Qt::Key_Up);
            liste = kat->currentIndex();
            QCOMPARE(cvWork[20], 20003);
            tab(D, "sstSonder", 1);
            auto* slot = w<QCheckBox>(D, QStringLiteral("Check1"), 1);
            slot->setFocus();
            QTest::keyClick(slot, Qt::Key_Space);
            QCOMPARE(cvWork[21], 20000);
            klick(D, "Option1", 11);
            QTest::keyClicks(w<QLineEdit>(D, QStringLiteral("Text1"), 1), QStringLiteral("1a.2"));
            text1 = w<QLineEdit>(D, QStringLiteral("Text1"), 1)->text();
            klick(D, "cmdOK");
        })});
        oeffnen(10);
        QTRY_VERIFY(ablauf.fertig());
        QCOMPARE(liste, 2);
        QCOMPARE(text1, QStringLiteral("12"));
        QCOMPARE(Int_to_Unsig(z.LNCV[20]), 20003);
        QCOMPARE(z.LNCV[21], int16_t(12));
    }

    // Every slot of every group in use, with a value in each box: special
    // slot 0 locomotive 7, timed 4 s; speed 50; accessory "rot" 50; a route
    // of group 2, number 5; wait slot 0 locomotive 77, 5 s.
    XYZelle& alleBoxenInBenutzung() {
        XYZelle& z = empfaenger(Artikel45160, 1, 10);
        z.LNCV[20] = 7;
        z.LNCV[40] = 32 + 4 * 256;
        z.LNCV[50] = Unsig_to_Int(20000);
        z.LNCV[60] = 50;
        z.LNCV[80] = Unsig_to_Int(20000);
        z.LNCV[81] = Unsig_to_Int(20000);
        z.LNCV[90] = 500;
        z.LNCV[91] = Unsig_to_Int(ZentralenFSCode(2, 5));
        z.LNCV[110] = 77;
        z.LNCV[120] = 5;
        return z;
    }
    QLineEdit* boxZeigen(const ErwBox& b) {
        // Focus moves only within the active window.
        QWidget* f = fenster(D);
        f->activateWindow();
        if (!QTest::qWaitFor([f] { return f->isActiveWindow(); })) return nullptr;
        for (const auto& [name, t] : b.tabs)
            tab(D, name, t);
        auto* e = w<QLineEdit>(D, QLatin1String(b.name), b.index);
        if (!e || !e->isEnabled() || !e->isVisible()) return nullptr;
        e->setFocus();
        e->end(false);
        return e;
    }

    // Pasted text meets the box's key filter as typed text does: a text with
    // a character the filter refuses is not taken, and no CV changes but by
    // the box's own rule (which refuses "-3" and 40 digits in every box).
    void einfuegenNurWasDerFilterNimmt_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("menue");
        for (int i = 0; i < erwBoxen().size(); ++i)
            for (bool menue : {false, true})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1(%2), %3")
                                   .arg(QLatin1String(erwBoxen()[i].name))
                                   .arg(erwBoxen()[i].index)
                                   .arg(menue ? QStringLiteral("Kontextmenü") : QStringLiteral("Strg+V"))))
                    << i << menue;
    }
    void einfuegenNurWasDerFilterNimmt() {
        QFETCH(int, box);
        QFETCH(bool, menue);
        const ErwBox b = erwBoxen()[box];
        alleBoxenInBenutzung();
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        QStringList fehler;
        bool gefunden = false;
        int32_t gutNachher = -1;
        Ablauf ablauf({wennSichtbar(D, [&] {
            QLineEdit* e = boxZeigen(b);
            gefunden = e != nullptr;
            if (!e) return;
            const auto vorher = cvWork;
            for (const QString& text : {QStringLiteral("1.5"), QStringLiteral("12.5"), QStringLiteral("-3"),
                                        QStringLiteral("abc"), QStringLiteral("1234567890").repeated(4)}) {
                const QString angezeigt = e->text();
                e->setFocus();
                e->end(false);
                QVERIFY(einfuegenIn(e, text, menue));
                const bool zeichenFremd = text.contains(QLatin1Char('.')) ||
                                          text.contains(QLatin1Char('a')) ||
                                          (QLatin1String(b.name) == QLatin1String("txtGruppe"));
                if (zeichenFremd && e->text() != angezeigt)
                    fehler << QStringLiteral("%1 taken as \"%2\"").arg(text, e->text());
                for (int cv = 20; cv <= 127; ++cv)
                    if (cvWork[size_t(cv)] != vorher[size_t(cv)])
                        fehler << QStringLiteral("%1: CV%2 %3 -> %4")
                                      .arg(text)
                                      .arg(cv)
                                      .arg(vorher[size_t(cv)])
                                      .arg(cvWork[size_t(cv)]);
                cvWork = vorher;
            }
            // A good text pasted is stored as typed.
            e->selectAll();
            QVERIFY(einfuegenIn(e, QStringLiteral("3"), menue));
            gutNachher = cvWork[size_t(b.cv)];
            klick(D, "cmdAbbruch");
        })});
        oeffnen(10);
        QTRY_VERIFY(ablauf.fertig());
        QTRY_VERIFY(!fenster(D));
        QVERIFY(gefunden);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("; "))));
        const QString n = QLatin1String(b.name);
        const int32_t erwartet = n == QLatin1String("Text4")       ? 32 + 3 * 256
                                 : n == QLatin1String("Text2")     ? 30
                                 : n == QLatin1String("txtGruppe") ? ZentralenFSCode(3, 5)
                                 : n == QLatin1String("txtStr")    ? ZentralenFSCode(2, 3)
                                                                   : 3;
        QCOMPARE(gutNachher, erwartet);
    }

    // A refused entry leaves the box showing what the module stores, the
    // accessory "rot" at 12 (CV 90 = 120) and the route of group 2, number 5
    // (CV 91 = 20110): pasted over it, or typed in front of what was taken.
    void abgewiesenZeigtDasGespeicherte_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("cv");
        QTest::addColumn<bool>("vorn"); // typed at the start, else pasted over the whole text
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("angezeigt");
        QTest::addColumn<int>("wert"); // the CV then
        QTest::newRow("Text2, 2500 eingefügt") << "Text2" << 900 << 90 << false << "2500"
                                               << "12" << 120;
        QTest::newRow("Text2, 99 vor 12 getippt") << "Text2" << 900 << 90 << true << "99"
                                                  << "912" << 9120;
        QTest::newRow("txtStr, 17 eingefügt") << "txtStr" << 910 << 91 << false << "17"
                                              << "5" << 20110;
    }
    void abgewiesenZeigtDasGespeicherte() {
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(int, cv);
        QFETCH(bool, vorn);
        QFETCH(QString, text);
        QFETCH(QString, angezeigt);
        QFETCH(int, wert);
        XYZelle& z = alleBoxenInBenutzung();
        z.LNCV[90] = 120;
        z.LNCV[91] = Unsig_to_Int(20110);
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        QString nachher;
        int32_t gespeichert = -1;
        Ablauf ablauf({wennSichtbar(D, [&] {
            QLineEdit* e =
                boxZeigen({qPrintable(box), index, cv, {{"sstMain", 2}, {"sstMagnet", index / 10 - 90}}});
            QVERIFY(e);
            if (vorn) {
                QTest::keyClick(e, Qt::Key_Home);
                tippen(e, text);
            } else {
                e->selectAll();
                QVERIFY(einfuegenIn(e, text, false));
            }
            nachher = e->text();
            gespeichert = cvWork[size_t(cv)];
            QTest::keyClick(e, Qt::Key_Tab);
            klick(D, "cmdOK");
        })});
        oeffnen(10);
        QTRY_VERIFY(ablauf.fertig());
        QTRY_VERIFY(!fenster(D));
        QCOMPARE(texte(boxen), QStringList{QStringLiteral("Maximalwert überschritten!")});
        QCOMPARE(nachher, angezeigt);
        QCOMPARE(gespeichert, wert);
        QCOMPARE(Int_to_Unsig(z.LNCV[cv]), wert);
    }

    // Undo and redo after a refused text: the box keeps what it showed,
    // and the window hears of no text the box refused (no spurious
    // "Maximalwert überschritten!").
    void zurueckUndWiederNachAbgewiesenem() {
        XYZelle& z = alleBoxenInBenutzung();
        z.LNCV[90] = 120;
        ScriptedMsgBox boxen; // any box fails the test
        QStringList angezeigt;
        Ablauf ablauf({wennSichtbar(D, [&] {
            QLineEdit* e = boxZeigen({"Text2", 900, 90, {{"sstMain", 2}, {"sstMagnet", 0}}});
            QVERIFY(e);
            QCOMPARE(e->text(), QStringLiteral("12"));
            QTest::keyClick(e, Qt::Key_End);
            QTest::keyClick(e, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            angezeigt << e->text();
            QVERIFY(einfuegenIn(e, QStringLiteral("\t"), false));
            angezeigt << e->text();
            QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            angezeigt << e->text();
            QTest::keyClick(e, Qt::Key_A);
            angezeigt << e->text();
            klick(D, "cmdAbbruch");
        })});
        oeffnen(10);
        QTRY_VERIFY(ablauf.fertig());
        QTRY_VERIFY(!fenster(D));
        QCOMPARE(angezeigt, (QStringList{"1", "1", "1", "1"}));
        QCOMPARE(boxen.shown().size(), 0);
    }

    // Delete (with its text 0x7F under X) and Backspace edit every box; an
    // emptied box, once left, shows what its CV holds: the typed value where
    // 0 is no value, "-" for the speed, where empty stores 0.
    void loeschenUndLeeren_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("angezeigt"); // after emptying and leaving
        QTest::addColumn<int>("cv");            // what the CV then holds
        const QList<ErwBox> l = erwBoxen();
        const auto zeile = [&](int i, const char* getippt, const char* angezeigt, int cv) {
            QTest::newRow(qPrintable(QStringLiteral("%1(%2)").arg(QLatin1String(l[i].name)).arg(l[i].index)))
                << i << getippt << angezeigt << cv;
        };
        zeile(0, "125", "2", 2);
        zeile(1, "25", "5", 32 + 5 * 256);
        zeile(2, "125", "-", 0);
        zeile(3, "125", "2", 20);
        zeile(4, "3", "3", ZentralenFSCode(3, 5));
        zeile(5, "12", "2", ZentralenFSCode(2, 2));
        zeile(6, "125", "2", 2);
        zeile(7, "125", "2", 2);
    }
    void loeschenUndLeeren() {
        QFETCH(int, box);
        QFETCH(QString, getippt);
        QFETCH(QString, angezeigt);
        QFETCH(int, cv);
        const ErwBox b = erwBoxen()[box];
        alleBoxenInBenutzung();
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        QString nachEntf, nachRueck, nachVerlassen;
        int32_t gespeichert = -1;
        Ablauf ablauf({wennSichtbar(D, [&] {
            QLineEdit* e = boxZeigen(b);
            if (!e) return;
            e->selectAll();
            QTest::keyClicks(e, getippt);
            // Delete at the start, Backspace at the end.
            QTest::keyClick(e, Qt::Key_Home);
            entfernenTaste(e);
            nachEntf = e->text();
            QTest::keyClick(e, Qt::Key_End);
            QTest::keyClick(e, Qt::Key_Backspace);
            nachRueck = e->text();
            // Emptied and left with Tab.
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClick(e, Qt::Key_Tab);
            nachVerlassen = e->text();
            gespeichert = cvWork[size_t(b.cv)];
            klick(D, "cmdAbbruch");
        })});
        oeffnen(10);
        QTRY_VERIFY(ablauf.fertig());
        QTRY_VERIFY(!fenster(D));
        QCOMPARE(nachEntf, getippt.mid(1));
        QCOMPARE(nachRueck, getippt.mid(1, getippt.size() - 2));
        QCOMPARE(nachVerlassen, angezeigt);
        QCOMPARE(gespeichert, cv);
    }

    // The single-sensor dialog: its speed box stores 0 when emptied and
    // shows that as an empty box; its duration box shows what is stored.
    void einzelsensorLeeren() {
        XYZelle& e1 = m_f.setze(4, 4, ElementEingang1Waagerecht, Artikel45160, 1);
        XYZelle& e2 = m_f.setze(5, 4, ElementEingang2Waagerecht, Artikel45160, 2);
        e1.BETR = e2.BETR = 9;
        e2.SenX = 4;
        e2.SenY = 4;
        QString text3;
        int32_t cv67 = -1;
        Ablauf ablauf({wennSichtbar(S, [&] {
            tab(S, "sstSoGeMa", 1, 1);
            tab(S, "sstFunktion", 2, 4);
            klick(S, "Check1", 17);
            klick(S, "Option6", 22);
            auto* e = kind<QLineEdit>(S, QStringLiteral("Text3(23)"));
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QStringLiteral("50"));
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClick(e, Qt::Key_Tab);
            text3 = e->text();
            cv67 = cvWork[67];
            klick(S, "cmdZurueck");
        })});
        Modul_waehlen(5, 4);
        oeffnen(9);
        QTRY_VERIFY(ablauf.fertig());
        QTRY_VERIFY(!fenster(S));
        QCOMPARE(text3, QString());
        QCOMPARE(cv67, 0);
    }

    // Escape is "&Abbrechen".
    void escapeBrichtAb() {
        XYZelle& z = empfaenger(Artikel45160, 1, 10);
        Ablauf ablauf({wennSichtbar(D, [&] {
            klick(D, "Check1", 0);
            QTest::keyClick(fenster(D), Qt::Key_Escape);
        })});
        oeffnen(10);
        QTRY_VERIFY(ablauf.fertig());
        QTRY_VERIFY(!fenster(D));
        QCOMPARE(z.LNCV[20], int16_t(0));
        QCOMPARE(ErwOffen, int16_t(0));
    }
    // One window of extended functions, bound to its module A: while it is
    // open, or while its "Optionen" sheet is, a request for module B (plan
    // click, menu) changes nothing of B and says whose window is open; a
    // click on A only brings it forward. The sheet brings A's window back,
    // once, and its OK writes A.
    void einFensterJeModul_data() {
        QTest::addColumn<bool>("blatt");
        QTest::addColumn<int>("weg"); // 0 plan click on B, 1 menu, 2 plan click on A
        QTest::newRow("window open, click on B") << false << 0;
        QTest::newRow("window open, menu") << false << 1;
        QTest::newRow("window open, click on A") << false << 2;
        QTest::newRow("options sheet open, click on B") << true << 0;
        QTest::newRow("options sheet open, menu") << true << 1;
        QTest::newRow("options sheet open, click on A") << true << 2;
    }
    void einFensterJeModul() {
        QFETCH(bool, blatt);
        QFETCH(int, weg);
        XYZelle& a = empfaenger(Artikel45160, 1, 10);
        XYZelle& b = m_f.setze(6, 6, ElementEmpfaengerErster, Artikel45160);
        b.BETR = 10;
        b.LNCV[20] = 5;
        const auto bVorher = b.LNCV;
        ScriptedMsgBox boxen;
        boxen.answerTheRestWithDefaults();
        // Without the binding the menu would wait for a pick: give it up.
        Ablauf notfalls({wennSichtbar("Zid_Frage", [] { fenster("Zid_Frage")->close(); })});
        oeffnen(10);
        QVERIFY(fenster(D));
        cvWork[20] = 77;
        if (blatt) {
            klick(D, "Optionen_But");
            QTRY_VERIFY(fenster("Optionen"));
            QCOMPARE(a.LNCV[20], int16_t(77)); // committed before the sheet
        }
        if (weg == 0)
            m_f.klick(6, 6);
        else if (weg == 1)
            m_f.w->KonfMenu[8]->trigger();
        else
            m_f.klick(4, 4);
        QCOMPARE(anzahl(D), blatt ? 0 : 1);
        QVERIFY(b.LNCV == bVorher);
        QCOMPARE(b.BETR, int16_t(10));
        QCOMPARE(QPair(ErwModulX, ErwModulY), QPair(4, 4));
        if (weg == 2) {
            QCOMPARE(boxen.shown().size(), 0);
        } else {
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(
                boxen.shown()[0].text,
                QStringLiteral("Die erweiterten Funktionen sind noch für das Modul 45160 an Position 4, 4 "
                               "geöffnet.\rBitte schließen Sie zuerst dieses Fenster."));
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Erweiterte Funktionen"));
        }
        if (blatt) {
            kind<QPushButton>("Optionen", QStringLiteral("OK_But"))->click();
            QTRY_VERIFY(fenster(D));
            QCOMPARE(cvWork[20], 77);
        }
        QCOMPARE(anzahl(D), 1);
        cvWork[21] = 9;
        klick(D, "cmdOK");
        QTRY_VERIFY(!fenster(D));
        QCOMPARE(a.LNCV[20], int16_t(77));
        QCOMPARE(a.LNCV[21], int16_t(9));
        QVERIFY(b.LNCV == bVorher);
        QCOMPARE(ErwOffen, int16_t(0));
        QCOMPARE(anzahl(D), 0);
    }

    // Input 2 of a released single-sensor pair names no partner: a click
    // opens no window and changes nothing (no jump to cell 0, 0).
    void eingang2OhnePartner() {
        XYZelle& e2 = m_f.setze(5, 4, ElementEingang2Waagerecht, Artikel45160, 2);
        e2.BETR = 9;
        e2.SenX = e2.SenY = 0;
        e2.LNCV[20] = 6;
        const auto vorher = e2.LNCV;
        ScriptedMsgBox boxen;
        m_f.klick(5, 4);
        QVERIFY(!fenster(S));
        QVERIFY(!fenster(D));
        QCOMPARE(ErwOffen, int16_t(0));
        QVERIFY(e2.LNCV == vorher);
        QCOMPARE(boxen.shown().size(), 0);
        QCOMPARE(Geaendert, int16_t(0));
    }
};

QTEST_MAIN(TestErwFenster)
#include "test_erwfenster.moc"
