#pragma once
// The station and manager dialogs that the function assignment opens for a
// module. Each shows its window under the automation dialogs' protocol for
// module cell AktModulX, AktModulY (station AktBhf, track AktGleis) and
// returns when the window has been closed.
//
// Until the station windows are built, each says that it is not available
// and counts as "abbrechen".

void Zid_Ausfahrm_oeffnen();      // station exit module (function 5)
void Zid_Bahnhofsgleis_oeffnen(); // station track module (function 6)
void Zid_Einf_allg_oeffnen();     // general entry manager (function 7)
void Zid_Ausf_allg_oeffnen();     // general exit manager (function 8)
void Zid_Umfahrgleis_oeffnen();   // bypass track (request 99)
