// The kept threads: work shared out runs each part once and is whole when
// the call returns, also when no kept thread is free; the plan's table is
// emptied in parts that together cover every cell.
#include "base/globals.h"
#include "base/nebenlaeufig.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class TestNebenlaeufig : public QObject {
    Q_OBJECT
private slots:
    void jederTeilEinmal_data();
    void jederTeilEinmal();
    void ohneFreienFaden();
    void einTeilScheitert_data();
    void einTeilScheitert();
    void imZweitenProgramm();
    void nebenherVerlassen();
    void tabelleGanzGeleert_data();
    void tabelleGanzGeleert();
};

void TestNebenlaeufig::jederTeilEinmal_data() {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("helfer");
    QTest::newRow("keiner") << 0 << 8;
    QTest::newRow("einer") << 1 << 8;
    QTest::newRow("zwei") << 2 << 8;
    QTest::newRow("viele") << 1000 << 8;
    QTest::newRow("viele, ohne Helfer") << 1000 << 0;
    QTest::newRow("viele, ein Helfer") << 1000 << 1;
}

void TestNebenlaeufig::jederTeilEinmal() {
    QFETCH(int, anzahl);
    QFETCH(int, helfer);
    for (int runde = 0; runde < 50; ++runde) {
        std::vector<std::atomic<int>> gelaufen(static_cast<size_t>(anzahl));
        Parallel(
            anzahl, [&](qsizetype i) { gelaufen[size_t(i)].fetch_add(1, std::memory_order_relaxed); }, helfer);
        // Whole at the return: every part ran, none twice.
        for (int i = 0; i < anzahl; ++i)
            QCOMPARE(gelaufen[size_t(i)].load(), 1);
    }
}

// Every kept thread busy: the caller does all the parts itself, and a
// thread that frees up later finds nothing left of that work.
void TestNebenlaeufig::ohneFreienFaden() {
    auto los = std::make_shared<std::atomic<bool>>(false);
    int belegt = 0;
    while (NebenbeiStarten([los] {
        while (!los->load())
            los->wait(false);
    }))
        ++belegt;
    QVERIFY(belegt > 0);
    QVERIFY(NebenbeiBeschaeftigt());
    std::vector<int> gelaufen(100, 0); // no other thread may touch it
    Parallel(100, [&](qsizetype i) { ++gelaufen[size_t(i)]; });
    QCOMPARE(std::count(gelaufen.cbegin(), gelaufen.cend(), 1), 100);
    los->store(true);
    los->notify_all();
    QTRY_VERIFY(!NebenbeiBeschaeftigt());
}

// A part that fails (no memory), on the caller or on a kept thread: the
// call throws it, after every part that began has ended (they use the
// caller's frame), and leaves the parts not begun yet out. Each ran once
// at most; the program goes on, and the next call is whole.
void TestNebenlaeufig::einTeilScheitert_data() {
    QTest::addColumn<int>("scheitert");
    QTest::addColumn<int>("helfer");
    QTest::newRow("erster Teil") << 0 << 8;
    QTest::newRow("mittlerer Teil") << 20 << 8;
    QTest::newRow("letzter Teil") << 39 << 8;
    QTest::newRow("ohne Helfer") << 20 << 0;
}

void TestNebenlaeufig::einTeilScheitert() {
    QFETCH(int, scheitert);
    QFETCH(int, helfer);
    constexpr int anzahl = 40;
    // Outlives the call: a part still running after it is seen here.
    auto laufend = std::make_shared<std::atomic<int>>(0);
    for (int runde = 0; runde < 10; ++runde) {
        std::vector<std::atomic<int>> gelaufen(anzahl);
        bool geworfen = false;
        try {
            Parallel(
                anzahl,
                [&, laufend](qsizetype i) {
                    laufend->fetch_add(1);
                    // Work that lasts: the other parts are under way when one fails.
                    std::this_thread::sleep_for(std::chrono::microseconds(300));
                    gelaufen[size_t(i)].fetch_add(1);
                    laufend->fetch_sub(1);
                    if (i == scheitert) throw std::bad_alloc();
                },
                helfer);
        } catch (const std::bad_alloc&) {
            geworfen = true;
        }
        QVERIFY(geworfen);
        QCOMPARE(laufend->load(), 0);
        QCOMPARE(gelaufen[size_t(scheitert)].load(), 1);
        for (int i = 0; i < anzahl; ++i)
            QVERIFY(gelaufen[size_t(i)].load() <= 1);
    }
    std::vector<std::atomic<int>> gelaufen(anzahl);
    Parallel(
        anzahl, [&](qsizetype i) { gelaufen[size_t(i)].fetch_add(1); }, helfer);
    for (int i = 0; i < anzahl; ++i)
        QCOMPARE(gelaufen[size_t(i)].load(), 1);
}

// A copy of the program (fork) has only the thread that made it, while the
// kept threads it knows of are idle in the original: work shared out there
// is still done whole, by the copy's own thread if need be, and the copy
// ends.
void TestNebenlaeufig::imZweitenProgramm() {
    Parallel(64, [](qsizetype) { std::this_thread::sleep_for(std::chrono::microseconds(200)); });
    QTRY_VERIFY(!NebenbeiBeschaeftigt());
    const pid_t kind = ::fork();
    if (kind == 0) {
        int fehler = 0;
        for (int runde = 0; runde < 20; ++runde) {
            std::vector<int> gelaufen(100, 0);
            Parallel(100, [&](qsizetype i) { ++gelaufen[size_t(i)]; });
            fehler += int(std::count(gelaufen.cbegin(), gelaufen.cend(), 1) != 100);
        }
        XY[3][4].ArtNr = 45260;
        Tabelle_leeren();
        fehler += int(std::memcmp(&XY[3][4], &LeerZelle, sizeof(XYZelle)) != 0);
        ::_exit(fehler);
    }
    QVERIFY(kind > 0);
    int status = -1;
    const bool geendet = QTest::qWaitFor([&] { return ::waitpid(kind, &status, WNOHANG) == kind; }, 60000);
    if (!geendet) {
        ::kill(kind, SIGKILL);
        ::waitpid(kind, &status, 0);
    }
    QVERIFY(geendet);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

// Work begun aside and left without waiting for it (the caller's own work
// failed): leaving waits for every part, which uses the caller's frame,
// and each part runs once.
void TestNebenlaeufig::nebenherVerlassen() {
    auto laufend = std::make_shared<std::atomic<int>>(0);
    for (int runde = 0; runde < 10; ++runde) {
        std::vector<std::atomic<int>> gelaufen(64);
        try {
            Nebenher n(64, [&, laufend](qsizetype i) {
                laufend->fetch_add(1);
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                gelaufen[size_t(i)].fetch_add(1);
                laufend->fetch_sub(1);
            });
            throw std::runtime_error("eigene Arbeit gescheitert");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(laufend->load(), 0);
        for (int i = 0; i < 64; ++i)
            QCOMPARE(gelaufen[size_t(i)].load(), 1);
    }
    // A part that fails is told by abwarten.
    Nebenher n(8, [](qsizetype i) {
        if (i == 5) throw std::bad_alloc();
    });
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, n.abwarten());
}

void TestNebenlaeufig::tabelleGanzGeleert_data() {
    QTest::addColumn<int>("nebenbei"); // 0: none, 1: work of its own meanwhile, 2: that work fails
    QTest::newRow("allein") << 0;
    QTest::newRow("mit Arbeit nebenbei") << 1;
    QTest::newRow("Arbeit nebenbei scheitert") << 2;
}

// Cells that differ from the empty one in their first field, inside their
// LNCVs or in their last field, at the table's edges and inside it: after
// emptying, each is the empty cell byte for byte, whatever the caller did
// meanwhile.
void TestNebenlaeufig::tabelleGanzGeleert() {
    QFETCH(int, nebenbei);
    int art = 0;
    for (int x = 0; x <= XY_MAX; ++x)
        for (int y = 0; y <= XY_MAX; ++y) {
            XYZelle& z = XY[size_t(x)][size_t(y)];
            switch (art++ % 4) {
            case 0:
                z.ArtNr = 45260;
                break;
            case 1:
                z.LNCV[size_t((x * 7 + y) % (LNCV_MAX + 1))] = -1;
                break;
            case 2:
                z.SenY = 3;
                break;
            default:
                break; // empty already
            }
        }
    int gelaufen = 0;
    const auto arbeit = [&] {
        ++gelaufen;
        if (nebenbei == 2) throw std::bad_alloc();
    };
    try {
        if (nebenbei == 0)
            Tabelle_leeren();
        else
            Tabelle_leeren(arbeit);
    } catch (const std::bad_alloc&) {
        QCOMPARE(nebenbei, 2);
    }
    QCOMPARE(gelaufen, nebenbei == 0 ? 0 : 1);
    for (int x = 0; x <= XY_MAX; ++x)
        for (int y = 0; y <= XY_MAX; ++y)
            QVERIFY2(std::memcmp(&XY[size_t(x)][size_t(y)], &LeerZelle, sizeof(XYZelle)) == 0,
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
}

QTEST_GUILESS_MAIN(TestNebenlaeufig)
#include "test_nebenlaeufig.moc"
