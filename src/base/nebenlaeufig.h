#pragma once
// A few threads kept for work that the program shares out: reading the
// module files of a load ahead, emptying the plan's table. Kept rather than
// made for each piece of work: making a thread costs about as much as the
// work it would take over from a load.

#include <QtGlobal>

#include <functional>

// Runs `teil(0)` .. `teil(anzahl - 1)`, each once, on the calling thread and
// on whichever kept threads are free, at most `helfer` of them; returns when
// every one has run. The parts must not touch what another part touches.
// A part that throws (no memory): the parts not begun yet are left out, and
// the call throws that once none runs any more.
void Parallel(qsizetype anzahl, const std::function<void(qsizetype)>& teil, qsizetype helfer = 8);

// Starts `arbeit` on a kept thread when one is free now; false when none is
// (nothing is queued: the caller then does the work itself). `arbeit` must
// not throw, and must keep alive what it uses.
bool NebenbeiStarten(std::function<void()> arbeit);

// True while work started here runs on a kept thread.
bool NebenbeiBeschaeftigt();
