#pragma once
// The limits of the LocoNet link in tests. A wait for an answer ends as soon
// as the answer is there, so while the peer answers the waits are long: a
// busy machine never runs a working exchange out of time, and a working
// exchange takes no longer for it. Only for requests that the fake or the
// simulator is set to leave unanswered (or to answer only with what is not
// taken) are the waits short, so that the failure comes quickly; nothing
// that should come can be missed there.

#include "loconet/lngrenzen.h"

// A reply wait while an answer comes, and one in which none can come.
inline constexpr int AntwortWarteMs = 5000;
inline constexpr int StilleWarteMs = 20;

// The program's limits with every reply wait long. The pauses that only pace
// what the program sends and the tries stay as they are.
inline LnGrenzwerte lnTestGrenzen() {
    LnGrenzwerte g = LnStandardGrenzwerte;
    g.progOnWarteMs = g.lncvWarteMs = g.vlWarteMs = g.magWarteMs = AntwortWarteMs;
    g.zentraleAntwortMs = AntwortWarteMs;
    return g;
}

// Sets the reply waits for the requests that follow: long while the peer
// answers them, short while it is known to leave them unanswered.
inline void antwortKommt(bool ja) {
    const int ms = ja ? AntwortWarteMs : StilleWarteMs;
    LnGrenzen.progOnWarteMs = LnGrenzen.lncvWarteMs = LnGrenzen.vlWarteMs = LnGrenzen.magWarteMs = ms;
    LnGrenzen.zentraleAntwortMs = ms;
}
