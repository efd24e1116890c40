/*
 * Copies the BlkZustMeld option from the basic settings Grundeinst into plan cell (x, y).
 */
#include "app/moduldefaults.h"

#include "app/fehler.h"
#include "app/globals.h"

void set_modul_optionen(int x, int y) {
    FEHLER_ORT("Funktionen : set_modul_optionen");
    XYZelle& z = Zelle(x, y);
    z.BlkZustMeld = Grundeinst.BlkZustMeld;
}
