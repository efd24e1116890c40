#pragma once
// Routes imported from the panel product's route file ".plt" and the LNCV
// files of its route modules beside it, and the field splitter that the
// panel product's files share.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

constexpr int OVFS_MAX = 100;         // the panel product's route numbers 0..100
constexpr int OVFS_BEFEHLE_MAX = 100; // switching commands 0..100 of one side

struct OVFSSatz {
    QString Name; // as the file gives it, with its leading blank
    // RM[0], RM[1]: feedback address and state (2 "frei", 3 "belegt") that
    // set the route (side 0); RM[2], RM[3] those that release it (side 1).
    std::array<int16_t, 5> RM{};
    // Switching commands of side 0 and 1: address × 10 + state (0 "rot",
    // 1 "grün"); 0 marks a free entry.
    std::array<std::array<int16_t, OVFS_BEFEHLE_MAX + 1>, 2> Mag{};
};

extern std::array<OVFSSatz, OVFS_MAX + 1> OVFS;
// The panel's name, programming year, day and time as the route file gives them.
extern QString PultName;
extern int16_t PultProgJahr, PultProgTag, PultProgZeit;
// The route count of the file; -1 when the last route file had none.
extern int16_t Fahrstrassenanzahl;

// A new plan: every imported route and the panel's data emptied.
void OVFS_Zuruecksetzen();

// Splits `text` into exactly `n` fields: fields 0 .. n − 2 end at the next
// ",", field n − 1 is the rest, commas included; nothing is trimmed. Fields
// that the text does not reach keep what `felder` held. On return `text`
// holds the last field reached. False when the text has fewer than n − 1 commas.
bool decode_val(QString& text, int n, QStringList& felder);

// The whole route import: asks for the route file, reads it into OVFS and the
// panel's data, then, when it names "Fahrstraßenanzahl", the route modules'
// files beside it. A cancelled dialog does nothing. Read errors are reported;
// what was read before them stays.
void Load_OVFS();
// Reads the route file `datei` (full name), then its module files; the file
// dialog of Load_OVFS left out. False when the route file was not read to
// its end.
bool OVFS_Datei_lesen(const QString& datei);
// Reads every "45900*.lcv" of the folder of `datei` into the commands of the
// routes whose triggers they name.
void Load_OVFS_Mag(const QString& datei);

// The name under which `name` exists in `ordner` (with its "/"): the name
// itself, else one differing only in case (files made on a system that
// ignores case); empty when there is none. Plain names only.
QString DateiImOrdner(const QString& ordner, const QString& name);
