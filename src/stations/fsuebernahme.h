#pragma once
// The take-over of an imported route into a station's route slot: the
// slots that can receive a route, and the take-over itself.

#include "routes/fsimport.h"

#include <vector>

// Per station with a name: its header line, then for each track with a
// module its entry and exit slots (as the station uses its managers), the
// exit manager's HALT route and the bypass. A universal controller's
// station offers tracks 1..12 and its bypass in slot 13, and has no HALT
// route.
std::vector<FSZielZeile> FS_Ziele();

// Takes route `nr` of source `quelle` over into target `ziel` (an item
// value of FS_Ziele): the slot is found or handed out with FSNeu and gets
// the route's kind, number, trigger and command lines; its name stays. A
// header, an empty route or an unusable target change nothing; a route
// that was not read completely or whose trigger does not fit is refused
// with a message before anything changes, and so is every route when no
// slot is free. False only for an unknown source.
bool FS_Uebernehmen(int16_t quelle, int32_t nr, int32_t ziel);
