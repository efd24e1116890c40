/*
 * Defines the LocoNet interface settings; ComPort starts at 0, outside 1..255.
 */
#include "loconet/schnittstelle.h"

int16_t ComPort = 0;
bool LocoNetInterface = false;
bool USBInterface = false;
QString LocoNetModusBefehl = QStringLiteral("LNMD:4C6E");
int16_t ComPortFormFertig = 1;
std::function<bool()> EinstellungenSichernHook;
