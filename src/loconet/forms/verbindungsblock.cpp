/*
 * Builds the connection block: radio buttons for the interface kind, a digits-only port field and
 * a button that searches for the port of the USB interface. The search button is enabled only
 * while the third radio button is checked. This is checked when the options are shown and again on
 * every toggle. Form_Activate fills the widgets from ComPort and the options, and uebernehmen
 * writes them back. The holder therefore calls Form_Activate before showing the block and
 * uebernehmen on acceptance.
 */
#include "loconet/forms/verbindungsblock.h"

#include "base/dialoge.h"
#include "base/fehler.h"
#include "base/forms/checkwert.h"
#include "loconet/forms/intopt.h"
#include "loconet/schnittstelle.h"
#include "loconet/usbsuche.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

VerbindungsBlock::VerbindungsBlock(QWidget* parent)
    : QGroupBox(QStringLiteral("Daten für die Verbindung mit Ihrer Zentrale:"), parent) {
    setObjectName(QStringLiteral("Frame2"));
    auto* optionen = new QWidget(this);
    optionen->setObjectName(QStringLiteral("optionen"));
    // IntOptAnlegen fills the three-entry IntOpt inside the options widget; the rest of the class
    // reads IntOpt[2] as the USB choice.
    IntOpt = IntOptAnlegen(optionen);

    portLabel = new QLabel(QStringLiteral("Nummer des verwendeten ComPort:"), this);
    portLabel->setObjectName(QStringLiteral("portLabel"));
    ComPortNr_Txt = new QLineEdit(this);
    ComPortNr_Txt->setObjectName(QStringLiteral("ComPortNr_Txt"));
    NurZiffernFilter(ComPortNr_Txt);
    USB_But = new QPushButton(QStringLiteral("USB Port suchen"), this);
    USB_But->setObjectName(QStringLiteral("USB_But"));
    // Keeps the button from becoming the dialog's default button, so Enter does not start a
    // search.
    USB_But->setAutoDefault(false);

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(portLabel);
    zeile->addWidget(ComPortNr_Txt);
    zeile->addWidget(USB_But);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(optionen);
    lay->addLayout(zeile);

    // toggled fires for the button losing its check as well as the one gaining it, so the search
    // button always follows the current choice.
    for (QRadioButton* o : IntOpt)
        connect(o, &QRadioButton::toggled, this, [this] { IntOpt_Click(); });
    connect(USB_But, &QPushButton::clicked, this, [this] {
        abgesichert(QStringLiteral("Erststart : USB_But_Click"), [this] { USB_But_Click(); });
    });
}

void VerbindungsBlock::Form_Activate() {
    USB_But->setEnabled(false);
    IntOptSetzen(IntOpt);
    // toggled fires only on a change, so a choice that IntOptSetzen leaves as it was would not
    // update the button by itself.
    USB_But->setEnabled(IntOpt[2]->isChecked());
    ComPortNr_Txt->setText(QString::number(ComPort));
}

void VerbindungsBlock::IntOpt_Click() {
    USB_But->setEnabled(IntOpt[2]->isChecked());
}

void VerbindungsBlock::USB_But_Click() {
    FEHLER_ORT("Erststart : USB_But_Click");
    int16_t count = 0;
    std::array<int16_t, 11> ports{};
    // scan_reg returns the number of ports found in count and the ports from index 1 on; index 0
    // is not read here.
    scan_reg(count, ports);
    // Only a single hit fills the field. With several, the field stays unchanged and the user
    // picks from the list: count 2 with ports[1] = 3 and ports[2] = 7 lists "3, 7".
    if (count == 1) {
        ComPortNr_Txt->setText(QString::number(ports[1]));
    } else if (count > 1) {
        QStringList liste;
        for (int i = 1; i <= count; ++i)
            liste << QString::number(ports[size_t(i)]);
        MsgBox(QStringLiteral("Es gibt mehrere mögliche ComPorts mit einem Morvane-USB-Interface!\r\r"
                              "Liste der möglichen ComPortNr.: ") +
                   liste.join(QStringLiteral(", ")) + QStringLiteral("\r"),
               vbOKOnly, QStringLiteral("Achtung"));
    } else {
        // Reached for count 0, or any count below it.
        MsgBox(QStringLiteral("Es wurde kein Morvane-USB-Interface gefunden!"), vbOKOnly,
               QStringLiteral("Achtung"));
    }
}

void VerbindungsBlock::uebernehmen() {
    FEHLER_ORT("Erststart : uebernehmen");
    ComPort = PortNummerAusText(ComPortNr_Txt->text());
    IntOptUebernehmen(IntOpt);
}
