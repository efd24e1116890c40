#pragma once
// The project the walks over station edits start from: two stations of the
// station dialog (receiver tracks, entry and exit managers, a bypass), a
// general entry manager's station, two universal controllers (one manages a
// station whose track is a block of the other) and a single sensor.

// The fixture's cells.
struct P {
    int x = 0, y = 0;
    friend bool operator==(P, P) = default;
    // No cell: what a record holds for a role without module.
    bool leer() const { return x == 0 && y == 0; }
};
// Station 1 "Nord" of the station dialog: entry and exit manager, tracks
// 1..3 (modules 61..63), a bypass; station 2 "Süd": managers and two tracks.
constexpr P NordE{1, 2}, NordA{7, 2}, NordG[3] = {{3, 2}, {4, 2}, {5, 2}};
constexpr P SuedE{1, 4}, SuedA{7, 4}, SuedG[2] = {{3, 4}, {4, 4}};
// Station 3: a general entry manager watching two modules without function.
constexpr P AllgE{1, 6}, AllgG[2] = {{3, 6}, {4, 6}};
// Controller 21 (main cell and input 2) runs the entry manager of station 4
// in the mode that marks its tracks; its track 1 is input 3 of controller 25.
constexpr P UniA{1, 8}, UniA2{2, 8}, UniB{5, 8}, UniB3{7, 8};
// A single sensor, and two modules that belong to nothing.
constexpr P Sensor1{9, 2}, Sensor2{9, 3}, Frei1{9, 5}, Frei2{9, 6};

// Sets the fixture up in the current plan, as the windows' OKs would build
// it (built fresh, wieneu.h).
void wieneuAnlage();
