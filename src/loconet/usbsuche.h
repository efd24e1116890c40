#pragma once
// Search for the serial ports of the USB LocoNet interface, by the USB
// vendor and product identifiers 10C4/EA60 under which it registers.

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

constexpr quint16 UsbInterfaceVendor = 0x10C4;
constexpr quint16 UsbInterfaceProdukt = 0xEA60;

// One serial port as the system lists it.
struct UsbAnschluss {
    QString geraet; // device path, e.g. /dev/ttyUSB0
    bool hatKennung = false;
    quint16 vendor = 0;
    quint16 produkt = 0;
};
using UsbAufzaehlung = std::function<QList<UsbAnschluss>()>;

// Replaces the listing of the system's serial ports (tests); an empty one
// restores the system's. Returns the previous one.
UsbAufzaehlung setzeUsbAufzaehlung(UsbAufzaehlung f);

// Fills ports[1..count] with the port numbers of every port of the USB
// LocoNet interface, at most 10, in the order listed. A port whose device
// has no port number gives 0.
void scan_reg(int16_t& count, std::array<int16_t, 11>& ports);
