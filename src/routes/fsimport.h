#pragma once
// The route import without widgets: the lines of the import list for each
// source, the header of a panel product's route file, the item values of
// the take-over's targets, and what a chosen route becomes as a route
// record. The exchanges with the command station, the route file and the
// station table lie in higher layers and are reached through FSImport.

#include "routes/fs.h"

#include <QString>
#include <functional>
#include <vector>

// ---- The import list ------------------------------------------------------------
// First-generation route n (1..48) from VL1FS: the number with two digits,
// " - ", then ", " and each entry's address with "r" or "g" (with a blank
// between them, except while loading); ", Error" for an entry whose read
// failed. "05 - , 12 g, 13 r"; while loading "05 - , 12g, 13r".
QString FSImport_VL1Zeile(int n, bool beimLaden);
// Second-generation route n (1..80) from VL2FS with the separator `trenner`
// (" - ", or "-" while loading): its commands up to the first empty
// position, a switch command as address and "r" or "g", a pause as "P" and
// its seconds; ", Error" where the read failed. "07-, 12g, P5".
QString FSImport_VL2Zeile(int n, const QString& trenner);
// The panel product's route r (0..100), side 0 ("'Festlegen'") or 1
// ("'Auflösen'"), from OVFS; its item value is r × 10 + side.
QString FSImport_OVZeile(int r, int seite);
// The route file's header, "Orta Velo: Anlage - 21.7.2016 - 9:05"; empty
// while no panel name is known.
QString FSImport_OVKopf();

// How a load from the command station ended.
enum class FSLadeErgebnis {
    Fertig,    // every route read
    Belegt,    // another exchange holds the bus: nothing was read
    Beendet,   // ended by a failure that was reported
    FensterZu, // the serial number could not be read: the import window hides
};

// ---- The take-over's targets (FSZiel) -----------------------------------------------
// Item value of a station's header line, and of its entry (t) and exit (e)
// slots: b × 10000 + t, b × 10000 + e × 100.
constexpr int32_t FSZielKopf = -1;
constexpr int32_t FSZiel_Einfahrt(int b, int t) {
    return b * 10000 + t;
}
constexpr int32_t FSZiel_Ausfahrt(int b, int e) {
    return b * 10000 + e * 100;
}
struct FSZiel {
    int b = 0; // station
    int e = 0; // exit slot, 0 for an entry target
    int t = 0; // entry slot, 0 for an exit target
};
FSZiel FSZiel_lesen(int32_t wert);

struct FSZielZeile {
    QString text;
    int32_t wert = FSZielKopf;
};

// ---- The chosen route as a route record --------------------------------------------
enum class FSImportRoute {
    Gut,
    Leer,             // no such route, or nothing after its trigger: nothing to take over
    Unvollstaendig,   // an entry of it could not be read
    AusloeserZuGross, // its trigger does not fit the record's 16 bits
    FremdeQuelle,     // a source the take-over does not know
};
// Judges route `nr` of source `quelle` before anything changes.
FSImportRoute FSImport_pruefen(int16_t quelle, int32_t nr);
// The message for a route that cannot be taken over; empty when none is due.
QString FSImport_Meldung(FSImportRoute zustand);
// Kind, number, mark, trigger and command lines of the record from route
// `nr` of `quelle` (only for a route judged Gut). Name and station keys stay.
void FSImport_fuellen(FSSatz& fs, int16_t quelle, int32_t nr);
// A command line made from a value: switch line "M12 grün", for the second
// generation also a pause "P5"; empty for 0 and what says nothing.
QString FSImport_Befehl(int32_t v, bool vl2);

// What the import windows need from the layers above; the shell connects
// them. Unconnected, nothing is read and there is no target.
struct FSImportAnschluss {
    // Reads the routes of source 1 or 2 from the command station and calls
    // routeGelesen(n) as soon as route n is in its image.
    std::function<FSLadeErgebnis(int16_t quelle, const std::function<void(int)>& routeGelesen)> vlLaden;
    std::function<void()> ovLaden; // asks for a route file and reads it into OVFS
    // True when the bus is free for a load from the command station;
    // otherwise it says that the bus is busy.
    std::function<bool()> busFrei;
    std::function<std::vector<FSZielZeile>()> ziele;
    // Takes route nr of quelle over into target `ziel`; false when the
    // source is unknown and the dialog stays open.
    std::function<bool(int16_t quelle, int32_t nr, int32_t ziel)> uebernehmen;
};
extern FSImportAnschluss FSImport;
