#pragma once
// The two text lists of the print window, written into the text pages
// (druckseiten.h): every module with its LNCVs that are not 0, and the routes
// of the ticked route sources with trigger and command lines. A list is a
// snapshot of the project at the moment it is built.

#include <array>

// The four route sources of the print window's check boxes 1..4.
using FahrstrQuellen = std::array<bool, 5>; // [1..4]; index 0 unused

// Builds the module list (DruckModus 5) from page 1; SeitenAnz is set at the end.
void ModulListe();
// Builds the route list (DruckModus 4) of the ticked sources.
void FahrstrListe(const FahrstrQuellen& quellen);
