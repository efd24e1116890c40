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

} // namespace

// The parts of one piece of shared-out work. Shared with the threads it
// started: one may begin only after every part is done, and finds nothing
// left to do.
struct Nebenher::Auftrag {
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
    void abwarten() {
        arbeiten();
        for (qsizetype f; (f = fertig.load(std::memory_order_acquire)) < anzahl;)
            fertig.wait(f, std::memory_order_acquire);
    }
};

Nebenher::Nebenher(qsizetype anzahl, const std::function<void(qsizetype)>& teil, qsizetype helfer)
    : m_auftrag(std::make_shared<Auftrag>()) {
    m_auftrag->anzahl = std::max<qsizetype>(anzahl, 0);
    m_auftrag->teil = teil;
    for (qsizetype k = 0; k < std::min(helfer, anzahl); ++k)
        if (!NebenbeiStarten([a = m_auftrag] { a->arbeiten(); })) break;
}

Nebenher::~Nebenher() {
    if (m_auftrag) m_auftrag->abwarten();
}

void Nebenher::abwarten() {
    const std::shared_ptr<Auftrag> a = std::exchange(m_auftrag, nullptr);
    if (!a) return;
    a->abwarten();
    if (a->fehler) std::rethrow_exception(a->fehler);
}

void Parallel(qsizetype anzahl, const std::function<void(qsizetype)>& teil, qsizetype helfer) {
    if (anzahl <= 0) return;
    if (anzahl == 1 || helfer <= 0) {
        for (qsizetype i = 0; i < anzahl; ++i)
            teil(i);
        return;
    }
    // The caller takes a part as soon as it waits: one helper fewer.
    Nebenher n(anzahl, teil, std::min(helfer, anzahl - 1));
    n.abwarten();
}

bool NebenbeiStarten(std::function<void()> arbeit) {
    return gehalten().tryStart(std::move(arbeit));
}

bool NebenbeiBeschaeftigt() {
    return gehalten().activeThreadCount() > 0;
}
