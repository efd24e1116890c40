#pragma once
// A few threads kept for work that the program shares out: reading the
// module files of a load ahead, emptying the plan's table. Kept rather than
// made for each piece of work: making a thread costs about as much as the
// work it would take over from a load.

#include <QtGlobal>

#include <functional>
#include <memory>

// Runs `teil(0)` .. `teil(anzahl - 1)`, each once, on the calling thread and
// on whichever kept threads are free, at most `helfer` of them; returns when
// every one has run. The parts must not touch what another part touches.
// A part that throws (no memory): the parts not begun yet are left out, and
// the call throws that once none runs any more.
void Parallel(qsizetype anzahl, const std::function<void(qsizetype)>& teil, qsizetype helfer = 8);

// Work shared out as Parallel shares it, begun at once: the caller goes on
// with work of its own meanwhile, which must not touch what the parts
// touch. `abwarten` then takes the parts no kept thread has begun and
// waits for the others.
class Nebenher {
public:
    Nebenher(qsizetype anzahl, const std::function<void(qsizetype)>& teil, qsizetype helfer = 8);
    // Waits as abwarten does; a failure of a part is dropped then.
    ~Nebenher();
    Nebenher(const Nebenher&) = delete;
    Nebenher& operator=(const Nebenher&) = delete;
    // Returns when every part has run; throws the failure of a part.
    void abwarten();

private:
    struct Auftrag;
    std::shared_ptr<Auftrag> m_auftrag; // none once waited for
};

// Starts `arbeit` on a kept thread when one is free now; false when none is
// (nothing is queued: the caller then does the work itself). `arbeit` must
// not throw, and must keep alive what it uses.
bool NebenbeiStarten(std::function<void()> arbeit);

// True while work started here runs on a kept thread.
bool NebenbeiBeschaeftigt();
