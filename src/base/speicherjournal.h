#pragma once
// What a Speichervorgang and its recovery share: the calls to the system
// (each through the test seam, each giving 0 or the system's error number)
// and the journal's format. Not for other parts of the program.

#include "base/speichervorgang.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace speicherjournal {

inline const QString NeuEndung = QStringLiteral(".neu");
inline const QString AltEndung = QStringLiteral(".alt");
inline const QString JournalEndung = QStringLiteral(".speichervorgang");

// How far a save came, as its journal says.
inline const QByteArray Vorbereitet = "vorbereitet"; // the files are being written
inline const QByteArray Bereit = "bereit";           // all are written and durable: they go in place
inline const QByteArray Verwerfen = "verwerfen";     // the old ones are back: the new ones go
inline const QByteArray Fertig = "fertig";           // all in place: only old ones are left to remove

// One file of a set.
struct Eintrag {
    QString name;            // its plain name in the set's folder
    QString pfad;            // the file it replaces: folder + name, or where the link of that name leads
    bool verknuepft = false; // the name is a symbolic link
    Dateistempel vorher;     // the file it replaces, as it was before the save
};

// The journal's text: its state, and each file with where it lies and what
// its old one was. Names are kept exactly (percent-encoded); the last line
// is a check sum of all before it, so that a journal cut or damaged is not
// taken for one that says less.
QByteArray journalText(const QByteArray& zustand, const QList<Eintrag>& eintraege);

struct Journal {
    bool lesbar = false;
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
// Creates (or empties) `pfad` and writes `inhalt` into it, with mode
// `modus` when that is not negative and the file system keeps it; a file
// not written whole is removed.
int anlegen(const QString& pfad, const QByteArray& inhalt, int modus = -1);
int umbenennen(const QString& von, const QString& nach);
int entfernen(const QString& pfad); // a file already gone is no error
int dateisystemSichern(const QString& ordner);
int ordnerSichern(const QString& ordner);

// The names in `ordner`, each with whether it is a symbolic link.
struct Name {
    QString name;
    bool verknuepft = false;
};
int auflisten(const QString& ordner, QList<Name>& namen);

// The folder of `pfad`, with its separator.
QString ordnerVon(const QString& pfad);

} // namespace speicherjournal
