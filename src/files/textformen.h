#pragma once
// Text forms shared by the program's own files: plain and padded numbers,
// the header date, the print-zone advance, the key/value split of a line and
// the value-list split.

#include "base/codepage.h"
#include "base/fehler.h"
#include "base/lesebericht.h"
#include "base/speichervorgang.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <utility>

// "30", "-1".
QString Klar(qint64 wert);
// " 30 ", "-1 ": a blank before a value that is not negative, one after every value.
QString Gepolstert(qint64 wert);
// The status line of a reader at cell (x, y): "X= 3 Y= 12". The main
// thread's: the texts of the table's cells are kept once made.
QString XYStatus(int x, int y);
// Writes `wert` in decimal digits ("-" before a negative one) at `p` (room
// for 20 characters) and returns the place after the last.
char* ZahlSchreiben(char* p, qint64 wert);
// The header date of the files: day, month and year as a German system writes it.
QString DateiDatum();
// Blanks up to the next print zone (every 14 characters) beyond the line's length.
QString Zonenvorschub(const QString& zeile);

// The lines of a text file's bytes, each without its line end. CR LF, LF and
// a CR alone each end a line, so files from any system read alike; a line end
// at the very end starts no further line. Every reader of the program's text
// files splits its lines here.
QList<QByteArray> ZeilenBytes(const QByteArray& bytes);
// Runs f(beginn, ende) for each line of the `n` units at `text`, by that
// rule.
template <typename C, typename F> void ZeilenGrenzen(const C* text, qsizetype n, F&& f) {
    qsizetype beginn = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const C c = text[i];
        if (c != C('\r') && c != C('\n')) continue;
        f(beginn, i);
        if (c == C('\r') && i + 1 < n && text[i + 1] == C('\n')) ++i;
        beginn = i + 1;
    }
    if (beginn < n) f(beginn, n);
}
// The lines of a text file, decoded as the file was judged (DateiKodierung:
// Windows-1252, or UTF-8 as an editor may save it, the byte order mark left
// out): the whole text decoded at once, and each line a view of it.
struct Textansicht {
    QString text;
    QList<QStringView> zeilen;
    Kodierung kodierung = Kodierung::Cp1252;
    bool letzteOffen = false; // the last line has no line end
};
Textansicht TextansichtLesen(const QByteArray& bytes);
// The same with each line a text of its own.
struct Textdatei {
    QStringList zeilen;
    Kodierung kodierung = Kodierung::Cp1252;
    bool letzteOffen = false; // the last line has no line end
};
Textdatei TextdateiLesen(const QByteArray& bytes);
QStringList TextZeilen(const QByteArray& bytes);

// A file read whole in one go: its bytes and its stamp (size, last change,
// inode) as it was opened, so the bytes are those the stamp stands for
// unless the file changed within one step of its clock. `offen`: it could
// be opened for reading and is a plain file (no folder, fifo or device);
// else `fehler` is the system's error number.
struct GeleseneDatei {
    bool offen = false;
    int fehler = 0;
    QByteArray bytes;
    Dateistempel stempel;
};
GeleseneDatei DateiLesen(const QString& datei);

// After the program wrote `text` into the file `datei` in Windows-1252: when
// a character of it had no place there (it stands as "?"), the user is told
// which lines of the file hold such a "?" (box "Speichern").
void CodeseiteMelden(const QString& datei, const QString& text, const QByteArray& geschrieben);

// The whole content of a file; a file that cannot be opened is a read
// failure (Lesefehler) "Die Datei … kann nicht gelesen werden (…).".
QByteArray DateiInhalt(const QString& datei);
// That read failure: "Die Datei … kann nicht gelesen werden (grund)."
[[noreturn]] void DateiUnlesbar(const QString& datei, const QString& grund);

// One line of a key/value file. A comment (";" or "/" first) and a line
// without ":" have no key.
struct ZeilenInhalt {
    bool kommentar = false;
    bool hatDoppelpunkt = false;
    QString schluessel;
    QString wert; // everything after the first ":", with its leading blank
};
ZeilenInhalt ZeileZerlegen(const QString& zeile);
// The same as views of the line.
struct ZeilenTeile {
    bool kommentar = false;
    bool hatDoppelpunkt = false;
    QStringView schluessel;
    QStringView wert;
};
ZeilenTeile ZeileTeilen(QStringView zeile);

// A fault after which the rest of a file has no meaning (a plan size
// before the plan): it ends the reading.
struct Leseabbruch : Lesefehler {
    using Lesefehler::Lesefehler;
};

// Where a reader reports: its place text for the central error routine (a
// fault of the program while it reads) and the full name of the file it reads.
struct Lesestelle {
    QString ort;
    QString datei;
};

// Tells ZeilenText (base/fehler.h) in the reading report (base/lesebericht.h).
void ZeileMelden(const Lesestelle& s, int nr, const QString& text);

// Runs `f` on behalf of line `nr`, the line being read meanwhile
// (LeseZeile): a read failure inside is told once ("Datei …, Zeile nr: …;
// die Zeile wird nicht übernommen.") and reading goes on; false then. A
// fault of the program is reported through the central error routine under
// the reader's place, and reading goes on too. A Leseabbruch is passed on as
// "Datei …, Zeile nr: …".
// What ZeileAnwenden does with the failure in flight (called in its catch
// block): told, and false; a Leseabbruch, and anything else than a failure
// of the file or the program, passed on.
bool ZeileGescheitert(const Lesestelle& s, int nr);
// ZeileAnwenden for a line whose marker is already set.
template <typename F> bool ZeileAusfuehren(const Lesestelle& s, int nr, F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        return ZeileGescheitert(s, nr);
    }
}
template <typename F> bool ZeileAnwenden(const Lesestelle& s, int nr, F&& f) {
    const LeseZeile zeile(s.datei, nr);
    return ZeileAusfuehren(s, nr, std::forward<F>(f));
}

// The lines a reader left out because they have no ":", so no key: collected
// while it reads, told once at the end with the file and the lines. A line
// with a key the reader does not know is passed over without a word.
class Uebergangen {
public:
    void ohneDoppelpunkt(int nr);
    bool leer() const { return m_zeilen.isEmpty(); }
    // "In der Datei … wurden Zeilen ohne ":" übergangen: Zeile 2, Zeile 7.";
    // empty when none.
    QString text(const QString& datei) const;
    void melden(const Lesestelle& s) const;

private:
    QStringList m_zeilen;
    int m_weitere = 0;
};

// Runs `f` for every line of a key/value file that carries a key; empty and
// comment lines are skipped, a line without ":" goes to `uebergangen`.
// Each line runs through ZeileAnwenden: a failure is told and the next
// line is read; a Leseabbruch ends the reading.
void SchluesselZeilen(const QStringList& zeilen, const Lesestelle& s, Uebergangen& uebergangen,
                      const std::function<void(const ZeilenInhalt&, int nr)>& f);
// The same over views of the lines: f(const ZeilenTeile&, int nr).
template <typename F>
void SchluesselZeilen(const QList<QStringView>& zeilen, const Lesestelle& s, Uebergangen& uebergangen,
                      F&& f) {
    int nr = 0;
    // Each line as ZeileAnwenden runs it, with one line marker for the
    // whole file moved on from line to line: a file of a large plan has
    // tens of thousands of lines.
    LeseZeile gelesen(s.datei, 0);
    for (const QStringView zeile : zeilen) {
        ++nr;
        // An empty line carries nothing; it must not end the reading half-way.
        if (zeile.isEmpty()) continue;
        const ZeilenTeile z = ZeileTeilen(zeile);
        if (z.kommentar) continue;
        if (!z.hatDoppelpunkt) {
            uebergangen.ohneDoppelpunkt(nr);
            continue;
        }
        gelesen.weiter(nr);
        ZeileAusfuehren(s, nr, [&] { f(z, nr); });
    }
}

// Splits a value text at every "," into fields 0, 1, … (blanks kept); the
// last field is the text after the last ",". At most `maxFelder` fields are
// kept; a longer list is told with the line being read, and its first
// fields are kept. `anzahl` receives the number of fields kept.
void decode_liste(const QString& text, int& anzahl, QStringList& felder, int maxFelder = 21);
// The same as views of the text, without copies: at most `maxFelder`
// (up to Felder::Max) fields, and a longer list told as decode_liste tells it.
struct Felder {
    static constexpr int Max = 21;
    std::array<QStringView, Max> feld{};
    int anzahl = 0;
    // Field i; a field the list does not have is empty.
    QStringView operator[](qsizetype i) const {
        return i >= 0 && i < anzahl ? feld[size_t(i)] : QStringView();
    }
};
Felder Werteliste(QStringView text, int maxFelder = Felder::Max);

// A text field: the field without its first character (the blank after the ",").
QString TextFeld(QStringView feld);
// A module file's name field. No name the program writes begins or ends with
// a blank; a blank or tab that an editor left at the end of the line is no
// part of the name, and the file must still be found.
QStringView DateinameFeld(QStringView feld);
