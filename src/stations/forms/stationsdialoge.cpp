/*
 * Each opener reports through NochNichtVerfuegbar that its window is not available yet and sets
 * DlgStatus to DlgZu, so the caller sees the dialog as closed.
 */
#include "stations/forms/stationsdialoge.h"

#include "base/dialoge.h"
#include "base/dlgprotokoll.h"

namespace {
void nichtDa(const char* titel) {
    NochNichtVerfuegbar(QString::fromUtf8(titel));
    DlgStatus = DlgZu;
}
} // namespace

void Zid_Ausfahrm_oeffnen() {
    nichtDa("Ausfahrmanager");
}
void Zid_Bahnhofsgleis_oeffnen() {
    nichtDa("Bahnhofsgleis");
}
void Zid_Einf_allg_oeffnen() {
    nichtDa("Einfahrmanger allgemein");
}
void Zid_Ausf_allg_oeffnen() {
    nichtDa("Ausfahrmanger allgemein");
}
void Zid_Umfahrgleis_oeffnen() {
    nichtDa("Umfahrgleis");
}
