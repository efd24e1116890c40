#pragma once
// Interface settings of the LocoNet connection, owned by the LocoNet
// subsystem and kept in the program configuration file.

#include <QString>
#include <cstdint>
#include <functional>

extern int16_t ComPort;            // serial port number 1..255
extern bool LocoNetInterface;      // a LocoNet interface instead of the command station's port
extern bool USBInterface;          // that interface is the USB kind
extern QString LocoNetModusBefehl; // text that switches the command station's port to LocoNet

// 0 while the interface settings dialog is open, 1 once it was closed.
extern int16_t ComPortFormFertig;

// Keeps the interface settings in the program configuration file; the shell
// connects the files layer's writer here (Schichten_verbinden).
extern std::function<bool()> EinstellungenSichernHook;
