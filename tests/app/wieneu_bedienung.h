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
#include <functional>
#include <utility>
#include <vector>

// The windows an action may leave open when a step did not come: closed by
// their abbrechen, so the next action starts from the plan.
const char* const Fenster[] = {"Zid_Frage",       "Uni_Eiinf_Frage",  "Zid_Pendel_Zeit", "Zid_Pendel_Signal",
                               "Zid_Aufenthalt",  "Zid_Blockstrecke", "Zid_Ausfahrm",    "Zid_Bahnhofsgleis",
                               "Zid_Umfahrgleis", "Zid_Einf_allg",    "Zid_Ausf_allg",   "Uni_Einf_Fst",
                               "Uni_Ausf_Fst",    "Uni_Block",        "GleisAusw",       "Zid_Bahnhof"};

// The dialog of receiver function 0..3 (menu entries 1..4).
const char* const Funktionsfenster[] = {"Zid_Pendel_Zeit", "Zid_Pendel_Signal", "Zid_Aufenthalt",
                                        "Zid_Blockstrecke"};

// OK or abbrechen of a shown window; an OK the window refuses (a value it
// does not take) is given up.
inline void schliessen(const char* name, bool ok) {
    if (QPushButton* k = knopf(name, ok ? "OK_But" : "Abbruch_But")) k->click();
    if (ok && fenster(name))
        if (QPushButton* k = knopf(name, "Abbruch_But")) k->click();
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
