#pragma once
// The per-module LNCV file: a module's configuration values as decimal text,
// five entries to a line, each "iii= vvvvv " (index right-aligned in three
// characters, the unsigned value right-aligned in five), after a header, a
// comment line "!: …" and the article line "code:".

#include "files/textformen.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The file's bytes for entries 0 .. count − 1 of `lncv`; its header
// carries `datum` (as DateiDatum gives it: a save of many files asks once).
QByteArray lncvText(int32_t artikelCode, std::span<const int16_t> lncv, int anzahl, const QString& kommentar,
                    const QString& datum);
QByteArray lncvText(int32_t artikelCode, std::span<const int16_t> lncv, int anzahl, const QString& kommentar);

// Writes the file (replacing an existing one completely or not at all).
// A failure is reported as "Laden_und_Speichern : save_lncv"; false then.
bool save_lncv(int32_t artikelCode, std::span<const int16_t> lncv, int16_t anzahl, const QString& datei,
               const QString& kommentar);

// Reads a file into `lncv`: entries 0 .. anzahl − 1 are set to 0 first, then
// every entry the file names is filled. A named index above `anzahl` raises
// `anzahl` to it (callers that must keep their count pass a copy). The article
// line sets `artikelCode`; the comment line's text is appended to `kommentar`.
// The file may be Windows-1252 or UTF-8, with or without a byte order mark.
// A file that cannot be read, and an entry the module cannot hold (an index
// beyond `lncv` or below 0, a value beyond 16 bits or below 0, an article
// line beyond 32 bits), are told with the file and their lines in the
// reading report of the action (base/lesebericht.h); such an entry is left
// out and the entries after it are read. An index, value or article holding
// more than digits ("4x5") is read by its digits and told the same way.
// Returns 0 when the file was read completely and without an entry left
// out, else -1. CR LF, LF and a CR alone each end a line. `genannt`, when
// given, receives every index whose value was stored, once each, in the
// order of the file.
int load_lncv(int32_t& artikelCode, std::span<int16_t> lncv, int16_t& anzahl, const QString& datei,
              QString& kommentar, QList<int>* genannt = nullptr);

// load_lncv of the file `datei` as DateiLesen read it (so the caller can
// keep its bytes, with the stamp taken as they were read). `sauber`, when
// given: the file was read completely, without an entry left out and
// without an entry that held more than digits.
int LncvDateiLesen(const GeleseneDatei& gelesen, const QString& datei, int32_t& artikelCode,
                   std::span<int16_t> lncv, int16_t& anzahl, QString& kommentar,
                   QList<int>* genannt = nullptr, bool* sauber = nullptr);

// A module file read and taken apart ahead of the line that names it, on
// another thread: what LncvDateiLesen takes from it whatever the module.
// `werte` holds the values of the entries in `genannt` (the others are 0),
// `anzahl` the highest index named, `artikel` the last article line's
// number (-1 without one); `fehler` is the failure the reading threw after
// taking the rest. `zerlegt` is false when the bytes were not taken apart
// (the file could not be read whole, or the reading failed otherwise): the
// line's reader then does it itself. `gelesenUm`: when it was read (ms
// since the epoch). `fortlaufend`: `genannt` is 0, 1, 2 … in order, as a
// whole file written by the program names its entries; `werteBytes` are
// then the bytes of those values.
struct LncvVorab {
    GeleseneDatei datei;
    qint64 gelesenUm = 0;
    bool zerlegt = false;
    std::vector<int16_t> werte;
    int16_t anzahl = 0;
    int32_t artikel = -1;
    QString kommentar;
    QList<int> genannt;
    bool fortlaufend = false;
    QByteArray werteBytes;
    QString pfad; // its full name, as the reading ahead was given it
    QStringList hinweise;
    std::optional<Lesefehler> fehler;
};

// Reads the module files `pfade` (full names) in their order on kept
// threads while the caller goes on, each taken apart for a module of
// `plaetze` LNCVs. Nothing is told from those threads: what a file holds is
// told by the reader of its line, as if it had read the file itself.
class LncvVorlauf {
public:
    LncvVorlauf(const QStringList& pfade, qsizetype plaetze);
    // The files `namen` (plain names) in the folder `ordner` (with its
    // trailing separator); the names are copied.
    LncvVorlauf(const QString& ordner, const QList<QStringView>& namen, qsizetype plaetze);
    ~LncvVorlauf(); // the threads stop after the files they are reading
    LncvVorlauf(const LncvVorlauf&) = delete;
    LncvVorlauf& operator=(const LncvVorlauf&) = delete;
    // The file `pfad` (of a reading ahead given full names), once for each
    // time the list names it, in any order,
    // as soon as it is read (read here when no thread has begun it yet),
    // valid while this lives; nothing when it is none of the files or was
    // taken as often as named already, and nothing once a box was
    // asked since the reading began: while it stood open, the files read
    // before may have changed (the caller reads each as it is then).
    const LncvVorab* nimm(const QString& pfad) { return nimm(QStringView(), pfad); }
    // The same for the file `name` in the folder `ordner` (with its
    // trailing separator), without making its full name first.
    const LncvVorab* nimm(QStringView ordner, QStringView name);

private:
    struct Zustand;
    std::shared_ptr<Zustand> d; // shared with the threads reading
};

// LncvDateiLesen of a file read ahead (the bytes and stamp of `vorab.datei`).
int LncvDateiLesen(const LncvVorab& vorab, const QString& datei, int32_t& artikelCode, std::span<int16_t> lncv,
                   int16_t& anzahl, QString& kommentar, QList<int>* genannt = nullptr, bool* sauber = nullptr);

// The reading itself on the file's bytes; failures are thrown, not told
// (the entries the module cannot hold as one Lesefehler "Zeile n: …" once
// the rest is read). An entry holding more than digits goes to `hinweise`
// ("Zeile n: …"), or without it counts as such a failure.
void lncvLesen(const QByteArray& bytes, int32_t& artikelCode, std::span<int16_t> lncv, int16_t& anzahl,
               QString& kommentar, QList<int>* genannt = nullptr, QStringList* hinweise = nullptr);

// The same, each entry read character by character: an entry as the
// program writes it is otherwise taken in one step, and must read here as
// it reads there.
void lncvLesenZeichenweise(const QByteArray& bytes, int32_t& artikelCode, std::span<int16_t> lncv,
                           int16_t& anzahl, QString& kommentar, QList<int>* genannt = nullptr,
                           QStringList* hinweise = nullptr);

// The entries 0 .. anzahl − 1 that a file did not name, as the reports give
// them ("6 bis 127", "3, 9 bis 11"); empty when it named them all. A whole
// file names every entry of its module: fewer mean it was cut short.
QString FehlendeLncvs(const QList<int>& genannt, int anzahl);
