#include "plan/planauswahl.h"

#include "base/dialoge.h"
#include "base/globals.h"
#include "base/warten.h"
#include "plan/plancells.h"

namespace {
bool g_aufgegeben = false;
constexpr int ZeigerFrage = 14; // arrow with question mark
constexpr int ZeigerNormal = 0;
} // namespace

PlanAuswahl::PlanAuswahl() {
    if (MausAuswLaeuft) return;
    m_angenommen = true;
    g_aufgegeben = false;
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
}

bool PlanAuswahl::warten() {
    if (!m_angenommen) return false;
    wartenBis([] { return MausAuswFertig || g_aufgegeben; });
    return !g_aufgegeben;
}

void PlanAuswahl::weiter() {
    MausAuswFertig = false;
}

bool PlanAuswahl::abbrechenFragen() {
    if (MsgBox(QStringLiteral("Soll die Auswahl abgebrochen werden?"), vbYesNo, QStringLiteral("Achtung!")) ==
        vbYes)
        return true;
    weiter();
    return false;
}

void PlanAuswahl_aufgeben() {
    if (MausAuswLaeuft) g_aufgegeben = true;
}

bool PlanAuswahl_laeuft() {
    return MausAuswLaeuft;
}
