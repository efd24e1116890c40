// The very first start: without a configuration file the start-up asks for
// the connection to the command station instead of reporting the file
// missing, and the program end writes the choice into the new file.
#include "app/forms/anbindung.h"
#include "app/forms/erststart.h"
#include "app/forms/mainwin.h"
#include "app/forms/programmstart.h"
#include "app/forms/startform.h"
#include "app/zustand.h"
#include "base/dialoge.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "files/konfig.h"
#include "loconet/forms/verbindungsblock.h"
#include "loconet/schnittstelle.h"
#include "loconet/usbsuche.h"
#include "plan/editor.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
UsbAnschluss anschluss(const QString& geraet, quint16 vid, quint16 pid) {
    UsbAnschluss a;
    a.geraet = geraet;
    a.hatKennung = true;
    a.vendor = vid;
    a.produkt = pid;
    return a;
}

int gewaehlt(const VerbindungsBlock* b) {
    for (int i = 0; i < 3; ++i)
        if (b->IntOpt[size_t(i)]->isChecked()) return i;
    return -1;
}

// The settings as the program starts before any file is read.
void startwerte() {
    ComPort = 0;
    LocoNetInterface = false;
    USBInterface = false;
    StartHilfe = 0;
    MainWinLeft = MainWinTop = MainWinWidth = MainWinHeight = 0;
    MainWinState = 0;
    Pfad.clear();
    File.clear();
}
} // namespace

class TestErststart : public QObject {
    Q_OBJECT
    TempProgramFolder* m_ordner = nullptr;
    bool m_erststartGesehen = false;
    // What the user does in the first-start window; it must close it.
    std::function<void(Erststart*)> m_bedienen;

    // Serves the windows of the start-up as they show: the first-start
    // window by m_bedienen, the start window by its button.
    void startFensterBedienen() {
        QTimer::singleShot(20, this, [this] {
            for (QWidget* t : QApplication::topLevelWidgets()) {
                if (auto* e = qobject_cast<Erststart*>(t); e && e->isVisible()) {
                    m_erststartGesehen = true;
                    if (m_bedienen)
                        m_bedienen(e);
                    else
                        e->reject();
                }
                if (auto* s = qobject_cast<Start_Form*>(t); s && s->isVisible()) {
                    QTest::mouseClick(s->StartBut, Qt::LeftButton);
                    return;
                }
            }
            startFensterBedienen();
        });
    }

    // The program started in the program folder, as far as its windows.
    void programmStarten() {
        MainWin w;
        startFensterBedienen();
        Main(w);
        QVERIFY(w.isVisible());
        // The program end writes the configuration file.
        QVERIFY(anbindung::ende());
    }

private slots:
    void init() {
        m_ordner = new TempProgramFolder;
        QVERIFY(QFile::link(builtProgramFolder() + QStringLiteral("OV_Conf"),
                            m_ordner->path() + QStringLiteral("OV_Conf")));
        Projekt_Zuruecksetzen();
        EditorZuruecksetzen();
        startwerte();
        m_erststartGesehen = false;
        m_bedienen = nullptr;
    }
    void cleanup() {
        setzeUsbAufzaehlung({});
        delete frmHelp::instanz();
        delete m_ordner;
    }

    void firstStartAsksForTheConnection_data() {
        QTest::addColumn<int>("option");   // -1: left as offered
        QTest::addColumn<QString>("port"); // typed into the port field; "" leaves it
        QTest::addColumn<bool>("usbSuche");
        QTest::addColumn<QString>("knopf"); // OK_But, Abbruch_Cmd or Escape
        QTest::addColumn<int>("comPort");
        QTest::addColumn<bool>("loconet");
        QTest::addColumn<bool>("usbFlag");
        // The USB interface's port found by the search, then OK.
        QTest::newRow("USB interface, port searched") << 2 << "" << true << "OK_But" << 34 << true << true;
        QTest::newRow("serial interface, port typed") << 1 << "2" << false << "OK_But" << 2 << true << false;
        QTest::newRow("command station, as offered") << -1 << "" << false << "OK_But" << 0 << false << false;
        // Whatever was chosen, cancelling keeps the start values.
        QTest::newRow("abbrechen") << 2 << "5" << true << "Abbruch_Cmd" << 0 << false << false;
        QTest::newRow("Escape") << 1 << "5" << false << "Escape" << 0 << false << false;
    }
    void firstStartAsksForTheConnection() {
        QFETCH(int, option);
        QFETCH(QString, port);
        QFETCH(bool, usbSuche);
        QFETCH(QString, knopf);
        QFETCH(int, comPort);
        QFETCH(bool, loconet);
        QFETCH(bool, usbFlag);
        QVERIFY(!QFile::exists(KonfigDatei()));
        // A device of another maker before the interface: only 10C4:EA60 counts.
        setzeUsbAufzaehlung([] {
            return QList<UsbAnschluss>{anschluss(QStringLiteral("/dev/ttyUSB0"), 0x0403, 0x6001),
                                       anschluss(QStringLiteral("/dev/ttyUSB1"), 0x10C4, 0xEA60)};
        });
        QString gefunden;
        bool blockGesehen = false;
        m_bedienen = [&](Erststart* e) {
            auto* block = e->findChild<VerbindungsBlock*>(QStringLiteral("Frame2"));
            blockGesehen = block && block->isVisible() && block == e->Frame2 &&
                           block->title() == QStringLiteral("Daten für die Verbindung mit Ihrer Zentrale:") &&
                           gewaehlt(block) == 0 && block->ComPortNr_Txt->text() == QStringLiteral("0") &&
                           !block->USB_But->isEnabled();
            if (option >= 0) block->IntOpt[size_t(option)]->click();
            if (usbSuche) {
                QTest::mouseClick(block->USB_But, Qt::LeftButton);
                gefunden = block->ComPortNr_Txt->text();
            }
            if (!port.isEmpty()) block->ComPortNr_Txt->setText(port);
            if (knopf == QLatin1String("Escape"))
                QTest::keyClick(e, Qt::Key_Escape);
            else
                QTest::mouseClick(e->findChild<QPushButton*>(knopf), Qt::LeftButton);
        };
        ScriptedMsgBox boxen; // no report of a missing file, no search message
        programmStarten();
        QVERIFY(m_erststartGesehen);
        QVERIFY(blockGesehen);
        if (usbSuche) QCOMPARE(gefunden, QStringLiteral("34"));
        QCOMPARE(ComPort, int16_t(comPort));
        QCOMPARE(LocoNetInterface, loconet);
        QCOMPARE(USBInterface, usbFlag);

        // The file the program end wrote holds the choice.
        QVERIFY(QFile::exists(KonfigDatei()));
        startwerte();
        ComPort = 99;
        QVERIFY(Load_conf());
        QCOMPARE(ComPort, int16_t(comPort));
        QCOMPARE(LocoNetInterface, loconet);
        QCOMPARE(USBInterface, usbFlag);
    }

    void usbSearchOnlyWithTheUsbOption_data() {
        QTest::addColumn<bool>("loconet");
        QTest::addColumn<bool>("usbFlag");
        QTest::addColumn<int>("offen"); // the option selected when the window opens
        QTest::newRow("start values") << false << false << 0;
        QTest::newRow("serial interface") << true << false << 1;
        QTest::newRow("USB interface") << true << true << 2;
    }
    void usbSearchOnlyWithTheUsbOption() {
        QFETCH(bool, loconet);
        QFETCH(bool, usbFlag);
        QFETCH(int, offen);
        LocoNetInterface = loconet;
        USBInterface = usbFlag;
        Erststart e;
        e.show();
        QCOMPARE(gewaehlt(e.Frame2), offen);
        QCOMPARE(e.Frame2->USB_But->isEnabled(), offen == 2); // right after opening
        for (int i : {2, 0, 2, 1}) {
            e.Frame2->IntOpt[size_t(i)]->click();
            QCOMPARE(e.Frame2->USB_But->isEnabled(), i == 2);
        }
        QCOMPARE(e.Frame2->USB_But->text(), QStringLiteral("USB Port suchen"));
        QCOMPARE(e.OK_But->text(), QStringLiteral("OK"));
        QCOMPARE(e.Abbruch_Cmd->text(), QStringLiteral("abbrechen"));
    }

    void portFieldWithoutANumberKeepsTheWindowOpen() {
        Erststart e;
        e.show();
        e.Frame2->IntOpt[1]->click();
        e.Frame2->ComPortNr_Txt->setText(QStringLiteral("COM"));
        ScriptedMsgBox boxen({vbOK});
        QTest::mouseClick(e.OK_But, Qt::LeftButton);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
        QVERIFY(boxen.shown()[0].text.contains(QStringLiteral(" Fehler in : Erststart : ")));
        QVERIFY(e.isVisible());
        QCOMPARE(ComPort, int16_t(0));
        QVERIFY(!LocoNetInterface);
    }

    void laterStartsReadTheFileInstead() {
        ComPort = 7;
        LocoNetInterface = USBInterface = true;
        StartHilfe = 1;
        QVERIFY(Save_conf());
        startwerte();
        ScriptedMsgBox boxen;
        programmStarten();
        QVERIFY(!m_erststartGesehen);
        QCOMPARE(ComPort, int16_t(7));
        QVERIFY(LocoNetInterface);
        QVERIFY(USBInterface);
    }
};

QTEST_MAIN(TestErststart)
#include "test_erststart.moc"
