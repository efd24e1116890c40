#pragma once
// Median and longest time of a step run n times, shared by the benchmarks
// that time single window actions.

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

struct Messung {
    double median = 0, max = 0; // ms
};

// Runs f(0) .. f(n - 1), each timed on its own.
template <typename F> Messung messen(int n, F f) {
    std::vector<double> werte;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        f(i);
        werte.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(werte.begin(), werte.end());
    return {werte[werte.size() / 2], werte.back()};
}
