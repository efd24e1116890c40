#pragma once
// The second program of the save tests: a copy of this process that saves
// or loads beside the test, held or ended at a call of its own.

#include "base/speichervorgang.h"

#include <QString>
#include <QWidget>

#include <QDir>
#include <QFile>

#include <chrono>
#include <functional>
#include <poll.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

// A second program on the project's folder: a copy of this process that
// does `tun` and, at the call of its save or load that `stelle` picks, is
// held there until let go, or ends itself there as a program killed at
// that call (no destructor, no clean-up runs). Its exit code is what `tun`
// returns; 5 when this side went away while it was held.
class ZweitesProgramm {
public:
    // Picks the call: its number (counted from 0), what it does, its file.
    using Stelle = std::function<bool(int n, Speicherschritt s, const QString& pfad)>;
    enum Art { Halten, Beenden };
    static Stelle aufruf(int halt) {
        return [halt](int n, Speicherschritt, const QString&) { return n == halt; };
    }

    // `fenster`: the main window, which paints nothing in the copy (the
    // painter's helper threads are not in it, and a painting that waits for
    // them never ends). `davor` runs at each call after the pick and may
    // fail it. `aufZeichen`: the copy waits for weiter() before it begins.
    ZweitesProgramm(QWidget* fenster, Art art, const Stelle& stelle, const std::function<int()>& tun,
                    const SchrittHandler& davor = {}, bool aufZeichen = false) {
        int hin[2], her[2];
        if (::pipe(hin) != 0 || ::pipe(her) != 0) return;
        andereFadenRuhen();
        m_pid = ::fork();
        if (m_pid == 0) {
            fenster->setUpdatesEnabled(false);
            ::close(hin[0]);
            ::close(her[1]);
            char c = 1;
            if (aufZeichen && ::read(her[0], &c, 1) != 1) ::_exit(5);
            int n = 0;
            bool gewesen = false;
            setSchrittHandler([&](Speicherschritt s, const QString& pfad, const QString& nach) {
                const int i = n++;
                if (!gewesen && stelle(i, s, pfad)) {
                    gewesen = true;
                    if (art == Beenden) ::_exit(0);
                    if (::write(hin[1], &c, 1) != 1 || ::read(her[0], &c, 1) != 1) ::_exit(5);
                }
                return davor ? davor(s, pfad, nach) : 0;
            });
            ::_exit(tun());
        }
        ::close(hin[1]);
        ::close(her[0]);
        m_hin = hin[0];
        m_her = her[1];
    }
    ~ZweitesProgramm() { ende(); }
    ZweitesProgramm(const ZweitesProgramm&) = delete;
    ZweitesProgramm& operator=(const ZweitesProgramm&) = delete;

    bool laeuft() const { return m_pid > 0; }
    // Waits until it is held at its call; false when it ended first.
    bool gehalten() {
        struct pollfd p {
            m_hin, POLLIN, 0
        };
        char c = 0;
        return m_hin >= 0 && ::poll(&p, 1, 120000) == 1 && ::read(m_hin, &c, 1) == 1;
    }
    // Lets it go on, or begin.
    bool weiter() {
        const char c = 1;
        return m_her >= 0 && ::write(m_her, &c, 1) == 1;
    }
    // Waits for its end: its exit code, -1 when it did not end by itself.
    int ende() {
        if (m_hin >= 0) ::close(m_hin);
        if (m_her >= 0) ::close(m_her);
        m_hin = m_her = -1;
        if (m_pid > 0) {
            int status = 0;
            const bool ok = ::waitpid(m_pid, &status, 0) == m_pid;
            m_pid = -1;
            m_status = ok && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return m_status;
    }

private:
    // The copy has only the thread that forks it: a lock another thread
    // held at that moment (the allocator's, while a helper thread of the
    // painter frees its finished work) stays held in the copy for ever.
    // So the copy is made once every other thread of this process has been
    // seen asleep twice in a row; after two seconds it is made anyway.
    static void andereFadenRuhen() {
        const QString selbst = QString::number(::gettid());
        const auto alleSchlafen = [&selbst] {
            const QStringList faeden = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            for (const QString& t : faeden) {
                if (t == selbst) continue;
                QFile f(QStringLiteral("/proc/self/task/") + t + QStringLiteral("/stat"));
                if (!f.open(QIODevice::ReadOnly)) continue; // ended meanwhile
                const QByteArray zeile = f.readAll();
                const qsizetype ende = zeile.lastIndexOf(')');
                if (ende < 0 || zeile.size() < ende + 3 || zeile[ende + 2] != 'S') return false;
            }
            return true;
        };
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        int ruhig = 0;
        while (ruhig < 2 && std::chrono::steady_clock::now() < bis) {
            ruhig = alleSchlafen() ? ruhig + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    pid_t m_pid = -1;
    int m_hin = -1, m_her = -1;
    int m_status = -1;
};
