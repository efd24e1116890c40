#pragma once
// A set of files that replaces its old files together: a project file and
// its module files. The old project or the new one is on the disk whole,
// whatever stops the program, and a save the program could not finish is
// finished or undone at the next look at the folder.

#include "base/sicherschreiben.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// What the system says of a file: whether it is there, its size, its last
// change (nanoseconds), its inode, device and mode. Two stamps are equal
// when both say "not there" or size, change and inode agree: a file
// written or replaced since has another.
struct Dateistempel {
    bool da = false;
    qint64 groesse = 0;
    qint64 zeit = 0;
    quint64 knoten = 0;
    quint64 geraet = 0;
    unsigned modus = 0;
    bool operator==(const Dateistempel& o) const {
        return da == o.da && (!da || (groesse == o.groesse && zeit == o.zeit && knoten == o.knoten));
    }
};
// The stamp of `pfad` itself (a symbolic link is not followed); not there
// also when the system cannot tell.
Dateistempel DateistempelVon(const QString& pfad);

// Each file of the set is written completely beside the file it replaces
// ("name.neu"; a file given by a symbolic link is replaced where the link
// leads, in that folder, and the link stays). A journal beside the project
// ("<name>.speichervorgang") says which files belong to the set, where each
// lies, what each old one was (size, change, inode) and how far the save
// came. When all are written they are made durable together, the journal
// says "bereit", and each old file goes aside ("name.alt"; a file that had
// no old one gets an empty one as a mark) while its new one takes its place;
// then the old ones and the journal are removed. Stopped before "bereit",
// the old files are all in place and the new ones are dropped; stopped
// after, the rest is put in place.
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
    // Unvollendet. A file the user may not write (no write permission)
    // fails before anything is written.
    void ausfuehren();

private:
    QString m_ordner, m_name;
    QList<std::pair<QString, QByteArray>> m_dateien;
};

// What became of a set that a stopped program left in a folder.
struct Vollendung {
    enum Art {
        Verworfen,     // stopped while writing: the old files are in place, the new ones dropped
        Abgeschlossen, // stopped while putting them in place: the rest is in place now
        Unvollendet,   // the rest could not be put in place (datei, fehler): neu and alt say which is which
        Unbestimmt,    // the journal was unreadable and nothing of the save lay beside the files
    };
    QString name; // the set's name (the project file)
    Art art = Verworfen;
    bool unlesbar = false;        // the journal could not be read: the files on disk decided
    bool zurueckgenommen = false; // the save had failed and was putting the old files back
    QStringList neu, alt;
    QString datei;
    int fehler = 0;
    // Not replaced: changed since the stop (they stay as they are, their
    // new versions are dropped), or their new versions were gone.
    QStringList geaendert, ohneNeue;
    // Files of the save that could not be removed, and why: the journal
    // stays, and the next look at the folder tries again.
    QStringList liegenGeblieben;
    int entfernFehler = 0;
    bool bleibt = false; // the journal is still there
};
// Finishes or undoes every set a stopped program left in `ordner`, and says
// what became of each; a set whose save had ended and only its clean-up
// was cut off is cleaned up without a report. A set that cannot be finished
// now keeps its journal and its new files for the next time. A journal that
// cannot be read is judged by the files beside it: the set's own name and
// names ending in one of `endungen`, each with ".neu" or ".alt" (or where
// a symbolic link of such a name leads); an ".alt" means the files were
// being put in place. Each journal's leftover temporary is removed.
QList<Vollendung> Speichervorgaenge_vollenden(const QString& ordner, const QStringList& endungen = {});

// Seam for tests: runs before each call a Speichervorgang and its recovery
// make to the system: `pfad` is the file or folder it acts on, `nach` the
// new name of a rename. A result other than 0 fails the call with that
// system error number, as a folder without rights does; the handler may
// also end the process there, as a program killed in the middle of a save.
enum class Speicherschritt {
    Pruefen,       // lstat, readlink, realpath, access
    Oeffnen,       // open a file to create it
    Rechte,        // fchmod of a new file to its old one's mode
    Schreiben,     // write
    Schliessen,    // close
    Sichern,       // syncfs of the file system holding folder `pfad`
    Umbenennen,    // rename `pfad` to `nach`
    Entfernen,     // unlink
    OrdnerSichern, // fsync of folder `pfad`
    Lesen,         // open and read a journal
    Auflisten,     // read the folder's names
};
using SchrittHandler = std::function<int(Speicherschritt schritt, const QString& pfad, const QString& nach)>;
SchrittHandler setSchrittHandler(SchrittHandler h);
