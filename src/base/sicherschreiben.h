#pragma once
// Every file the program writes goes through here: the new content lands in
// a temporary file beside the target and replaces it only when it was written
// completely, so a failed write (full disk, folder not writable) leaves the
// old file as it was. A set of files that belong together (a project file
// and its module files) is replaced together: Speichervorgang.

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
// the folder gone): the file (its plain name) and the system's error
// number. `Unvollendet`: the files of the set were being put in place and
// could not all be put back; `Neu` are those that hold the new content, `Alt`
// those that still hold the old, and the next Speichervorgaenge_vollenden
// of the folder puts the rest in place.
struct Schreibfehler : Laufzeitfehler {
    Schreibfehler(const QString& datei, int fehler);
    QString Datei;
    int Fehler = 0;
    bool Unvollendet = false;
    QStringList Neu, Alt;
};

// A set of files in one folder that replaces its old files together. Each
// file is written completely beside its old one first ("name.neu"); only
// when every one is written and on the disk do they take the old ones'
// places. A journal beside them ("<name>.speichervorgang") says which files
// belong to the set and how far it came, so that a program stopped in the
// middle leaves nothing that Speichervorgaenge_vollenden cannot finish or
// undo: stopped while writing, the old files are all still in place and
// the new ones are dropped; stopped while putting them in place, the rest
// is put in place. The journal is gone when the set is done.
class Speichervorgang {
public:
    // `ordner` ends with its separator; `name` (a plain file name, the
    // project file's) names the set and its journal.
    Speichervorgang(const QString& ordner, const QString& name);
    // File `datei` (a plain name in the folder) is to hold `inhalt`. The
    // files are put in place in the order given.
    void dazu(const QString& datei, const QByteArray& inhalt);
    // Writes and puts in place every file given. A failure throws
    // Schreibfehler; the old files are unchanged then, unless it says
    // Unvollendet.
    void ausfuehren();

private:
    QString m_ordner, m_name;
    QList<std::pair<QString, QByteArray>> m_dateien;
};

// What became of a set that a stopped program left in `ordner`.
struct Vollendung {
    enum Art {
        Verworfen,     // stopped while writing: the old files are in place, the new ones dropped
        Abgeschlossen, // stopped while putting them in place: the rest is in place now
        Unvollendet,   // the rest could not be put in place (Datei, Fehler): Neu and Alt say which is which
    };
    QString name; // the set's name (the project file)
    Art art = Verworfen;
    QStringList neu, alt;
    QString datei;
    int fehler = 0;
};
// Finishes or undoes every set a stopped program left in `ordner`, and says
// what became of each. A set that cannot be finished now keeps its journal
// and its new files for the next time.
QList<Vollendung> Speichervorgaenge_vollenden(const QString& ordner);

// Seam for tests: replaces the raw write onto the opened temporary file, for
// example to stop after some bytes as a full disk does. Returns the bytes
// written, -1 on failure; a handler that stops short without an error
// number stands for a full disk. An empty handler restores the plain write.
using SchreibHandler = std::function<qint64(QIODevice& datei, const QByteArray& inhalt)>;
SchreibHandler setSchreibHandler(SchreibHandler h);

// Seam for tests: runs before each step of a Speichervorgang on one file
// (its full name): creating it beside its old one, putting it in place, or
// putting its old one back after a later file could not be put in place.
// A result other than 0 fails the step with that system error number, as a
// folder without rights does; the handler may also end the process there,
// as a program killed in the middle of a save.
enum class Speicherschritt { Anlegen, Ersetzen, Zuruecklegen };
using SchrittHandler = std::function<int(Speicherschritt schritt, const QString& pfad)>;
SchrittHandler setSchrittHandler(SchrittHandler h);
