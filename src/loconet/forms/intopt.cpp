/*
 * Maps the three interface option buttons to the flags LocoNetInterface and USBInterface and reads
 * the port field as a number. Index 0 means neither flag, 1 means LocoNet only, and 2 means both;
 * IntOptSetzen and IntOptUebernehmen apply this mapping in opposite directions.
 */
#include "loconet/forms/intopt.h"

#include "base/fehler.h"
#include "loconet/schnittstelle.h"

#include <QRadioButton>
#include <QVBoxLayout>

const std::array<QString, 3> IntOptTexte = {
    QStringLiteral("Velunor, Duozentra, Voltaro"),
    QStringLiteral("LocoNet-Interface 39770"),
    QStringLiteral("VelunorII, VL-Basic, LocoNet-USB-Interface 39780"),
};

std::array<QRadioButton*, 3> IntOptAnlegen(QWidget* rahmen) {
    auto* lay = new QVBoxLayout(rahmen);
    std::array<QRadioButton*, 3> opt{};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons sharing a parent are auto-exclusive, so checking one clears the others.
        opt[size_t(i)] = new QRadioButton(IntOptTexte[size_t(i)], rahmen);
        // All three share one objectName and are told apart by "Index".
        opt[size_t(i)]->setObjectName(QStringLiteral("IntOpt"));
        opt[size_t(i)]->setProperty("Index", i);
        lay->addWidget(opt[size_t(i)]);
    }
    return opt;
}

void IntOptSetzen(const std::array<QRadioButton*, 3>& opt) {
    // USBInterface without LocoNetInterface also selects option 0.
    const int i = !LocoNetInterface ? 0 : USBInterface ? 2 : 1;
    opt[size_t(i)]->setChecked(true);
}

void IntOptUebernehmen(const std::array<QRadioButton*, 3>& opt) {
    LocoNetInterface = opt[1]->isChecked() || opt[2]->isChecked();
    USBInterface = opt[2]->isChecked();
}

int16_t PortNummerAusText(const QString& text) {
    bool ok = false;
    // Surrounding spaces are ignored; an empty text is not a number.
    const int n = text.trimmed().toInt(&ok);
    if (!ok) wirf(Fehlernummer::Typ, QStringLiteral("Typen unverträglich"));
    // Example: "40000" parses but fails here.
    if (n < -32768 || n > 32767) wirf(Fehlernummer::Ueberlauf, QStringLiteral("Überlauf"));
    return int16_t(n);
}
