/*
 * Keeps the bus-busy state in two file-level flags. A BusSperre sets them only if the bus is free
 * at its construction, and its destructor clears them only if it was the one that set them. A
 * second lock taken while the bus is held therefore neither takes nor frees the bus.
 * notifier().busBelegt is sent only when the state actually flips.
 */
#include "loconet/busbelegung.h"

#include "base/dialoge.h"
#include "base/notifier.h"
#include "loconet/portverlust.h"

namespace {
bool s_belegt = false;
bool s_ansichtWechselbar = false;

void setzen(bool belegt) {
    // Repeated setting to the same state sends no second signal.
    if (s_belegt == belegt) return;
    s_belegt = belegt;
    emit notifier().busBelegt(belegt);
}
} // namespace

bool BusBelegt() {
    return s_belegt;
}

bool BusAnsichtWechselbar() {
    // Both flags must hold; the view flag alone does not mean the bus is held.
    return s_belegt && s_ansichtWechselbar;
}

BusSperre::BusSperre(BusNutzung nutzung) {
    if (s_belegt) return;
    m_erhalten = true;
    s_ansichtWechselbar = nutzung == BusNutzung::AnsichtWechselbar;
    setzen(true);
}

BusSperre::~BusSperre() {
    if (!m_erhalten) return;
    // An exchange whose port lost its device tells it by the end, also one
    // that reports nothing of its own (a query, a switch request).
    Portverlust_melden();
    setzen(false);
    s_ansichtWechselbar = false;
}

bool BusFreiSonstMelden() {
    if (!s_belegt) return true;
    MsgBox(
        QStringLiteral("Der LocoNet-Bus ist gerade belegt: ein anderer Vorgang (Programmieren, Auslesen, "
                       "Fahrstraßenübertragung oder die Abfragen der Monitoransicht) wartet auf Antworten.\r"
                       "Bitte warten Sie, bis er beendet ist, und versuchen Sie es dann noch einmal."),
        vbExclamation | vbOKOnly, QStringLiteral("LocoNet belegt"));
    return false;
}

void BusBelegung_Zuruecksetzen() {
    // Clears both flags whether or not a BusSperre is alive. The signal fires only if the bus was
    // held.
    setzen(false);
    s_ansichtWechselbar = false;
}
