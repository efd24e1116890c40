// Every window opens wholly on the screen that holds the main window, moved
// in by as little as needed, wherever the shared dialog position would put
// it, and stays so when it is activated; the shared position itself stays
// where the last dialog was closed. The screen is one of 1024 x 768 pixels.
#include "automation/lncvlayout.h"
#include "automation/zidokonfig.h"
#include "base/dlgprotokoll.h"
#include "base/elementarten.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/twips.h"
#include "stations/forms/zidausfallg.h"
#include "stations/forms/zideinfallg.h"
#include "support/ablauf.h"
#include "support/bildschirm.h"
#include "support/hauptfenster.h"
#include "support/testsupport.h"
#include "unictl/forms/uni_adr.h"

#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <functional>

namespace {
// Before the application starts: one offscreen screen of 1024 x 768.
const bool g_schirm = bildschirmEinrichten(1024, 768);

using Oeffner = std::function<void()>;
} // namespace
Q_DECLARE_METATYPE(Oeffner)

class TestFensterlageFenster : public QObject {
    Q_OBJECT
    TestHauptfenster m_f;

private slots:
    void init() { QVERIFY(m_f.oeffnen()); }
    void cleanup() {
        delete frmHelp::instanz();
        m_f.schliessen();
    }

    void derBildschirm() { QCOMPARE(m_f.w->screen()->geometry(), QRect(0, 0, 1024, 768)); }

    // The automation dialogs at the shared position where a small dialog was
    // closed near the right or bottom edge: each opens wholly on the screen,
    // pushed in only at the edge it stuck out of; DlgLeft/DlgTop stay until
    // the dialog is closed, which keeps where it was.
    void automationDialogsOpenOnTheScreen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("abbruch");
        QTest::addColumn<QPoint>("ablage"); // pixels
        QTest::addColumn<Oeffner>("oeffnen");
        auto modul = [this](int x, int y) {
            XYZelle& z = m_f.setze(x, y, ElementEmpfaengerErster, Artikel45160);
            z.Version = 1;
            z.LNCV[LNCV_Moduladresse] = 50;
        };
        const Oeffner einf = [modul] {
            modul(12, 5);
            Zid_Einf_allg_oeffnen(12, 5);
        };
        const Oeffner ausf = [modul] {
            modul(12, 5);
            Zid_Ausf_allg_oeffnen(12, 5);
        };
        const Oeffner erw = [this] {
            XYZelle& z = m_f.setze(4, 4, ElementEmpfaengerErster, Artikel45270);
            z.Version = 2;
            z.BETR = 10;
            Modul_waehlen(4, 4);
            int16_t f = 10;
            ZidoKonfHook(f, false);
        };
        QTest::newRow("entry manager, right") << "Zid_Einf_allg"
                                              << "Abbruch_But" << QPoint(1276, 300) << einf;
        QTest::newRow("entry manager, bottom right") << "Zid_Einf_allg"
                                                     << "Abbruch_But" << QPoint(900, 950) << einf;
        QTest::newRow("exit manager, right") << "Zid_Ausf_allg"
                                             << "Abbruch_But" << QPoint(1276, 300) << ausf;
        QTest::newRow("extended functions, right") << "Zic_erwFkt"
                                                   << "cmdAbbruch" << QPoint(1276, 40) << erw;
        QTest::newRow("extended functions, left and top") << "Zic_erwFkt"
                                                          << "cmdAbbruch" << QPoint(-300, -200) << erw;
        // The prompt of a pick places itself again each time it is activated.
        const Oeffner frage = [this] { m_f.w->KonfMenu[3]->trigger(); };
        QTest::newRow("pick prompt, right bottom") << "Zid_Frage"
                                                   << "Abbruch_Cmd" << QPoint(800, 600) << frage;
        QTest::newRow("pick prompt, far off") << "Zid_Frage"
                                              << "Abbruch_Cmd" << QPoint(1276, 900) << frage;
    }
    void automationDialogsOpenOnTheScreen() {
        QFETCH(QString, name);
        QFETCH(QString, abbruch);
        QFETCH(QPoint, ablage);
        QFETCH(Oeffner, oeffnen);
        const QRect flaeche = m_f.w->screen()->availableGeometry();
        DlgLeft = PixelZuTwips(ablage.x());
        DlgTop = PixelZuTwips(ablage.y());
        const int linksVorher = DlgLeft, obenVorher = DlgTop;
        QRect rahmen;
        bool ablageGleich = false, knopfDrauf = false;
        const QByteArray n = name.toLatin1();
        Ablauf ablauf({wennSichtbar(n.constData(), [&] {
            QWidget* d = fenster(n.constData());
            // Whatever is found, the dialog is closed, so that no wait of the
            // program is left open. Looked at once it is active: a window may
            // place itself on its activation.
            static_cast<void>(QTest::qWaitFor([&] { return d->isActiveWindow(); }, 5000));
            static_cast<void>(QTest::qWaitFor([&] { return flaeche.contains(d->frameGeometry()); }, 5000));
            rahmen = d->frameGeometry();
            ablageGleich = DlgLeft == linksVorher && DlgTop == obenVorher;
            if (auto* knopf = d->findChild<QPushButton*>(abbruch)) {
                // OK and "abbrechen" are within the screen, for a mouse user.
                knopfDrauf = flaeche.contains(QRect(knopf->mapToGlobal(QPoint(0, 0)), knopf->size()));
                knopf->click();
            } else {
                d->close();
            }
        })});
        oeffnen();
        QTRY_VERIFY(ablauf.fertig());
        QVERIFY2(flaeche.contains(rahmen), qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                                          .arg(rahmen.width())
                                                          .arg(rahmen.height())
                                                          .arg(rahmen.x())
                                                          .arg(rahmen.y())));
        QVERIFY(knopfDrauf);
        QVERIFY(ablageGleich);
        // Moved in by as little as needed: at the edge it stuck out of, and
        // not at all along an edge it fitted.
        const QSize g = rahmen.size();
        const int x = std::clamp(ablage.x(), flaeche.left(), flaeche.right() + 1 - g.width());
        const int y = std::clamp(ablage.y(), flaeche.top(), flaeche.bottom() + 1 - g.height());
        QCOMPARE(rahmen.topLeft(), QPoint(x, y));
    }

    // A window that places itself, not at the shared position, comes onto
    // the screen the same way.
    void aWindowOfItsOwnComesOnTheScreenToo() {
        EditModus = 2;
        m_f.setze(6, 6, ElementUniBlockWaagerecht, 0);
        AktZelleX = 6;
        AktZelleY = 6;
        Uni_Adr* u = Uni_Adr::instanz(m_f.w);
        u->move(1250, 1000);
        Uni_Adr::zeigen(m_f.w);
        const QRect flaeche = m_f.w->screen()->availableGeometry();
        QTRY_VERIFY(flaeche.contains(u->frameGeometry()));
        QCOMPARE(u->frameGeometry().right(), flaeche.right());
        QCOMPARE(u->frameGeometry().bottom(), flaeche.bottom());
        u->hide();
    }
};

QTEST_MAIN(TestFensterlageFenster)
#include "test_fensterlage_fenster.moc"
