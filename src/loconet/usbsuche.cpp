/*
 * Lists the system's serial ports, or the replacement listing when one is set, and keeps those
 * carrying the interface's vendor and product identifiers as port numbers.
 */
#include "loconet/usbsuche.h"

#include "loconet/port.h"

#include <QSerialPortInfo>

namespace {

QList<UsbAnschluss> systemAnschluesse() {
    QList<UsbAnschluss> liste;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        UsbAnschluss a;
        a.geraet = info.systemLocation();
        a.hatKennung = info.hasVendorIdentifier() && info.hasProductIdentifier();
        a.vendor = info.vendorIdentifier();
        a.produkt = info.productIdentifier();
        liste << a;
    }
    return liste;
}

UsbAufzaehlung& aufzaehlung() {
    static UsbAufzaehlung f;
    return f;
}

} // namespace

UsbAufzaehlung setzeUsbAufzaehlung(UsbAufzaehlung f) {
    UsbAufzaehlung alt = std::move(aufzaehlung());
    aufzaehlung() = std::move(f);
    return alt;
}

void scan_reg(int16_t& count, std::array<int16_t, 11>& ports) {
    count = 0;
    // An empty std::function tests false, so an unset or cleared replacement falls back to the
    // system listing.
    const QList<UsbAnschluss> liste = aufzaehlung() ? aufzaehlung()() : systemAnschluesse();
    for (const UsbAnschluss& a : liste) {
        if (!a.hatKennung || a.vendor != UsbInterfaceVendor || a.produkt != UsbInterfaceProdukt) continue;
        // Index 0 stays unused, so the eleven slots hold ten ports; at count 10 the loop stops
        // before writing index 11.
        if (count >= int16_t(ports.size() - 1))
            break; // the list holds ten ports; further ones are not listed
        ++count;
        ports[size_t(count)] = int16_t(ComPortNummer(a.geraet));
    }
}
