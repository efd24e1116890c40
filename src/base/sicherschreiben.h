#pragma once
// Every file the program writes goes through here: the new content lands in
// a temporary file beside the target and replaces it only when it was written
// completely, so a failed write (full disk, folder not writable) leaves the
// old file as it was. A set of files that belong together (a project file
// and its module files) is replaced together: Speichervorgang
// (base/speichervorgang.h).

#include "base/fehler.h"

#include <QByteArray>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <functional>

class SicherSchreiben {
public:
    // Opens the temporary file for `pfad`; a failure is a run-time failure.
    explicit SicherSchreiben(const QString& pfad);
    ~SicherSchreiben(); // an uncommitted file is discarded
    SicherSchreiben(const SicherSchreiben&) = delete;
    SicherSchreiben& operator=(const SicherSchreiben&) = delete;

    // Writes `inhalt` completely and puts the file in place of the old one;
    // a failure is a run-time failure and the old file stays.
    void abschliessen(const QByteArray& inhalt);
    // Drops what was prepared; the old file stays.
    void verwerfen();

private:
    QSaveFile m_datei;
    QString m_pfad;
};

// Writes a whole file in one go (see SicherSchreiben).
void DateiSchreiben(const QString& pfad, const QByteArray& inhalt);

// What the system reported for a write, as the end of a German sentence
// that begins "… konnte nicht geschrieben werden, weil": "auf dem
// Datenträger nicht genug Platz ist", "die Rechte zum Schreiben in diesem
// Ordner fehlen" and so on. `fehler` is the system's error number.
QString SchreibGrund(int fehler);

// A write that failed for a reason of the machine (no rights, disk full,
// the folder gone): the file (its plain name), the system's error number
// and the reason as the end of the sentence SchreibGrund gives (its own
// text where the error number alone would not say it, as for a file that
// is write-protected). `Unvollendet`: the files of the set were being put
// in place and could not all be put back; `Neu` are those that hold the new
// content, `Alt` those that still hold the old, and the next
// Speichervorgaenge_vollenden of the folder puts the rest in place.
// `Sicherung`: the disk of that folder failed to make the files durable
// (the failure is the disk's, not one file's); `Eingesetzt`: the new files
// were all in place then, and the old ones lie beside them until the next
// load finishes the save.
struct Schreibfehler : Laufzeitfehler {
    Schreibfehler(const QString& datei, int fehler, const QString& grund = {});
    QString Datei;
    int Fehler = 0;
    QString Grund;
    bool Unvollendet = false;
    QStringList Neu, Alt;
    QString Sicherung;
    bool Eingesetzt = false;
};

// Seam for tests: replaces the raw write onto the opened temporary file, for
// example to stop after some bytes as a full disk does. Returns the bytes
// written, -1 on failure; a handler that stops short without an error
// number stands for a full disk. An empty handler restores the plain write.
using SchreibHandler = std::function<qint64(QIODevice& datei, const QByteArray& inhalt)>;
SchreibHandler setSchreibHandler(SchreibHandler h);
// The handler set (empty: none).
const SchreibHandler& aktuellerSchreibHandler();
