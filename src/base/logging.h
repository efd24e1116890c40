#pragma once
// Trace categories, off by default, so that a user's fault report can carry a
// trace: start the program with
//   QT_LOGGING_RULES="vestrum.*.debug=true"
// and the chosen traces go to standard error.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcBus)     // "vestrum.bus": every LocoNet message sent and received
Q_DECLARE_LOGGING_CATEGORY(lcDateien) // "vestrum.dateien": files read and written
Q_DECLARE_LOGGING_CATEGORY(lcStart)   // "vestrum.start": the steps of the program start
