/*
 * Runs one plan pick at a time through shared globals. The constructor claims MausAuswLaeuft only
 * when it is free, clears the answer and shows the question pointer. warten() sleeps until a
 * click, a give-up or an Escape, and asks about cancelling on Escape. Only the instance that
 * claimed the pick undoes all this in its destructor.
 */
#include "plan/planauswahl.h"

#include "base/dialoge.h"
#include "base/globals.h"
#include "base/warten.h"
#include "plan/plancells.h"

namespace {
bool g_aufgegeben = false;
bool g_escape = false;
constexpr int ZeigerFrage = 14; // arrow with question mark
constexpr int ZeigerNormal = 0;
} // namespace

PlanAuswahl::PlanAuswahl() {
    // A second pick leaves m_angenommen false, so its warten() returns false at once and its
    // destructor touches no shared state.
    if (MausAuswLaeuft) return;
    m_angenommen = true;
    g_aufgegeben = false;
    g_escape = false;
    MausAuswLaeuft = true;
    MausAuswX = 0;
    MausAuswY = 0;
    MausAuswFertig = false;
    MausAuswAktiv = true;
    PultMauszeiger(ZeigerFrage);
}

PlanAuswahl::~PlanAuswahl() {
    if (!m_angenommen) return;
    PultMauszeiger(ZeigerNormal);
    MausAuswAktiv = false;
    MausAuswFertig = false;
    MausAuswLaeuft = false;
    g_aufgegeben = false;
    g_escape = false;
}

bool PlanAuswahl::warten() {
    if (!m_angenommen) return false;
    for (;;) {
        // Only the program's end makes an endless wait return false.
        if (!wartenBis([] { return MausAuswFertig || g_aufgegeben || g_escape; })) return false;
        if (g_aufgegeben) return false;
        // Taking the Escape clears it; with no Escape, the wake came from a click. On No,
        // abbrechenFragen() clears MausAuswFertig and the loop waits again.
        if (!PlanAuswahl_EscapeAbholen()) return true;
        if (abbrechenFragen()) return false;
    }
}

void PlanAuswahl::weiter() {
    MausAuswFertig = false;
}

bool PlanAuswahl::abbrechenFragen() {
    if (PlanAuswahl_abbrechenFragen()) return true;
    weiter();
    return false;
}

bool PlanAuswahl_abbrechenFragen() {
    return MsgBox(QStringLiteral("Soll die Auswahl abgebrochen werden?"), vbYesNo,
                  QStringLiteral("Achtung!")) == vbYes;
}

void PlanAuswahl_Escape() {
    // The Escape is also flagged while only ModulAuswAktiv holds, with no plan pick running.
    if (MausAuswLaeuft || ModulAuswAktiv) g_escape = true;
}

bool PlanAuswahl_EscapeDa() {
    return g_escape;
}

bool PlanAuswahl_EscapeAbholen() {
    const bool da = g_escape;
    g_escape = false;
    return da;
}

void PlanAuswahl_aufgeben() {
    if (MausAuswLaeuft) g_aufgegeben = true;
}

bool PlanAuswahl_laeuft() {
    return MausAuswLaeuft;
}
