#pragma once
// The hands of the walks over station edits: closing the program's windows,
// answering the windows it shows while it waits in its own loops, and its
// questions and reports by their text. Header only: it needs the widgets.

#include "base/dialoge.h"
#include "base/globals.h"
#include "support/ablauf.h"
#include "support/fensterkinder.h"
#include "support/testsupport.h"

#include <QTimer>
#include <QtTest>
#include <functional>
#include <utility>
#include <vector>

// The windows an action may leave open when a step did not come: closed by
// their abbrechen, so the next action starts from the plan.
const char* const Fenster[] = {"Zid_Frage",       "Uni_Eiinf_Frage",  "Zid_Pendel_Zeit", "Zid_Pendel_Signal",
                               "Zid_Aufenthalt",  "Zid_Blockstrecke", "Zid_Ausfahrm",    "Zid_Bahnhofsgleis",
                               "Zid_Umfahrgleis", "Zid_Einf_allg",    "Zid_Ausf_allg",   "Uni_Einf_Fst",
                               "Uni_Ausf_Fst",    "Uni_Block",        "GleisAusw",       "Zid_Bahnhof",
                               "Zic_erwFkt",      "Zic_erwFktSensor"};

// The dialog of receiver function 0..3 (menu entries 1..4).
const char* const Funktionsfenster[] = {"Zid_Pendel_Zeit", "Zid_Pendel_Signal", "Zid_Aufenthalt",
                                        "Zid_Blockstrecke"};

// How a user ends a window without its OK.
enum class Abbruch {
    Knopf,      // its "abbrechen"
    Escape,     // the Esc key
    Titelleiste // the close button of its title bar
};
inline const char* abbruchText(Abbruch a) {
    return a == Abbruch::Knopf ? "abbrechen" : a == Abbruch::Escape ? "Esc" : "title-bar close";
}

// Ends shown window `name` as a user cancels it, `wie`; a window that the
// key or the title bar does not end is ended by its "abbrechen".
inline void abbrechen(const char* name, Abbruch wie) {
    QWidget* f = fenster(name);
    if (!f) return;
    if (wie == Abbruch::Escape)
        QTest::keyClick(f, Qt::Key_Escape);
    else if (wie == Abbruch::Titelleiste)
        f->close();
    if (!fenster(name)) return;
    for (const char* k : {"Abbruch_But", "Abbruch_Cmd", "cmdAbbruch", "cmdZurueck"})
        if (QPushButton* b = knopf(name, k)) {
            b->click();
            return;
        }
}

// Every window an action left open is cancelled, so the next action starts
// from the plan; `ausser`: a window that stays open (the station dialog
// between its steps).
inline void aufraeumen(const char* ausser = "") {
    for (const char* n : Fenster)
        if (fenster(n) && qstrcmp(n, ausser) != 0) {
            abbrechen(n, Abbruch::Knopf);
            if (QWidget* f = fenster(n)) f->close();
        }
}

// OK or a cancel of a shown window; an OK the window refuses (a value it
// does not take) is given up.
inline void schliessen(const char* name, bool ok, Abbruch wie = Abbruch::Knopf) {
    if (ok)
        if (QPushButton* k = knopf(name, "OK_But")) k->click();
    if (fenster(name)) abbrechen(name, ok ? Abbruch::Knopf : wie);
}

// Answers the windows the program shows while it waits in its own loops:
// at each tick (every millisecond the program waits), the first rule whose
// window is shown acts, as often as it is shown.
class Bediener : public QObject {
public:
    Bediener() {
        connect(&m_takt, &QTimer::timeout, this, [this] {
            for (const auto& [name, tun] : m_regeln)
                if (fenster(name)) {
                    tun();
                    return;
                }
        });
        m_takt.start(1);
    }
    Bediener& bei(const char* name, std::function<void()> tun) {
        m_regeln.push_back({name, std::move(tun)});
        return *this;
    }
    // The click that answers a pick on the plan; a pick that does not take
    // the cell (it waits on for another) is given up.
    Bediener& pick(std::function<void()> klick) {
        return bei("Zid_Frage", [klick, n = 0]() mutable {
            if (n++ == 0)
                klick();
            else if (!MausAuswFertig)
                knopf("Zid_Frage", "Abbruch_Cmd")->click();
        });
    }

private:
    std::vector<std::pair<const char*, std::function<void()>>> m_regeln;
    QTimer m_takt;
};

// Answers the questions and reports of the program by their text. A box no
// rule knows fails the test: a run-time error or a report the walk did not
// expect.
class Antworten {
public:
    // `ja` answers the question about a receiver in use; ja() changes it
    // for the next question.
    explicit Antworten(bool jaAntwort = true) : m_jaVorher(ja()) {
        ja() = jaAntwort;
        m_vorher = setMsgBoxHandler([](const QString& text, int stil, const QString& titel) -> int {
            gezeigt().append(text);
            for (const char* frage : {"wird schon benutzt", "gelöscht werden?", "zurückgesetzt werden?",
                                      "Auswahl abgebrochen werden?"}) {
                if (!text.contains(QString::fromUtf8(frage))) continue;
                if (text.contains(QStringLiteral("Empfänger")) && !ja()) return vbNo;
                return (stil & vbOKCancel) ? vbOK : vbYes;
            }
            for (const char* meldung :
                 {"gleicher Moduladresse", "Adresse schon vorhanden", "kann hier nicht eingesetzt werden",
                  "nicht belegt werden", "Einfahrmanager ist noch nicht definiert", "mit eigenem Bahnhof",
                  "kein oder mehrer Signale", "zughörigen Eingang 1", "Einträge gemacht werden",
                  "Software-Version kann nicht ermittelt werden", "ohne Adresse eingesetzt",
                  "ohne Adresse zurück"})
                if (text.contains(QString::fromUtf8(meldung))) return msgBoxStandardAntwort(stil);
            if (programmfehler() && titel == QStringLiteral("--- Programmfehler ---"))
                return msgBoxStandardAntwort(stil);
            failUnscripted(titel + QStringLiteral(": ") + text);
            return msgBoxStandardAntwort(stil);
        });
    }
    ~Antworten() {
        setMsgBoxHandler(std::move(m_vorher));
        ja() = m_jaVorher;
    }
    static bool& ja() {
        static bool antwort = true;
        return antwort;
    }
    // A program-error box is taken (and counted in gezeigt()) while true,
    // for the cases that look at one; otherwise it fails the test.
    static bool& programmfehler() {
        static bool erlaubt = false;
        return erlaubt;
    }
    // Every text shown while some Antworten answered, for the cases that
    // look at a refusal.
    static QStringList& gezeigt() {
        static QStringList texte;
        return texte;
    }

private:
    MsgBoxHandler m_vorher;
    bool m_jaVorher;
};
