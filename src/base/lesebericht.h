#pragma once
// Reading reports. What a reader cannot use in a file (a value outside its
// field, a line without ":", a file that ends early or cannot be opened), or
// takes otherwise than it stands (a number field holding more than a
// number), is the file's fault and not the program's: it is told to the user
// in one box titled after the action that read the file ("Anlage laden",
// "Einstellungen", the import's title) once the action has read it all, and
// it is not written to "Fehler.log". A fault of the program itself stays with
// the central error routine (base/fehler.h).

#include "base/fehler.h"

#include <QString>
#include <QStringList>

// A fault of a file's content: what the reader tells, not a program fault.
struct Lesefehler : Laufzeitfehler {
    using Laufzeitfehler::Laufzeitfehler;
};
[[noreturn]] void wirfLesefehler(int nummer, const QString& text);

// The report of one action. While one is open, every LeseMelden goes into
// it; one opened inside another adds to the outer one, whose box shows when
// it closes (or at zeigen()). A text told twice in one action is shown once.
class Lesebericht {
public:
    explicit Lesebericht(const QString& titel);
    ~Lesebericht();
    Lesebericht(const Lesebericht&) = delete;
    Lesebericht& operator=(const Lesebericht&) = delete;

    // The texts told since this report was opened.
    int anzahl() const;
    // Shows what was told so far, when this is the outermost report (before
    // a box that must follow it); what is told after goes into a box of its own.
    void zeigen();

private:
    friend void LeseMelden(const QString& text);
    QString m_titel;
    Lesebericht* m_aussen;
    QStringList m_texte; // the outermost report's texts
    int m_beginn;        // texts of the outermost report before this one opened
    int m_gezeigt = 0;   // of them, those shown already
};

// Tells `text` in the open report; without one, in a box of its own.
void LeseMelden(const QString& text);

// The line being read: LeseHinweis names it. Lines nest (a held line applied
// while another is read); the inner one counts while it is open.
class LeseZeile {
public:
    LeseZeile(const QString& datei, int nr);
    ~LeseZeile();
    LeseZeile(const LeseZeile&) = delete;
    LeseZeile& operator=(const LeseZeile&) = delete;
    // The next line of the same file is read (no inner line is open).
    void weiter(int nr) { m_nr = nr; }

private:
    friend void LeseHinweis(const QString& text);
    QString m_datei;
    int m_nr;
    LeseZeile* m_aussen;
};
// Tells `text` about the line being read ("Datei …, Zeile n: " before it).
void LeseHinweis(const QString& text);

// Runs f: a Lesefehler is told (LeseMelden), any other failure goes to the
// central error routine under `ort`. False after either.
template <typename F> bool leseAbgesichert(const QString& ort, F&& f) {
    try {
        fehlerOrtZuruecksetzen();
        f();
        return true;
    } catch (const Lesefehler& e) {
        fehlerOrtZuruecksetzen();
        LeseMelden(e.Text);
        return false;
    } catch (...) {
        FehlerbehandlungAktuell(ort);
        return false;
    }
}
