#pragma once
// Option LNCVs of a module from the project's basic settings.

// Sets the option LNCVs of module cell (x, y) by its article and version.
void set_modul_optionen(int x, int y);
