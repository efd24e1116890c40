#pragma once
// What a Speichervorgang and its recovery share: the calls to the system
// (each through the test seam, each giving 0 or the system's error number)
// and the journal's format. Not for other parts of the program.

#include "base/speichervorgang.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace speicherjournal {

inline const QString NeuEndung = QStringLiteral(".neu");
inline const QString AltEndung = QStringLiteral(".alt");
inline const QString JournalEndung = QStringLiteral(".speichervorgang");

// How far a save came, as its journal says.
inline const QByteArray Vorbereitet = "vorbereitet"; // the files are being written
inline const QByteArray Bereit = "bereit";           // all are written and durable: they go in place
inline const QByteArray Verwerfen = "verwerfen";     // the old ones are back: the new ones go
inline const QByteArray Fertig = "fertig";           // all in place: only old ones are left to remove

// The name of a file of the save that belongs to `name` with ending
// `endung`: `name` + `endung` while that fits the system's 255 bytes, else
// the front of `name` with a check sum of the whole name before the ending,
// so that any name the program can load it can also save.
QString beiName(const QString& name, const QString& endung);
// The new version and the old one of the file `pfad`, beside it.
QString neuVon(const QString& pfad);
QString altVon(const QString& pfad);
// The journal of set `name` in `ordner`, and its temporary.
QString journalVon(const QString& ordner, const QString& name);
QString journalNeuVon(const QString& ordner, const QString& name);

// The check sum the journal keeps of a file's content.
QByteArray summe(const QByteArray& inhalt);

// An extended attribute of a file: its name and its value.
using Attribut = std::pair<QByteArray, QByteArray>;

// One file of a set.
struct Eintrag {
    QString name;            // its plain name in the set's folder
    QString pfad;            // the file it replaces: folder + name, or where the link of that name leads
    bool verknuepft = false; // the name is a symbolic link
    bool vorherDa = false;   // there was an old file
    QByteArray vorher;       // the check sum of the old file's content
    QByteArray nachher;      // the check sum of the new content
    // Of the old file, for the save only: what the new one keeps of it.
    Dateistempel stempel;
    unsigned gruppe = 0;
    unsigned verweise = 1; // its names in the file system (hard links)
    QList<Attribut> attribute;
    // What a new file in its folder would not get of itself: its group,
    // its mode.
    bool gruppeSetzen = true, modusSetzen = true;
};

// The journal's text: its state, the set's name, and each file with where
// it lies and the check sums of its old and its new content. Names are
// kept exactly (percent-encoded); the last line is a check sum of all
// before it, so that a journal cut or damaged is not taken for one that
// says less.
QByteArray journalText(const QByteArray& zustand, const QString& anlage, const QList<Eintrag>& eintraege);
// The lines of the files, as the journal's text holds them: a save that
// writes its journal twice with the same files makes them once.
QByteArray journalEintraege(const QList<Eintrag>& eintraege);
QByteArray journalText(const QByteArray& zustand, const QString& anlage, const QByteArray& eintraege);

struct Journal {
    bool lesbar = false;
    int fehler = 0; // why it could not be opened or read, when the system said
    QString anlage;
    QByteArray zustand;
    QList<Eintrag> eintraege;
};
// Reads the journal `pfad` of a set in `ordner`. An entry of a link names
// a file outside the folder; it is taken only as an absolute path.
Journal journalLesen(const QString& ordner, const QString& pfad);
// Puts a journal of state `zustand` in place of set `name`'s in `ordner`:
// written beside it, then renamed onto it.
int journalSetzen(const QString& ordner, const QString& name, const QByteArray& zustand,
                  const QList<Eintrag>& eintraege);

// The calls, each through the seam.
int pruefen(const QString& pfad, Dateistempel& s); // lstat; a file not there is no error
int zugriff(const QString& pfad);                  // access(W_OK)
// Where `pfad` leads when it is a symbolic link (to a file, or to none yet),
// its folder named without links; `pfad` itself when it is no link.
// `stempel`, when given, receives the stamp of that file.
int aufloesen(const QString& pfad, QString& echt, bool& verknuepft, Dateistempel* stempel = nullptr);
// Reads the file `pfad` whole: `da` says whether there is one. `e`, when
// given, receives what a new file takes over of it (mode, group, links,
// extended attributes).
int lesen(const QString& pfad, bool& da, QByteArray& inhalt, Eintrag* e = nullptr);
// Creates (or empties) `pfad` and writes `inhalt` into it, with the mode,
// group and extended attributes of `vorbild`'s old file when given (as far
// as the file system and the user's rights allow). A file not written
// whole is removed.
int anlegen(const QString& pfad, const QByteArray& inhalt, const Eintrag* vorbild = nullptr);
int dateiSichern(const QString& pfad); // fsync of the file's content
int umbenennen(const QString& von, const QString& nach);
// `von` and `nach`, both there, trade places in one step. A file system
// that cannot do so answers with an error for which tauschenUnbekannt is
// true; nothing has changed then.
int tauschen(const QString& von, const QString& nach);
bool tauschenUnbekannt(int fehler);
int entfernen(const QString& pfad); // a file already gone is no error
// Removes every file of `pfade` (none depends on another); whether all went.
bool alleEntfernen(const QStringList& pfade);
// Does `tun` for each of 0 .. anzahl − 1, shared out among up to `faeden`
// threads (this one among them, and no more than the machine has cores),
// each taking the next one not yet taken; back when all are done.
void nebeneinander(qsizetype anzahl, qsizetype faeden, const std::function<void(qsizetype)>& tun);
int dateisystemSichern(const QString& ordner);
int ordnerSichern(const QString& ordner);

// What a new file in `ordner` gets of itself: its group (the folder's,
// where the folder passes its group on, else the user's), its mode (0666
// less the process's mask), and whether the folder gives it an ACL.
struct Neuanlage {
    unsigned gruppe = 0;
    unsigned modus = 0;
    bool zugriffsliste = true;
};
Neuanlage neuanlageIn(const QString& ordner);

// The names in `ordner`, each with whether it is a symbolic link.
struct Name {
    QString name;
    bool verknuepft = false;
};
int auflisten(const QString& ordner, QList<Name>& namen);
// The same with only the names `nimmt` takes, asked with a name's bytes
// as the folder holds them and whether it is a link: a folder of large
// projects holds thousands of names, and a caller that looks for a few
// kinds of them need not have each one made a text.
int auflisten(const QString& ordner, QList<Name>& namen, bool (*nimmt)(const char* name, bool verknuepft));

// The cause of `fehler` at file `pfad`, as the end of a sentence "… weil":
// a file missing in a folder that is there is told as missing.
QString grundVon(int fehler, const QString& pfad);

// The folder of `pfad`, with its separator.
QString ordnerVon(const QString& pfad);

} // namespace speicherjournal
