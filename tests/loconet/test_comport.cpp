// Interface settings as the user sees them: port numbers and their devices,
// the settings dialog, and the first-start connection block with the search
// for the USB interface's port.

#include "app/zustand.h"
#include "support/fakeport.h"
#include "support/testsupport.h"

#include "base/dialoge.h"
#include "base/forms/frmhelp.h"
#include "base/globals.h"
#include "base/pfade.h"
#include "loconet/forms/comportform.h"
#include "loconet/forms/verbindungsblock.h"
#include "loconet/port.h"
#include "loconet/schnittstelle.h"
#include "loconet/usbsuche.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// Builds a listed USB port with an id, by default the interface's own vendor and product, so the
// search counts it. Other ids give a port the search must skip, as /dev/ttyUSB3 in "one found" and
// the only port in "none found".
UsbAnschluss usb(const QString& geraet, quint16 vid = UsbInterfaceVendor, quint16 pid = UsbInterfaceProdukt) {
    UsbAnschluss a;
    a.geraet = geraet;
    a.hatKennung = true;
    a.vendor = vid;
    a.produkt = pid;
    return a;
}
} // namespace

// Each test gets a new temporary program folder and a fake port, with ComPort 1 and the command
// station kind. cleanup() removes the USB enumeration and Comm1 hooks and hides the
// ComPortForm::instanz() dialog, so no test finds it already visible.
class TestComPort : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> ordner;
    // Set by fakePortEinsetzen in init(). Tests open it to see that OK closes it and that cancel
    // leaves it open.
    FakePort* port = nullptr;

    // Index of the first checked option among the three kinds (0 command station, 1 serial
    // interface, 2 USB interface), or -1 if none is checked.
    int gewaehlt(const std::array<QRadioButton*, 3>& opt) {
        for (int i = 0; i < 3; ++i)
            if (opt[size_t(i)]->isChecked()) return i;
        return -1;
    }

private slots:
    // Before any configuration file has been read (or when there is none)
    // no port is chosen and the command station's own port is the kind.
    // Checked before init() sets the settings for the tests.
    void initTestCase() {
        QCOMPARE(ComPort, int16_t(0));
        // Both flags together give the kind. With LocoNetInterface false it is the command
        // station, whatever USBInterface holds, as the "USB flag left over" row of
        // activationShowsSettings shows.
        QVERIFY(!LocoNetInterface);
        QVERIFY(!USBInterface);
    }

    void init() {
        Schichten_verbinden();
        // Assigning a new folder destroys the previous one, so COM links made in ComPorts by one
        // test are gone in the next.
        ordner = std::make_unique<TempProgramFolder>();
        port = fakePortEinsetzen();
        ComPort = 1;
        LocoNetInterface = false;
        USBInterface = false;
    }
    void cleanup() {
        setzeUsbAufzaehlung(nullptr);
        setzeComm1(nullptr);
        ComPortForm::instanz()->hide();
    }

    // Three blocks of 32: 1–32 are /dev/ttyS0–31, 33 starts /dev/ttyUSB0, and 96 ends the ACM
    // block at /dev/ttyACM31. 0, 97 and 256 have no device. A COMn link in the folder's ComPorts
    // takes the place of the computed device, as 7 does instead of /dev/ttyS6, and it also names
    // ports past 96, such as 200.
    void portDevices_data() {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("geraet"); // "@" stands for the program folder
        QTest::newRow("first serial") << 1 << "/dev/ttyS0";
        QTest::newRow("last serial") << 32 << "/dev/ttyS31";
        QTest::newRow("first USB") << 33 << "/dev/ttyUSB0";
        QTest::newRow("last ACM") << 96 << "/dev/ttyACM31";
        QTest::newRow("beyond the ranges") << 97 << "";
        QTest::newRow("zero") << 0 << "";
        QTest::newRow("above 255") << 256 << "";
        QTest::newRow("named in ComPorts") << 7 << "@ComPorts/COM7";
        QTest::newRow("named in ComPorts above the ranges") << 200 << "@ComPorts/COM200";
    }
    void portDevices() {
        QFETCH(int, nummer);
        QFETCH(QString, geraet);
        QDir(ordner->path()).mkpath(QStringLiteral("ComPorts"));
        for (const char* n : {"COM7", "COM200"})
            QFile::link(QStringLiteral("/dev/null"),
                        ordner->path() + QStringLiteral("ComPorts/") + QLatin1String(n));
        // The folder path must end in a separator, because "ComPorts/" is appended to it directly
        // when the links are made.
        geraet.replace(QLatin1Char('@'), ordner->path());
        QCOMPARE(ComPortGeraet(nummer), geraet);
        // Only computed device names are mapped back to their number here; a linked name goes back
        // through its target in numberOfALinkedDevice.
        if (!geraet.isEmpty() && !geraet.contains(QLatin1String("ComPorts")))
            QCOMPARE(ComPortNummer(geraet), nummer);
    }

    // /dev/null is the target of COM9, so it maps back to 9. /dev/ttyS32 lies past the serial
    // block (/dev/ttyS31 is 32), and /dev/ttyUSB01 with its leading zero is not read as
    // /dev/ttyUSB1; both give 0.
    void numberOfALinkedDevice() {
        QDir(ordner->path()).mkpath(QStringLiteral("ComPorts"));
        QFile::link(QStringLiteral("/dev/null"), ordner->path() + QStringLiteral("ComPorts/COM9"));
        QCOMPARE(ComPortNummer(QStringLiteral("/dev/null")), 9);
        QCOMPARE(ComPortNummer(QStringLiteral("/dev/ttyS32")), 0);
        QCOMPARE(ComPortNummer(QStringLiteral("/dev/ttyUSB01")), 0);
    }

    // The texts the user reads, in both windows that offer the settings.
    void captions() {
        ComPortForm* f = ComPortForm::instanz();
        VerbindungsBlock block;
        // The three texts must stand in the same order in the dialog and the first-start block,
        // since the option index is the kind.
        const QStringList optionen = {"Velunor, Duozentra, Voltaro", "LocoNet-Interface 39770",
                                      "VelunorII, VL-Basic, LocoNet-USB-Interface 39780"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(f->IntOpt[size_t(i)]->text(), optionen[i]);
            QCOMPARE(block.IntOpt[size_t(i)]->text(), optionen[i]);
        }
        QCOMPARE(f->findChild<QPushButton*>(QStringLiteral("OK_But"))->text(), QStringLiteral("OK"));
        QCOMPARE(f->findChild<QPushButton*>(QStringLiteral("Abbruch_Cmd"))->text(),
                 QStringLiteral("abbrechen"));
        QVERIFY(f->findChild<QWidget*>(QStringLiteral("Frame1")));
        QCOMPARE(f->portLabel->text(), QStringLiteral("Nummer des verwendeten ComPort:"));
        QCOMPARE(block.objectName(), QStringLiteral("Frame2"));
        QCOMPARE(block.title(), QStringLiteral("Daten für die Verbindung mit Ihrer Zentrale:"));
        QCOMPARE(block.portLabel->text(), QStringLiteral("Nummer des verwendeten ComPort:"));
        QCOMPARE(block.findChild<QPushButton*>(QStringLiteral("USB_But"))->text(),
                 QStringLiteral("USB Port suchen"));
    }

    void f1OpensHelpAtTheSettingsChapter() {
        ComPortForm* f = ComPortForm::instanz();
        f->show();
        // Cleared so the comparison after F1 proves that F1 set the chapter; the A key before it
        // must neither set the chapter nor open help.
        HilfeKapitel.clear();
        QTest::keyClick(f, Qt::Key_A);
        QVERIFY(!frmHelp::instanz()->isVisible());
        QTest::keyClick(f, Qt::Key_F1);
        QCOMPARE(HilfeKapitel, QStringLiteral("#Kapitel_2_3"));
        QVERIFY(frmHelp::instanz()->isVisible());
        frmHelp::instanz()->close();
    }

    void activationShowsSettings_data() {
        QTest::addColumn<bool>("loconet");
        QTest::addColumn<bool>("usbFlag");
        QTest::addColumn<int>("option");
        QTest::newRow("command station") << false << false << 0;
        QTest::newRow("command station, USB flag left over") << false << true << 0;
        QTest::newRow("serial interface") << true << false << 1;
        QTest::newRow("USB interface") << true << true << 2;
    }
    void activationShowsSettings() {
        QFETCH(bool, loconet);
        QFETCH(bool, usbFlag);
        QFETCH(int, option);
        LocoNetInterface = loconet;
        USBInterface = usbFlag;
        ComPort = 17;
        ComPortForm* f = ComPortForm::instanz();
        f->show();
        QCOMPARE(gewaehlt(f->IntOpt), option);
        // ComPort 17 shows up in the field found by its object name, whatever the kind.
        QCOMPARE(f->findChild<QLineEdit*>(QStringLiteral("ComPortNr_Txt"))->text(), QStringLiteral("17"));
        QCOMPARE(f->windowTitle(), QStringLiteral("ComPort Einstellungen"));
        QCOMPARE(f->IntOpt[2]->text(), QStringLiteral("VelunorII, VL-Basic, LocoNet-USB-Interface 39780"));

        VerbindungsBlock block;
        block.Form_Activate();
        QCOMPARE(gewaehlt(block.IntOpt), option);
        // USB_But is enabled only while the USB option is picked. Clicking the other option turns
        // it around: option 2, then a click on 0, disables it; option 1, then a click on 2,
        // enables it.
        QCOMPARE(block.USB_But->isEnabled(), option == 2);
        block.IntOpt[option == 2 ? 0 : 2]->click();
        QCOMPARE(block.USB_But->isEnabled(), option != 2);
    }

    void okStoresSettings_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("loconet");
        QTest::addColumn<bool>("usbFlag");
        QTest::newRow("command station") << 0 << false << false;
        QTest::newRow("serial interface") << 1 << true << false;
        QTest::newRow("USB interface") << 2 << true << true;
    }
    void okStoresSettings() {
        QFETCH(int, option);
        QFETCH(bool, loconet);
        QFETCH(bool, usbFlag);
        // The port is opened first so that closing it on OK can be seen.
        port->oeffnen(QStringLiteral("/dev/ttyS0"), PortEinstellungen{});
        ComPortForm* f = ComPortForm::instanz();
        ComPortFormFertig = 0;
        f->show();
        f->IntOpt[size_t(option)]->click();
        f->ComPortNr_Txt->setText(QStringLiteral("42"));
        // OK takes the clicked option and the typed 42, sets ComPortFormFertig to 1, hides the
        // dialog, closes the port and writes Vestrum.CFG into SchreibOrdner().
        QTest::mouseClick(f->OK_But, Qt::LeftButton);
        QCOMPARE(ComPort, int16_t(42));
        QCOMPARE(LocoNetInterface, loconet);
        QCOMPARE(USBInterface, usbFlag);
        QCOMPARE(ComPortFormFertig, int16_t(1));
        QVERIFY(!f->isVisible());
        QVERIFY(!port->istOffen());
        QVERIFY(QFile::exists(SchreibOrdner() + QStringLiteral("Vestrum.CFG")));
    }

    void cancelKeepsEverything() {
        port->oeffnen(QStringLiteral("/dev/ttyS0"), PortEinstellungen{});
        ComPortForm* f = ComPortForm::instanz();
        ComPortFormFertig = 0;
        f->show();
        f->IntOpt[2]->click();
        f->ComPortNr_Txt->setText(QStringLiteral("42"));
        // Cancel keeps ComPort 1 and the command station kind even though 42 and the USB option
        // were entered. It still sets ComPortFormFertig to 1 and leaves the port open.
        QTest::mouseClick(f->Abbruch_Cmd, Qt::LeftButton);
        QCOMPARE(ComPort, int16_t(1));
        QVERIFY(!LocoNetInterface);
        QCOMPARE(ComPortFormFertig, int16_t(1));
        QVERIFY(port->istOffen());

        // Reset to 0 so that the later 1 can only come from the frame's close.
        ComPortFormFertig = 0;
        f->show();
        f->close(); // the window frame's close is a cancel
        QCOMPARE(ComPortFormFertig, int16_t(1));
        QCOMPARE(ComPort, int16_t(1));
    }

    void portNumberAbove255CannotBeConfirmed() {
        ComPortForm* f = ComPortForm::instanz();
        f->show();
        f->ComPortNr_Txt->clear();
        // 256 is one above the limit. Typing it disables OK and puts the warning in the title;
        // backspace leaves 25, which enables OK and restores the title.
        QTest::keyClicks(f->ComPortNr_Txt, QStringLiteral("256"));
        QVERIFY(!f->OK_But->isEnabled());
        QCOMPARE(f->windowTitle(), QStringLiteral(" --- Wert zu groß !! ---"));
        QTest::keyClick(f->ComPortNr_Txt, Qt::Key_Backspace);
        QVERIFY(f->OK_But->isEnabled());
        QCOMPARE(f->windowTitle(), QStringLiteral("ComPort Einstellungen"));
    }

    void emptyPortFieldIsReportedAndKeepsTheDialog() {
        ScriptedMsgBox boxen({vbOK});
        ComPortForm* f = ComPortForm::instanz();
        ComPortFormFertig = 0;
        f->show();
        f->IntOpt[2]->click();
        f->ComPortNr_Txt->clear();
        // OK with an empty field raises one box titled as a program error and takes nothing: the
        // dialog stays open, ComPortFormFertig stays 0, and ComPort and the kind keep their
        // values.
        QTest::mouseClick(f->OK_But, Qt::LeftButton);
        QCOMPARE(boxen.shown().size(), 1);
        QCOMPARE(boxen.shown()[0].titel, QStringLiteral("--- Programmfehler ---"));
        QCOMPARE(ComPortFormFertig, int16_t(0));
        QVERIFY(f->isVisible());
        QVERIFY(!LocoNetInterface);
        QCOMPARE(ComPort, int16_t(1));
    }

    // The waiting call returns only once the dialog has been closed.
    void changingWaitsForTheDialog() {
        // ComPortNummer_aendern does not return until the dialog closes, so a 50 ms timer enters 5
        // and presses OK while the call waits.
        QTimer::singleShot(50, [] {
            ComPortForm* f = ComPortForm::instanz();
            f->ComPortNr_Txt->setText(QStringLiteral("5"));
            f->OK_But->click();
        });
        ComPortNummer_aendern();
        QCOMPARE(ComPort, int16_t(5));
        QCOMPARE(ComPortFormFertig, int16_t(1));
    }

    void usbSearch_data() {
        QTest::addColumn<QList<UsbAnschluss>>("geraete");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("meldung");
        // feld is the number left in the field, meldung the one box expected (empty for none).
        // Only /dev/ttyS3 carries the interface ids, so the field becomes its number 4. /dev/ttyS2
        // and /dev/ttyS6 are listed as 3 and 7 and the field keeps 9; another id or an empty list
        // reports none found and also keeps 9.
        QTest::newRow("one found") << QList<UsbAnschluss>{usb("/dev/ttyS3"),
                                                          usb("/dev/ttyUSB3", 0x0403, 0x6001)}
                                   << "4"
                                   << "";
        QTest::newRow("two found") << QList<UsbAnschluss>{usb("/dev/ttyS2"), usb("/dev/ttyS6")} << "9"
                                   << "Es gibt mehrere mögliche ComPorts mit einem Morvane-USB-Interface!\r\r"
                                      "Liste der möglichen ComPortNr.: 3, 7\r";
        QTest::newRow("none found") << QList<UsbAnschluss>{usb("/dev/ttyUSB0", 0x10C4, 0xEA61)} << "9"
                                    << "Es wurde kein Morvane-USB-Interface gefunden!";
        QTest::newRow("nothing listed") << QList<UsbAnschluss>{} << "9"
                                        << "Es wurde kein Morvane-USB-Interface gefunden!";
    }
    void usbSearch() {
        QFETCH(QList<UsbAnschluss>, geraete);
        QFETCH(QString, feld);
        QFETCH(QString, meldung);
        ComPort = 9;
        LocoNetInterface = USBInterface = true;
        setzeUsbAufzaehlung([geraete] { return geraete; });
        // An answer is scripted only when a box is expected, so an unexpected box does not find
        // one.
        ScriptedMsgBox boxen(meldung.isEmpty() ? QList<int>{} : QList<int>{vbOK});
        VerbindungsBlock block;
        block.Form_Activate();
        QTest::mouseClick(block.USB_But, Qt::LeftButton);
        QCOMPARE(block.ComPortNr_Txt->text(), feld);
        if (meldung.isEmpty()) {
            QVERIFY(boxen.shown().isEmpty());
        } else {
            QCOMPARE(boxen.shown().size(), 1);
            QCOMPARE(boxen.shown()[0].text, meldung);
            QCOMPARE(boxen.shown()[0].titel, QStringLiteral("Achtung"));
            QCOMPARE(boxen.shown()[0].stil, int(vbOKOnly));
        }
    }

    // At most ten ports are listed, the rest is left out.
    void usbSearchListsTenPorts() {
        QList<UsbAnschluss> viele;
        for (int i = 0; i < 12; ++i)
            viele << usb(QStringLiteral("/dev/ttyUSB%1").arg(i));
        setzeUsbAufzaehlung([viele] { return viele; });
        // The checks read the list from index 1: /dev/ttyUSB0 is 33 in ports[1] and /dev/ttyUSB9
        // is 42 in ports[10]; /dev/ttyUSB10 and /dev/ttyUSB11 are left out.
        int16_t count = 0;
        std::array<int16_t, 11> ports{};
        scan_reg(count, ports);
        QCOMPARE(count, int16_t(10));
        QCOMPARE(ports[1], int16_t(33));
        QCOMPARE(ports[10], int16_t(42));
    }

    void blockTakenOver() {
        VerbindungsBlock block;
        block.Form_Activate();
        block.IntOpt[1]->click();
        block.ComPortNr_Txt->setText(QStringLiteral("2"));
        // uebernehmen writes the block's choice into the globals. The serial interface option with
        // 2 gives ComPort 2, sets LocoNetInterface and leaves USBInterface false.
        block.uebernehmen();
        QCOMPARE(ComPort, int16_t(2));
        QVERIFY(LocoNetInterface);
        QVERIFY(!USBInterface);
    }
};

QTEST_MAIN(TestComPort)
#include "test_comport.moc"
