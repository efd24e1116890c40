#pragma once
// Waits that keep the program alive: Qt's event loop runs while they wait, on
// a steady clock, so serial bytes, timers and clicks are handled meanwhile.

#include <QDeadlineTimer>
#include <functional>

// Waits at least `sekunden` seconds while events are processed.
void delay(double sekunden);

// Processes events until `fertig` returns true or the deadline passes.
// Returns true when `fertig` came true. A deadline of Forever waits as long as
// it takes (dialog status loops).
bool wartenBis(const std::function<bool()>& fertig,
               QDeadlineTimer frist = QDeadlineTimer(QDeadlineTimer::Forever));

// Processes pending events once without waiting (DoEvents).
void DoEvents();
