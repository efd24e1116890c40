#include "base/nebenlaeufig.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

namespace {
QThreadPool& gehalten() {
    static QThreadPool* const pool = [] {
        static QThreadPool p;
        // The calling thread takes its share of the work too.
        p.setMaxThreadCount(int(std::clamp(std::thread::hardware_concurrency(), 2u, 9u)) - 1);
        return &p;
    }();
    return *pool;
}

// The parts of one Parallel call. Shared with the threads it started: one
// may begin only after every part is done, and finds nothing left to do.
struct Auftrag {
    qsizetype anzahl = 0;
    std::function<void(qsizetype)> teil;
    std::atomic<qsizetype> naechster{0};
    std::atomic<qsizetype> fertig{0};
    // The first failure of a part (no memory): the parts not begun yet are
    // only counted off, and the caller throws it once no part runs any
    // more. Parts use what the caller's frame holds, and a failure must
    // not end the program on a kept thread.
    std::atomic<bool> gescheitert{false};
    std::exception_ptr fehler;

    void arbeiten() {
        for (qsizetype i; (i = naechster.fetch_add(1, std::memory_order_relaxed)) < anzahl;) {
            if (!gescheitert.load(std::memory_order_relaxed)) {
                try {
                    teil(i);
                } catch (...) {
                    if (!gescheitert.exchange(true, std::memory_order_acq_rel))
                        fehler = std::current_exception();
                }
            }
            if (fertig.fetch_add(1, std::memory_order_acq_rel) + 1 == anzahl) fertig.notify_all();
        }
    }
};
} // namespace

void Parallel(qsizetype anzahl, const std::function<void(qsizetype)>& teil, qsizetype helfer) {
    if (anzahl <= 0) return;
    if (anzahl == 1 || helfer <= 0) {
        for (qsizetype i = 0; i < anzahl; ++i)
            teil(i);
        return;
    }
    auto a = std::make_shared<Auftrag>();
    a->anzahl = anzahl;
    a->teil = teil;
    for (qsizetype k = 0; k < std::min(helfer, anzahl - 1); ++k)
        if (!NebenbeiStarten([a] { a->arbeiten(); })) break;
    a->arbeiten();
    for (qsizetype f; (f = a->fertig.load(std::memory_order_acquire)) < anzahl;)
        a->fertig.wait(f, std::memory_order_acquire);
    if (a->fehler) std::rethrow_exception(a->fehler);
}

bool NebenbeiStarten(std::function<void()> arbeit) {
    return gehalten().tryStart(std::move(arbeit));
}

bool NebenbeiBeschaeftigt() {
    return gehalten().activeThreadCount() > 0;
}
