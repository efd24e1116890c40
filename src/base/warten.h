#pragma once
// Waits that keep the program alive: Qt's event loop runs while they wait, on
// a steady clock, so serial bytes, timers and clicks are handled meanwhile.

#include <QDeadlineTimer>
#include <functional>

// Waits at least `sekunden` seconds while events are processed.
void delay(double sekunden);

// Processes events until `fertig` returns true or the deadline passes.
// Returns true when `fertig` came true. A deadline of Forever waits as long as
// it takes (dialog status loops). Once the program ends (Programmende) every
// wait returns false at its next slice, and a new one at once: a caller
// treats that as a wait that was given up.
bool wartenBis(const std::function<bool()>& fertig,
               QDeadlineTimer frist = QDeadlineTimer(QDeadlineTimer::Forever));

// The main window has closed for good: every wait of the program ends, so
// the loops that run them unwind and the program can end as it normally does.
void Programmende_melden();
// True once the program ends.
bool Programmende();
// Back to a running program (a test's next case).
void Programmende_zuruecknehmen();

// Processes pending events once without waiting (DoEvents).
void DoEvents();
