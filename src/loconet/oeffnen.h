#pragma once
// Opening the serial port for the configured interface kind, and the text
// commands to the command station.

#include <QString>
#include <cstdint>

// Kind of the configured interface: 0 the command station's own port,
// 1 the serial LocoNet interface, 2 the USB LocoNet interface.
int InterfaceArt();

// Opens Comm1 for the configured kind (anew when the port lost its device).
// err: 0 open (or open already);
// 1 not opened (wrong port for the serial interface, no answer of the command
// station, a port setting that failed, or an unexpected failure, which is
// reported); 8002 the port does not exist. On every failure the port is
// closed again.
void open_com(int32_t& err);

// Writes a text command to the command station, each character while CTS is
// given. err: 0 written, 1 not written within the send limit or failed.
void send_str(const QString& s, int32_t& err);

// Baud rate of the serial LocoNet interface (a UART divisor of 7).
constexpr int LocoNetInterfaceBaud = 16457;
