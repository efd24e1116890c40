#include "loconet/busbelegung.h"

#include "base/notifier.h"

namespace {
bool s_belegt = false;

void setzen(bool belegt) {
    if (s_belegt == belegt) return;
    s_belegt = belegt;
    emit notifier().busBelegt(belegt);
}
} // namespace

bool BusBelegt() {
    return s_belegt;
}

BusSperre::BusSperre() {
    if (s_belegt) return;
    m_erhalten = true;
    setzen(true);
}

BusSperre::~BusSperre() {
    if (m_erhalten) setzen(false);
}

void BusBelegung_Zuruecksetzen() {
    setzen(false);
}
