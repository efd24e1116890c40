#pragma once
// The one "bus busy" guard. Every LocoNet exchange of the program (module
// programming, reading, initialisation, the module search of the address
// view, the route transfer) holds it for its whole run, so that no second
// exchange starts meanwhile and mixes its answers into the shared reply
// slots. Commands that need the bus are refused while it is held; the main
// window disables them (Notifier::busBelegt).

// True while an exchange holds the bus.
bool BusBelegt();

// Whether the holder leaves the user free to change the view meanwhile: the
// live view's start-up queries may run for minutes when nothing answers,
// and nothing they do depends on the view staying.
enum class BusNutzung { Exklusiv, AnsichtWechselbar };
// True while the bus is held by an exchange that lets the view change.
bool BusAnsichtWechselbar();

// Holds the bus from its construction to its end when the bus was free;
// erhalten() tells whether it got it. Released on every way out, also
// when the exchange fails or throws; a port that lost its device meanwhile
// is told and closed then, unless the exchange did so itself
// (loconet/portverlust.h).
class BusSperre {
public:
    explicit BusSperre(BusNutzung nutzung = BusNutzung::Exklusiv);
    ~BusSperre();
    BusSperre(const BusSperre&) = delete;
    BusSperre& operator=(const BusSperre&) = delete;
    bool erhalten() const { return m_erhalten; }

private:
    bool m_erhalten = false;
};

// For a command the user starts: true when the bus is free; otherwise one
// box says that another exchange holds it, and false.
bool BusFreiSonstMelden();

// Back to a free bus (project reset of the tests; never while a command runs).
void BusBelegung_Zuruecksetzen();
