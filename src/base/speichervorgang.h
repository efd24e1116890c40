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
#include <memory>
#include <optional>
#include <vector>

struct stat;

// What the system says of a file: whether it is there, its size, its last
// change of content and of status (nanoseconds), its inode, device and
// mode. Two stamps are equal when both say "not there" or size, both
// changes and inode agree: a file written or replaced since has another,
// also when its size and date were given back (the status change cannot
// be set). (A save's recovery goes by content instead: a copied folder
// has other inodes.)
struct Dateistempel {
    bool da = false;
    qint64 groesse = 0;
    qint64 zeit = 0;
    qint64 status = 0;
    quint64 knoten = 0;
    quint64 geraet = 0;
    unsigned modus = 0;
    unsigned besitzer = 0, gruppe = 0;
    bool operator==(const Dateistempel& o) const {
        return da == o.da &&
               (!da || (groesse == o.groesse && zeit == o.zeit && status == o.status && knoten == o.knoten));
    }
};
// The stamp of `pfad` (a symbolic link is followed to its file); not there
// also when the system cannot tell.
Dateistempel DateistempelVon(const QString& pfad);
// The stamp of the file the system's description `st` tells of.
Dateistempel DateistempelAus(const struct stat& st);

// Each file of the set is written completely beside the file it replaces
// ("name.neu"; a file given by a symbolic link is replaced where the link
// leads, in that folder, and the link stays). Before the first of them
// exists, a journal beside the project ("<name>.speichervorgang") is made
// durable: it names every file of the set, where it lies, and a check sum
// of its old content and of its new one. When all are written they are
// made durable together, the journal says "bereit", and each new file
// trades places with its old one in one step, so that the old one lies
// under the new one's name until it goes (where the file system cannot
// trade, the old one goes aside first, "name.alt"; a file that had no old
// one gets an empty one as a mark); the folders are made durable, then the
// old ones and the journal are removed. Stopped before "bereit",
// the old files are all in place and the new ones are dropped; stopped
// after, the rest is put in place. The journal's check sums tell which
// file is which, wherever the folder was copied or restored to. The save
// holds the folder's lock (Speichersperre) throughout.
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
    // Unvollendet or Eingesetzt. A file the user may not write (no write
    // permission), one with further hard links, and two names of the set
    // that lead to one file fail before anything is written.
    void ausfuehren();

private:
    void schreiben();
    QString m_ordner, m_name;
    QList<std::pair<QString, QByteArray>> m_dateien;
};

// The lock of a folder's sets (its projects, which may share module files):
// a save and a recovery hold it exclusively, a load shared while it reads.
// It dies with the process that holds it, so a lock that is held always
// means another program is at a set of the folder now. Taken again in the
// same program, it is the one already held.
class Speichersperre {
public:
    // Tries to take the lock of `ordner` (no waiting); `lesen`: shared,
    // for reading.
    explicit Speichersperre(const QString& ordner, bool lesen = false);
    ~Speichersperre();
    Speichersperre(const Speichersperre&) = delete;
    Speichersperre& operator=(const Speichersperre&) = delete;
    bool gehalten() const { return m_gehalten; }
    // A lock held exclusively becomes shared: others may read too, none
    // may save.
    void nurNochLesen();
    // Not held: another program holds it to save (else only to read), or
    // the folder could not be opened or locked (fehler: the system's error
    // number).
    bool andereSpeichert() const { return m_andereSpeichert; }
    int fehler() const { return m_fehler; }
    // Not held because the folder's disk takes no change (mounted
    // read-only): no program can be writing there.
    bool nurLesbar() const { return m_nurLesbar; }
    // A further folder whose lock was not to be had, and why (the end of
    // a German sentence "… weil").
    struct Verweigert {
        QString ordner, grund;
        int fehler = 0;
        bool nurLesbar = false;
    };
    // Also takes the locks of `weitere` (other folders the set's files lie
    // in: files linked there), in the order of the folders' device and inode (`lesen`: shared),
    // so that they are guarded as this folder's are. Where one is not to be
    // had, none of them is held and it is named; a folder on a disk that
    // takes no change needs none. They go with this lock.
    Verweigert weitere(QStringList weitere, bool lesen = false);
    // Not held: why, as the end of a German sentence "… weil" (empty when held).
    QString grund() const;

private:
    void nehmen(bool lesen);
    QString m_ordner;
    // The folder as the system knows it (device, inode), once opened.
    quint64 m_geraet = 0, m_knoten = 0;
    bool m_hatKennung = false;
    int m_fd = -1;
    bool m_gehalten = false, m_eigen = false, m_andereSpeichert = false, m_nurLesbar = false;
    int m_fehler = 0;
    std::vector<std::unique_ptr<Speichersperre>> m_weitere;
};
// Why a save or a load of a set did not happen when another program holds
// the folder's lock to save, as the end of a German sentence "… weil".
QString AnderesProgrammSpeichert();

// The journals (and their temporaries) of saves that lie in `ordner`: a
// save in progress, or one a stopped program left.
QStringList SpeichervorgaengeIm(const QString& ordner);

// The other folders that the symbolic links in `ordner` lead to.
QStringList VerknuepfteOrdner(const QString& ordner);

// Whether this program holds the lock of `ordner`, and exclusively.
bool Speichersperre_exklusiv(const QString& ordner);

// What became of a set that a stopped program left in a folder.
struct Vollendung {
    enum Art {
        Verworfen,     // stopped while writing: the old files are in place, the new ones dropped
        Abgeschlossen, // stopped while putting them in place: the rest is in place now
        Unvollendet,   // the rest could not be put in place (datei, fehler): neu and alt say which is which
        Unlesbar,      // the journal cannot be read: nothing was touched, `liegen` is what lies there
    };
    QString name; // the set's name (the project file), or the journal's file name when unreadable
    Art art = Verworfen;
    bool zurueckgenommen = false; // the save had failed and was putting the old files back
    QStringList neu, alt;
    QString datei;
    int fehler = 0;
    QString grund; // why, as the end of a sentence "… weil": the cause named as it is
    // The folder whose disk failed to make the files durable (datei is
    // empty then): the journal stays until a load can finish.
    QString sicherung;
    // Not replaced: changed since the stop (they stay as they are, their
    // new versions are dropped), or their new versions were gone.
    QStringList geaendert, ohneNeue;
    // Files of the save that could not be removed, and why: the journal
    // stays, and the next look at the folder tries again.
    QStringList liegenGeblieben;
    int entfernFehler = 0;
    // Unreadable: the journal and the files of a save beside the folder's
    // files that no readable journal names.
    QStringList liegen;
    bool bleibt = false; // the journal is still there
};
// Finishes or undoes every set a stopped program left in `ordner`, and says
// what became of each; a set whose save had ended and only its clean-up
// was cut off is cleaned up without a report; while another program holds
// the folder's lock, every set is left to it. A set that cannot be finished now keeps its
// journal and its new files for the next time. A journal that cannot be
// read touches no file: it is reported with what lies beside the files
// (".neu" and ".alt" that no readable journal names). Each journal's
// leftover temporary is removed.
// `verknuepfte` (when given) receives VerknuepfteOrdner(ordner) from the
// same look at the folder when no save lay there, so that nothing changed
// it since; else it stays empty and the caller looks again.
QList<Vollendung> Speichervorgaenge_vollenden(const QString& ordner,
                                              std::optional<QStringList>* verknuepfte = nullptr);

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
    Lesen,         // open and read a journal or a file the save replaces
    Auflisten,     // read the folder's names
    Sperren,       // open and lock the folder `pfad`
    DateiSichern,  // fsync of file `pfad`
    Tauschen,      // let `pfad` and `nach` trade places (renameat2 with RENAME_EXCHANGE)
};
using SchrittHandler = std::function<int(Speicherschritt schritt, const QString& pfad, const QString& nach)>;
SchrittHandler setSchrittHandler(SchrittHandler h);
